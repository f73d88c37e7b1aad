/*
 * Runs one set of checks against a media control reached through a driver type, so that two
 * controls can be held to the same behaviour. The fixture turns state, position and end events
 * into lines of text in a log, and the tests compare that log with what the calls should have
 * raised. Calls are made first and read back at once; time and event delivery advance through the
 * driver's Run and RunUntil, so an event seen before either runs was raised inside a call. A test
 * program that includes this names its driver with gtest's INSTANTIATE_TYPED_TEST_SUITE_P.
 */
#pragma once
// What every media control must do, run over the fake and over libmpv.
//
// A driver type provides, per test:
//     IMediaControl& Control();                        // an existing control, nothing loaded
//     std::unique_ptr<IMediaControl> MakeInert();      // a control that does not exist
//     std::string Media(ContractMedia kind);           // 5 s, 25 fps media and bad files
//     bool RunUntil(const std::function<bool()>& done, double seconds);  // time passes, owner turns run
//     void Run(double seconds);
//     double Now();                                    // seconds on the clock that drives playback
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "player/MediaControl.h"

namespace cw::test {

// The first two kinds must load; the other four must fail and leave ReadyState at 0.
enum class ContractMedia { VideoWithAudio, VideoOnly, Missing, Empty, Directory, Garbage };

// These words are part of the log lines the tests compare, such as "state stopped>playing", so
// changing one means changing the expected strings too.
inline const char* StateName(PlaybackState state) {
    switch (state) {
        case PlaybackState::Stopped:
            return "stopped";
        case PlaybackState::Paused:
            return "paused";
        case PlaybackState::Playing:
            return "playing";
    }
    return "unknown";
}

// gtest builds a new fixture for each test, so each begins with its own driver and an empty log.
// Driver must be default constructible.
template <class Driver>
class MediaControlContract : public ::testing::Test {
protected:
    // The handlers are in place before the test body makes its first call, so the log misses
    // nothing from the start.
    void SetUp() override { Hook(driver.Control()); }

    IMediaControl& C() { return driver.Control(); }
    std::string Media(ContractMedia kind) { return driver.Media(kind); }

    // Leaves fileChange unset on purpose of the comparisons: tests that match the whole log would
    // otherwise find a file entry after each load of another file. The FileChange test sets
    // handlers of its own.
    void Hook(IMediaControl& control) {
        IMediaControl::Events events;
        events.playStateChange = [this](PlaybackState from, PlaybackState to) {
            log.push_back(std::string("state ") + StateName(from) + ">" + StateName(to));
        };
        // Three decimals make the text predictable: a seek from 0 to 3.2 reads "pos 0.000>3.200",
        // and frame 101 at 25 fps ends in ">4.040".
        events.positionChange = [this](double from, double to) {
            char text[80];
            std::snprintf(text, sizeof text, "pos %.3f>%.3f", from, to);
            log.push_back(text);
        };
        events.endOfStream = [this](int result) { log.push_back("end " + std::to_string(result)); };
        control.SetEvents(std::move(events));
    }

    // Looks through the whole log since the test began, so an equal entry from an earlier step
    // also counts. A test that expects a repeat has to look at the log's size or its full
    // contents.
    bool Logged(const std::string& entry) const {
        for (const auto& e : log)
            if (e == entry) return true;
        return false;
    }
    bool LoggedPrefix(const std::string& prefix) const {
        for (const auto& e : log)
            if (e.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // For a position change whose starting point is not known exactly. The size test comes first
    // because the subtraction would wrap around for an entry shorter than the suffix.
    bool LoggedSuffix(const std::string& suffix) const {
        for (const auto& e : log)
            if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
                return true;
        return false;
    }
    // Polls the control itself, not the log. The state can read as changed before its event is
    // delivered, so a test that needs the event waits with WaitLogged as well.
    bool WaitState(PlaybackState state, double seconds = 3.0) {
        return driver.RunUntil([&] { return C().PlayState() == state; }, seconds);
    }
    // Compares in whatever unit the control is set to, so tests go back to seconds before calling
    // it. It asks for at least the value because a playing position may step past it.
    bool WaitPosition(double atLeast, double seconds = 3.0) {
        return driver.RunUntil([&] { return C().CurrentPosition() >= atLeast; }, seconds);
    }
    bool WaitLogged(const std::string& entry, double seconds = 3.0) {
        return driver.RunUntil([&] { return Logged(entry); }, seconds);
    }
    // Opens a file and waits until it plays.
    void OpenPlaying(ContractMedia kind) {
        C().Open(Media(kind));
        // Read with no turn in between: the load must be settled when Open returns. The ASSERT
        // macros return from the function they stand in, which is why this helper returns void.
        ASSERT_EQ(C().ReadyState(), kReadyComplete);
        ASSERT_TRUE(WaitState(PlaybackState::Playing));
    }

    Driver driver;
    // Entries in the order the events were raised; it is not emptied during a test.
    std::vector<std::string> log;
};

TYPED_TEST_SUITE_P(MediaControlContract);

TYPED_TEST_P(MediaControlContract, NoControl_EveryOperationDoesNothingAndReadsZero) {
    auto inert = this->driver.MakeInert();
    // Counts events of all four kinds together, so one of any kind makes the final check fail.
    int raised = 0;
    IMediaControl::Events events;
    events.playStateChange = [&](PlaybackState, PlaybackState) { ++raised; };
    events.positionChange = [&](double, double) { ++raised; };
    events.endOfStream = [&](int) { ++raised; };
    events.fileChange = [&](const std::string&) { ++raised; };
    inert->SetEvents(events);
    EXPECT_FALSE(inert->Exists());
    // A file that would load in an existing control, so the zeros read below come from the
    // control's absence and not from a bad path.
    const std::string good = this->Media(ContractMedia::VideoWithAudio);
    inert->Open(good);
    inert->SetFileName(good);
    inert->SetStartPoint(2.0);
    inert->Play();
    inert->SetCurrentPosition(3.0);
    inert->SetRate(0.5);
    inert->SetPositionUnit(PositionUnit::Frames);
    inert->SetCaptionFile(good);
    inert->SetCaptionDisplay(true);
    // Gives an event or a start that was wrongly queued the time to show itself.
    this->driver.Run(0.3);
    EXPECT_EQ(inert->ReadyState(), 0);
    EXPECT_EQ(inert->PlayState(), PlaybackState::Stopped);
    EXPECT_EQ(inert->CurrentPosition(), 0.0);
    EXPECT_EQ(inert->Rate(), 0.0);
    EXPECT_EQ(inert->FileName(), "");
    EXPECT_EQ(inert->LoadError(), "");
    inert->Pause();
    inert->Stop();
    EXPECT_EQ(raised, 0);
}

TYPED_TEST_P(MediaControlContract, Load_ReadyStateRightAfterOpenTellsTheOutcome) {
    struct Case {
        ContractMedia kind;
        int ready;
    };
    // The order matters. Three bad files from a stopped control and a fourth raise nothing, then
    // each good file is followed by a bad one, which has to stop it. That gives two starts and two
    // stops, the four entries compared after the loop.
    const Case cases[] = {
        {ContractMedia::Missing, 0},        {ContractMedia::Empty, 0},     {ContractMedia::Directory, 0},
        {ContractMedia::Garbage, 0},        {ContractMedia::VideoOnly, 4}, {ContractMedia::Garbage, 0},
        {ContractMedia::VideoWithAudio, 4}, {ContractMedia::Missing, 0},
    };
    for (const Case& c : cases) {
        const std::string path = this->Media(c.kind);
        this->C().Open(path);
        EXPECT_EQ(this->C().ReadyState(), c.ready) << path;
        EXPECT_EQ(this->C().FileName(), c.ready == 4 ? path : "") << path;
        EXPECT_EQ(this->C().LoadError().empty(), c.ready == 4) << path << ": " << this->C().LoadError();
        if (c.ready == 4) {
            // Playback must really begin before the next Open; otherwise there would be no playing
            // state to stop, and the log below would lack entries.
            EXPECT_TRUE(this->WaitState(PlaybackState::Playing)) << path;
        } else {
            this->driver.Run(0.1);
            EXPECT_EQ(this->C().PlayState(), PlaybackState::Stopped) << path;
            EXPECT_EQ(this->C().CurrentPosition(), 0.0) << path;
        }
    }
    // Each good open played; each open after a playing file stopped it first.
    EXPECT_EQ(this->log, (std::vector<std::string>{"state stopped>playing", "state playing>stopped",
                                                   "state stopped>playing", "state playing>stopped"}));

    // A file name put tells its outcome the same way.
    this->C().SetFileName(this->Media(ContractMedia::Garbage));
    // Checks just that there is a message, which leaves the wording to each control.
    EXPECT_NE(this->C().LoadError(), "");
    this->C().SetFileName(this->Media(ContractMedia::VideoOnly));
    // A load that succeeds also clears the message the failed one left.
    EXPECT_EQ(this->C().LoadError(), "");
}

TYPED_TEST_P(MediaControlContract, FileNamePut_LoadsStoppedAndPlayThenPlaysIt) {
    const std::string path = this->Media(ContractMedia::VideoOnly);
    this->C().SetFileName(path);
    EXPECT_EQ(this->C().ReadyState(), kReadyComplete);
    EXPECT_EQ(this->C().FileName(), path);
    // Time passes here so that a control that starts by itself after a file name put would be
    // caught.
    this->driver.Run(0.3);
    EXPECT_EQ(this->C().PlayState(), PlaybackState::Stopped);
    EXPECT_EQ(this->C().CurrentPosition(), 0.0);
    EXPECT_TRUE(this->log.empty());

    this->C().Play();
    // The state reads as changed inside the same turn, while its event must still be waiting.
    EXPECT_EQ(this->C().PlayState(), PlaybackState::Playing);
    EXPECT_TRUE(this->log.empty()) << "raised inside the call";
    EXPECT_TRUE(this->WaitLogged("state stopped>playing"));
    EXPECT_TRUE(this->WaitPosition(0.2));
}

TYPED_TEST_P(MediaControlContract, Open_BeginsPlayingOnTheNextTurnWithoutAPlay) {
    this->C().Open(this->Media(ContractMedia::VideoWithAudio));
    EXPECT_TRUE(this->log.empty());
    ASSERT_TRUE(this->WaitState(PlaybackState::Playing));
    EXPECT_TRUE(this->WaitLogged("state stopped>playing"));
    EXPECT_TRUE(this->WaitPosition(0.2));
}

TYPED_TEST_P(MediaControlContract, PlayPauseStop_ChangeStateAtOnceAndRaiseTheChangesInOrder) {
    this->OpenPlaying(ContractMedia::VideoWithAudio);
    ASSERT_TRUE(this->WaitPosition(0.3));

    this->C().Pause();
    EXPECT_EQ(this->C().PlayState(), PlaybackState::Paused);
    const double paused = this->C().CurrentPosition();
    this->driver.Run(0.2);
    EXPECT_NEAR(this->C().CurrentPosition(), paused, 0.001) << "the position moved while paused";

    this->C().Play();
    EXPECT_EQ(this->C().PlayState(), PlaybackState::Playing);
    EXPECT_TRUE(this->WaitPosition(paused + 0.1));

    this->C().Stop();
    EXPECT_EQ(this->C().PlayState(), PlaybackState::Stopped);
    const double stopped = this->C().CurrentPosition();
    // At least 0.1 s was played after the pause, so an equal or smaller value would mean that Stop
    // moved the position back.
    EXPECT_GT(stopped, paused);
    this->driver.Run(0.2);
    EXPECT_NEAR(this->C().CurrentPosition(), stopped, 0.001) << "stop keeps the position";
    EXPECT_EQ(this->C().ReadyState(), kReadyComplete) << "stop keeps the file";

    this->C().Play();
    EXPECT_TRUE(this->WaitPosition(stopped + 0.1));
    EXPECT_LT(this->C().CurrentPosition(), stopped + 1.0) << "play after stop resumes where it was";
    this->C().Pause();
    this->C().Pause();  // no change, no event
    // The first pause already logged "state playing>paused", so that wait alone could pass too
    // early. Waiting for six entries covers the last play and pause too.
    EXPECT_TRUE(this->WaitLogged("state playing>paused") &&
                this->driver.RunUntil([&] { return this->log.size() >= 6; }, 3.0));
    // Leaves time for a seventh entry, which a second Pause that raised an event would add.
    this->driver.Run(0.1);
    EXPECT_EQ(this->log,
              (std::vector<std::string>{"state stopped>playing", "state playing>paused", "state paused>playing",
                                        "state playing>stopped", "state stopped>playing", "state playing>paused"}));
}

TYPED_TEST_P(MediaControlContract, Seek_ReadsTheNewPositionAtOnceAndRaisesPositionChange) {
    this->C().SetFileName(this->Media(ContractMedia::VideoWithAudio));
    this->C().SetCurrentPosition(3.2);
    // The value written is read back before any turn has run, so the control must answer with the
    // target and not with where its engine still is.
    EXPECT_DOUBLE_EQ(this->C().CurrentPosition(), 3.2);
    EXPECT_TRUE(this->log.empty());
    EXPECT_TRUE(this->WaitLogged("pos 0.000>3.200"));
    EXPECT_EQ(this->C().PlayState(), PlaybackState::Stopped);
    EXPECT_DOUBLE_EQ(this->C().CurrentPosition(), 3.2);

    this->C().SetCurrentPosition(-5.0);  // before the start means the start
    EXPECT_EQ(this->C().CurrentPosition(), 0.0);
    // The event carries the position after clamping, 0.000, and not the -5 that was asked for.
    EXPECT_TRUE(this->WaitLogged("pos 3.200>0.000"));

    this->C().Play();
    ASSERT_TRUE(this->WaitPosition(0.2));
    this->C().SetCurrentPosition(2.0);
    EXPECT_DOUBLE_EQ(this->C().CurrentPosition(), 2.0);
    EXPECT_EQ(this->C().PlayState(), PlaybackState::Playing) << "a seek keeps playing";
    EXPECT_TRUE(this->WaitPosition(2.2));
    EXPECT_LT(this->C().CurrentPosition(), 3.5);
    // Playback had run on by an unknown amount past 0.2 when the seek came, so just the target end
    // of the entry can be checked.
    EXPECT_TRUE(this->LoggedSuffix(">2.000")) << "position change of the seek while playing";
}

TYPED_TEST_P(MediaControlContract, Rate_ReadsBackExactlyAndScalesPlayback) {
    this->OpenPlaying(ContractMedia::VideoOnly);
    ASSERT_TRUE(this->WaitPosition(0.2));
    this->C().SetRate(0.5);
    EXPECT_EQ(this->C().Rate(), 0.5);
    // Keeps the moment of the rate change out of the measurement that begins next.
    this->driver.Run(0.1);
    const double p0 = this->C().CurrentPosition();
    const double t0 = this->driver.Now();
    this->driver.Run(0.6);
    // Media seconds per clock second: at half speed 0.6 s on the clock moves the position by 0.3
    // s, giving 0.5. Dividing by the measured time allows for a Run that takes longer than asked.
    const double speed = (this->C().CurrentPosition() - p0) / (this->driver.Now() - t0);
    EXPECT_NEAR(speed, 0.5, 0.1);
    this->C().SetRate(1.0);
    EXPECT_EQ(this->C().Rate(), 1.0);
    this->C().SetRate(0.0);  // refused: no speed
    this->C().SetRate(-1.0);
    EXPECT_EQ(this->C().Rate(), 1.0);
}

TYPED_TEST_P(MediaControlContract, FrameMode_WritesAndReadsFrameNumbers) {
    this->C().SetFileName(this->Media(ContractMedia::VideoOnly));
    this->C().SetPositionUnit(PositionUnit::Frames);
    this->C().SetCurrentPosition(100.0);
    // At 25 fps frame 100 lies at 100 / 25 = 4.0 s, which the read in seconds below confirms.
    EXPECT_EQ(this->C().CurrentPosition(), 100.0);
    this->C().SetPositionUnit(PositionUnit::Seconds);
    EXPECT_NEAR(this->C().CurrentPosition(), 4.0, 1e-6);
    // Waiting for the event puts the next frame read after the seek has been delivered, where the
    // number must still be 100.
    ASSERT_TRUE(this->WaitLogged("pos 0.000>4.000"));
    this->C().SetPositionUnit(PositionUnit::Frames);
    EXPECT_EQ(this->C().CurrentPosition(), 100.0) << "after the engine seeked";
    // One frame forward by reading and writing back: 100 + 1 is 101, or 4.04 s. A read that came
    // out one too low would make the step stand still.
    this->C().SetCurrentPosition(this->C().CurrentPosition() + 1);
    EXPECT_EQ(this->C().CurrentPosition(), 101.0);
    this->C().SetPositionUnit(PositionUnit::Seconds);
    EXPECT_NEAR(this->C().CurrentPosition(), 4.04, 1e-6);
    ASSERT_TRUE(this->WaitLogged("pos 4.000>4.040"));
    this->C().SetPositionUnit(PositionUnit::Frames);
    EXPECT_EQ(this->C().CurrentPosition(), 101.0);
    this->C().SetCurrentPosition(-1.0);
    EXPECT_EQ(this->C().CurrentPosition(), 0.0);
    this->C().SetPositionUnit(PositionUnit::Seconds);

    // A frame step while playing: pause, read the frame, write the next one.
    this->C().SetCurrentPosition(3.0);
    this->C().Play();
    ASSERT_TRUE(this->WaitPosition(3.3));
    this->C().Pause();
    this->C().SetPositionUnit(PositionUnit::Frames);
    const double frame = this->C().CurrentPosition();
    this->C().SetPositionUnit(PositionUnit::Seconds);
    // Paused at 3.3 s or later means frame 82 or above, so 80 leaves some slack; 100 is 4.0 s.
    EXPECT_GE(frame, 80.0);
    EXPECT_LE(frame, 100.0);
    this->C().SetPositionUnit(PositionUnit::Frames);
    this->C().SetCurrentPosition(frame + 1);
    EXPECT_EQ(this->C().CurrentPosition(), frame + 1);
    this->C().SetPositionUnit(PositionUnit::Seconds);
    // The step lands on the frame's own time: from frame 83 it goes to 84 / 25 = 3.36 s.
    EXPECT_NEAR(this->C().CurrentPosition(), (frame + 1) / 25.0, 1e-6);
    // The frame number must hold after time has passed too, not just straight after the write.
    this->driver.Run(0.3);
    this->C().SetPositionUnit(PositionUnit::Frames);
    EXPECT_EQ(this->C().CurrentPosition(), frame + 1);
    this->C().SetPositionUnit(PositionUnit::Seconds);
    EXPECT_EQ(this->C().PlayState(), PlaybackState::Paused);
}

TYPED_TEST_P(MediaControlContract, EndOfStream_StopsRaisesItAndTheRewindPlaysFromTheStart) {
    this->OpenPlaying(ContractMedia::VideoWithAudio);
    // Half a second before the end of the 5 s media, so the end comes soon by normal playback.
    this->C().SetCurrentPosition(4.5);
    ASSERT_TRUE(this->WaitLogged("end 0", 4.0));
    EXPECT_EQ(this->C().PlayState(), PlaybackState::Stopped);
    EXPECT_EQ(this->C().ReadyState(), kReadyComplete);
    EXPECT_GE(this->C().CurrentPosition(), 4.8);
    // Guards the index below, since size() - 2 would wrap around on a shorter log.
    ASSERT_GE(this->log.size(), 2u);
    // The stop comes directly before "end 0", so a handler of the end already finds the control
    // stopped.
    EXPECT_EQ(this->log[this->log.size() - 2], "state playing>stopped");
    const double atEnd = this->C().CurrentPosition();
    this->driver.Run(0.2);
    EXPECT_EQ(this->C().CurrentPosition(), atEnd);

    // The window's answer: stop, start point 0, rewind.
    this->C().Stop();
    this->C().SetStartPoint(0.0);
    this->C().SetCurrentPosition(0.0);
    EXPECT_EQ(this->C().CurrentPosition(), 0.0);
    this->C().Play();
    EXPECT_TRUE(this->WaitPosition(0.1));
    EXPECT_LT(this->C().CurrentPosition(), 1.5);
    this->driver.Run(0.1);
    // Playing again from the start must not raise the end a second time, so the whole log is
    // counted and not merely searched.
    int ends = 0;
    for (const auto& e : this->log) ends += e == "end 0";
    EXPECT_EQ(ends, 1);
}

TYPED_TEST_P(MediaControlContract, PlayAtTheEnd_StartsAgainFromTheStart) {
    this->OpenPlaying(ContractMedia::VideoOnly);
    this->C().SetCurrentPosition(4.7);
    ASSERT_TRUE(this->WaitLogged("end 0", 4.0));
    // No rewind is made first, unlike in the test above: Play itself has to go back to the start,
    // and the position must read so at once.
    this->C().Play();
    EXPECT_EQ(this->C().PlayState(), PlaybackState::Playing);
    EXPECT_LT(this->C().CurrentPosition(), 0.5);
    EXPECT_TRUE(this->WaitPosition(0.1));
    EXPECT_LT(this->C().CurrentPosition(), 1.5);
}

TYPED_TEST_P(MediaControlContract, StartPoint_WrittenRightAfterOpenIsWherePlaybackBegins) {
    this->C().Open(this->Media(ContractMedia::VideoWithAudio));
    // Another call between Open and SetStartPoint must not begin playback or disturb the start
    // point.
    this->C().SetCaptionDisplay(true);
    this->C().SetStartPoint(2.0);
    ASSERT_TRUE(this->WaitState(PlaybackState::Playing));
    // Holds from the first moment the state reads playing, so playback may not begin at 0 and jump
    // to 2 afterwards.
    EXPECT_GE(this->C().CurrentPosition(), 2.0);
    EXPECT_TRUE(this->WaitPosition(2.1));
    EXPECT_LT(this->C().CurrentPosition(), 3.0);
    // Written while playing it changes nothing.
    this->C().SetStartPoint(0.0);
    this->driver.Run(0.1);
    EXPECT_GT(this->C().CurrentPosition(), 2.0);

    // A start before the media's start begins at 0.
    this->C().Open(this->Media(ContractMedia::VideoOnly));
    this->C().SetStartPoint(-1.0);
    // Relies on Open having stopped the earlier file within the call; otherwise its playing state
    // would end this wait at once.
    ASSERT_TRUE(this->WaitState(PlaybackState::Playing));
    EXPECT_LT(this->C().CurrentPosition(), 0.5);

    // After a file name put, the first Play begins at the start point.
    this->C().SetFileName(this->Media(ContractMedia::VideoOnly));
    this->C().SetStartPoint(1.5);
    this->C().Play();
    // Play begins here without waiting for a turn, so the position is exactly the start point.
    EXPECT_DOUBLE_EQ(this->C().CurrentPosition(), 1.5);
    EXPECT_TRUE(this->WaitPosition(1.6));
}

TYPED_TEST_P(MediaControlContract, FileChange_ComesOnALaterTurnWhenTheFileLoadedIsAnother) {
    std::vector<std::string> seen;
    IMediaControl::Events events;
    events.playStateChange = [&](PlaybackState from, PlaybackState to) {
        seen.push_back(std::string("state ") + StateName(from) + ">" + StateName(to));
    };
    events.fileChange = [&](const std::string& path) { seen.push_back("file " + path); };
    // Takes the place of the fixture's handlers, so events go to seen and the log stays empty.
    this->C().SetEvents(std::move(events));
    const std::string withAudio = this->Media(ContractMedia::VideoWithAudio);
    const std::string videoOnly = this->Media(ContractMedia::VideoOnly);
    // Waits for the expected number of events, then 0.2 s more so that a surplus one shows too. It
    // hands over what came and empties seen, so each step compares its own events. With a count of
    // 0 the first wait ends at once.
    auto settle = [&](std::size_t count) {
        this->driver.RunUntil([&] { return seen.size() >= count; }, 3.0);
        this->driver.Run(0.2);
        return std::exchange(seen, {});
    };

    this->C().Open(withAudio);
    EXPECT_TRUE(seen.empty()) << "raised inside the call";
    EXPECT_EQ(settle(2), (std::vector<std::string>{"file " + withAudio, "state stopped>playing"}));
    this->C().Open(withAudio);
    EXPECT_EQ(settle(2), (std::vector<std::string>{"state playing>stopped", "state stopped>playing"}))
        << "the same file again is no change";
    this->C().Open(this->Media(ContractMedia::Missing));
    // A failed load leaves no file name, so the change is told with an empty path.
    EXPECT_EQ(settle(2), (std::vector<std::string>{"state playing>stopped", "file "}));
    this->C().Open(this->Media(ContractMedia::Garbage));
    EXPECT_EQ(settle(0), std::vector<std::string>{}) << "still none";
    this->C().SetFileName(videoOnly);
    // Loading by file name does not play, so no state entry follows the file entry.
    EXPECT_EQ(settle(1), std::vector<std::string>{"file " + videoOnly});
    this->C().Open(withAudio);
    EXPECT_EQ(settle(2), (std::vector<std::string>{"file " + withAudio, "state stopped>playing"}));
}

TYPED_TEST_P(MediaControlContract, EventsCleared_NothingIsRaised) {
    // Empties the handlers that SetUp installed. A control has to test each one before the call,
    // as calling an empty std::function throws.
    this->C().SetEvents({});
    this->C().Open(this->Media(ContractMedia::VideoOnly));
    ASSERT_TRUE(this->WaitState(PlaybackState::Playing));
    // With 0.2 s left, the run of 0.6 s passes the end, so a seek, a stop and an end of stream all
    // happen with no one to tell.
    this->C().SetCurrentPosition(4.8);
    this->driver.Run(0.6);
    EXPECT_EQ(this->C().PlayState(), PlaybackState::Stopped) << "reached the end";
    EXPECT_TRUE(this->log.empty());
}

// A new test must be added to this list as well: gtest stops with an error when a test defined for
// the suite is missing from it.
REGISTER_TYPED_TEST_SUITE_P(MediaControlContract, NoControl_EveryOperationDoesNothingAndReadsZero,
                            Load_ReadyStateRightAfterOpenTellsTheOutcome, FileNamePut_LoadsStoppedAndPlayThenPlaysIt,
                            Open_BeginsPlayingOnTheNextTurnWithoutAPlay,
                            PlayPauseStop_ChangeStateAtOnceAndRaiseTheChangesInOrder,
                            Seek_ReadsTheNewPositionAtOnceAndRaisesPositionChange,
                            Rate_ReadsBackExactlyAndScalesPlayback, FrameMode_WritesAndReadsFrameNumbers,
                            EndOfStream_StopsRaisesItAndTheRewindPlaysFromTheStart,
                            PlayAtTheEnd_StartsAgainFromTheStart, StartPoint_WrittenRightAfterOpenIsWherePlaybackBegins,
                            FileChange_ComesOnALaterTurnWhenTheFileLoadedIsAnother, EventsCleared_NothingIsRaised);

}  // namespace cw::test
