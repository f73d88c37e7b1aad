// The application as started: frame, menu, toolbar, status bar, placement,
// the recent-file list and the command line.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <climits>

#include "app/ui/CCuewrightApp.h"
#include "app/ui/CCuewrightDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/commands/MainMenu.h"
#include "editor/ui/CCuewrightView.h"
#include "platform/IniProfile.h"
#include "platform/ui/FileNames.h"
#include "platform/ui/QtText.h"
#include "resources/Resources.h"
#include "tests/ui/AppTestSupport.h"

namespace {

namespace res = cw::res;
using cw::test::FreshUserDirs;

// "text" for an enabled item, "text#" for a disabled one, "-" for a
// separator, "text{...}" for a (sub-)menu; items joined by "|".
QString Dump(const QList<QAction*>& actions) {
    // Collects one part for each visible action, in menu order, so the joined text fixes order,
    // wording and state in one comparison. An open item, a separator and a disabled item "b" give
    // "a|-|b#".
    QStringList parts;
    for (QAction* action : actions) {
        // Checked first, so a hidden action leaves no trace, not even an empty part between two
        // bars.
        if (!action->isVisible()) {
            continue;
        }
        if (action->isSeparator()) {
            parts << QStringLiteral("-");
        } else if (action->menu()) {
            // Calls itself for the submenu, to any depth. The state of the submenu's own entry is
            // not recorded; "#" appears on plain items only.
            parts << action->text() + QLatin1Char('{') + Dump(action->menu()->actions()) + QLatin1Char('}');
        } else {
            parts << action->text() + (action->isEnabled() ? QString() : QStringLiteral("#"));
        }
    }
    return parts.join(QLatin1Char('|'));
}

// The application is not started in a SetUp, unlike in a fixture with one fixed start: the tests
// pass different command lines, and some write the profile or a file that has to exist before
// InitInstance reads it.
class AppFrameTest : public ::testing::Test {
protected:
    FreshUserDirs dirs;
    CCuewrightApp app;

    CMainFrame* Frame() const { return app.MainFrame(); }
    CCuewrightView* View() const { return app.MainFrame()->GetActiveView(); }
};

TEST_F(AppFrameTest, FirstStart_ShowsUntitledFrameAtDefaultPlacement) {
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
    // With x at 10 and a width of 800 the frame would end at 810, so it moves left by 10. Its
    // bottom at 610 fits, so y stays at 10.
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("제목 없음 - Lantree / Cuewright"));
    // The default 800x600 at 10,10, moved wholly onto the 800x800 offscreen
    // screen.
    EXPECT_EQ(Frame()->frameGeometry(), QRect(0, 10, 800, 600));
    EXPECT_EQ(Frame()->MessagePane()->text(), QStringLiteral("준비"));
}

TEST_F(AppFrameTest, Menu_HoldsEveryTextSeparatorAndSubmenu_OnlyTheEmptyRecentListDisabled) {
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
    // The ampersand marks the access key and the tab separates the text from its shortcut, as in
    // the text of a QAction. An entry of the bar without braces is a command of its own and opens
    // no menu.
    const QString expected = QStringLiteral(
        "동영상(&M){동영상 열기(&M)\tCtrl+M|재생 / 일시정지\tF3|다시보기\tCtrl+F4|1/2배속 재생\tCtrl+F3|"
        "0.75배속 재생|1.25배속 재생|1.5배속 재생|2배속 재생|건너뛰기\tF4|편집중인 자막 재생\tF9}|"
        "자막편집(&S){싱크태그 넣기\tF1|공백태그 넣기\tF2|폰트태그 넣기\tF5|줄바꿈 태그 넣기\tF6|"
        "현재싱크 -100ms\tF7|현재싱크 +100ms\tF8|싱크 언어 바꾸기\tF10|-|"
        "보정있는 싱크 수정\tCtrl+F1|보정없는 싱크 수정\tCtrl+F2|폰트태그 해제\tCtrl+F5|줄 나누기\tCtrl+L|"
        "긴 줄 모두 나누기\tCtrl+Shift+L|루비태그 삽입|-|"
        "외부자막 삽입\tCtrl+I|"
        "레이아웃 코드{삽입|제거|설정|코드보기}|일괄 싱크 수정|디버깅{싱크 체커|태그 재정렬|태그 오류 검색}|-|"
        "자막 목록 창|이전 싱크로\tAlt+Up|다음 싱크로\tAlt+Down}|"
        "파일 / 편집(&F){새로 만들기(&N)\tCtrl+N|열기(&O)...\tCtrl+O|저장(&S)\tCtrl+S|"
        "다른 이름으로 저장(&A)...\tCtrl+Shift+S|다른 형식으로 내보내기…|다른 언어 자막 합치기…|이 언어만 SAMI로 저장…|"
        "인코딩 바꾸어 저장|-|"
        "최근에 사용한 파일#|-|실행 취소(&U)\tCtrl+Z|다시 실행(&R)\tCtrl+Y|잘라내기(&T)\tCtrl+X|복사(&C)\tCtrl+C|"
        "붙여넣기(&P)\tCtrl+V|전체선택(&L)\tCtrl+A|-|끝내기(&X)\tCtrl+Q}|"
        "환경설정(&O)|"
        "도움말(&H){Cuewright 란?}");
    EXPECT_EQ(Dump(Frame()->menuBar()->actions()), expected);
}

// A text grown past its size is news in the status bar: no box takes the keys,
// so those typed next stay in the text. A new document takes the notice away.
TEST_F(AppFrameTest, LongText_TheFirstKeyTellsInTheStatusBar_AndTheNextKeysStayInTheText) {
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
    QApplication::setActiveWindow(Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    SubtitleEdit& edit = View()->subtitleEdit;
    // Well above the view's limit for typed text, and set directly, so the notice is left for the
    // first key to bring up.
    edit.Buffer().SetText(std::string(150000, 'a'));
    // Clears the mark SetText may have left, so the typing that follows is the first change.
    edit.Buffer().SetModify(false);
    edit.setFocus();
    cw::test::MessageCatcher messages;
    QTest::keyClicks(&edit, QStringLiteral("xyz"));
    // The caret was at the start, so all three keys stand in front of the first "a". Had a box
    // opened after the first key, "y" and "z" would be missing.
    EXPECT_EQ(edit.Buffer().GetRange(0, 4), "xyza");
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), cw::ToQString(res::kMaxTextMessage));
    EXPECT_TRUE(messages.seen.empty()) << messages.Texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), &edit);

    // Without the mark New asks nothing, and no dialog can hide what happens to the notice.
    edit.Buffer().SetModify(false);
    ASSERT_TRUE(Frame()->RunCommand("file/new"));
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), QString());
    EXPECT_TRUE(messages.seen.empty());
}

TEST_F(AppFrameTest, Toolbar_HasTheSevenButtonsWithTooltipsAndStatusPrompts) {
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
    QStringList seen;
    for (QAction* action : Frame()->ToolBar()->actions()) {
        // Each button gives "tooltip/status text" and a separator "-", so one list comparison
        // checks texts, grouping and order.
        seen << (action->isSeparator() ? QStringLiteral("-")
                                       : action->toolTip() + QLatin1Char('/') + action->statusTip());
        if (!action->isSeparator()) {
            // A null pixmap means that the icon has no picture to draw, which would leave an empty
            // button.
            EXPECT_FALSE(action->icon().pixmap(QSize(16, 15)).isNull()) << action->toolTip().toStdString();
            EXPECT_TRUE(action->isEnabled()) << action->toolTip().toStdString();
        }
    }
    EXPECT_EQ(seen, (QStringList{
                        QStringLiteral("새로 만들기/새 문서를 만듭니다."),
                        QStringLiteral("열기/기존 문서를 엽니다."),
                        QStringLiteral("저장/액티브 문서를 저장합니다."),
                        QStringLiteral("-"),
                        QStringLiteral("잘라내기/선택 영역을 잘라내어 클립보드에 넣습니다."),
                        QStringLiteral("복사/선택 영역을 복사하여 클립보드에 넣습니다."),
                        QStringLiteral("붙여넣기/클립보드 내용을 삽입합니다."),
                        QStringLiteral("-"),
                        QStringLiteral("정보/프로그램 정보, 버전 번호, 저작권을 표시합니다."),
                    }));
    EXPECT_EQ(Frame()->ToolBar()->iconSize(), QSize(16, 15));
}

TEST_F(AppFrameTest, ToolbarIcons_HaveADrawnPictureForTwiceTheScale) {
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
    const QSize logical = Frame()->ToolBar()->iconSize();
    for (QAction* action : Frame()->ToolBar()->actions()) {
        if (action->isSeparator()) {
            continue;
        }
        const std::string name = action->toolTip().toStdString();
        // For the icon size of 16x15 a picture of 32x30 has to be among those the icon holds.
        EXPECT_TRUE(action->icon().availableSizes().contains(logical * 2)) << name;
        const QPixmap sharp = action->icon().pixmap(logical, 2.0);
        // The size of a pixmap is in device pixels: 32x30 at a ratio of 2 takes the same room on
        // the screen as 16x15 at 1.
        EXPECT_EQ(sharp.size(), logical * 2) << name;
        EXPECT_EQ(sharp.devicePixelRatio(), 2.0) << name;
        // An enlarged 1x copy would repeat every pixel in a 2x2 block.
        const QImage plain = action->icon().pixmap(logical, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        // The fast transformation takes the nearest pixel without smoothing, which makes exactly
        // the blocky copy the sharp picture must differ from. Both sides are converted to one
        // format, so a difference can only lie in the pixels.
        const QImage enlarged = plain.scaled(logical * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        EXPECT_NE(sharp.toImage().convertToFormat(QImage::Format_ARGB32), enlarged) << name;
    }
}

TEST_F(AppFrameTest, ToolbarButtons_AreTheMenusOwnItems) {
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
    // Collects the actions of the menu bar and of every menu below it. The list is a queue: each
    // menu taken from its front adds its submenus at the end, until none is left.
    QSet<QAction*> inMenu;
    QList<QMenu*> menus;
    for (QAction* action : Frame()->menuBar()->actions()) {
        inMenu << action;
        if (action->menu()) {
            menus << action->menu();
        }
    }
    while (!menus.isEmpty()) {
        for (QAction* action : menus.takeFirst()->actions()) {
            inMenu << action;
            if (action->menu()) {
                menus << action->menu();
            }
        }
    }
    for (QAction* action : Frame()->ToolBar()->actions()) {
        // Compares pointers, not texts. A shared action has one enabled state and one handler, so
        // the button and the menu item cannot drift apart.
        EXPECT_TRUE(action->isSeparator() || inMenu.contains(action)) << action->toolTip().toStdString();
    }
}

// The pictures of every size are in the program itself, for desktops without
// the installed icon.
TEST_F(AppFrameTest, ApplicationIconIsBundledAtEverySize) {
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
    // The ":/" prefix names a resource compiled into the program, so the result does not depend on
    // what is installed.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/appicon/%1.png").arg(size))) << size;
    }
}

TEST_F(AppFrameTest, EveryMenuItemRunsAnEnabledCommand) {
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
    int items = 0;
    for (const cw::MenuEntry& entry : cw::kMainMenu) {
        // The recent-file entry is left out because it is a disabled placeholder while the list is
        // empty.
        if (entry.kind == cw::MenuKind::Item && entry.text != cw::kRecentFilesItem) {
            ++items;
            const QAction* action = Frame()->Action(entry.text);
            ASSERT_NE(action, nullptr) << entry.text;
            EXPECT_TRUE(action->isEnabled()) << entry.text;
        }
    }
    // A loop over an empty table would pass without checking anything.
    EXPECT_GT(items, 0);
}

TEST_F(AppFrameTest, Close_StoresOuterRectangleAndNextStartUsesIt) {
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
    Frame()->move(40, 60);
    Frame()->resize(640, 480);
    // The outer rectangle includes the window frame. It is read before closing and taken as the
    // measure, since the window may not get exactly the size asked for.
    const QRect outer = Frame()->frameGeometry();
    ASSERT_TRUE(Frame()->close());

    // Opened after the close, which is when the placement is stored. The default of -1 would show
    // a key that was not written.
    cw::IniProfile stored(dirs.ProfileFile());
    EXPECT_EQ(stored.GetProfileInt("General", "x", -1), outer.left());
    EXPECT_EQ(stored.GetProfileInt("General", "y", -1), outer.top());
    EXPECT_EQ(stored.GetProfileInt("General", "cx", -1), outer.width());
    EXPECT_EQ(stored.GetProfileInt("General", "cy", -1), outer.height());

    // A second application reads the profile the first one left behind, as the next start would.
    CCuewrightApp again;
    ASSERT_TRUE(again.InitInstance({QStringLiteral("cuewright")}));
    EXPECT_EQ(again.MainFrame()->frameGeometry(), outer);
}

TEST_F(AppFrameTest, StoredPlacementOffTheScreenOrOfAbsurdSize_IsBroughtOntoTheScreen) {
    // The offscreen screen is 800x800.
    struct Case {
        // The extreme values make plain int sums such as x + cx overflow, so the placement has to
        // be limited without relying on them.
        int x, y, cx, cy;
        // The expected frame. In the second case 300 + 600 passes 800, so x becomes 200, and 400 +
        // 500 likewise gives y 300. In the last, x becomes 800 - 300 = 500 and y becomes 0. A size
        // beyond the screen is cut to 800, and a negative width is raised to 100.
        QRect frame;
    } const cases[] = {
        {10, 10, INT_MAX, INT_MAX, QRect(0, 0, 800, 800)},
        {300, 400, 600, 500, QRect(200, 300, 600, 500)},
        {INT_MIN, 20, -800, 500, QRect(0, 20, 100, 500)},
        {INT_MAX, INT_MIN, 300, 200, QRect(500, 0, 300, 200)},
    };
    for (const Case& c : cases) {
        {
            // Held in a block of its own, so the profile is written and closed before the
            // application below reads it.
            cw::IniProfile stored(dirs.ProfileFile());
            stored.BeginUpdate();
            stored.WriteProfileInt("General", "x", c.x);
            stored.WriteProfileInt("General", "y", c.y);
            stored.WriteProfileInt("General", "cx", c.cx);
            stored.WriteProfileInt("General", "cy", c.cy);
            stored.EndUpdate();
        }
        // A new application for each case, because the placement is read at start; the fixture's
        // own is never started here.
        CCuewrightApp started;
        ASSERT_TRUE(started.InitInstance({QStringLiteral("cuewright")}));
        const QRect frame = started.MainFrame()->frameGeometry();
        EXPECT_EQ(frame.topLeft(), c.frame.topLeft()) << c.x << "," << c.y;
        // The window's own minimum may widen the narrowest case.
        EXPECT_EQ(frame.height(), c.frame.height()) << c.cy;
        EXPECT_GE(frame.width(), c.frame.width()) << c.cx;
        EXPECT_LE(frame.width(), 800) << c.cx;
    }
}

TEST_F(AppFrameTest, CommandLineFile_IsOpenedAtStartAndNamesTheCaption) {
    const std::string path = dirs.Path(QStringLiteral("first.smi"));
    const std::string bytes = "<SAMI>\r\n<SYNC Start=1000><P>\xc7\xd1\xb1\xdb\r\n</SAMI>";  // CP949 "한글"
    cw::test::WriteAll(path, bytes);
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright"), QString::fromStdString(path)}));
    // The buffer holds the CP949 bytes as they are in the file, line ends included, and loading
    // them does not count as a change.
    EXPECT_EQ(View()->subtitleEdit.Buffer().GetText(), bytes);
    EXPECT_FALSE(View()->subtitleEdit.Buffer().GetModify());
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("first.smi - Lantree / Cuewright"));
}

TEST_F(AppFrameTest, CommandLineFileThatDoesNotExist_IsANewDocumentTheFirstSaveWrites) {
    cw::test::MessageCatcher messages;
    const std::string path = dirs.Path(QStringLiteral("new.smi"));
    // A missing file named on the command line is no error. The start succeeds without a message,
    // and the document already has the name, as the caption shows.
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright"), QString::fromStdString(path)}));
    EXPECT_TRUE(messages.seen.empty());
    EXPECT_EQ(View()->subtitleEdit.Buffer().GetText(), "");
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("new.smi - Lantree / Cuewright"));
    // Not a file yet, so not a recent file either.
    EXPECT_TRUE(app.RecentFiles().Entries().empty());

    View()->subtitleEdit.Buffer().ReplaceSel("<SAMI>", false);
    // Writes to the name from the command line without asking for one. Now that the file exists,
    // it also enters the recent list.
    app.Document()->OnFileSave();
    EXPECT_EQ(cw::test::ReadAll(path), "<SAMI>");
    ASSERT_EQ(app.RecentFiles().Entries().size(), 1u);
    EXPECT_EQ(app.RecentFiles().Entries()[0], path);
}

TEST_F(AppFrameTest, CommandLineFileThatCannotBeRead_FailsStartUpWithTheFileError) {
    cw::test::MessageCatcher messages;
    // A folder exists under the name but reads as no file.
    const std::string path = dirs.Path(QStringLiteral("folder.smi"));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path)));
    // Existing but unreadable is handled apart from missing: the start itself fails, after exactly
    // one warning.
    EXPECT_FALSE(app.InitInstance({QStringLiteral("cuewright"), QString::fromStdString(path)}));
    ASSERT_EQ(messages.seen.size(), 1u);
    EXPECT_EQ(messages.seen[0].caption, QStringLiteral("Cuewright"));
    EXPECT_EQ(messages.seen[0].icon, QMessageBox::Warning);
}

TEST_F(AppFrameTest, CommandLineFileNameThatIsNotUtf8_ReachesTheFileSystemByteForByte) {
    // CP949 "한글.smi", as old Korean archives name files.
    const std::string path = dirs.Root() + "/\xc7\xd1\xb1\xdb.smi";
    const std::string bytes = "<SAMI>\r\n<SYNC Start=1000><P>\xc7\xd1\r\n</SAMI>";
    cw::test::WriteAll(path, bytes);
    // The name goes through FileNameText because decoding these bytes as UTF-8 would replace the
    // invalid ones, and the file could no longer be found under the result.
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright"), cw::FileNameText(path)}));
    EXPECT_EQ(View()->subtitleEdit.Buffer().GetText(), bytes);

    // An insertion at the start makes a change that is easy to tell in the file: one "x" in front
    // of the original bytes.
    View()->subtitleEdit.Buffer().SetSel(0, 0);
    View()->subtitleEdit.Buffer().ReplaceSel("x", false);
    app.Document()->OnFileSave();
    EXPECT_EQ(cw::test::ReadAll(path), "x" + bytes);
    ASSERT_EQ(app.RecentFiles().Entries().size(), 1u);
    // The list keeps the bytes of the name too, so the file can be opened again from there.
    EXPECT_EQ(app.RecentFiles().Entries()[0], path);
}

TEST_F(AppFrameTest, RecentFiles_NewestFirstStoredAtExitAndShownNextStart) {
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
    // The pointer is kept so that the same action can be checked again once there are recent
    // files.
    QAction* placeholder = Frame()->Action("file/recent-1");
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_FALSE(placeholder->isEnabled());

    std::vector<std::string> paths;
    // b.smi is opened twice. The second time moves it to the front and adds no second entry, and
    // the list keeps four, so a.smi drops out: b, e, d, c.
    for (const char* name : {"a.smi", "b.smi", "c.smi", "d.smi", "e.smi", "b.smi"}) {
        const std::string path = dirs.Path(QString::fromLatin1(name));
        cw::test::WriteAll(path, std::string("text of ") + name);
        ASSERT_TRUE(app.OpenDocumentFile(QString::fromStdString(path)));
        paths.push_back(path);
    }
    EXPECT_FALSE(placeholder->isVisible());
    // Closing stores the list, so the profile is read only after this.
    ASSERT_TRUE(Frame()->close());

    cw::IniProfile stored(dirs.ProfileFile());
    EXPECT_EQ(stored.GetProfileString("Recent File List", "File1", ""), dirs.Path("b.smi"));
    EXPECT_EQ(stored.GetProfileString("Recent File List", "File2", ""), dirs.Path("e.smi"));
    EXPECT_EQ(stored.GetProfileString("Recent File List", "File3", ""), dirs.Path("d.smi"));
    EXPECT_EQ(stored.GetProfileString("Recent File List", "File4", ""), dirs.Path("c.smi"));

    CCuewrightApp again;
    ASSERT_TRUE(again.InitInstance({QStringLiteral("cuewright")}));
    QStringList items;
    for (QAction* action : again.MainFrame()->FileMenu()->actions()) {
        // Recent entries are told from the other items of the menu by their text, which begins
        // with an access key digit, as in "&1 path".
        if (action->isVisible() && action->text().startsWith(QLatin1Char('&'))) {
            items << action->text();
        }
    }
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0], QStringLiteral("&1 ") + QString::fromStdString(dirs.Path("b.smi")));
    // The second entry, e.smi, chosen from the menu: its own item is replaced
    // while it runs.
    QAction* second = nullptr;
    for (QAction* action : again.MainFrame()->FileMenu()->actions()) {
        if (action->text().startsWith(QStringLiteral("&2 "))) {
            second = action;
        }
    }
    ASSERT_NE(second, nullptr);
    // Opening e.smi moves it to the front and rebuilds the entries, among them the one being
    // triggered. The pointer is therefore not used again after this call.
    second->trigger();
    // Lets work that was put off until the event loop runs take place before the text is checked.
    QApplication::processEvents();
    EXPECT_EQ(again.MainFrame()->GetActiveView()->subtitleEdit.Buffer().GetText(), "text of e.smi");
}

}  // namespace
