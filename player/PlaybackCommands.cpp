/*
 * Carries out the play, open, seek, speed and frame-step commands through IPlayerHost, which
 * supplies the window, the file dialog and the media control. Opening and play-or-pause create the
 * window when there is none, while the other commands return at once without one. No state is kept
 * here: the host and its control hold it, so a command looks at them afresh each time. The
 * dialog's filters are bar-separated strings that ParseMediaFilter turns into entries.
 */
#include "player/PlaybackCommands.h"

#include <climits>

#include "player/PlayerLogic.h"
#include "resources/TextMark.h"

namespace cw {

// Besides the old types, every container and audio format the engine plays;
// translated whole where the dialog shows them.
const char* const kMediaFilterOpen = CW_TR_NOOP(
    "PlaybackCommands",
    "동영상 파일(AVI, MPEG, MPG, MP4, MKV, WEBM, MOV, M4V, TS, WMV, FLV)|"
    "*.avi;*.mpg;*.mpeg;*.mp4;*.mkv;*.webm;*.mov;*.m4v;*.ts;*.wmv;*.flv|"
    "음악 파일(MP3, MP2, WAV, WMA, FLAC, OGG, OPUS, M4A, AAC)|*.mp3;*.mp2;*.wav;*.wma;*.flac;*.ogg;*.opus;*.m4a;*.aac|"
    "모든 파일(*.*)|*.*||");
const char* const kMediaFilterPlay =
    CW_TR_NOOP("PlaybackCommands",
               "동영상 파일(AVI, MPEG, MPG, MP4, MKV, WEBM, MOV, M4V, TS, WMV, FLV)|"
               "*.avi;*.mpg;*.mpeg;*.mp4;*.mkv;*.webm;*.mov;*.m4v;*.ts;*.wmv;*.flv|"
               "음악 파일(WAV, ,WMA, MID, MP3, MP2, FLAC, OGG, OPUS, M4A, AAC)|"
               "*.wav;*.mid;*.mp3;*.mp2;*.wma;*.flac;*.ogg;*.opus;*.m4a;*.aac| 모든 파일 (*.*) |*.*||");
const char* const kMediaDefaultExtension = "avi";

const char* MediaFilterText(MediaFilter filter) {
    return filter == MediaFilter::Open ? kMediaFilterOpen : kMediaFilterPlay;
}

// Cuts the text at the bars first, then pairs the fields as description and patterns.
// "A|*.a;*.b||" gives the fields "A", "*.a;*.b" and "", hence one entry with two patterns. The
// fields are views into the argument; the entries copy them and so outlive it.
std::vector<MediaFilterEntry> ParseMediaFilter(std::string_view bars) {
    std::vector<std::string_view> fields;
    while (!bars.empty()) {
        const auto bar = bars.find('|');
        fields.push_back(bars.substr(0, bar));
        if (bar == std::string_view::npos) break;
        bars.remove_prefix(bar + 1);
    }
    std::vector<MediaFilterEntry> entries;
    // A last field without a partner is left out, and an empty description ends the list even if
    // more fields follow.
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        if (fields[i].empty()) break;
        MediaFilterEntry entry;
        entry.description = std::string(fields[i]);
        std::string_view patterns = fields[i + 1];
        while (!patterns.empty()) {
            const auto semi = patterns.find(';');
            // Empty patterns are skipped: "*.a;;*.b" gives two, not three.
            if (const auto one = patterns.substr(0, semi); !one.empty()) entry.patterns.emplace_back(one);
            if (semi == std::string_view::npos) break;
            patterns.remove_prefix(semi + 1);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void PlayPauseOrOpen(IPlayerHost& host) {
    IMediaControl& control = host.Control();
    // True means that a file is loaded, even if its play state called for no change, so the dialog
    // comes up only with nothing loaded.
    if (TogglePlayPause(control)) return;
    const auto path = host.RunMediaFileDialog(MediaFilter::Play);
    if (!path) {
        host.DestroyWindow();
        return;
    }
    control.SetFileName(*path);
    control.Play();
    // Anything short of kReadyComplete counts as a failure here, and the window stays open.
    // OnOpenMedia tests for kReadyUninitialized instead and closes the window.
    if (control.ReadyState() != kReadyComplete) host.ShowLoadFailure(*path);
}

// A returned path says that a file was chosen, not that it loaded; checking that is left to the
// caller. Cancel takes down the window whoever created it, so OnOpenMedia, which must keep an
// existing one, runs the dialog itself.
std::optional<std::string> OpenMediaDialog(IPlayerHost& host) {
    auto path = host.RunMediaFileDialog(MediaFilter::Open);
    if (!path) {
        host.DestroyWindow();
        return std::nullopt;
    }
    host.Control().Open(*path);
    return path;
}

void OnOpenMedia(IPlayerHost& host) {
    // Cancel leaves things as they were: a window opened for the question
    // goes, one already there stays with what it plays.
    const bool hadWindow = host.WindowExists();
    if (!hadWindow) host.CreateAndShowWindow();
    const auto path = host.RunMediaFileDialog(MediaFilter::Open);
    if (!path) {
        if (!hadWindow) host.DestroyWindow();
        return;
    }
    host.Control().Open(*path);
    if (host.Control().ReadyState() == kReadyUninitialized) {
        host.ShowLoadFailure(*path);
        host.DestroyWindow();
    }
}

void OnPlayPause(IPlayerHost& host) {
    if (!host.WindowExists()) host.CreateAndShowWindow();
    PlayPauseOrOpen(host);
}

// Jumps back by jumpStep ms and plays on, also from a pause. SeekBy stops at the start: a step of
// 3000 at position 1000 lands on 0.
void OnReplay(IPlayerHost& host, int jumpStep) {
    if (!host.WindowExists()) return;
    // Negating INT_MIN would overflow; no real step comes near it.
    SeekBy(host.Control(), jumpStep == INT_MIN ? INT_MAX : -jumpStep);
    host.Control().Play();
}

void OnSkip(IPlayerHost& host, int jumpStep) {
    if (!host.WindowExists()) return;
    SeekBy(host.Control(), jumpStep);
    host.Control().Play();
}

void OnHalfSpeed(IPlayerHost& host) {
    if (!host.WindowExists()) return;
    ToggleHalfSpeed(host.Control());
}

void OnPlaybackSpeed(IPlayerHost& host, double rate) {
    if (!host.WindowExists()) return;
    ToggleSpeed(host.Control(), rate);
}

namespace {
void FrameStep(IPlayerHost& host, int direction) {
    if (!host.WindowExists()) return;
    IMediaControl& control = host.Control();
    // Paused before the position is read, so that playback does not move on between the reading
    // and the seek.
    control.Pause();
    // Added in 64 bits because GetFramePosition can return INT_MAX, where one more step would
    // overflow an int.
    const long long n = static_cast<long long>(GetFramePosition(control)) + direction;
    SetFramePosition(control, static_cast<int>(n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : n));
}
}  // namespace

void OnFrameForward(IPlayerHost& host) { FrameStep(host, +1); }
void OnFrameBack(IPlayerHost& host) { FrameStep(host, -1); }

}  // namespace cw
