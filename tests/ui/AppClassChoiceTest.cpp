// The class the timing keys write, as the window shows and switches it: the
// status-bar pane, its menu, the command and its key, and the choice going
// with the document.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "app/ui/CCuewrightApp.h"
#include "app/ui/CMainFrame.h"
#include "editor/ui/CCuewrightView.h"
#include "tests/ui/AppTestSupport.h"

namespace {

using cw::test::FreshUserDirs;

constexpr const char* kHeader =
    "<SAMI>\r\n<HEAD>\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\n"
    ".KRCC {Name:Korean; lang:ko-KR; SAMIType:CC;}\r\n.ENCC {Name:English; lang:en-US; SAMIType:CC;}\r\n"
    "-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n";

class AppClassChoiceTest : public ::testing::Test {
protected:
    FreshUserDirs dirs;
    CCuewrightApp app;

    CMainFrame* Frame() const { return app.MainFrame(); }
    CCuewrightView* View() const { return app.MainFrame()->GetActiveView(); }
    QString Pane() const { return Frame()->ClassPane()->text(); }
    std::string WriteFile(const char* name, const std::string& bytes) {
        const std::string path = dirs.Path(QString::fromLatin1(name));
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }
};

TEST_F(AppClassChoiceTest, TheKeyGoesRoundTheChoicesAndF1WritesEveryClass) {
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
    EXPECT_EQ(Pane(), QStringLiteral("KRCC (한국어)"));
    ASSERT_TRUE(Frame()->RunCommand("timing/next-class"));
    EXPECT_EQ(Pane(), QStringLiteral("KRCC (한국어)"));  // the one class has no other choice

    const std::string path = WriteFile("two.smi", std::string(kHeader) + "하나\r\nOne\r\n</BODY>\r\n</SAMI>\r\n");
    ASSERT_TRUE(app.OpenDocumentFile(QString::fromStdString(path)));
    EXPECT_EQ(Pane(), QStringLiteral("KRCC (한국어)"));
    const QStringList seen = [&] {
        QStringList texts;
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(Frame()->RunCommand("timing/next-class"));
            texts << Pane();
        }
        return texts;
    }();
    EXPECT_EQ(seen, (QStringList{"ENCC (영어)", "모든 언어", "KRCC (한국어)"}));
    EXPECT_EQ(Frame()->Action("timing/next-class")->shortcut(), QKeySequence(Qt::Key_F10));

    ASSERT_TRUE(Frame()->RunCommand("timing/next-class"));
    ASSERT_TRUE(Frame()->RunCommand("timing/next-class"));
    cw::IEditBuffer& text = View()->subtitleEdit.Buffer();
    const int body = static_cast<int>(std::string(kHeader).size());
    text.SetSel(body, body);
    ASSERT_TRUE(Frame()->RunCommand("timing/insert-sync"));  // no player: at 0
    EXPECT_EQ(text.GetText().substr(static_cast<std::size_t>(body)),
              "<SYNC START=0><P CLASS=KRCC>\r\n하나\r\n<P CLASS=ENCC>\r\nOne\r\n</BODY>\r\n</SAMI>\r\n");

    // The choice is the document's: a new one starts on its first class.
    text.SetModify(false);
    ASSERT_TRUE(Frame()->RunCommand("file/new"));
    EXPECT_EQ(Pane(), QStringLiteral("KRCC (한국어)"));
    EXPECT_EQ(View()->TimingClasses().ChoiceCount(), 1);
}

// The pane's menu lists the choices with the current one checked; the
// classes are read again a moment after the text changed.
TEST_F(AppClassChoiceTest, ThePanesMenuPicksAChoiceOfTheClassesAsTheyAreNow) {
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
    View()->subtitleEdit.Buffer().ReplaceSel(kHeader, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return View()->TimingClasses().ChoiceCount() == 3; }, 2000));

    QMenu* menu = Frame()->ClassMenu();
    QStringList items;
    for (QAction* item : menu->actions()) items << item->text() + (item->isChecked() ? QStringLiteral("*") : QString());
    EXPECT_EQ(items, (QStringList{"KRCC (한국어)*", "ENCC (영어)", "모든 언어"}));
    menu->actions().at(2)->trigger();
    EXPECT_EQ(Pane(), QStringLiteral("모든 언어"));
    EXPECT_TRUE(View()->TimingClasses().All());

    // Read at once when the menu opens right after an edit.
    View()->subtitleEdit.Buffer().SetSel(0, -1);
    View()->subtitleEdit.Buffer().ReplaceSel("", true);
    EXPECT_EQ(Frame()->ClassMenu()->actions().size(), 1);
    EXPECT_EQ(Pane(), QStringLiteral("KRCC (한국어)"));

    // A click on the pane opens the menu there.
    Frame()->show();
    QTest::mouseClick(Frame()->ClassPane(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == Frame()->ClassMenu(); }, 2000));
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

}  // namespace
