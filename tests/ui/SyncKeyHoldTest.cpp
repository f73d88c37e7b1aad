// Hold-to-time through the editor's own key events, and through those of the
// player window, which the editor's keys work from alike; on a fake player.
#include <QKeyEvent>
#include <QWindow>
#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "editor/ui/CCuewrightView.h"
#include "platform/IniProfile.h"
#include "tests/common/FakeMediaControl.h"
#include "tests/ui/AppTestSupport.h"

namespace {

using cw::test::FakeMediaControl;

// Where the keys are pressed.
enum class KeysIn { Editor, Player };

// Drives the F1 key through sendEvent with two clocks set by hand: the event's timestamp, which
// tells how long the key was held, and the fake player's position, which the written sync times
// come from. Keeping them apart lets a test choose the length of a hold and the time in the medium
// independently.
class SyncKeyHoldTest : public ::testing::TestWithParam<KeysIn> {
protected:
    void SetUp() override {
        view = std::make_unique<CCuewrightView>(
            profile, nullptr,
            [this](CPlayer::PostToUi) {
                // The control is handed over with the Media, so the fixture keeps a plain pointer
                // to it. That pointer is null until this lambda has run, which is why Deliver and
                // Pause come after media/open.
                auto control = std::make_unique<FakeMediaControl>();
                control->AddMedia("/media/clip.avi", {60.0, 25.0, true});
                fake = control.get();
                return CPlayer::Media{std::move(control), nullptr};
            },
            [](QWidget*, cw::MediaFilter) { return std::optional<std::string>("/media/clip.avi"); });
        view->OnInitialUpdate();
        view->subtitleEdit.Buffer().SetText("first\r\nsecond\r\n");
        view->Commands().Run("media/open");
        fake->Deliver();
        fake->Pause();
    }

    // The F1 key at `ms` of the event clock with the player at positionMs.
    void Key(QEvent::Type type, std::uint64_t ms, int positionMs, bool repeat = false) {
        fake->SetCurrentPosition(positionMs * 0.001);
        QKeyEvent event(type, Qt::Key_F1, Qt::NoModifier, QString(), repeat);
        event.setTimestamp(ms);
        if (GetParam() == KeysIn::Editor) {
            QApplication::sendEvent(&view->subtitleEdit, &event);
        } else {
            // Sent to the native window, not to a widget, so the key takes the way Qt gives a real
            // one. The handle exists only once the player window has been created, so the medium
            // must be open first.
            QApplication::sendEvent(view->player.window()->windowHandle(), &event);
        }
    }
    // One hold as Qt reports it: a real press, an auto-repeat pair of release and press at 1100,
    // then the real release at upAt. Only the repeat flag tells the pair from the key truly coming
    // up.
    void HoldWithRepeats(std::uint64_t upAt) {
        Key(QEvent::KeyPress, 1000, 2500);
        Key(QEvent::KeyRelease, 1100, 2600, true);
        Key(QEvent::KeyPress, 1100, 2600, true);
        Key(QEvent::KeyRelease, upAt, 4300);
    }

    cw::test::FreshUserDirs dirs;
    // Initialised from dirs, so it has to stay declared below it. Destruction runs the other way
    // round: the view goes first, then the profile it was built on, then the directories.
    cw::IniProfile profile{dirs.ProfileFile()};
    std::unique_ptr<CCuewrightView> view;
    FakeMediaControl* fake = nullptr;
};

TEST_P(SyncKeyHoldTest, HeldTheKeyWritesTheSyncDownAndABlankSyncUpAndItsRepeatsNothing) {
    view->settings.holdToTime = 1;
    HoldWithRepeats(2000);
    // Both times are the position less 500: 2500 gives 2000 at the press and 4300 gives 3800 at
    // the release. A repeat taken for a key press would have left a 2100 here.
    EXPECT_EQ(view->subtitleEdit.Buffer().GetText(),
              "<SYNC START=2000><P CLASS=KRCC>\r\nfirst\r\n<SYNC START=3800><P CLASS=KRCC>&nbsp;\r\nsecond\r\n");
}

TEST_P(SyncKeyHoldTest, AQuickTapIsThePlainKey) {
    view->settings.holdToTime = 1;
    // Held for 200 ms of the event clock, against 1000 ms in the test above. The release then
    // writes nothing, so "second" follows without a blank sync.
    Key(QEvent::KeyPress, 1000, 2500);
    Key(QEvent::KeyRelease, 1200, 2700);
    EXPECT_EQ(view->subtitleEdit.Buffer().GetText(), "<SYNC START=2000><P CLASS=KRCC>\r\nfirst\r\nsecond\r\n");
}

TEST_P(SyncKeyHoldTest, WithTheOptionOffTheKeyIsAsAlwaysRepeatsIncluded) {
    // The repeated press at 2600 stamps the next line with 2100, and the release at 4300 adds
    // nothing.
    HoldWithRepeats(2000);
    EXPECT_EQ(view->subtitleEdit.Buffer().GetText(),
              "<SYNC START=2000><P CLASS=KRCC>\r\nfirst\r\n<SYNC START=2100><P CLASS=KRCC>\r\nsecond\r\n");
}

// gtest expands the suite when the program starts, so the TEST_P further down runs for both values
// too. The lambda's word becomes the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(EitherWindow, SyncKeyHoldTest, ::testing::Values(KeysIn::Editor, KeysIn::Player),
                         [](const ::testing::TestParamInfo<KeysIn>& where) {
                             return where.param == KeysIn::Editor ? "Editor" : "Player";
                         });

// Stamped as the X server stamps it: the monotonic clock in whole ms, 32 bits.
std::uint64_t ServerStamp(std::chrono::steady_clock::time_point at) {
    // The remainder wraps as a 32-bit stamp does, after about 49.7 days: 4294967300 ms becomes 4.
    // Code that compares stamps has to allow for a later one being the smaller number.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    return static_cast<std::uint64_t>(ms) % (1ULL << 32);
}

TEST_P(SyncKeyHoldTest, TheBlankSyncNamesTheMomentTheKeyCameUpNotWhenTheReleaseWasHandled) {
    view->settings.holdToTime = 1;
    view->subtitleEdit.SetTrustKeyStamps(true);
    fake->Play();
    const auto now = std::chrono::steady_clock::now();
    auto send = [&](QEvent::Type type, std::chrono::steady_clock::time_point at, int positionMs) {
        fake->SetCurrentPosition(positionMs * 0.001);
        QKeyEvent event(type, Qt::Key_F1, Qt::NoModifier);
        event.setTimestamp(ServerStamp(at));
        QApplication::sendEvent(&view->subtitleEdit, &event);
    };
    // Stamped 1200 ms back, so that the release just below ends a long hold without the test
    // having to wait for it.
    send(QEvent::KeyPress, now - std::chrono::milliseconds(1200), 2500);
    // Handled 13 ms after the key came up, while the medium played on.
    send(QEvent::KeyRelease, std::chrono::steady_clock::now() - std::chrono::milliseconds(13), 4300);
    const std::string text = view->subtitleEdit.Buffer().GetText();
    // The search begins at "first" to pass over the sync written above that line by the press.
    const std::size_t blank = text.find("<SYNC START=", text.find("first"));
    ASSERT_NE(blank, std::string::npos) << text;
    // The 12 is the length of "<SYNC START="; atoi then stops at the closing bracket.
    const int ms = std::atoi(text.c_str() + blank + 12);
    // The ideal is 4300 - 500 - 13 = 3787. The range of 3785 to 3788 leaves two milliseconds for
    // the time the handling itself takes and one for rounding.
    EXPECT_GE(ms, 4300 - 500 - 15) << text;
    EXPECT_LE(ms, 4300 - 500 - 12) << text;
    EXPECT_NE(text.find("&nbsp;", blank), std::string::npos) << text;
}

}  // namespace
