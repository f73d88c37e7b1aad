// The about box: its texts, and the picture opening the web page through the
// desktop's URL handler.
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QUrl>

#include "app/ui/AboutDialog.h"
#include "tests/ui/AppTestSupport.h"

namespace {

// The first match of `pattern`'s group in a file the build wrote.
QString BuiltField(const char* file, const char* pattern) {
    // The macro is a string literal, joined to the slash at compile time, so `file` is relative to
    // the build directory.
    QFile built(QStringLiteral(CUEWRIGHT_BINARY_DIR "/") + QLatin1String(file));
    // A missing file gives a text that names it, which then shows up in the failed comparison; a
    // pattern without a match gives an empty string.
    if (!built.open(QIODevice::ReadOnly)) return QStringLiteral("(no %1)").arg(QLatin1String(file));
    return QRegularExpression(QLatin1String(pattern)).match(QString::fromUtf8(built.readAll())).captured(1);
}

// Stands in for the browser: it keeps the URLs it is handed, so a test can compare them. Qt calls
// the handler by its name, so the method must be a slot of a Q_OBJECT class, and its name must
// match the "Open" given to setUrlHandler.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened << url; }
};

TEST(AppAboutTest, PictureClick_OpensTheWebPageThroughTheUrlHandler) {
    cw::test::FreshUserDirs dirs;
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
    AboutDialog about;
    about.show();
    QTest::mouseClick(about.picture(), Qt::LeftButton);
    // The handler is set for the whole process. It is taken off before the ASSERT below, which
    // leaves the test on failure and would skip this line.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.opened.size(), 1);
    // The address the package and its metadata give.
    const QString homepage = BuiltField("CPackConfig.cmake", R"re(set\(CPACK_DEBIAN_PACKAGE_HOMEPAGE "([^"]+)"\))re");
    // Also rules out an empty result from BuiltField, since any text ends with an empty string and
    // the last check would then prove nothing.
    EXPECT_TRUE(homepage.startsWith(QStringLiteral("https://"))) << homepage.toStdString();
    EXPECT_EQ(BuiltField("packaging/kr.lantree.Cuewright.metainfo.xml", R"re(<url type="homepage">([^<]+)</url>)re"),
              homepage);
    EXPECT_EQ(catcher.opened[0], QUrl(homepage));
    EXPECT_TRUE(about.aboutEdit()->toPlainText().endsWith(homepage));
}

TEST(AppAboutTest, ShowsThePackagesVersionAndClosesWithItsButton) {
    cw::test::FreshUserDirs dirs;
    AboutDialog about;
    about.show();
    // Without the multiline option ^ matches only at the start of the file, so this is the version
    // of the changelog's top entry.
    const QString version = BuiltField("packaging/changelog", R"re(^cuewright \(([^)]+)\))re");
    // Without this, a failed match would let a label with no version after its prefix pass.
    EXPECT_FALSE(version.isEmpty());
    EXPECT_EQ(about.versionLabel()->text(), QStringLiteral("버전 ") + version);
    EXPECT_TRUE(about.versionLabel()->isVisible());
    ASSERT_NE(about.okButton(), nullptr);
    EXPECT_EQ(about.okButton()->text(), QStringLiteral("확인"));
    EXPECT_TRUE(about.okButton()->isVisible());
    QTest::mouseClick(about.okButton(), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);

    // Enter from the text, where the focus starts, is the button too.
    AboutDialog again;
    again.show();
    // The key goes to the text widget, not to the button, so the dialog closes only if Enter in
    // the text is acted on.
    QTest::keyClick(again.aboutEdit(), Qt::Key_Return);
    EXPECT_FALSE(again.isVisible());
}

TEST(AppAboutTest, AboutText_NamesTheProgramAndIsNeverShownSelected) {
    cw::test::FreshUserDirs dirs;
    AboutDialog about;
    about.show();
    // Selects the text by force, then takes the focus away and gives it back; the events are run
    // before the checks so that queued work has its effect first. No selection may be left by
    // then.
    about.aboutEdit()->selectAll();
    about.aboutEdit()->clearFocus();
    about.aboutEdit()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(about.aboutEdit()->toPlainText().startsWith(QStringLiteral("Cuewright\n")));
    EXPECT_TRUE(about.aboutEdit()->isReadOnly());
    EXPECT_FALSE(about.aboutEdit()->textCursor().hasSelection());
    EXPECT_FALSE(about.windowTitle().isEmpty());
}

}  // namespace

#include "AppAboutTest.moc"
