#pragma once
// The media control on libmpv (no Qt). One object per player window; every
// call is made on the thread that owns it (the UI thread).
//
// Life:
//     cw::MpvMediaControl control(post);    // post: run a function later on the owner thread,
//                                           // callable from any thread
//     control.Create(options);              // false: engine refused (LoadError())
//     ... control.Handle() for the video surface ...
//     control.Destroy();                    // also done by the destructor
// Destroy() first calls the before-destroy hook (SetBeforeDestroy) with the
// handle still valid, so the video surface can free its render context with
// its GL context current; then it detaches the wakeup callback and terminates
// the engine. Posted calls that arrive afterwards do nothing. With vo
// "libmpv" the render context must exist before the first Open / SetFileName,
// or the engine runs without video for that file.
//
// Threading: libmpv's wakeup callback (an engine thread) only posts one drain
// call at a time; the drain reads every pending engine event on the owner
// thread, updates the cached state and then raises the events. Events are
// never raised from inside a call the program makes: what a call causes is
// raised on a later drain, in the order it happened.
//
// Calls and what follows them:
// - Open(path): loads and waits for the outcome, at most loadTimeoutMs
//   (reading engine events meanwhile; events found are raised later). On
//   return ReadyState() is 4 (loaded) or 0 (missing, directory, playlist,
//   empty, unplayable, or still not loaded after the wait), FileName() the
//   absolute path (URLs as given) or "", LoadError() the reason (ours in
//   Korean, marked for translation in the context "MpvMediaControl": "파일이
//   없습니다", "폴더입니다", "제시간에 열리지 않았습니다"; the engine's own
//   "알 수 없는 파일 형식입니다" for the engine's unknown format, the
//   engine's own English for what it rarely says; "" after a good load). A load still pending after the
//   wait may finish later; ReadyState turns 4 then. A file that was playing
//   stops first (PlayStateChange(x, Stopped)). Playback begins on the owner
//   thread's next turn (PlayStateChange Stopped -> Playing then), from the
//   StartPoint written before it began, else from 0.
// - SetFileName(path): loads the same way and stays stopped;
//   the first Play starts from the StartPoint written before it, else 0.
// - Play / Pause / Stop: take effect at once (PlayState() reads the new value
//   on return); PlayStateChange(old, new) follows on the next drain. Stop
//   halts and keeps the file and the position (Stopped). Play at the end
//   of the file starts again from 0. Without a loaded file they do nothing.
// - SetCurrentPosition: seeks exactly (seconds, or frame N at N / fps while
//   the unit is Frames; before 0 means 0). CurrentPosition() reads the new
//   position on return; PositionChange(old, new) follows once the engine has
//   seeked. Playing or paused stays as it was.
// - SetStartPoint(s): applies to the start that has not begun yet (after Open
//   until the next drain, after SetFileName until the first Play); at any
//   other time it is kept and changes nothing. Negative values start at 0. A
//   position written after it, before playback began, wins.
// - SetRate(r): speed factor; Rate() returns exactly the value written. The
//   pitch stays; the position, and the picture, follow the sound as played,
//   the pitch filter's own delay taken out.
// - CurrentPosition(): in seconds no engine round trip (tens of ns): a steady
//   clock x Rate since the last start, locked to the engine's audio clock
//   (audio-pts) when the file has audio, else kept inside the frame on screen
//   (time-pos names the next frame). Frozen while paused, stopped, seeking or
//   at the end; paused or stopped from playing, it is the start of the frame
//   the engine then shows (time-pos). While the unit is Frames it reads the frame number of
//   time-pos from the engine (0 for a file without video; writes then do
//   nothing).
// - End of the file: PlayStateChange(Playing, Stopped) then EndOfStream(0);
//   the position stays at the end until the program moves it.
// - FileChange(path): after each load and each drain the file name is
//   compared with the one last raised; a load that ends with another one
//   (the file, or "" for none) raises it on the next drain.
// - SetCaptionFile(path): adds that UTF-8 SAMI file as the selected subtitle track
//   (now if loaded, else once the file loads; a later call replaces it);
//   SetCaptionDisplay shows or hides captions (hidden when created).
// Every call does nothing (reads give 0 / "") while Exists() is false.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/MediaControl.h"

struct mpv_handle;
struct mpv_event;

namespace cw {

struct MpvOptions {
    std::string vo = "libmpv";  // "null" without a display (tests); "libmpv": render API
    std::string ao;             // empty: the engine's default output; "null" in tests
    int loadTimeoutMs = 5000;   // how long Open / SetFileName wait for the outcome
    std::string logFile;        // empty: no log; else the engine's warnings and errors are appended here
};

class MpvMediaControl final : public IMediaControl {
public:
    using Post = std::function<void(std::function<void()>)>;

    explicit MpvMediaControl(Post postToOwner);
    ~MpvMediaControl() override;
    MpvMediaControl(const MpvMediaControl&) = delete;
    MpvMediaControl& operator=(const MpvMediaControl&) = delete;

    // Sets LC_NUMERIC to "C" (the engine refuses any other). False when the
    // engine cannot be created or initialised; Exists() stays false then.
    bool Create(const MpvOptions& options = {});
    void Destroy();
    mpv_handle* Handle() const { return handle_; }
    void SetBeforeDestroy(std::function<void()> hook) { beforeDestroy_ = std::move(hook); }

    // Waits until the pending load has an outcome or timeoutMs passed; true
    // when a file is loaded. Open / SetFileName already wait loadTimeoutMs.
    bool WaitForLoad(int timeoutMs);
    // Reads and handles the pending engine events now (what a posted drain
    // does); events are raised from here.
    void Drain();

    // IMediaControl
    bool Exists() const override { return handle_ != nullptr; }
    int ReadyState() const override;
    PlaybackState PlayState() const override;
    double CurrentPosition() const override;
    void SetCurrentPosition(double value) override;
    double Rate() const override;
    void SetRate(double rate) override;
    std::string FileName() const override;
    void SetFileName(const std::string& path) override;
    void Open(const std::string& path) override;
    std::string LoadError() const override { return loadError_; }
    void Play() override;
    void Pause() override;
    void Stop() override;
    void SetStartPoint(double seconds) override;
    void SetPositionUnit(PositionUnit unit) override;
    void SetCaptionFile(const std::string& path) override;
    void SetCaptionDisplay(bool show) override;
    void SetEvents(Events events) override;

private:
    struct Wakeup;
    using Clock = std::chrono::steady_clock;
    enum class LoadState { None, Pending, Loaded, Failed };
    enum class EventKind { PlayState, Position, End, File };
    struct RaisedEvent {
        EventKind kind;
        double fromPos = 0.0;
        double toPos = 0.0;
        PlaybackState fromState = PlaybackState::Stopped;
        PlaybackState toState = PlaybackState::Stopped;
        std::string path{};
    };

    void Load(const std::string& path, bool play);
    void OnFileLoaded();
    void OnLoadFailed(const std::string& reason);
    void HandleEvent(const mpv_event& event);
    void HandleProperty(const mpv_event& event);
    void BeginPlayback();
    void SetPaused(bool paused);
    void Halt(PlaybackState state);
    void ChangePlayState(PlaybackState state);
    void SeekTo(double seconds);
    void UsePitchFilter(double rate);
    void Rebase(double position, bool moving);
    double ModelPosition(Clock::time_point now) const;
    void AddCaptions();
    void NoteFileName();
    void Raise(RaisedEvent event);
    void DeliverRaised();
    void PostDrain();
    void ResetFileState();

    Post post_;
    mpv_handle* handle_ = nullptr;
    std::unique_ptr<Wakeup> wakeup_;
    std::shared_ptr<int> alive_;  // posted calls run only while this lives
    std::function<void()> beforeDestroy_;
    Events events_;
    MpvOptions options_;
    std::string loadError_;

    // The loaded file, kept on the owner thread.
    LoadState load_ = LoadState::None;
    std::uint64_t loadSerial_ = 0;
    bool awaitingStart_ = false;  // our loadfile has not started yet
    std::int64_t entryId_ = -1;   // the engine's id of our file
    std::string pendingName_;
    bool startPending_ = false;  // the first playback has not begun
    bool beginWanted_ = false;   // Open: begin on the next turn
    double startPoint_ = 0.0;
    bool startPointSet_ = false;
    std::string fileName_;
    std::string raisedFileName_;  // as the last FileChange gave it
    std::string captionFile_;
    std::int64_t captionTrack_ = -1;
    bool hasAudio_ = false;
    double fps_ = 0.0;
    PlaybackState playState_ = PlaybackState::Stopped;
    double rate_ = 1.0;
    PositionUnit unit_ = PositionUnit::Seconds;
    bool eof_ = false;

    // Position: base + (now - baseTime) x rate while moving.
    double basePos_ = 0.0;
    Clock::time_point baseTime_{};
    bool moving_ = false;
    bool audioLocked_ = false;  // an audio sample was taken since the last start
    bool audioClock_ = false;   // the engine reports audio-pts
    bool seeking_ = false;
    double seekFrom_ = 0.0;
    double seekTarget_ = 0.0;
    double framePos_ = 0.0;  // the last time-pos seen
    // The pitch-keeping filter at speeds other than 1: rubberband while the
    // engine has it, made anew at every change; its lag in seconds.
    bool pitchFilter_ = true;
    std::uint64_t pitchFilters_ = 0;
    double pitchLag_ = 0.0;

    std::vector<RaisedEvent> raised_;
};

}  // namespace cw
