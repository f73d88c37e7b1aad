/*
 * Runs the player commands against a fake window and a fake media control, and checks what they
 * did and in which order. TestHost notes window actions, dialogs and error reports in log, and the
 * control notes the calls it receives in calls; comparing a whole list also catches a step too
 * many. Time and events don't move by themselves: Advance moves playback on and Deliver hands over
 * what is pending, so a test calls them before it looks at the outcome. The preview tests add a
 * temporary folder and a caption text in an edit buffer.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/FileIO.h"
#include "platform/MemoryEditBuffer.h"
#include "player/PlaybackCommands.h"
#include "player/PlayerLogic.h"
#include "sami/PreviewStart.h"
#include "tests/common/FakeMediaControl.h"
#include "tests/common/TempDir.h"

namespace cw {
namespace {

using test::FakeMedia;
using test::FakeMediaControl;

// The player window as the commands see it: a fresh fake control per window,
// its events answered as the real window answers them.
class TestHost final : public IPlayerHost {
public:
    bool WindowExists() const override { return control != nullptr; }
    void CreateAndShowWindow() override {
        log.push_back("create");
        control = std::make_unique<FakeMediaControl>();
        // The clip lasts 20 seconds at 25 frames a second, and the tests below count on both. A
        // path that isn't added here, such as broken.avi, fails to load.
        control->AddMedia("/media/clip.avi", {20.0, 25.0, true});
        control->AddMedia("/media/long.avi", {120.0, 25.0, true});
        IMediaControl::Events events;
        // The handlers look control up when an event arrives. They are held by the control they
        // use, so they go with it in DestroyWindow.
        events.positionChange = [this](double, double) { OnPositionChange(*control); };
        events.endOfStream = [this](int) { OnEndOfStream(*control); };
        control->SetEvents(std::move(events));
        control->ClearCalls();
    }
    void DestroyWindow() override {
        log.push_back("destroy");
        control.reset();
    }
    void SavePlacement() override { log.push_back("save"); }
    // A command that carries on without a window ends up at inert, whose calls then give it away.
    IMediaControl& Control() override { return control ? static_cast<IMediaControl&>(*control) : inert; }
    std::optional<std::string> RunMediaFileDialog(MediaFilter filter) override {
        log.push_back(filter == MediaFilter::Open ? "dialog A" : "dialog B");
        // With no answer queued the dialog counts as cancelled. The front is copied before
        // pop_front removes it.
        auto answer = answers.empty() ? std::nullopt : answers.front();
        if (!answers.empty()) answers.pop_front();
        return answer;
    }
    void ShowFileError(const std::string& message) override { log.push_back("file error: " + message); }
    void ShowLoadFailure(const std::string& path) override {
        // The suffix shows that the report came while the window was still there, before any
        // destroy.
        log.push_back("load failure: " + path + (WindowExists() ? " (window open)" : ""));
    }

    // Opens clip.avi through the command and lets playback run to `seconds`.
    void PlayClipTo(double seconds, const char* path = "/media/clip.avi") {
        answers.push_back(path);
        cw::OnOpenMedia(*this);
        // The first Deliver lets the opened file start to play, and the second passes on the
        // events of the time elapsed. Both records are then cleared, so a test sees only the
        // command it is about.
        control->Deliver();
        control->Advance(seconds);
        control->Deliver();
        control->ClearCalls();
        log.clear();
    }

    std::unique_ptr<FakeMediaControl> control;
    FakeMediaControl inert{false};
    std::vector<std::string> log;
    std::deque<std::optional<std::string>> answers;
};

using Log = std::vector<std::string>;

// From 3.2 seconds, replay lands at 3.2 - 5 = -1.8 and is held at 0, while skip lands at 8.2. The
// position is read and written and then Play is called without a look at the play state, so a
// paused player resumes as well.
TEST(PlaybackJump, ReplayAndSkipAt3200_SeekClampedAtZeroOrForwardAndPlay) {
    struct Case {
        bool skip;
        bool pausedFirst;
        const char* write;
        double position;
    };
    for (const Case c :
         {Case{false, false, "SetCurrentPosition(0)", 0.0}, Case{true, false, "SetCurrentPosition(8.2)", 8.2},
          Case{false, true, "SetCurrentPosition(0)", 0.0}, Case{true, true, "SetCurrentPosition(8.2)", 8.2}}) {
        TestHost host;
        host.PlayClipTo(3.2);
        if (c.pausedFirst) host.control->Pause();
        host.control->ClearCalls();
        if (c.skip)
            OnSkip(host, 5000);
        else
            OnReplay(host, 5000);
        EXPECT_EQ(host.control->calls, (Log{"CurrentPosition", c.write, "Play"})) << c.skip << c.pausedFirst;
        EXPECT_DOUBLE_EQ(host.control->CurrentPosition(), c.position);
        EXPECT_EQ(host.control->PlayState(), PlaybackState::Playing);
    }
}

TEST(PlaybackJump, SkipHasNoUpperLimitAndReachingTheEndRewinds) {
    TestHost host;
    host.PlayClipTo(18.0);
    // The target, 18 + 5 = 23, is past the end of the 20-second clip. The rewind to 0 comes from
    // the end event, which waits for Deliver.
    OnSkip(host, 5000);
    host.control->Deliver();
    EXPECT_EQ(host.control->PlayState(), PlaybackState::Stopped);
    EXPECT_EQ(host.control->CurrentPosition(), 0.0);
}

// The empty log shows that no window was opened for these commands, and inert's empty calls that
// no control was touched. OnPlayPause and OnOpenMedia do create a window.
TEST(PlaybackWindowRule, StepsJumpsAndHalfSpeedDoNothingWithoutWindow) {
    TestHost host;
    OnReplay(host, 5000);
    OnSkip(host, 5000);
    OnHalfSpeed(host);
    OnFrameForward(host);
    OnFrameBack(host);
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(host.inert.calls.empty());
    EXPECT_FALSE(host.WindowExists());
}

TEST(PlaybackHalfSpeed, TogglesBetweenHalfAndNormalAndAnyOtherRateGoesToHalf) {
    TestHost host;
    host.PlayClipTo(1.0);
    OnHalfSpeed(host);
    EXPECT_EQ(host.control->Rate(), 0.5);
    OnHalfSpeed(host);
    EXPECT_EQ(host.control->Rate(), 1.0);
    // From 2.0 the command goes to half and not back to normal: it is a rate of 0.5 that leads to
    // 1.0.
    host.control->SetRate(2.0);
    OnHalfSpeed(host);
    EXPECT_EQ(host.control->Rate(), 0.5);
}

TEST(PlaybackSpeed, EachSpeedTogglesWithNormalAndReplacesAnyOther) {
    TestHost host;
    host.PlayClipTo(1.0);
    for (const double rate : {0.75, 1.25, 1.5, 2.0}) {
        OnPlaybackSpeed(host, rate);
        EXPECT_EQ(host.control->Rate(), rate);
        OnPlaybackSpeed(host, rate);
        EXPECT_EQ(host.control->Rate(), 1.0);
    }
    OnHalfSpeed(host);
    OnPlaybackSpeed(host, 1.5);
    EXPECT_EQ(host.control->Rate(), 1.5);
    OnHalfSpeed(host);
    EXPECT_EQ(host.control->Rate(), 0.5);
}

TEST(PlaybackSpeed, NothingLoadedOrNoWindow_ChangesNothing) {
    TestHost host;
    OnPlaybackSpeed(host, 1.5);
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(host.inert.calls.empty());
    host.CreateAndShowWindow();
    OnPlaybackSpeed(host, 1.5);
    EXPECT_EQ(host.control->calls, (Log{"ReadyState"}));
    EXPECT_EQ(host.control->Rate(), 1.0);
}

TEST(PlaybackHalfSpeed, NothingLoaded_ChangesNothing) {
    TestHost host;
    host.CreateAndShowWindow();
    OnHalfSpeed(host);
    EXPECT_EQ(host.control->calls, (Log{"ReadyState"}));
    EXPECT_EQ(host.control->Rate(), 1.0);
}

TEST(PlaybackFrameStep, ForwardWhilePlayingAtFrame100_PausesAt101WithTheFrameUnitAroundEachAccess) {
    TestHost host;
    host.PlayClipTo(4.0);  // frame 100 at 25 fps
    ASSERT_EQ(host.control->PlayState(), PlaybackState::Playing);
    host.control->ClearCalls();
    OnFrameForward(host);
    // Pausing first keeps playback from moving on between the read and the write. Each access
    // switches the unit to frames and straight back to seconds, because OnSkip and OnReplay work
    // in seconds. The frame read is 4.0 * 25 = 100, so 101 is written.
    EXPECT_EQ(host.control->calls,
              (Log{"Pause", "SetPositionUnit(frames)", "CurrentPosition", "SetPositionUnit(seconds)",
                   "SetPositionUnit(frames)", "SetCurrentPosition(101)", "SetPositionUnit(seconds)"}));
    EXPECT_EQ(host.control->PlayState(), PlaybackState::Paused);
    EXPECT_EQ(GetFramePosition(*host.control), 101);
}

TEST(PlaybackFrameStep, BackFromFrameZeroWritesMinusOne) {
    TestHost host;
    host.PlayClipTo(0.0);
    OnFrameBack(host);
    // Entry 5 is the write, after the pause, the switch to frames, the read and two more switches.
    // The -1 reaches the control as it is, unlike in OnReplay, which stops at 0.
    EXPECT_EQ(host.control->calls[5], "SetCurrentPosition(-1)");
    EXPECT_EQ(host.control->PlayState(), PlaybackState::Paused);
}

// Reports a play state the toggle does not know; everything else is the fake's.
class OddStateControl final : public IMediaControl {
public:
    explicit OddStateControl(FakeMediaControl& inner) : inner_(inner) {}
    bool Exists() const override { return inner_.Exists(); }
    int ReadyState() const override { return inner_.ReadyState(); }
    // Answered here and not passed on, so the fake records no PlayState call, and the test below
    // finds ReadyState alone. The value 3 matches no state that TogglePlayPause acts on.
    PlaybackState PlayState() const override { return static_cast<PlaybackState>(3); }
    double CurrentPosition() const override { return inner_.CurrentPosition(); }
    void SetCurrentPosition(double v) override { inner_.SetCurrentPosition(v); }
    double Rate() const override { return inner_.Rate(); }
    void SetRate(double r) override { inner_.SetRate(r); }
    std::string FileName() const override { return inner_.FileName(); }
    void SetFileName(const std::string& p) override { inner_.SetFileName(p); }
    void Open(const std::string& p) override { inner_.Open(p); }
    std::string LoadError() const override { return inner_.LoadError(); }
    void Play() override { inner_.Play(); }
    void Pause() override { inner_.Pause(); }
    void Stop() override { inner_.Stop(); }
    void SetStartPoint(double s) override { inner_.SetStartPoint(s); }
    void SetPositionUnit(PositionUnit u) override { inner_.SetPositionUnit(u); }
    void SetCaptionFile(const std::string& p) override { inner_.SetCaptionFile(p); }
    void SetCaptionDisplay(bool s) override { inner_.SetCaptionDisplay(s); }
    void SetEvents(Events e) override { inner_.SetEvents(std::move(e)); }

private:
    FakeMediaControl& inner_;
};

TEST(PlaybackPlayPause, TogglesALoadedFileAndIgnoresAnUnknownPlayState) {
    TestHost host;
    host.PlayClipTo(1.0);
    OnPlayPause(host);
    EXPECT_EQ(host.control->PlayState(), PlaybackState::Paused);
    OnPlayPause(host);
    EXPECT_EQ(host.control->PlayState(), PlaybackState::Playing);
    host.control->Stop();
    OnPlayPause(host);
    EXPECT_EQ(host.control->PlayState(), PlaybackState::Playing);

    OddStateControl odd(*host.control);
    host.control->ClearCalls();
    // True comes back for a loaded file although neither Play nor Pause ran.
    EXPECT_TRUE(TogglePlayPause(odd));
    EXPECT_EQ(host.control->calls, (Log{"ReadyState"}));
    EXPECT_TRUE(host.log.empty());
}

TEST(PlaybackPlayPause, NoWindow_CreatesItAsksWithListBAndCancelClosesIt) {
    TestHost host;
    OnPlayPause(host);
    EXPECT_EQ(host.log, (Log{"create", "dialog B", "destroy"}));
    EXPECT_FALSE(host.WindowExists());
}

TEST(PlaybackPlayPause, NothingLoaded_SetsTheChosenFileAndPlaysIt) {
    TestHost host;
    host.answers.push_back("/media/clip.avi");
    OnPlayPause(host);
    EXPECT_EQ(host.log, (Log{"create", "dialog B"}));
    // The first ReadyState finds nothing loaded; the second, after Play, tells whether the chosen
    // file loaded. SetFileName is followed by an explicit Play, where Open starts playback on its
    // own.
    EXPECT_EQ(host.control->calls, (Log{"ReadyState", "SetFileName(/media/clip.avi)", "Play", "ReadyState"}));
    EXPECT_EQ(host.control->PlayState(), PlaybackState::Playing);
}

TEST(PlaybackPlayPause, ChosenFileThatDoesNotLoad_IsReportedAndTheWindowStaysEmpty) {
    TestHost host;
    host.answers.push_back("/media/broken.avi");
    OnPlayPause(host);
    // No destroy follows: this command leaves the empty window open, where OnOpenMedia closes one
    // that it made.
    EXPECT_EQ(host.log, (Log{"create", "dialog B", "load failure: /media/broken.avi (window open)"}));
    EXPECT_TRUE(host.WindowExists());
}

TEST(PlaybackOpenMedia, OpensTheChosenFileWithListAAndItPlaysByItself) {
    TestHost host;
    host.answers.push_back("/media/clip.avi");
    OnOpenMedia(host);
    EXPECT_EQ(host.log, (Log{"create", "dialog A"}));
    EXPECT_EQ(host.control->calls, (Log{"Open(/media/clip.avi)", "ReadyState"}));
    host.control->Deliver();
    EXPECT_EQ(host.control->PlayState(), PlaybackState::Playing);
}

TEST(PlaybackOpenMedia, CancelOrAFileThatDoesNotLoad_ClosesTheWindow) {
    TestHost cancelled;
    OnOpenMedia(cancelled);
    EXPECT_EQ(cancelled.log, (Log{"create", "dialog A", "destroy"}));

    TestHost broken;
    broken.answers.push_back("/media/broken.avi");
    OnOpenMedia(broken);
    EXPECT_EQ(broken.log, (Log{"create", "dialog A", "load failure: /media/broken.avi (window open)", "destroy"}));
    EXPECT_FALSE(broken.WindowExists());
}

// After a cancel OnOpenMedia closes only a window it has created itself. One that was open before
// stays, with its media still playing or with nothing in it.
TEST(PlaybackOpenMedia, CancelWithAWindowOpen_KeepsItAndWhatItPlays) {
    TestHost playing;
    playing.PlayClipTo(2.0);
    OnOpenMedia(playing);
    EXPECT_EQ(playing.log, (Log{"dialog A"}));
    ASSERT_TRUE(playing.WindowExists());
    EXPECT_TRUE(playing.control->calls.empty());
    EXPECT_EQ(playing.control->FileName(), "/media/clip.avi");
    EXPECT_EQ(playing.control->PlayState(), PlaybackState::Playing);

    // A window left empty by a file that did not load stays as well.
    TestHost empty;
    empty.answers.push_back("/media/broken.avi");
    OnPlayPause(empty);
    empty.log.clear();
    OnOpenMedia(empty);
    EXPECT_EQ(empty.log, (Log{"dialog A"}));
    EXPECT_TRUE(empty.WindowExists());
}

TEST(PlaybackOpenMedia, ExistingWindowIsReused) {
    TestHost host;
    host.PlayClipTo(2.0);
    host.answers.push_back("/media/long.avi");
    OnOpenMedia(host);
    EXPECT_EQ(host.log, (Log{"dialog A"}));
    EXPECT_EQ(host.control->FileName(), "/media/long.avi");
}

TEST(PlaybackEvents, EndOfStreamRewindsToZeroAndStaysStopped) {
    TestHost host;
    host.PlayClipTo(19.0);
    host.control->Advance(2.0);
    host.control->Deliver();
    // Playback at 19 + 2 = 21 seconds has run past the end. With Stop first, a position change
    // reported afterwards finds the player stopped, and the closing PlayState matches the lone
    // query that OnPositionChange makes in that state.
    EXPECT_EQ(host.control->calls, (Log{"Stop", "SetStartPoint(0)", "SetCurrentPosition(0)", "PlayState"}));
    EXPECT_EQ(host.control->PlayState(), PlaybackState::Stopped);
    EXPECT_EQ(GetPositionMs(*host.control), 0);
}

TEST(PlaybackEvents, PositionChangeClearsTheStartPointUnlessStopped) {
    FakeMediaControl control;
    control.AddMedia("a", {});
    control.Open("a");
    control.Deliver();
    control.ClearCalls();
    OnPositionChange(control);
    EXPECT_EQ(control.calls, (Log{"PlayState", "SetStartPoint(0)"}));
    control.Stop();
    control.ClearCalls();
    OnPositionChange(control);
    EXPECT_EQ(control.calls, (Log{"PlayState"}));
}

class PreviewTest : public ::testing::Test {
protected:
    std::string ReadPreview() const {
        std::string bytes;
        // This is EXPECT and not ASSERT, which needs a function that returns void.
        EXPECT_TRUE(ReadWholeFile(previewPath, bytes));
        return bytes;
    }

    // CP949 caption text; the caret on the line given.
    static constexpr const char* kText =
        "<SAMI>\r\n<BODY>\r\n<SYNC Start=61000><P Class=KRCC>\r\n\xc7\xd1\xb1\xdb\r\n<SYNC Start=900><P>\r\n"
        "no sync here\r\n</BODY>\r\n</SAMI>\r\n";
    void PutCaretOnLine(MemoryEditBuffer& edit, int line) {
        const int at = edit.LineIndex(line) + 1;
        edit.SetSel(at, at);
    }

    test::TempDir dir;
    // Built from dir and so declared after it, as members are initialised in the order of their
    // declaration.
    std::string previewPath = dir / "temp.smi";
};

TEST_F(PreviewTest, CaretOnSync61000_ReopensTheSameMediaWithCaptionsFrom60Seconds) {
    TestHost host;
    host.PlayClipTo(5.0, "/media/long.avi");
    MemoryEditBuffer edit(kText);
    PutCaretOnLine(edit, 2);
    // PreviewStartPoint turns the sync on the caret's line into seconds and takes one off: 61000
    // ms gives 61 - 1 = 60. It also selects the number in the buffer. C++ doesn't fix which of the
    // arguments is evaluated first, but selecting leaves the text unchanged, so the order doesn't
    // matter.
    OnPlayEditedSubtitle(host, edit.GetText(), previewPath, PreviewStartPoint(edit));

    // The placement is saved while the window still exists, and then the window is replaced. The
    // new control starts without a file, so the media path has to survive the old one.
    EXPECT_EQ(host.log, (Log{"save", "destroy", "create"}));
    EXPECT_EQ(host.control->calls, (Log{"SetCaptionFile(" + previewPath + ")", "Open(/media/long.avi)",
                                        "SetCaptionDisplay(1)", "SetStartPoint(60)", "ReadyState"}));
    EXPECT_EQ(ReadPreview(), kText);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(edit.GetRange(start, end), "61000");
    host.control->Deliver();
    EXPECT_DOUBLE_EQ(host.control->CurrentPosition(), 60.0);
    EXPECT_EQ(host.control->PlayState(), PlaybackState::Playing);
    EXPECT_TRUE(host.control->captionsShown());
    EXPECT_EQ(host.control->captionFile(), previewPath);
}

TEST_F(PreviewTest, LineWithoutSync_StartsAtMinusOneWhichTheEngineTakesAsZero) {
    TestHost host;
    host.PlayClipTo(5.0);
    MemoryEditBuffer edit(kText);
    PutCaretOnLine(edit, 5);
    OnPlayEditedSubtitle(host, edit.GetText(), previewPath, PreviewStartPoint(edit));
    // Entry 3 is the start point. A line without a sync counts as 0 seconds, and 0 - 1 = -1 is
    // passed on as it is.
    EXPECT_EQ(host.control->calls[3], "SetStartPoint(-1)");
    host.control->Deliver();
    EXPECT_EQ(host.control->CurrentPosition(), 0.0);
    EXPECT_EQ(ReadPreview(), kText);
}

TEST_F(PreviewTest, SyncUnderOneSecond_StartsBetweenMinusOneAndZero) {
    TestHost host;
    host.PlayClipTo(5.0);
    MemoryEditBuffer edit(kText);
    PutCaretOnLine(edit, 4);
    OnPlayEditedSubtitle(host, edit.GetText(), previewPath, PreviewStartPoint(edit));
    // The sync at 900 ms is 0.9 seconds, and less one that gives -0.1, which isn't raised to 0
    // first.
    EXPECT_EQ(host.control->calls[3], "SetStartPoint(-0.1)");
}

TEST_F(PreviewTest, BeforeAnyMedia_AsksWithListAThenShowsCaptions) {
    TestHost host;
    host.answers.push_back("/media/long.avi");
    MemoryEditBuffer edit(kText);
    PutCaretOnLine(edit, 2);
    OnPlayEditedSubtitle(host, edit.GetText(), previewPath, PreviewStartPoint(edit));
    // No window was open, so there is no placement to save, and with no earlier media the path
    // comes from the dialog. From there the calls are the same as for a reopened file.
    EXPECT_EQ(host.log, (Log{"create", "dialog A"}));
    EXPECT_EQ(host.control->calls, (Log{"SetCaptionFile(" + previewPath + ")", "Open(/media/long.avi)",
                                        "SetCaptionDisplay(1)", "SetStartPoint(60)", "ReadyState"}));
    EXPECT_EQ(ReadPreview(), kText);
}

TEST_F(PreviewTest, BeforeAnyMedia_CancelClosesTheWindowButTheFileIsWritten) {
    TestHost host;
    MemoryEditBuffer edit(kText);
    OnPlayEditedSubtitle(host, edit.GetText(), previewPath, PreviewStartPoint(edit));
    EXPECT_EQ(host.log, (Log{"create", "dialog A", "destroy"}));
    // The file is written before the window is made and the dialog shown, so a cancel doesn't undo
    // it.
    EXPECT_EQ(ReadPreview(), kText);
}

TEST_F(PreviewTest, FileThatCannotBeWritten_ShowsTheFileErrorAndLeavesTheWindowClosed) {
    TestHost host;
    host.PlayClipTo(5.0);
    MemoryEditBuffer edit(kText);
    const std::string unwritable = dir / "missing/temp.smi";
    OnPlayEditedSubtitle(host, edit.GetText(), unwritable, PreviewStartPoint(edit));
    // The size is asserted because the entries are indexed below. No create follows the destroy:
    // writing comes first, and when it fails no new window is opened.
    ASSERT_EQ(host.log.size(), 3u);
    EXPECT_EQ(host.log[0], "save");
    EXPECT_EQ(host.log[1], "destroy");
    EXPECT_EQ(host.log[2].rfind("file error: ", 0), 0u) << host.log[2];
    EXPECT_NE(host.log[2].find(unwritable), std::string::npos) << host.log[2];
    EXPECT_FALSE(host.WindowExists());
    EXPECT_EQ(edit.GetText(), kText);
}

TEST_F(PreviewTest, LinkPlantedAtThePreviewFile_IsReplacedNotFollowed) {
    const std::string victim = dir / "victim";
    { std::ofstream(victim) << "someone else's"; }
    std::filesystem::create_symlink(victim, previewPath);
    TestHost host;
    host.PlayClipTo(5.0);
    MemoryEditBuffer edit(kText);
    OnPlayEditedSubtitle(host, edit.GetText(), previewPath, PreviewStartPoint(edit));
    // Writing through the link would have changed the file it points to, so the preview must take
    // the link's place as a file of its own.
    EXPECT_FALSE(std::filesystem::is_symlink(previewPath));
    EXPECT_EQ(ReadPreview(), kText);
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(victim, bytes));
    EXPECT_EQ(bytes, "someone else's");
}

TEST_F(PreviewTest, MediaGoneSinceItWasOpened_IsReportedAndTheWindowStaysEmpty) {
    TestHost host;
    host.PlayClipTo(5.0, "/media/long.avi");
    MemoryEditBuffer edit(kText);
    // The new window's engine no longer finds the file.
    struct Forgetful final : IPlayerHost {
        TestHost& inner;
        explicit Forgetful(TestHost& h) : inner(h) {}
        bool WindowExists() const override { return inner.WindowExists(); }
        // Makes a control with no media added, so opening fails for a path that loaded before. It
        // bypasses the inner host's version and so logs the create itself.
        void CreateAndShowWindow() override {
            inner.log.push_back("create");
            inner.control = std::make_unique<FakeMediaControl>();
        }
        void DestroyWindow() override { inner.DestroyWindow(); }
        void SavePlacement() override { inner.SavePlacement(); }
        IMediaControl& Control() override { return inner.Control(); }
        std::optional<std::string> RunMediaFileDialog(MediaFilter f) override { return inner.RunMediaFileDialog(f); }
        void ShowFileError(const std::string& m) override { inner.ShowFileError(m); }
        void ShowLoadFailure(const std::string& p) override { inner.ShowLoadFailure(p); }
    } forgetful(host);
    OnPlayEditedSubtitle(forgetful, edit.GetText(), previewPath, PreviewStartPoint(edit));
    EXPECT_EQ(host.log, (Log{"save", "destroy", "create", "load failure: /media/long.avi (window open)"}));
}

}  // namespace
}  // namespace cw
