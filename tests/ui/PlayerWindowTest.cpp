/*
 * Checks the player window on a scripted media control: where it opens, what it stores on closing,
 * what its read-outs show and how a preview replaces it. A test sends a command through the
 * player's host, such as cw::OnOpenMedia, and the player gets its path from the chooser callback
 * and its engine from the media factory. FakePlayer supplies both callbacks and records their
 * calls. The tests move the time themselves: Advance or SetCurrentPosition changes the position,
 * Deliver hands over the play events, and a short QTest::qWait lets the window refresh.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/MemoryEditBuffer.h"
#include "platform/Paths.h"
#include "player/ui/CPlayer.h"
#include "sami/PreviewStart.h"
#include "tests/common/FakeMediaControl.h"
#include "tests/common/TempDir.h"
#include "tests/player/MapProfile.h"

namespace {

using cw::test::FakeMediaControl;
using cw::test::MapProfile;

// A CPlayer whose windows play through fakes; `fake` is the current window's.
struct FakePlayer {
    // Members are built in declaration order, player before answer_, so the chooser callback may
    // read answer_ only after this constructor has finished. std::nullopt stands for a user who
    // cancels the dialog.
    explicit FakePlayer(std::optional<std::string> answer = "/media/clip.avi")
        : player(
              &main, profile,
              [this](CPlayer::PostToUi) {
                  auto control = std::make_unique<FakeMediaControl>();
                  // The first number is the length in seconds: long enough here for the positions
                  // the tests set, while short.avi ends after two.
                  control->AddMedia("/media/clip.avi", {7200.0, 25.0, true});
                  control->AddMedia("/media/short.avi", {2.0, 25.0, true});
                  // The factory runs for each new window, so fake moves on to the newest control.
                  // The returned Media owns that control; fake only watches it and must not be
                  // used once its window has gone.
                  fake = control.get();
                  ++windowsMade;
                  return CPlayer::Media{std::move(control), nullptr};
              },
              [this](QWidget*, cw::MediaFilter filter) {
                  filters.push_back(filter);
                  return answer_;
              }),
          answer_(std::move(answer)) {}

    // Looks a control up by object name, so renaming one in the window breaks these tests. The
    // window must exist first, and Text also needs the name to belong to a QLineEdit.
    QWidget* Child(const char* name) const { return player.window()->findChild<QWidget*>(name); }
    QString Text(const char* name) const { return player.window()->findChild<QLineEdit*>(name)->text(); }

    MapProfile profile;
    QMainWindow main;
    FakeMediaControl* fake = nullptr;
    int windowsMade = 0;
    std::vector<cw::MediaFilter> filters;
    CPlayer player;
    std::optional<std::string> answer_;
};

// Building a CPlayer must not call the media factory, so windowsMade stays 0. The queries still
// answer without a window: position 0, and a media control that reports it does not exist.
TEST(PlayerWindow, NoCommandYet_NoWindowAndNoEngine) {
    FakePlayer p;
    EXPECT_FALSE(p.player.WindowExists());
    EXPECT_EQ(p.windowsMade, 0);
    EXPECT_EQ(p.player.GetPositionMs(), 0);
    EXPECT_FALSE(p.player.mediaControl().Exists());
    p.player.Pause();  // harmless without window
}

TEST(PlayerWindow, FirstStart_OpensBesideTheMainWindowWithTheStripLaidOut) {
    FakePlayer p;
    p.main.setGeometry(10, 10, 300, 200);
    p.main.show();
    cw::OnOpenMedia(p.player.Host());
    ASSERT_TRUE(p.player.WindowExists());
    QWidget* window = p.player.window();
    EXPECT_EQ(window->windowTitle(), "Lantree");
    EXPECT_TRUE(window->isVisible());
    // Right of the main window's frame, level with its top.
    const QRect mainFrame = p.main.frameGeometry();
    // x plus width is the first column past the main window's frame, so the two frames touch
    // without overlapping. QRect::right() would be one less.
    EXPECT_EQ(window->frameGeometry(), QRect(mainFrame.x() + mainFrame.width(), mainFrame.y(), 400, 300));
    const int w = window->width(), h = window->height();
    // The strip takes the bottom 40 pixels and the video the rest. The clock edit is placed from
    // the left edge and the other strip controls from the right, so only those move when the width
    // changes.
    EXPECT_EQ(p.Child("mediaControl")->geometry(), QRect(0, 0, w, h - 40));
    EXPECT_EQ(p.Child("positionLabel")->geometry(), QRect(w - 200, h - 25, 75, 20));
    EXPECT_EQ(p.Child("msLabel")->geometry(), QRect(w - 50, h - 25, 25, 20));
    EXPECT_EQ(p.Child("positionMsEdit")->geometry(), QRect(w - 115, h - 25, 50, 20));
    EXPECT_EQ(p.Child("positionClockEdit")->geometry(), QRect(10, h - 25, 75, 20));
    EXPECT_EQ(qobject_cast<QLabel*>(p.Child("positionLabel"))->text(), "위치");
    EXPECT_EQ(qobject_cast<QLabel*>(p.Child("msLabel"))->text(), "ms");
    EXPECT_EQ(p.filters, (std::vector<cw::MediaFilter>{cw::MediaFilter::Open}));

    // Now the window is lower than its strip: 30 - 40 would be -10, so the video's height has to
    // stop at 0. The clock edit still follows the bottom edge, at 30 - 25 = 5.
    window->resize(300, 30);
    EXPECT_EQ(p.Child("mediaControl")->geometry().height(), 0);
    EXPECT_EQ(p.Child("positionClockEdit")->geometry(), QRect(10, 5, 75, 20));
}

TEST(PlayerWindow, FirstStart_NoMainWindowShownAtTopLeftNoRoomBesideInTheScreensCorner) {
    FakePlayer hidden;
    cw::OnOpenMedia(hidden.player.Host());
    ASSERT_TRUE(hidden.player.WindowExists());
    EXPECT_EQ(hidden.player.window()->frameGeometry(), QRect(0, 0, 400, 300));

    FakePlayer filling;
    filling.main.setGeometry(10, 10, 700, 600);  // on the 800x800 offscreen screen
    filling.main.show();
    cw::OnOpenMedia(filling.player.Host());
    ASSERT_TRUE(filling.player.WindowExists());
    // Beside the main window it would start at 710 and end at 1110, past the screen's 800. It goes
    // to the bottom right corner instead: 800 - 400 = 400 across, 800 - 300 = 500 down.
    EXPECT_EQ(filling.player.window()->frameGeometry(), QRect(400, 500, 400, 300));
}

// Over the editor's text at most, never over its menu bar and toolbar: when
// it first opens without room beside the editor, and when a stored
// placement would cover them.
TEST(PlayerWindow, NeverOpensOverTheEditorsMenuBarAndToolbar) {
    FakePlayer p;
    p.main.menuBar()->addMenu(QStringLiteral("파일"));
    p.main.addToolBar(QStringLiteral("tools"))->addAction(QStringLiteral("열기"));
    p.main.setCentralWidget(new QWidget);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    p.main.setGeometry(screen);
    p.main.show();
    // The layout has to settle before the text area's top is measured, or mapToGlobal could give a
    // position that still changes.
    QApplication::processEvents();
    const int textTop = p.main.centralWidget()->mapToGlobal(QPoint(0, 0)).y();
    ASSERT_GT(textTop, p.main.frameGeometry().top() + 20) << "a menu bar and a toolbar above the text";

    cw::OnOpenMedia(p.player.Host());
    ASSERT_TRUE(p.player.WindowExists());
    QRect frame = p.player.window()->frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y();
    EXPECT_GE(frame.top(), textTop);
    EXPECT_EQ(frame.size(), QSize(400, 300));
    // Closing stores the placement, so the values written below must come after it or they would
    // be overwritten.
    p.player.window()->close();
    QTest::qWait(0);

    // Stored over the menus, and taller than the room under them.
    p.profile.WriteProfileInt("Player", "x", 100);
    p.profile.WriteProfileInt("Player", "y", 0);
    p.profile.WriteProfileInt("Player", "cx", 400);
    p.profile.WriteProfileInt("Player", "cy", screen.height());
    cw::OnOpenMedia(p.player.Host());
    ASSERT_TRUE(p.player.WindowExists());
    frame = p.player.window()->frameGeometry();
    // y moves down from 0 to the text's top and the height is cut to what remains. QRect::bottom()
    // is the last row inside, hence the + 1: on an 800 high screen with the text at 50, 799 + 1 -
    // 50 = 750.
    EXPECT_EQ(frame, QRect(100, textTop, 400, screen.bottom() + 1 - textTop));
}

TEST(PlayerWindow, CloseBoxSavesThePlacementAndTheNextWindowComesBackThere) {
    FakePlayer p;
    p.main.setGeometry(10, 10, 300, 200);  // the stored placement wins over the place beside it
    p.main.show();
    cw::OnOpenMedia(p.player.Host());
    QWidget* window = p.player.window();
    window->move(50, 60);
    window->resize(520, 410);
    const QRect frame = window->frameGeometry();  // the outer rectangle is what is kept
    window->close();
    EXPECT_FALSE(p.player.WindowExists());
    EXPECT_EQ(p.profile.writes,
              (std::vector<std::string>{"player/x=50", "player/y=60", "player/cx=" + std::to_string(frame.width()),
                                        "player/cy=" + std::to_string(frame.height())}));
    QTest::qWait(0);  // the closed window goes on the next turn

    cw::OnOpenMedia(p.player.Host());
    ASSERT_TRUE(p.player.WindowExists());
    EXPECT_EQ(p.windowsMade, 2);
    EXPECT_EQ(p.player.window()->frameGeometry(), frame);
    EXPECT_EQ(frame.topLeft(), QPoint(50, 60));
}

TEST(PlayerWindow, StoredPlacementOffTheScreen_IsBroughtOntoTheScreen) {
    FakePlayer p;
    // With INT_MAX twice, x + cx does not fit an int, so the right edge cannot be a plain sum. The
    // width comes down to the screen's 800, which leaves 0 as the only x that fits; y and cy fit
    // already and stay.
    p.profile.WriteProfileInt("Player", "x", INT_MAX);
    p.profile.WriteProfileInt("Player", "y", 10);
    p.profile.WriteProfileInt("Player", "cx", INT_MAX);
    p.profile.WriteProfileInt("Player", "cy", 300);
    cw::OnOpenMedia(p.player.Host());
    ASSERT_TRUE(p.player.WindowExists());
    // Off the 800x800 offscreen screen to the right, and wider than it.
    EXPECT_EQ(p.player.window()->frameGeometry(), QRect(0, 10, 800, 300));
}

TEST(PlayerWindow, EscapeClosesLikeTheCloseBox) {
    FakePlayer p;
    cw::OnOpenMedia(p.player.Host());
    QTest::keyClick(p.player.window(), Qt::Key_Escape);
    EXPECT_FALSE(p.player.WindowExists());
    EXPECT_EQ(p.profile.writes.size(), 4u);
}

TEST(PlayerWindow, GoingWithTheViewDoesNotSaveThePlacement) {
    MapProfile profile;
    QWidget main;
    // Held by pointer so that the test can destroy the player while main and profile live on. The
    // window's end then comes from the player's destructor, not from its parent's, and the profile
    // can still be read.
    auto player = std::make_unique<CPlayer>(
        &main, profile,
        [](CPlayer::PostToUi) {
            auto control = std::make_unique<FakeMediaControl>();
            control->AddMedia("/media/clip.avi", {});
            return CPlayer::Media{std::move(control), nullptr};
        },
        [](QWidget*, cw::MediaFilter) { return std::optional<std::string>("/media/clip.avi"); });
    cw::OnOpenMedia(player->Host());
    QPointer<QWidget> window = player->window();
    ASSERT_FALSE(window.isNull());
    player.reset();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(profile.writes.empty());
}

TEST(PlayerWindow, ReadoutsStayEmptyUntilTheFirstPlayStateChangeThenFollowThePosition) {
    FakePlayer p;
    cw::OnOpenMedia(p.player.Host());
    QTest::qWait(30);
    EXPECT_EQ(p.Text("positionMsEdit"), "");
    EXPECT_EQ(p.Text("positionClockEdit"), "");

    p.fake->Deliver();  // playback begins: stopped -> playing
    // 3723.456 s is 1 h 2 min 3.456 s. The clock cuts to hundredths and does not round, so .456
    // reads .45 here and 9 ms reads .00 below.
    p.fake->Advance(3723.456);
    QTest::qWait(30);
    EXPECT_EQ(p.Text("positionMsEdit"), "3723456");
    EXPECT_EQ(p.Text("positionClockEdit"), "01 : 02 : 03.45");

    cw::OnPlayPause(p.player.Host());  // paused: the read-out keeps refreshing
    p.fake->Deliver();
    p.fake->SetCurrentPosition(0.009);
    QTest::qWait(30);
    EXPECT_EQ(p.Text("positionMsEdit"), "9");
    EXPECT_EQ(p.Text("positionClockEdit"), "00 : 00 : 00.00");
}

TEST(PlayerWindow, WhilePlaying_EveryNewPositionIsShownWithinAVideoFrame) {
    FakePlayer p;
    cw::OnOpenMedia(p.player.Host());
    p.fake->Deliver();
    // No Deliver in this loop: the position moves without a play event, so the window has to look
    // for it by itself, within the 70 ms allowed.
    for (const char* expected : {"500", "1000", "1500"}) {
        p.fake->Advance(0.5);
        QTest::qWait(70);
        EXPECT_EQ(p.Text("positionMsEdit"), expected);
    }
    EXPECT_EQ(p.Text("positionClockEdit"), "00 : 00 : 01.50");
}

TEST(PlayerWindow, AfterTheEnd_ReadsZeroStoppedAndKeepsRefreshing) {
    FakePlayer p("/media/short.avi");
    cw::OnOpenMedia(p.player.Host());
    p.fake->Deliver();
    p.fake->Advance(1.5);
    QTest::qWait(30);
    EXPECT_EQ(p.Text("positionMsEdit"), "1500");
    // 1.5 + 1.0 = 2.5 passes the clip's 2 seconds, so the next Deliver brings the stop and the end
    // together.
    p.fake->Advance(1.0);
    p.fake->Deliver();  // playing -> stopped, then the end: rewound
    QTest::qWait(30);
    EXPECT_EQ(p.player.PlayState(), cw::PlaybackState::Stopped);
    EXPECT_EQ(p.Text("positionMsEdit"), "0");
    EXPECT_EQ(p.Text("positionClockEdit"), "00 : 00 : 00.00");
}

TEST(PlayerWindow, CancelInTheDialogDestroysTheWindow) {
    // The filter shows that the command got as far as the dialog. Unlike the close box, a cancel
    // stores no placement.
    FakePlayer p(std::nullopt);
    cw::OnPlayPause(p.player.Host());
    EXPECT_FALSE(p.player.WindowExists());
    EXPECT_EQ(p.filters, (std::vector<cw::MediaFilter>{cw::MediaFilter::Play}));
    EXPECT_TRUE(p.profile.writes.empty());
}

TEST(PlayerWindow, Preview_RecreatesTheWindowInPlaceWithCaptionsFromThePreviewFile) {
    cw::test::TempDir runtime;
    cw::test::EnvOverride runtimeVariable("XDG_RUNTIME_DIR", runtime.path());

    FakePlayer p;
    cw::OnOpenMedia(p.player.Host());
    p.fake->Deliver();
    p.player.window()->move(30, 40);
    QPointer<QWidget> first = p.player.window();
    cw::MemoryEditBuffer edit("<SYNC Start=61000><P Class=KRCC>\r\nA\r\n");
    p.player.PlayEditedSubtitle(edit.GetText(), cw::PreviewStartPoint(edit));
    ASSERT_TRUE(p.player.WindowExists());
    // The old window is gone as soon as PlayEditedSubtitle returns, and fake already points to the
    // second window's control.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(p.windowsMade, 2);
    EXPECT_EQ(p.player.window()->frameGeometry().topLeft(), QPoint(30, 40));
    EXPECT_EQ(p.fake->captionFile(), cw::PreviewPath());
    EXPECT_TRUE(p.fake->captionsShown());
    p.fake->Deliver();
    // The sync is at 61000 ms and playback starts one second before it, at 60000.
    EXPECT_EQ(p.player.GetPositionMs(), 60000);
    EXPECT_EQ(p.player.PlayState(), cw::PlaybackState::Playing);
}

}  // namespace
