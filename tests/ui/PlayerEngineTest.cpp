// The player window on real libmpv (no video surface, no sound output).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/MemoryEditBuffer.h"
#include "player/audio/AudioPeaks.h"
#include "player/mpv/MpvMediaControl.h"
#include "player/ui/CPlayer.h"
#include "player/ui/WaveformLane.h"
#include "sami/PreviewStart.h"
#include "tests/audio/BeepMedia.h"
#include "tests/common/TempDir.h"
#include "tests/player/MapProfile.h"
#include "tests/ui/DialogTestSupport.h"

namespace {

// Builds a player around the real mpv control, opens a medium through cw::OnOpenMedia with the
// file chooser replaced by a fixed answer, and watches the window, the playback state, the
// position and the caught messages. The engine plays in real time, so the tests wait in Qt's event
// loop, where what it posts to the UI can arrive, and compare positions with ranges instead of
// exact values. This clip is generated by lavfi, five seconds at 25 frames a second, and needs no
// media file.
constexpr const char* kClip = "av://lavfi:testsrc=duration=5:size=320x240:rate=25";

class PlayerEngineTest : public ::testing::Test {
protected:
    // ao: the engine's sound output, none by default.
    std::unique_ptr<CPlayer> MakePlayer(std::string answer, std::string ao = "null") {
        // Both callbacks capture by value, since they can run after this function has returned.
        // The player gets a pointer to main, so it must not outlive the fixture.
        return std::make_unique<CPlayer>(
            &main, profile,
            [ao](CPlayer::PostToUi post) {
                auto control = std::make_unique<cw::MpvMediaControl>(std::move(post));
                control->Create({"null", ao, 5000, {}});
                return CPlayer::Media{std::move(control), nullptr};
            },
            [answer](QWidget*, cw::MediaFilter) { return std::optional<std::string>(answer); });
    }

    // Comes first because the two overrides below create their directories in it while they are
    // initialised.
    cw::test::TempDir dir;
    cw::test::EnvOverride runtime{"XDG_RUNTIME_DIR", dir.MakeDir("run")};
    cw::test::EnvOverride cache{"XDG_CACHE_HOME", dir.MakeDir("cache")};
    cw::test::MessageCatcher messages;
    cw::test::MapProfile profile;
    QWidget main;
};

TEST_F(PlayerEngineTest, FilesTheEngineCannotPlay_CloseTheWindowWithAMessageAndNoHang) {
    cw::test::WriteAll(dir / "empty.avi", "");
    cw::test::WriteAll(dir / "garbage.avi", std::string(4096, '\x5a'));
    std::filesystem::create_directory(dir / "folder.avi");
    const struct {
        std::string bad;
        const char* reason;  // the engine's, below the path
    } cases[] = {
        {dir / "empty.avi", "알 수 없는 파일 형식입니다"},
        {dir / "garbage.avi", "알 수 없는 파일 형식입니다"},
        {dir / "folder.avi", "폴더입니다"},
        {dir / "missing.avi", "파일이 없습니다"},
    };
    for (const auto& [bad, reason] : cases) {
        // Emptied for each case, so the count of one below also catches a second message about the
        // same file.
        messages.seen.clear();
        auto player = MakePlayer(bad);
        cw::OnOpenMedia(player->Host());
        // Checked with no wait in between: a failed open has to be settled by the time OnOpenMedia
        // returns.
        EXPECT_FALSE(player->WindowExists()) << bad;
        ASSERT_EQ(messages.seen.size(), 1u) << bad;
        const cw::test::SeenMessage& seen = messages.seen[0];
        EXPECT_TRUE(seen.text.contains(QString::fromStdString(bad))) << seen.text.toStdString();
        EXPECT_TRUE(seen.text.endsWith(QStringLiteral("\n(%1)").arg(QString::fromUtf8(reason))))
            << seen.text.toStdString();
        EXPECT_EQ(seen.caption, "Cuewright");
        EXPECT_EQ(seen.icon, QMessageBox::Warning);
    }
}

TEST_F(PlayerEngineTest, PreviewWithoutSyncStartsAtTheBeginningAndWithSyncOneSecondBefore) {
    auto player = MakePlayer(kClip);
    cw::OnOpenMedia(player->Host());
    ASSERT_TRUE(player->WindowExists());
    QTest::qWait(200);
    EXPECT_EQ(player->PlayState(), cw::PlaybackState::Playing);

    cw::MemoryEditBuffer edit("<SAMI><BODY>\r\n<SYNC Start=3000><P>A\r\nno sync\r\n</BODY></SAMI>\r\n");
    // Lines count from 0, so 2 is the line after the SYNC. Equal start and end in SetSel place the
    // caret without selecting.
    const int noSyncLine = edit.LineIndex(2);
    edit.SetSel(noSyncLine, noSyncLine);
    player->PlayEditedSubtitle(edit.GetText(),
                               cw::PreviewStartPoint(edit));  // start point -1.0: the engine starts at 0
    QTest::qWait(100);
    EXPECT_EQ(player->PlayState(), cw::PlaybackState::Playing);
    EXPECT_GE(player->GetPositionMs(), 0);
    EXPECT_LT(player->GetPositionMs(), 600);

    // The SYNC's 3000 ms less one second gives a start of 2000; the 100 ms wait plus some slack
    // gives the upper bound of 2600.
    const int syncLine = edit.LineIndex(1);
    edit.SetSel(syncLine, syncLine);
    player->PlayEditedSubtitle(edit.GetText(), cw::PreviewStartPoint(edit));
    QTest::qWait(100);
    EXPECT_GE(player->GetPositionMs(), 2000);
    EXPECT_LT(player->GetPositionMs(), 2600);
    EXPECT_TRUE(messages.seen.empty());
}

TEST_F(PlayerEngineTest, WhileA25FpsVideoPlays_TheReadoutTicksEvery10msBetweenItsFrames) {
    auto player = MakePlayer(kClip);
    cw::OnOpenMedia(player->Host());
    ASSERT_TRUE(player->WindowExists());
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->GetPositionMs() > 200; }, 5000));
    auto* readout = player->window()->findChild<QLineEdit*>(QStringLiteral("positionMsEdit"));
    ASSERT_NE(readout, nullptr);
    std::vector<int> shown;
    QObject::connect(readout, &QLineEdit::textChanged, [&](const QString& text) { shown.push_back(text.toInt()); });
    QTest::qWait(1000);
    // Frames alone would give about 25 values in this second, so the count only ensures enough
    // samples; the median below decides.
    ASSERT_GE(shown.size(), 20u);
    std::vector<int> steps;
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GT(shown[i], shown[i - 1]);
        steps.push_back(shown[i] - shown[i - 1]);
    }
    // Sorted to take the median, so a few late updates on a busy machine do not fail the test.
    std::sort(steps.begin(), steps.end());
    // A frame lasts 40 ms: a read-out that only followed the frames would step by that.
    EXPECT_LE(steps[steps.size() / 2], 20) << shown.size() << " values in a second";
}

}  // namespace

namespace {

// A machine whose sound device does not open (here ALSA with no device at
// all): a file of audio alone still plays, unheard, and gets its waveform,
// as a video does; the engine would otherwise end it at once, and the scan
// of its peaks with it.
TEST_F(PlayerEngineTest, AudioAloneWithoutASoundDevicePlaysOnAndGetsItsWaveform) {
    cw::test::WriteAll(dir / "alsa.conf", "");
    // Set before the player is made and declared before it, so the variable holds until the player
    // is gone.
    cw::test::EnvOverride alsa("ALSA_CONFIG_PATH", dir / "alsa.conf");
    const std::string clip = cw::test::BeepMedia::Path("beeps.m4a");
    ASSERT_FALSE(clip.empty());
    auto player = MakePlayer(clip, "alsa");
    cw::OnOpenMedia(player->Host());
    ASSERT_TRUE(player->WindowExists());
    // Peaks can be null, hence the check before State; the scan gets up to ten seconds.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto peaks = player->Peaks();
            return peaks && peaks->State() == cw::PeakState::Done;
        },
        10000));
    // Waits on past the scan, so a medium that ended early would show in the state and position
    // below.
    QTest::qWait(300);
    EXPECT_EQ(player->mediaControl().FileName(), clip);
    EXPECT_EQ(player->PlayState(), cw::PlaybackState::Playing);
    EXPECT_GT(player->GetPositionMs(), 100);
    const auto* lane = player->window()->findChild<WaveformLane*>(QStringLiteral("waveformLane"));
    ASSERT_NE(lane, nullptr);
    EXPECT_EQ(lane->CurrentShape(), WaveformLane::Shape::Alone);
    EXPECT_TRUE(messages.seen.empty());
}

}  // namespace
