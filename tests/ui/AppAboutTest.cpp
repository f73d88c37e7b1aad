// The about box: its texts, and the picture opening the web page through the
// desktop's URL handler.
#include <QDesktopServices>
#include <QTextEdit>
#include <QUrl>

#include "app/ui/AboutDialog.h"
#include "tests/ui/AppTestSupport.h"

namespace {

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
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl(QStringLiteral("https://lantree.github.io/cuewright/")));
}

TEST(AppAboutTest, AboutText_NamesTheProgramAndIsNeverShownSelected) {
    cw::test::FreshUserDirs dirs;
    AboutDialog about;
    about.show();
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
