/*
 * Runs MpvMediaControl on the real libmpv and checks what the engine loads, reports, logs and
 * cleans up. In each test an OwnerLoop is declared before the control, because the control posts
 * its calls through that loop and must not outlive it. The usual order is Create, then Open or
 * SetFileName, then running the loop so that posted work and events arrive. Where the control's
 * own answer would prove too little, the tests read mpv properties through its handle. The media
 * come from GeneratedMedia, whose folder several tests also write their own files to.
 */
#include <gtest/gtest.h>
#include <mpv/client.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "player/mpv/MpvMediaControl.h"
#include "tests/common/StderrCapture.h"
#include "tests/common/TempDir.h"
#include "tests/media/GeneratedMedia.h"
#include "tests/media/OwnerLoop.h"

namespace cw::test {
namespace {

// Null outputs need neither a display nor a sound device. The load timeout keeps its default, so
// Open and SetFileName wait for the load and the tests can check ReadyState straight after them.
MpvOptions Headless() {
    MpvOptions options;
    options.vo = "null";
    options.ao = "null";
    return options;
}

std::string Path(ContractMedia kind) { return GeneratedMedia::Get().Path(kind); }

// mpv hands out a string that the caller must release with mpv_free, so it is copied first. A
// property that is not available comes back as null and reads here as empty text, the same as no
// caption on screen.
std::string SubText(mpv_handle* handle) {
    char* text = mpv_get_property_string(handle, "sub-text");
    std::string result = text ? text : "";
    mpv_free(text);
    return result;
}

bool SubVisible(mpv_handle* handle) {
    // Starts at neither 0 nor 1, so a failed read counts as not visible.
    int flag = -1;
    mpv_get_property(handle, "sub-visibility", MPV_FORMAT_FLAG, &flag);
    return flag == 1;
}

TEST(MpvMediaControl, Destroy_RunsTheHookOnceWithTheHandleStillUsable) {
    OwnerLoop loop;
    MpvMediaControl control(loop.Poster());
    EXPECT_FALSE(control.Exists());
    EXPECT_EQ(control.Handle(), nullptr);
    ASSERT_TRUE(control.Create(Headless()));
    EXPECT_TRUE(control.Exists());
    ASSERT_NE(control.Handle(), nullptr);
    int hooks = 0;
    bool usable = false;
    control.SetBeforeDestroy([&] {
        ++hooks;
        // Reads a real property instead of just testing the pointer: the hook must run while the
        // engine still answers. The expected value is the video output that Headless set.
        char* vo = control.Handle() ? mpv_get_property_string(control.Handle(), "vo") : nullptr;
        usable = vo && std::string(vo) == "null";
        mpv_free(vo);
    });
    control.Open(Path(ContractMedia::VideoOnly));
    control.Destroy();
    EXPECT_EQ(hooks, 1);
    EXPECT_TRUE(usable);
    EXPECT_FALSE(control.Exists());
    EXPECT_EQ(control.ReadyState(), 0);
    EXPECT_EQ(control.FileName(), "");
    // A second Destroy has no engine left to end, so the hook must not run again.
    control.Destroy();
    EXPECT_EQ(hooks, 1);
    loop.RunFor(0.2);  // drains posted before the end find nothing to do

    // A new engine starts with nothing loaded.
    ASSERT_TRUE(control.Create(Headless()));
    EXPECT_EQ(control.ReadyState(), 0);
    EXPECT_EQ(control.PlayState(), PlaybackState::Stopped);
    EXPECT_EQ(control.Rate(), 1.0);
}

TEST(MpvMediaControl, ControlGoneWithCallsStillPosted_TheyDoNothing) {
    OwnerLoop loop;
    // Declared outside the block because the event callback holds a reference to it and might
    // still be called once the control is gone.
    int raised = 0;
    {
        auto control = std::make_unique<MpvMediaControl>(loop.Poster());
        ASSERT_TRUE(control->Create(Headless()));
        IMediaControl::Events events;
        events.playStateChange = [&](PlaybackState, PlaybackState) { ++raised; };
        control->SetEvents(events);
        control->Open(Path(ContractMedia::VideoWithAudio));
        control->Pause();
    }
    // The loop has not run since the control was created, so whatever the control posted is still
    // waiting and runs only now, after its destruction. A play state event here would mean that a
    // posted call had reached the dead control.
    loop.RunFor(0.3);
    EXPECT_EQ(raised, 0);
}

TEST(MpvMediaControl, LoadError_GivesTheReasonAFileWasNotLoaded) {
    OwnerLoop loop;
    MpvMediaControl control(loop.Poster());
    ASSERT_TRUE(control.Create(Headless()));
    const struct {
        ContractMedia kind;
        const char* reason;
    } cases[] = {
        {ContractMedia::Missing, "파일이 없습니다"},
        {ContractMedia::Directory, "폴더입니다"},
        {ContractMedia::Garbage, "알 수 없는 파일 형식입니다"},
        {ContractMedia::Empty, "알 수 없는 파일 형식입니다"},
        {ContractMedia::VideoOnly, ""},
    };
    // One control goes through the cases in order, and the good file comes last, so the final
    // check also shows that a successful load clears the reason left by the failed one before it.
    for (const auto& c : cases) {
        control.Open(Path(c.kind));
        EXPECT_EQ(control.LoadError(), c.reason) << Path(c.kind);
    }
}

TEST(MpvMediaControl, LogFile_GetsTheEnginesErrorsAndNothingBelowWarnings) {
    // A folder of its own: a fixed name in /tmp is shared with every other
    // run of the suites on the machine.
    const TempDir dir;
    const std::string log = dir / "engine.log";
    OwnerLoop loop;
    MpvMediaControl control(loop.Poster());
    MpvOptions options = Headless();
    options.logFile = log;
    ASSERT_TRUE(control.Create(options));
    // This load fails and gives the log its error line; the good file after it would bring out any
    // chatter from normal playback.
    control.Open(Path(ContractMedia::Garbage));
    control.Open(Path(ContractMedia::VideoOnly));
    loop.RunFor(0.3);
    // Ends the engine before the log is read, so that nothing is still being written to it.
    control.Destroy();

    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("] error: "), std::string::npos) << text;
    // Warnings are not in this list: they may appear in the log, but the test does not ask for
    // them.
    for (const char* quieter : {"] info: ", "] v: ", "] debug: ", "] trace: "}) {
        EXPECT_EQ(text.find(quieter), std::string::npos) << quieter << "\n" << text;
    }
}

// The program's own options with the machine's sound output (only the video
// output differs: there is no display here). The sound libraries' probes for
// a device (alsa-lib, libpipewire) print nothing; what they report is logged.
TEST(MpvMediaControl, OpenAndPlayWithSound_PrintNothingAndLogTheSoundLibraries) {
    TempDir state;
    // Both variables are unset for this test, so a setting from the user's session cannot change
    // which log path is expected at the end.
    EnvOverride pipewireLog("PIPEWIRE_LOG", std::nullopt);
    EnvOverride pipewireDebug("PIPEWIRE_DEBUG", std::nullopt);
    OwnerLoop loop;
    MpvMediaControl control(loop.Poster());
    MpvOptions options;
    options.vo = "null";
    options.logFile = state.path() + "/mpv.log";
    // The capture starts before Create and stops after Destroy, so output from the sound libraries
    // while they load, play or shut down is caught as well.
    StderrCapture stderrText;
    ASSERT_TRUE(control.Create(options));
    control.Open(Path(ContractMedia::VideoWithAudio));
    ASSERT_EQ(control.ReadyState(), kReadyComplete) << control.LoadError();
    EXPECT_TRUE(loop.RunUntil([&] { return control.CurrentPosition() >= 1.0; }, 10.0)) << control.CurrentPosition();
    control.Destroy();
    EXPECT_EQ(stderrText.Stop(), "");
    // Without any sound device alsa-lib's reasons are in the log.
    const std::string log = ReadAll(options.logFile);
    if (log.find("no sound") != std::string::npos) {
        EXPECT_NE(log.find("[alsa] error: "), std::string::npos) << log;
    }

    // Where the libraries were loaded, a user's own pipewire setting is kept
    // and otherwise its log sits beside the engine's.
    const char* pipewire = std::getenv("PIPEWIRE_LOG");
    EXPECT_EQ(pipewire ? std::string(pipewire) : std::string(), state.path() + "/pipewire.log");
}

TEST(MpvMediaControl, SoundLibraryQuieting_LeavesTheUsersPipewireLogAlone) {
    TempDir state;
    EnvOverride pipewireLog("PIPEWIRE_LOG", std::nullopt);
    // Either variable counts as the user's own choice: with this one set, PIPEWIRE_LOG must stay
    // unset even though the engine has a log file. With both unset, the test above expects a path
    // there.
    EnvOverride pipewireDebug("PIPEWIRE_DEBUG", "3");
    OwnerLoop loop;
    MpvMediaControl control(loop.Poster());
    MpvOptions options = Headless();
    options.logFile = state.path() + "/mpv.log";
    ASSERT_TRUE(control.Create(options));
    EXPECT_EQ(std::getenv("PIPEWIRE_LOG"), nullptr);
}

TEST(MpvMediaControl, NonAsciiPathAndRelativePath_LoadAndReportTheFullPath) {
    const auto dir = GeneratedMedia::Get().Dir();
    const auto korean = dir / "동영상 화일.avi";
    std::filesystem::copy_file(Path(ContractMedia::VideoOnly), korean,
                               std::filesystem::copy_options::overwrite_existing);
    OwnerLoop loop;
    MpvMediaControl control(loop.Poster());
    ASSERT_TRUE(control.Create(Headless()));
    control.Open(korean.string());
    EXPECT_EQ(control.ReadyState(), kReadyComplete);
    EXPECT_EQ(control.FileName(), korean.string());

    const auto cwd = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is changed just for this call and
    // put back before the checks. FileName must still give the full path afterwards, which means
    // the name was resolved during the call.
    std::filesystem::current_path(dir);
    control.SetFileName("video-only.avi");
    std::filesystem::current_path(cwd);
    EXPECT_EQ(control.ReadyState(), kReadyComplete);
    EXPECT_EQ(control.FileName(), Path(ContractMedia::VideoOnly));
}

TEST(MpvMediaControl, NoLoadWait_OpenReturnsAtOnceAndWaitForLoadTellsTheOutcome) {
    OwnerLoop loop;
    MpvMediaControl control(loop.Poster());
    MpvOptions options = Headless();
    // With no time to wait, Open returns before the file is loaded, so ReadyState is still 0 until
    // WaitForLoad has seen the outcome.
    options.loadTimeoutMs = 0;
    ASSERT_TRUE(control.Create(options));
    control.Open(Path(ContractMedia::VideoWithAudio));
    EXPECT_EQ(control.ReadyState(), 0);
    EXPECT_TRUE(control.WaitForLoad(3000));
    EXPECT_EQ(control.ReadyState(), kReadyComplete);
    EXPECT_TRUE(loop.RunUntil([&] { return control.PlayState() == PlaybackState::Playing; }, 3.0));

    // The first file is playing at this point, so the failed load must also take the state back to
    // Stopped and not leave that of the old file.
    control.Open(Path(ContractMedia::Garbage));
    EXPECT_FALSE(control.WaitForLoad(3000));
    EXPECT_EQ(control.ReadyState(), 0);
    EXPECT_EQ(control.PlayState(), PlaybackState::Stopped);
}

TEST(MpvMediaControl, Captions_Utf8SamiShowsKoreanLinesAndClearsAtTheBlankSync) {
    const auto smi = GeneratedMedia::Get().Dir() / "captions.smi";
    {
        // The block closes the stream, so the whole file is on disk before the engine is pointed
        // at it. Binary mode keeps the CR LF pairs as written.
        std::ofstream out(smi, std::ios::binary);
        out << "<SAMI>\r\n<BODY>\r\n"
               "<SYNC Start=500><P Class=KRCC>안녕하세요<br>두번째 줄\r\n"
               "<SYNC Start=1500><P Class=KRCC>&nbsp;\r\n"
               "</BODY>\r\n</SAMI>\r\n";
    }
    OwnerLoop loop;
    MpvMediaControl control(loop.Poster());
    ASSERT_TRUE(control.Create(Headless()));
    EXPECT_FALSE(SubVisible(control.Handle())) << "captions start hidden";
    control.SetCaptionFile(smi.string());  // before the file: added once it loads
    control.SetFileName(Path(ContractMedia::VideoOnly));
    control.SetCaptionDisplay(true);
    EXPECT_TRUE(SubVisible(control.Handle()));

    // 1.0 s lies between the caption at 500 ms and the blank sync at 1500 ms, and 2.0 s lies after
    // both.
    control.SetCurrentPosition(1.0);
    EXPECT_TRUE(loop.RunUntil([&] { return !SubText(control.Handle()).empty(); }, 3.0));
    EXPECT_EQ(SubText(control.Handle()), "안녕하세요\n두번째 줄");

    control.SetCurrentPosition(2.0);
    EXPECT_TRUE(loop.RunUntil([&] { return SubText(control.Handle()).empty(); }, 3.0));

    // Pointed at the file again (the preview rewrote it): one track, not two.
    control.SetCaptionFile(smi.string());
    std::int64_t tracks = 0;
    mpv_get_property(control.Handle(), "track-list/count", MPV_FORMAT_INT64, &tracks);
    EXPECT_EQ(tracks, 2) << "video and one caption track";
    control.SetCaptionDisplay(false);
    EXPECT_FALSE(SubVisible(control.Handle()));
}

TEST(MpvMediaControl, PausedFromPlaying_ThePositionIsTheStartOfTheFrameTheEngineShows) {
    for (const auto kind : {ContractMedia::VideoWithAudio, ContractMedia::VideoOnly}) {
        OwnerLoop loop;
        MpvMediaControl control(loop.Poster());
        ASSERT_TRUE(control.Create(Headless()));
        control.SetFileName(Path(kind));
        control.Play();
        // Moments spread over the frame period, so some fall late in a frame.
        for (const double wait : {0.21, 0.137, 0.173, 0.229, 0.111}) {
            loop.RunFor(wait);
            control.Pause();
            const double paused = control.CurrentPosition();
            // If the property cannot be read this stays NAN, which equals nothing, so the
            // comparison below fails instead of passing on a leftover number.
            double shown = NAN;
            mpv_get_property(control.Handle(), "time-pos", MPV_FORMAT_DOUBLE, &shown);
            EXPECT_DOUBLE_EQ(paused, shown);
            control.SetPositionUnit(PositionUnit::Frames);
            // The test video has 25 frames a second, so a pause at 0.48 s must read as frame 12. A
            // position inside a frame would not give the same number in both units.
            EXPECT_NEAR(paused * 25.0, control.CurrentPosition(), 1e-6) << "the frame the frame steps name";
            control.SetPositionUnit(PositionUnit::Seconds);
            control.Play();
        }
    }
}

TEST(MpvMediaControl, AudioOnlyFile_PlaysOnTheAudioClockWithNoFramesAndEnds) {
    const auto wav = GeneratedMedia::Get().Dir() / "tone.wav";
    ASSERT_EQ(
        std::system(
            ("ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:duration=1.5 '" + wav.string() + "'").c_str()),
        0);
    OwnerLoop loop;
    MpvMediaControl control(loop.Poster());
    ASSERT_TRUE(control.Create(Headless()));
    bool ended = false;
    IMediaControl::Events events;
    events.endOfStream = [&](int) { ended = true; };
    // Set before Open, so the end of this short file cannot pass unnoticed.
    control.SetEvents(events);
    control.Open(wav.string());
    ASSERT_EQ(control.ReadyState(), kReadyComplete);
    ASSERT_TRUE(loop.RunUntil([&] { return control.PlayState() == PlaybackState::Playing; }, 3.0));
    const double p0 = control.CurrentPosition();
    const auto t0 = std::chrono::steady_clock::now();
    loop.RunFor(0.4);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // At normal speed the position has to advance by as much as the wall clock did, within 30 ms.
    // The real elapsed time is measured because RunFor may take a little longer than asked.
    EXPECT_NEAR(control.CurrentPosition() - p0, elapsed, 0.03);
    control.SetPositionUnit(PositionUnit::Frames);
    EXPECT_EQ(control.CurrentPosition(), 0.0) << "no frames";
    control.SetCurrentPosition(10.0);  // ignored
    control.SetPositionUnit(PositionUnit::Seconds);
    // Some 0.4 s have been played by now, so a value above 0.3 shows that the ignored call in
    // frames did not send playback back to the start.
    EXPECT_GT(control.CurrentPosition(), 0.3);
    EXPECT_TRUE(loop.RunUntil([&] { return ended; }, 3.0));
    EXPECT_EQ(control.PlayState(), PlaybackState::Stopped);
}

// Faster or slower, the pitch-keeping filter times its output ahead of the
// sound it plays, by an amount that depends on the speed: the position
// follows the sound, not the engine's own audio clock. (How close it comes
// to the sound played, and the picture with it, is what
// scripts/stamp-heard-bench.sh measures.)
TEST(MpvMediaControl, OtherSpeeds_PositionFollowsTheSoundNotTheFiltersClock) {
    OwnerLoop loop;
    MpvMediaControl control(loop.Poster());
    ASSERT_TRUE(control.Create(Headless()));
    control.SetFileName(Path(ContractMedia::VideoWithAudio));
    control.Play();
    struct Case {
        double rate;
        double leadMs;  // of the engine's audio clock over the sound
    };
    // A positive lead means the engine's clock is ahead of the reported position, a negative one
    // that it is behind. Normal speed comes last, so it also shows that the lead and the filter go
    // away again after other speeds.
    for (const Case c : {Case{2.0, 48.0}, Case{1.5, 27.0}, Case{0.5, -19.6}, Case{1.0, 0.0}}) {
        control.SetRate(c.rate);
        loop.RunFor(0.5);
        std::vector<double> lead;
        for (int i = 0; i < 11; ++i) {
            loop.RunFor(0.02);
            double clock = NAN;
            mpv_get_property(control.Handle(), "audio-pts", MPV_FORMAT_DOUBLE, &clock);
            lead.push_back((clock - control.CurrentPosition()) * 1000.0);
        }
        // Eleven readings 20 ms apart are sorted and the middle one, index 5, is compared, so a
        // few readings taken at an unlucky moment do not decide the result.
        std::sort(lead.begin(), lead.end());
        EXPECT_NEAR(lead[5], c.leadMs, 8.0) << "at " << c.rate;
        char* chain = mpv_get_property_string(control.Handle(), "af");
        // Compares two truth values: the filter must be in the chain at any speed other than 1.0
        // and must be absent at 1.0.
        EXPECT_EQ(std::string(chain ? chain : "").find("rubberband") != std::string::npos, c.rate != 1.0)
            << "the pitch kept by a filter made for " << c.rate;
        mpv_free(chain);
    }
}

}  // namespace
}  // namespace cw::test
