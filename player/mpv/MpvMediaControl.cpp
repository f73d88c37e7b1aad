#include "player/mpv/MpvMediaControl.h"

#include <mpv/client.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "player/mpv/MpvQuiet.h"
#include "resources/TextMark.h"

namespace cw {

namespace {

// Sent to mpv as reply_userdata when a property is observed and returned with each change, so
// HandleProperty can switch on a number instead of comparing names.
enum ObserveId : std::uint64_t { kTimePos = 1, kAudioPts, kPause, kEofReached, kIdleActive };

// The engine's reason in the program's words where a file fails to open, so
// that it is translated with them; the engine's own English otherwise.
std::string EngineError(int error) {
    switch (error) {
        case MPV_ERROR_UNKNOWN_FORMAT:
            return CW_TR_NOOP("MpvMediaControl", "알 수 없는 파일 형식입니다");
        case MPV_ERROR_LOADING_FAILED:
            return CW_TR_NOOP("MpvMediaControl", "열지 못했습니다");
        case MPV_ERROR_NOTHING_TO_PLAY:
            return CW_TR_NOOP("MpvMediaControl", "재생할 소리나 영상이 없습니다");
        case MPV_ERROR_AO_INIT_FAILED:
            return CW_TR_NOOP("MpvMediaControl", "소리 출력을 시작하지 못했습니다");
        case MPV_ERROR_VO_INIT_FAILED:
            return CW_TR_NOOP("MpvMediaControl", "영상 출력을 시작하지 못했습니다");
        default:
            return mpv_error_string(error);
    }
}

// Audio clock corrections smaller than this are blended in slowly (device
// jitter); larger ones are taken at once (a jump in the stream).
constexpr double kAudioSnap = 0.05;
// The share of a small error corrected by each audio sample: with the model 0.04 s behind, one
// sample moves it by 0.004 s and leaves 0.036 s for the next ones.
constexpr double kAudioGain = 0.1;
// How far the audio clock may stray from the video frames before the frames
// win (an audio output that stopped).
constexpr double kVideoLimit = 0.2;

// How far ahead of the sound played the times of the pitch-keeping filter's
// output run, in ms of media time, at each speed: the engine's clock
// (audio-pts) and the frames synced to it are that much early. Measured with
// rubberband made afresh at each speed against a recording of the sound
// server's output, with clicks and tone onsets, mono and stereo, PCM and AAC
// (within 2 ms of each other, 3 at 2x); scripts/stamp-heard-bench.sh shows
// it again as its engine clock row less the one at 1x. Interpolated between.
struct PitchLag {
    double rate;
    double ms;
};
constexpr PitchLag kPitchLag[] = {{0.5, -19.6}, {0.75, -7.2}, {1.0, 0.0}, {1.25, 16.4}, {1.5, 27.0}, {2.0, 48.0}};

double PitchFilterLagMs(double rate) {
    constexpr std::size_t n = std::size(kPitchLag);
    std::size_t i = 1;
    while (i + 1 < n && rate > kPitchLag[i].rate) ++i;
    const PitchLag& a = kPitchLag[i - 1];
    const PitchLag& b = kPitchLag[i];
    return a.ms + (b.ms - a.ms) * (rate - a.rate) / (b.rate - a.rate);
}

// Such targets skip the file checks in Load and reach the engine unchanged.
bool IsUrl(const std::string& path) { return path.find("://") != std::string::npos; }

// Depends on the "C" numeric locale set in Create: under a decimal comma 1.5 would come out as
// "1,500000", not the "1.500000" that the seek command needs.
std::string FormatSeconds(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    return text;
}

// Takes at most seven words and drops the rest, so the last of the eight slots stays null and ends
// the list for mpv.
int Command(mpv_handle* handle, std::initializer_list<const char*> words) {
    const char* args[8] = {};
    std::size_t n = 0;
    for (const char* word : words)
        if (n < 7) args[n++] = word;
    return mpv_command(handle, args);
}

}  // namespace

// Lives until the wakeup callback is detached; read from the engine's threads.
struct MpvMediaControl::Wakeup {
    Post post;
    std::weak_ptr<int> alive;
    MpvMediaControl* self = nullptr;
    std::atomic<bool> posted{false};

    // Runs on one of mpv's threads, where mpv forbids calls to its client API, so it only queues a
    // drain for the owner.
    static void OnWakeup(void* data) {
        auto* wakeup = static_cast<Wakeup*>(data);
        wakeup->Schedule();
    }
    void Schedule() {
        // The flag stays set until Drain clears it, so a burst of wakeups leaves one drain in the
        // queue and not one per event.
        if (posted.exchange(true)) return;
        // The posted function holds copies and not the Wakeup itself, which may be gone when it
        // runs. If the token has expired, the control pointer is not touched.
        std::weak_ptr<int> guard = alive;
        MpvMediaControl* control = self;
        post([guard, control] {
            if (guard.lock()) control->Drain();
        });
    }
};

MpvMediaControl::MpvMediaControl(Post postToOwner) : post_(std::move(postToOwner)) {}

MpvMediaControl::~MpvMediaControl() { Destroy(); }

bool MpvMediaControl::Create(const MpvOptions& options) {
    if (handle_) return true;
    loadError_.clear();
    // The engine refuses to start under a locale with a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle* handle = mpv_create();
    if (!handle) {
        loadError_ = CW_TR_NOOP("MpvMediaControl", "재생 엔진을 만들 수 없습니다");
        return false;
    }
    const std::pair<const char*, std::string> settings[] = {
        {"vo", options.vo},
        {"ao", options.ao},
        {"keep-open", "yes"},
        {"idle", "yes"},
        {"pause", "yes"},
        {"sub-auto", "no"},        // else a same-named .smi beside the video is added twice
        {"sub-codepage", "utf8"},  // the preview writes its copy in UTF-8
        {"sub-visibility", "no"},
        {"hwdec", "no"},
        // Decoding is in software, so no interop is needed; probing them all
        // prints the missing CUDA driver to the terminal.
        {"gpu-hwdec-interop", "no"},
        {"audio-file-auto", "no"},
        // Without a sound device that opens, the engine would end a file that
        // has nothing else to play at once: audio alone plays on, unheard.
        {"audio-fallback-to-null", "yes"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"osd-level", "0"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
    };
    for (const auto& [name, value] : settings) {
        if (value.empty()) continue;
        const int rc = mpv_set_option_string(handle, name, value.c_str());
        if (rc < 0 && (std::string_view(name) == "vo" || std::string_view(name) == "ao")) {
            loadError_ = std::string(name) + ": " + EngineError(rc);
            mpv_terminate_destroy(handle);
            return false;
        }
    }
    // The engine's own messages stay off the terminal; the ones worth reading
    // are kept in the log, and so are those of the sound libraries under it.
    if (!options.logFile.empty()) mpv_request_log_messages(handle, "warn");
    QuietSoundLibraries(options.logFile);
    if (const int rc = mpv_initialize(handle); rc < 0) {
        loadError_ = EngineError(rc);
        mpv_terminate_destroy(handle);
        return false;
    }
    mpv_observe_property(handle, kTimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(handle, kAudioPts, "audio-pts", MPV_FORMAT_DOUBLE);
    mpv_observe_property(handle, kPause, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(handle, kEofReached, "eof-reached", MPV_FORMAT_FLAG);
    mpv_observe_property(handle, kIdleActive, "idle-active", MPV_FORMAT_FLAG);

    handle_ = handle;
    options_ = options;
    alive_ = std::make_shared<int>(0);
    wakeup_ = std::make_unique<Wakeup>();
    wakeup_->post = post_;
    wakeup_->alive = alive_;
    wakeup_->self = this;
    ResetFileState();
    rate_ = 1.0;
    pitchFilter_ = true;
    pitchLag_ = 0.0;
    unit_ = PositionUnit::Seconds;
    captionFile_.clear();
    mpv_set_wakeup_callback(handle_, &Wakeup::OnWakeup, wakeup_.get());
    return true;
}

void MpvMediaControl::Destroy() {
    if (!handle_) return;
    if (beforeDestroy_) beforeDestroy_();
    // No callback runs once this returns; drains already posted find the
    // token gone and do nothing.
    mpv_set_wakeup_callback(handle_, nullptr, nullptr);
    alive_.reset();
    mpv_terminate_destroy(handle_);
    handle_ = nullptr;
    wakeup_.reset();
    raised_.clear();
    ResetFileState();
    raisedFileName_.clear();
}

// Returns to the state of no file. It writes playState_ directly and raises nothing, so callers
// that want the change reported call ChangePlayState first. Rate, unit, caption file and handlers
// are not per file and stay.
void MpvMediaControl::ResetFileState() {
    load_ = LoadState::None;
    awaitingStart_ = false;
    entryId_ = -1;
    startPending_ = false;
    beginWanted_ = false;
    startPoint_ = 0.0;
    startPointSet_ = false;
    fileName_.clear();
    captionTrack_ = -1;
    hasAudio_ = false;
    fps_ = 0.0;
    playState_ = PlaybackState::Stopped;
    eof_ = false;
    basePos_ = 0.0;
    baseTime_ = Clock::now();
    moving_ = false;
    seeking_ = false;
    seekFrom_ = 0.0;
    seekTarget_ = 0.0;
    framePos_ = 0.0;
    audioClock_ = false;
    audioLocked_ = false;
}

// --- loading -----------------------------------------------------------------

void MpvMediaControl::Open(const std::string& path) { Load(path, true); }

void MpvMediaControl::SetFileName(const std::string& path) { Load(path, false); }

void MpvMediaControl::Load(const std::string& path, bool play) {
    if (!handle_) return;
    ChangePlayState(PlaybackState::Stopped);
    const std::string caption = captionFile_;
    ResetFileState();
    loadError_.clear();
    ++loadSerial_;
    std::string target = path;
    std::string refusal;
    if (path.empty()) {
        refusal = CW_TR_NOOP("MpvMediaControl", "파일 이름이 없습니다");
    } else if (!IsUrl(path)) {
        // The engine would play a directory as a list of its files, and says
        // little about a missing one.
        std::error_code ec;
        const auto status = std::filesystem::status(path, ec);
        if (!std::filesystem::exists(status))
            refusal = CW_TR_NOOP("MpvMediaControl", "파일이 없습니다");
        else if (std::filesystem::is_directory(status))
            refusal = CW_TR_NOOP("MpvMediaControl", "폴더입니다");
        else
            target = std::filesystem::absolute(path, ec).lexically_normal().string();
    }
    if (!refusal.empty()) {
        Command(handle_, {"stop"});  // the previous file goes as with any open
        load_ = LoadState::Failed;
        loadError_ = refusal;
        return NoteFileName();
    }
    int yes = 1;
    mpv_set_property(handle_, "pause", MPV_FORMAT_FLAG, &yes);
    const char* args[] = {"loadfile", target.c_str(), "replace", nullptr};
    if (const int rc = mpv_command(handle_, args); rc < 0) {
        load_ = LoadState::Failed;
        loadError_ = EngineError(rc);
        return NoteFileName();
    }
    load_ = LoadState::Pending;
    awaitingStart_ = true;
    pendingName_ = target;
    startPending_ = true;
    beginWanted_ = play;
    captionFile_ = caption;
    if (!WaitForLoad(options_.loadTimeoutMs) && load_ == LoadState::Pending && options_.loadTimeoutMs > 0)
        loadError_ = CW_TR_NOOP("MpvMediaControl", "제시간에 열리지 않았습니다");
}

bool MpvMediaControl::WaitForLoad(int timeoutMs) {
    if (!handle_) return false;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    while (load_ == LoadState::Pending) {
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (left <= 0) break;
        mpv_event* event = mpv_wait_event(handle_, left);
        if (event->event_id == MPV_EVENT_NONE) continue;
        HandleEvent(*event);
    }
    NoteFileName();
    if (!raised_.empty()) PostDrain();
    return load_ == LoadState::Loaded;
}

void MpvMediaControl::OnFileLoaded() {
    load_ = LoadState::Loaded;
    fileName_ = pendingName_;
    double fps = 0.0;
    // The negated comparison also rejects NaN. If neither property gives a usable rate, fps_ is 0,
    // which turns off frame units and the one-frame correction.
    if (mpv_get_property(handle_, "container-fps", MPV_FORMAT_DOUBLE, &fps) < 0 || !(fps > 0))
        if (mpv_get_property(handle_, "estimated-vf-fps", MPV_FORMAT_DOUBLE, &fps) < 0) fps = 0.0;
    fps_ = fps > 0 ? fps : 0.0;
    char* aid = mpv_get_property_string(handle_, "aid");
    // mpv reports "no" when no audio track is selected. The position then follows the video frames
    // alone.
    hasAudio_ = aid && std::string_view(aid) != "no";
    mpv_free(aid);
    Rebase(0.0, false);
    if (!captionFile_.empty()) AddCaptions();
    if (beginWanted_) {
        std::weak_ptr<int> guard = alive_;
        const std::uint64_t serial = loadSerial_;
        // Posted and not called directly, so a caller can still set a start point or pause after
        // Open returns, before the posted call runs. It is skipped if the engine is gone, another
        // load has begun, or Play, Pause or Stop has come first.
        post_([guard, serial, this] {
            if (guard.lock() && serial == loadSerial_ && beginWanted_) BeginPlayback();
        });
    }
}

// Also used when a loaded file goes away: the state is then None, and Failed only if the file
// never loaded.
void MpvMediaControl::OnLoadFailed(const std::string& reason) {
    const bool wasLoaded = load_ == LoadState::Loaded;
    ChangePlayState(PlaybackState::Stopped);
    const std::string caption = captionFile_;
    ResetFileState();
    captionFile_ = caption;
    load_ = wasLoaded ? LoadState::None : LoadState::Failed;
    loadError_ = reason;
}

// The first playback of a loaded file, from the start point.
void MpvMediaControl::BeginPlayback() {
    if (load_ != LoadState::Loaded || !startPending_) return;
    startPending_ = false;
    beginWanted_ = false;
    const double start = std::max(0.0, startPoint_);
    // Seeks only if needed: a start point of 0 on a fresh file at 0 costs no seek. While a seek is
    // under way the model already shows its target, so that case always seeks again.
    if (startPointSet_ && (seeking_ || start != ModelPosition(Clock::now()))) SeekTo(start);
    SetPaused(false);
    ChangePlayState(PlaybackState::Playing);
}

// --- engine events -----------------------------------------------------------

void MpvMediaControl::Drain() {
    if (!handle_) return;
    if (wakeup_) wakeup_->posted.store(false);
    for (;;) {
        mpv_event* event = mpv_wait_event(handle_, 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        HandleEvent(*event);
        if (!handle_) return;
    }
    NoteFileName();
    DeliverRaised();
}

void MpvMediaControl::HandleEvent(const mpv_event& event) {
    switch (event.event_id) {
        case MPV_EVENT_LOG_MESSAGE: {
            const auto* message = static_cast<const mpv_event_log_message*>(event.data);
            std::ofstream log(options_.logFile, std::ios::app);
            const std::time_t now = std::time(nullptr);
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%F %T", std::localtime(&now));
            log << stamp << " [" << message->prefix << "] " << message->level << ": " << message->text;
            break;
        }
        case MPV_EVENT_START_FILE:
            if (awaitingStart_) {
                awaitingStart_ = false;
                entryId_ = static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
            }
            break;
        case MPV_EVENT_FILE_LOADED:
            if (load_ == LoadState::Pending && !awaitingStart_) OnFileLoaded();
            break;
        case MPV_EVENT_END_FILE: {
            const auto* end = static_cast<const mpv_event_end_file*>(event.data);
            if (awaitingStart_ || end->playlist_entry_id != entryId_) break;
            if (load_ != LoadState::Pending && load_ != LoadState::Loaded) break;
            if (end->reason == MPV_END_FILE_REASON_ERROR) {
                OnLoadFailed(EngineError(end->error));
            } else if (end->reason == MPV_END_FILE_REASON_REDIRECT) {
                // A playlist or directory: only single media files are played.
                Command(handle_, {"stop"});
                OnLoadFailed(CW_TR_NOOP("MpvMediaControl", "동영상이나 음악 파일이 아닙니다"));
            } else {
                OnLoadFailed(load_ == LoadState::Pending ? CW_TR_NOOP("MpvMediaControl", "열지 못했습니다") : "");
            }
            break;
        }
        case MPV_EVENT_PLAYBACK_RESTART:
            if (seeking_ && load_ == LoadState::Loaded) {
                seeking_ = false;
                Rebase(seekTarget_, playState_ == PlaybackState::Playing && !eof_);
                Raise({EventKind::Position, seekFrom_, seekTarget_});
            }
            break;
        case MPV_EVENT_PROPERTY_CHANGE:
            HandleProperty(event);
            break;
        default:
            break;
    }
}

void MpvMediaControl::HandleProperty(const mpv_event& event) {
    const auto* property = static_cast<const mpv_event_property*>(event.data);
    const bool isDouble = property->format == MPV_FORMAT_DOUBLE;
    const bool isFlag = property->format == MPV_FORMAT_FLAG;
    double value = isDouble ? *static_cast<const double*>(property->data) : 0.0;
    const bool flag = isFlag && *static_cast<const int*>(property->data) != 0;
    if (load_ != LoadState::Loaded) return;
    // A clock value is as old as its event waited on a busy thread: while the
    // position runs, the model is tied to the value the engine has now.
    if (isDouble && moving_ && (event.reply_userdata == kTimePos || event.reply_userdata == kAudioPts)) {
        double fresh = NAN;
        if (mpv_get_property(handle_, property->name, MPV_FORMAT_DOUBLE, &fresh) >= 0 && std::isfinite(fresh))
            value = fresh;
    }
    const auto now = Clock::now();
    switch (event.reply_userdata) {
        case kTimePos:
            if (!isDouble) break;
            framePos_ = value;
            if (moving_) {
                // The value names the frame handed to the output next: the frame
                // on screen started one frame earlier. Without an audio clock the
                // position stays inside that frame; with one, this only catches a
                // clock that stopped delivering.
                const double frame = fps_ > 0 ? 1.0 / fps_ : 0.0;
                const double model = ModelPosition(now);
                if (!hasAudio_ || !audioClock_) {
                    if (model < value - frame)
                        Rebase(value - frame, true);
                    else if (model > value)
                        Rebase(value, true);
                } else if (std::fabs(model - (value - frame)) > kVideoLimit) {
                    Rebase(value - frame, true);
                }
            }
            break;
        case kAudioPts:
            audioClock_ = isDouble;
            if (!isDouble || !moving_ || !hasAudio_) break;
            value -= pitchLag_;
            {
                // The first sample after a start or seek carries the engine's
                // start latency: take it whole.
                const double error = value - ModelPosition(now);
                if (!audioLocked_ || std::fabs(error) > kAudioSnap)
                    Rebase(value, true);
                else
                    basePos_ += error * kAudioGain;
                audioLocked_ = true;
            }
            break;
        case kEofReached:
            if (isFlag && flag && !eof_) {
                if (seeking_) {  // a seek to or past the end
                    seeking_ = false;
                    Raise({EventKind::Position, seekFrom_, seekTarget_});
                }
                eof_ = true;
                double end = framePos_;
                mpv_get_property(handle_, "time-pos", MPV_FORMAT_DOUBLE, &end);
                Rebase(std::max(end, 0.0), false);
                if (playState_ != PlaybackState::Stopped) ChangePlayState(PlaybackState::Stopped);
                Raise({EventKind::End});
            } else if (isFlag && !flag) {
                eof_ = false;
            }
            break;
        case kIdleActive:
            // Nothing loaded any more although a file was playing.
            if (isFlag && flag && !awaitingStart_) OnLoadFailed("");
            break;
        default:
            break;
    }
}

// --- playback ----------------------------------------------------------------

void MpvMediaControl::SetPaused(bool paused) {
    int flag = paused ? 1 : 0;
    const auto now = Clock::now();
    double position = ModelPosition(now);
    mpv_set_property(handle_, "pause", MPV_FORMAT_FLAG, &flag);
    // Paused, the engine shows the frame it took in last, the one time-pos
    // names: the position is that frame's start, not a moment in the one
    // before it that was on screen while playing.
    if (paused && fps_ > 0 && !seeking_ && !eof_) {
        double frame = NAN;
        mpv_get_property(handle_, "time-pos", MPV_FORMAT_DOUBLE, &frame);
        if (std::isfinite(frame)) position = std::max(0.0, frame);
    }
    // During a seek the clock stays stopped even when unpausing; PLAYBACK_RESTART sets it going.
    Rebase(position, !paused && !seeking_ && !eof_);
}

void MpvMediaControl::Play() {
    if (!handle_ || load_ != LoadState::Loaded) return;
    if (startPending_) {
        BeginPlayback();
        return;
    }
    // This also clears eof_, without which SetPaused would leave the position clock standing.
    if (eof_) SeekTo(0.0);  // at the end the engine would stay there
    if (playState_ == PlaybackState::Playing) return;
    SetPaused(false);
    ChangePlayState(PlaybackState::Playing);
}

void MpvMediaControl::Pause() { Halt(PlaybackState::Paused); }

void MpvMediaControl::Stop() { Halt(PlaybackState::Stopped); }

void MpvMediaControl::Halt(PlaybackState state) {
    if (!handle_ || load_ != LoadState::Loaded) return;
    // Comes before the comparison because a freshly loaded file is already Stopped: Stop right
    // after Open must still cancel the posted start. startPending_ remains, so a later Play begins
    // at the start point.
    beginWanted_ = false;
    if (playState_ == state) return;
    SetPaused(true);
    ChangePlayState(state);
}

void MpvMediaControl::ChangePlayState(PlaybackState state) {
    const PlaybackState from = playState_;
    if (from == state) return;
    playState_ = state;
    Raise({.kind = EventKind::PlayState, .fromState = from, .toState = state});
}

void MpvMediaControl::SeekTo(double seconds) {
    const double target = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    const auto now = Clock::now();
    // Kept from the first of several overlapping seeks: from 10 to 20 and then to 30 before the
    // engine restarts, one change from 10 to 30 is reported.
    if (!seeking_) seekFrom_ = ModelPosition(now);
    const std::string text = FormatSeconds(target);
    if (Command(handle_, {"seek", text.c_str(), "absolute+exact"}) < 0) return;
    seeking_ = true;
    seekTarget_ = target;
    eof_ = false;
    Rebase(target, false);
}

// Every break in the running clock, a stop as well as a start, drops the audio lock, so the next
// audio sample is taken whole. A correction while running keeps it.
void MpvMediaControl::Rebase(double position, bool moving) {
    if (!moving || !moving_) audioLocked_ = false;
    basePos_ = position;
    baseTime_ = Clock::now();
    moving_ = moving;
}

double MpvMediaControl::ModelPosition(Clock::time_point now) const {
    if (!moving_) return basePos_;
    return basePos_ + std::chrono::duration<double>(now - baseTime_).count() * rate_;
}

// --- properties --------------------------------------------------------------

int MpvMediaControl::ReadyState() const {
    return handle_ && load_ == LoadState::Loaded ? kReadyComplete : kReadyUninitialized;
}

PlaybackState MpvMediaControl::PlayState() const { return handle_ ? playState_ : PlaybackState::Stopped; }

double MpvMediaControl::CurrentPosition() const {
    if (!handle_ || load_ != LoadState::Loaded) return 0.0;
    if (unit_ == PositionUnit::Seconds) return ModelPosition(Clock::now());
    if (!(fps_ > 0)) return 0.0;
    // Frame numbers come from the engine's frame time and not from the running model, so they name
    // a real frame: 2.0 s at 25 fps gives 50. During a seek the target is used.
    double frameTime = seekTarget_;
    if (!seeking_) {
        frameTime = framePos_;
        mpv_get_property(handle_, "time-pos", MPV_FORMAT_DOUBLE, &frameTime);
    }
    return std::round(frameTime * fps_);
}

void MpvMediaControl::SetCurrentPosition(double value) {
    if (!handle_ || load_ != LoadState::Loaded) return;
    if (unit_ == PositionUnit::Frames) {
        if (!(fps_ > 0)) return;
        value /= fps_;
    }
    startPointSet_ = false;  // a seek before the first playback wins
    SeekTo(value);
}

double MpvMediaControl::Rate() const { return handle_ ? rate_ : 0.0; }

void MpvMediaControl::SetRate(double rate) {
    if (!handle_ || !std::isfinite(rate) || rate <= 0.0) return;
    double speed = rate;
    const double position = ModelPosition(Clock::now());
    if (mpv_set_property(handle_, "speed", MPV_FORMAT_DOUBLE, &speed) < 0) return;
    rate_ = rate;
    UsePitchFilter(rate);
    Rebase(position, moving_);
    audioLocked_ = false;
}

void MpvMediaControl::UsePitchFilter(double rate) {
    // The engine's own choice (scaletempo2) times its output 0 to 60 ms off,
    // by the content and by the speeds it ran at before. Rubberband is off by
    // an amount that depends on the speed alone, once it is made afresh for
    // each speed (a new label makes a new filter): that amount is taken out
    // of the clock, and the picture held back by as much.
    std::string chain;
    if (rate != 1.0 && pitchFilter_) chain = "@tempo" + std::to_string(++pitchFilters_) + ":rubberband";
    if (mpv_set_property_string(handle_, "af", chain.c_str()) < 0) {
        pitchFilter_ = false;  // an engine built without it: its own filter, uncorrected
        chain.clear();
        mpv_set_property_string(handle_, "af", "");
    }
    pitchLag_ = chain.empty() ? 0.0 : PitchFilterLagMs(rate) / 1000.0;
    double delay = -pitchLag_;
    mpv_set_property(handle_, "audio-delay", MPV_FORMAT_DOUBLE, &delay);
}

std::string MpvMediaControl::FileName() const { return handle_ ? fileName_ : std::string(); }

// Counts for the current file's first playback only, and each load clears it, so it has to be set
// after the file name. Negative values become 0 in BeginPlayback.
void MpvMediaControl::SetStartPoint(double seconds) {
    if (!handle_) return;
    startPoint_ = std::isfinite(seconds) ? seconds : 0.0;
    startPointSet_ = true;
}

void MpvMediaControl::SetPositionUnit(PositionUnit unit) {
    if (!handle_) return;
    unit_ = unit;
}

void MpvMediaControl::SetCaptionFile(const std::string& path) {
    if (!handle_) return;
    // Remembered with or without a file: OnFileLoaded adds it to each file loaded later.
    captionFile_ = path;
    if (load_ == LoadState::Loaded) AddCaptions();
}

void MpvMediaControl::AddCaptions() {
    // The earlier track is removed first, so repeated calls don't pile up tracks; an empty path
    // therefore just takes the captions away.
    if (captionTrack_ >= 0) {
        const std::string id = std::to_string(captionTrack_);
        Command(handle_, {"sub-remove", id.c_str()});
        captionTrack_ = -1;
    }
    if (captionFile_.empty()) return;
    if (Command(handle_, {"sub-add", captionFile_.c_str(), "select"}) < 0) return;
    std::int64_t sid = -1;
    // "select" has made the new track the current one, so sid names it; the id is needed to remove
    // it later.
    if (mpv_get_property(handle_, "sid", MPV_FORMAT_INT64, &sid) >= 0) captionTrack_ = sid;
}

void MpvMediaControl::SetCaptionDisplay(bool show) {
    if (!handle_) return;
    int flag = show ? 1 : 0;
    mpv_set_property(handle_, "sub-visibility", MPV_FORMAT_FLAG, &flag);
}

void MpvMediaControl::SetEvents(Events events) {
    if (!handle_) return;
    events_ = std::move(events);
}

// --- raising events ----------------------------------------------------------

void MpvMediaControl::NoteFileName() {
    if (fileName_ == raisedFileName_) return;
    raisedFileName_ = fileName_;
    Raise({.kind = EventKind::File, .path = fileName_});
}

void MpvMediaControl::Raise(RaisedEvent event) {
    // Handlers are never called from here, so state can be changed halfway through a method
    // without one calling back into it.
    raised_.push_back(event);
    PostDrain();
}

void MpvMediaControl::PostDrain() {
    if (wakeup_) wakeup_->Schedule();
}

void MpvMediaControl::DeliverRaised() {
    std::weak_ptr<int> guard = alive_;
    while (!raised_.empty()) {
        const RaisedEvent event = raised_.front();
        raised_.erase(raised_.begin());
        switch (event.kind) {
            case EventKind::PlayState:
                if (events_.playStateChange) events_.playStateChange(event.fromState, event.toState);
                break;
            case EventKind::Position:
                if (events_.positionChange) events_.positionChange(event.fromPos, event.toPos);
                break;
            case EventKind::End:
                if (events_.endOfStream) events_.endOfStream(0);
                break;
            case EventKind::File:
                if (events_.fileChange) events_.fileChange(event.path);
                break;
        }
        if (guard.expired()) return;  // a handler destroyed the engine
    }
}

}  // namespace cw
