// How exact the sync stamps are against the sound as it leaves the sound
// server, at every speed the player offers:
//
//     bench_ui_stamps_heard VIDEO [ROUNDS] [MEASURE_CPU]
//
// Run by scripts/stamp-heard-bench.sh, which makes VIDEO (25 fps, every frame
// showing its number as 12 stripes; the sound a click at every whole second
// and a 1 kHz tone from every half second for 250 ms), starts Xvfb and a
// private PulseAudio server with one null sink, and pins the programs.
//
// The player plays VIDEO through PulseAudio into the null sink; parec records
// the sink's monitor. The sound server's clock is the system's monotonic
// clock, so sample n of the recording was played at T0 + n / 48000, T0 the
// least delayed of the reads. Each click and tone onset found in the
// recording is a moment the subtitler hears a known media time: that is the
// truth here, seen by nothing inside the engine. Against it:
// - stamps: F1 pressed at random moments (XTEST, a key press as real as a
//   keyboard's); its stamp plus syncGap x rate against the media time heard
//   at the send time, from the nearest click and, separately, the nearest
//   tone onset (the pitch-keeping filter may smear a click, not an onset);
// - picture: how far the frame on screen when a tone starts is from the
//   tone's media time, which lies in the middle of a frame (0: inside it;
//   positive: the picture is ahead of the sound);
// - engine clock: the engine's own audio clock (audio-pts) when each sound
//   is heard, less its media time.
// Exits non-zero when a speed misses the goal: stamps within 5 ms of the
// heard moment in the median, 15 ms at worst.
#include <mpv/client.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/Errors.h"
#include "bench/common/StampRigView.h"
#include "editor/ui/CCuewrightView.h"
#include "player/mpv/MpvMediaControl.h"
#include "tests/common/TempDir.h"
#include "tests/player/MapProfile.h"

// Last: Xlib's macros would break the Qt headers.
#include "bench/common/XStampRig.h"

extern char** environ;

namespace {

using cw::bench::Clock;
using cw::bench::Ms;
constexpr double kFrameMs = 40.0;
constexpr int kSyncGap = 500;
constexpr int kRate = 48000;
constexpr double kSpeeds[] = {1.0, 0.5, 0.75, 1.25, 1.5, 2.0};

std::string Captions() {
    std::string text = "<SAMI>\r\n<BODY>\r\n";
    for (int i = 0; i < 2000; ++i) text += "caption " + std::to_string(i) + "<br>second line\r\n";
    return text + "</BODY>\r\n</SAMI>\r\n";
}

// The null sink's monitor as parec records it, mono at 48 kHz, with the
// moment each read returned.
class Recording {
public:
    bool Start(int cpu) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const char* source = std::getenv("HEARD_SOURCE") ? std::getenv("HEARD_SOURCE") : "heard.monitor";
        std::vector<std::string> words = {"parec",
                                          "-d",
                                          source,
                                          "--raw",
                                          "--format=s16le",
                                          "--rate=48000",
                                          "--channels=1",
                                          "--latency-msec=2",
                                          "--process-time-msec=1"};
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        const int rc = posix_spawnp(&pid_, "parec", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            return false;
        }
        fd_ = fds[0];
        thread_ = std::thread([this, cpu] { Run(cpu); });
        return true;
    }
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) close(fd_);
    }
    // When sample n was played: the least delayed read gives the origin.
    Clock::time_point PlayedAt(std::size_t n) const {
        return origin_ + std::chrono::duration_cast<Clock::duration>(
                             std::chrono::duration<double>(static_cast<double>(n) / kRate));
    }
    void FindOrigin() {
        double least = 1e300;
        for (const auto& [at, count] : reads_)
            least = std::min(least, Ms(at.time_since_epoch()) - static_cast<double>(count) * 1000.0 / kRate);
        origin_ = Clock::time_point(
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(least)));
        std::vector<double> lags;
        for (const auto& [at, count] : reads_)
            lags.push_back(Ms(at - origin_) - static_cast<double>(count) * 1000.0 / kRate);
        std::sort(lags.begin(), lags.end());
        if (!lags.empty())
            std::printf(
                " %zu reads of the recording, delivered %.2f ms after the sound in the median, %.2f in 9 of 10\n",
                reads_.size(), lags[lags.size() / 2], lags[lags.size() * 9 / 10]);
    }
    const std::vector<std::int16_t>& Samples() const { return samples_; }

private:
    void Run(int cpu) {
        cw::bench::PinThisThread(cpu);
        char buffer[4096];
        std::size_t carry = 0;
        for (;;) {
            const ssize_t n = read(fd_, buffer + carry, sizeof buffer - carry);
            if (n <= 0) break;
            const auto now = Clock::now();
            const std::size_t total = carry + static_cast<std::size_t>(n);
            for (std::size_t i = 0; i + 1 < total; i += 2) {
                std::int16_t v;
                std::memcpy(&v, buffer + i, 2);
                samples_.push_back(v);
            }
            carry = total % 2;
            if (carry) buffer[0] = buffer[total - 1];
            reads_.push_back({now, samples_.size()});
        }
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    std::thread thread_;
    std::vector<std::int16_t> samples_;
    std::vector<std::pair<Clock::time_point, std::size_t>> reads_;
    Clock::time_point origin_;
};

// The engine's audio clock, read every 2 ms off the UI thread.
class EngineClock {
public:
    void Start(mpv_handle* mpv, int cpu) {
        thread_ = std::thread([this, mpv, cpu] {
            cw::bench::PinThisThread(cpu);
            while (!stop_) {
                const auto before = Clock::now();
                double pts = NAN;
                mpv_get_property(mpv, "audio-pts", MPV_FORMAT_DOUBLE, &pts);
                const auto after = Clock::now();
                if (std::isfinite(pts) && Ms(after - before) < 0.5) {
                    std::lock_guard lock(mutex_);
                    samples_.push_back({before + (after - before) / 2, pts * 1000.0});
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    // ms at t, between two readings at most 20 ms apart; NaN elsewhere.
    double At(Clock::time_point t) const {
        std::lock_guard lock(mutex_);
        auto next = std::lower_bound(samples_.begin(), samples_.end(), t,
                                     [](const auto& s, Clock::time_point at) { return s.first < at; });
        if (next == samples_.begin() || next == samples_.end()) return NAN;
        const auto& [t1, v1] = *next;
        const auto& [t0, v0] = *(next - 1);
        if (Ms(t1 - t0) > 20 || Ms(t1 - t0) <= 0) return NAN;
        return v0 + (v1 - v0) * Ms(t - t0) / Ms(t1 - t0);
    }

private:
    std::thread thread_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::pair<Clock::time_point, double>> samples_;
};

enum class Sound { Click, Tone };

struct Heard {
    Clock::time_point at;
    double mediaMs;
    Sound sound;
    double rate;
    double engineMs;  // the engine's audio clock then
    int frame;        // on screen then
};

struct Press {
    double rate;
    Clock::time_point sent;
};

struct SpeedChange {
    Clock::time_point at;
    double rate;
};

// The speed in force at t, or 0 within `settle` of a change.
double RateAt(const std::vector<SpeedChange>& changes, Clock::time_point t, std::chrono::milliseconds settle) {
    double rate = 0;
    for (const SpeedChange& c : changes) {
        if (c.at > t) break;
        rate = t - c.at < settle ? 0.0 : c.rate;
    }
    return rate;
}

// How far the frame on screen is from a media time: 0 when the time lies in
// the frame's span [n x 40, n x 40 + 40), else the distance to it, positive
// when the picture is ahead.
double OutsideFrame(double ms, int frame) {
    const double start = frame * kFrameMs;
    if (ms < start) return start - ms;
    if (ms >= start + kFrameMs) return start + kFrameMs - ms;
    return 0.0;
}

void Row(const char* what, const std::vector<double>& errors) {
    const cw::bench::ErrorSpread s = cw::bench::Summarise(errors);
    std::printf("  %-34s n %3zu  median %6.2f  p90 %6.2f  worst %6.2f  mean %+7.2f ms\n", what, errors.size(), s.median,
                s.p90, s.worst, s.mean);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !std::filesystem::is_regular_file(argv[1]) || !std::getenv("DISPLAY") ||
        !std::getenv("PULSE_SERVER")) {
        std::fprintf(stderr, "usage: %s VIDEO [ROUNDS] [MEASURE_CPU], on an X display, with PULSE_SERVER set\n",
                     argv[0]);
        return 2;
    }
    XInitThreads();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string video = argv[1];
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 30;
    const int measureCpu = argc > 3 ? std::atoi(argv[3]) : -1;

    cw::test::TempDir dir;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_STATE_HOME"})
        ::setenv(variable, dir.MakeDir(variable).c_str(), 1);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "needs an X display (Xvfb)\n");
        return 2;
    }

    Recording recording;
    if (!recording.Start(measureCpu)) {
        std::fprintf(stderr, "parec could not be started (pulseaudio-utils)\n");
        return 2;
    }

    cw::bench::StampRigView rig;
    cw::bench::OpenStampRigView(rig, video, "pulse", Captions(), kSyncGap);
    mpv_handle* mpv = rig.mpv;
    CCuewrightView& view = *rig.view;
    if (!mpv) return 1;

    EngineClock engineClock;
    std::vector<Press> presses;
    std::vector<SpeedChange> changes;
    std::atomic<bool> failed{false};
    std::thread driver;
    std::unique_ptr<cw::bench::Watcher> watcher;
    QTimer placeTimer;

    QTimer::singleShot(1500, [&] {
        watcher = std::make_unique<cw::bench::Watcher>(measureCpu);
        auto place = [&] {
            const QWidget* area = view.player.window()->findChild<QWidget*>(QStringLiteral("mediaControl"));
            const QPoint origin = area->mapToGlobal(QPoint(0, 0));
            const int w = std::min(area->width(), area->height() * 4 / 3);
            const int h = w * 3 / 4;
            watcher->SetVideo({origin.x() + (area->width() - w) / 2, origin.y() + (area->height() - h) / 2, w, h});
        };
        place();
        QObject::connect(&placeTimer, &QTimer::timeout, place);
        placeTimer.start(250);
        watcher->Start();
        engineClock.Start(mpv, measureCpu);
        view.activateWindow();
        view.subtitleEdit.setFocus();
        driver = std::thread([&] {
            cw::bench::Sender sender(measureCpu);
            if (!sender.Open()) {
                std::fprintf(stderr, "no XTEST\n");
                failed = true;
                QMetaObject::invokeMethod(&app, &QApplication::quit, Qt::QueuedConnection);
                return;
            }
            std::mt19937 random(20270102);
            std::uniform_int_distribution<int> gap(300, 700);
            auto setRate = [&](double rate) {
                QMetaObject::invokeMethod(
                    &app,
                    [&, rate] {
                        view.player.mediaControl().SetRate(rate);
                        view.player.ShowRate();
                    },
                    Qt::BlockingQueuedConnection);
                changes.push_back({Clock::now(), rate});
            };
            for (const double rate : kSpeeds) {
                // Each speed from normal speed, as its toggle goes.
                if (rate != 1.0) {
                    setRate(1.0);
                    std::this_thread::sleep_for(std::chrono::milliseconds(500));
                }
                setRate(rate);
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                auto next = Clock::now();
                for (int i = 0; i < rounds; ++i) {
                    next += std::chrono::milliseconds(gap(random));
                    std::this_thread::sleep_until(next);
                    presses.push_back({rate, sender.Tap(XK_F1, false, nullptr)});
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(700));
            }
            changes.push_back({Clock::now(), 0.0});
            sender.Close();
            // Quitting closes the player window, and the engine with it.
            engineClock.Stop();
            QMetaObject::invokeMethod(&app, &QApplication::quit, Qt::QueuedConnection);
        });
    });
    app.exec();
    if (driver.joinable()) driver.join();
    engineClock.Stop();
    if (watcher) watcher->Stop();
    recording.Stop();
    if (failed || !watcher) return 1;

    std::vector<int> stamps;
    for (int line = 0; line < view.subtitleEdit.Buffer().GetLineCount(); ++line) {
        const std::string text = view.subtitleEdit.Buffer().GetLine(line);
        if (text.rfind("<SYNC START=", 0) == 0) stamps.push_back(std::atoi(text.c_str() + 12));
    }
    if (stamps.size() != presses.size()) {
        std::fprintf(stderr, "%zu presses, %zu stamps written\n", presses.size(), stamps.size());
        return 1;
    }

    std::printf("stamps and picture against the sound played, %zu real key presses (syncGap %d ms)\n", presses.size(),
                kSyncGap);
    recording.FindOrigin();

    // Every onset after 40 ms of quiet: a click or the start of a tone.
    const std::vector<std::int16_t>& samples = recording.Samples();
    std::vector<Heard> heard;
    std::size_t quiet = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(int{samples[i]}) <= 32767 / 4) {
            ++quiet;
            continue;
        }
        const bool onset = quiet >= kRate / 25;
        quiet = 0;
        if (!onset) continue;
        const Clock::time_point at = recording.PlayedAt(i);
        const double rate = RateAt(changes, at, std::chrono::milliseconds(1000));
        const double engineMs = engineClock.At(at);
        if (rate == 0 || !std::isfinite(engineMs)) continue;
        // Which sound this is, from the engine's clock: tones start at half
        // seconds, clicks at whole ones, and the clock is not that far off.
        const double second = std::floor(engineMs / 1000.0);
        const double into = engineMs / 1000.0 - second;
        const Sound sound = into >= 0.25 && into < 0.75 ? Sound::Tone : Sound::Click;
        const double media = sound == Sound::Tone ? (second + 0.5) * 1000.0 : std::round(engineMs / 1000.0) * 1000.0;
        heard.push_back({at, media, sound, rate, engineMs, watcher->FrameAt(at)});
    }

    bool met = true;
    for (const double rate : kSpeeds) {
        std::map<Sound, std::vector<double>> stamped;
        for (std::size_t i = 0; i < presses.size(); ++i) {
            if (presses[i].rate != rate) continue;
            const double named = stamps[i] + kSyncGap * rate;
            for (const Sound sound : {Sound::Click, Sound::Tone}) {
                const Heard* nearest = nullptr;
                for (const Heard& h : heard)
                    if (h.rate == rate && h.sound == sound &&
                        (!nearest ||
                         std::fabs(Ms(h.at - presses[i].sent)) < std::fabs(Ms(nearest->at - presses[i].sent))))
                        nearest = &h;
                if (nearest && std::fabs(Ms(nearest->at - presses[i].sent)) < 2000)
                    stamped[sound].push_back(named - (nearest->mediaMs + Ms(presses[i].sent - nearest->at) * rate));
            }
        }
        std::map<Sound, std::vector<double>> picture, clock;
        for (const Heard& h : heard) {
            if (h.rate != rate) continue;
            if (h.frame >= 0) picture[h.sound].push_back(OutsideFrame(h.mediaMs, h.frame));
            clock[h.sound].push_back(h.engineMs - h.mediaMs);
        }
        std::printf(" at %.2fx:\n", rate);
        Row("stamp vs heard, by the clicks", stamped[Sound::Click]);
        Row("stamp vs heard, by the tone onsets", stamped[Sound::Tone]);
        Row("picture vs heard, tone onsets", picture[Sound::Tone]);
        Row("engine clock vs heard, clicks", clock[Sound::Click]);
        Row("engine clock vs heard, tone onsets", clock[Sound::Tone]);
        for (const Sound sound : {Sound::Click, Sound::Tone}) {
            const cw::bench::ErrorSpread s = cw::bench::Summarise(stamped[sound]);
            if (stamped[sound].size() < static_cast<std::size_t>(rounds) / 2 || s.median > 5.0 || s.worst > 15.0)
                met = false;
        }
    }
    std::printf(" goal (stamps within 5 ms of the heard moment in the median, 15 ms at worst, at every speed): %s\n",
                met ? "met" : "missed");
    return met ? 0 : 1;
}
