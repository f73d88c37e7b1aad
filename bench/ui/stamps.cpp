// How exact the sync stamps are, against what is seen and heard, with real key
// presses from the X server while the machine is busy:
//
//     bench_ui_stamps VIDEO [ROUNDS] [MEASURE_CPU] [UI_BUSY_MS]
//
// Run by scripts/stamp-bench.sh, which makes VIDEO (25 fps, 192x144, with
// sound; every frame shows its number as 12 black or white stripes, bit k in
// stripe k from the left), starts Xvfb and the CPU hog and pins them.
//
// The editor view holds a 500 KB subtitle, the player plays VIDEO in the real
// window (render API, null audio output). Two threads of this program, on a
// core of their own (MEASURE_CPU), with their own X connections:
// - the watcher reads one row of the video's pixels off the screen, over and
//   over, and logs when each frame number first showed;
// - the sender presses keys through the XTEST extension at chosen moments and
//   notes the send time and the engine's audio clock just after it.
// Playing, F1 is pressed at random moments; its stamp plus syncGap x rate is
// compared with the audio position at the send time ("heard") and with the
// frame on screen then ("seen": 0 when inside that frame, else the distance
// to it). Paused (F3), F2 and F1 are pressed; F2 must be the start of the frame
// on screen and F1 that less syncGap x rate, exactly. Both at 1x and at 0.5x.
// UI_BUSY_MS > 0 also keeps the user-interface thread busy for up to that
// long every 50 ms, as a long repaint or an autosave of a big text would.
// How late each key reached the editor is logged too, with the error the
// stamp would have without the press time ("uncorrected"). STAMP_DEBUG=1
// prints every playing press whose stamp is off by more than 2 ms.
#include <mpv/client.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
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

namespace {

using cw::bench::Clock;
using cw::bench::Ms;
using cw::bench::Sender;
using cw::bench::Watcher;
constexpr double kFrameMs = 40.0;
constexpr int kSyncGap = 500;

// A body of Korean caption lines without syncs, 500 KB: the presses add the
// only sync lines, in the order they were made.
std::string Captions() {
    std::string text = "<SAMI>\r\n<BODY>\r\n";
    for (int i = 0; text.size() < 500 * 1000; ++i)
        text += "\xC7\xD1\xB1\xDB \xC0\xDA\xB8\xB7 " + std::to_string(i) + " caption text of the line<br>second\r\n";
    return text + "</BODY>\r\n</SAMI>\r\n";
}

enum class Kind { PlayingF1, PausedF2, PausedF1 };

struct Press {
    Kind kind = Kind::PlayingF1;
    double rate = 1.0;
    Clock::time_point sent;
    double sendMs = 0;                         // how long the send itself took
    double heardMs = NAN;                      // the audio position at the send time
    std::optional<Clock::time_point> arrived;  // when the editor got the key
};

void SleepUntil(Clock::time_point t) { std::this_thread::sleep_until(t); }

// The engine's audio clock carried back to the send time, less the pitch
// filter's lag, which the player holds the picture back by (audio-delay;
// scripts/stamp-heard-bench.sh measures against the sound itself).
double HeardAt(mpv_handle* mpv, Clock::time_point sent, double rate) {
    const auto before = Clock::now();
    double pts = NAN, delay = 0.0;
    mpv_get_property(mpv, "audio-pts", MPV_FORMAT_DOUBLE, &pts);
    const auto after = Clock::now();
    if (Ms(after - before) > 1.0) return NAN;  // the read itself was held up
    mpv_get_property(mpv, "audio-delay", MPV_FORMAT_DOUBLE, &delay);
    return (pts + delay) * 1000.0 - Ms(before + (after - before) / 2 - sent) * rate;
}

void PrintRow(const char* what, const std::vector<double>& errors) {
    const cw::bench::ErrorSpread s = cw::bench::Summarise(errors);
    std::printf("  %-28s n %3zu  median %6.2f  p90 %6.2f  worst %6.2f  mean %+7.2f ms\n", what, errors.size(), s.median,
                s.p90, s.worst, s.mean);
}

// Distance from a media time to the frame's span [n x 40, n x 40 + 40).
double OutsideFrame(double ms, int frame) {
    const double start = frame * kFrameMs;
    if (ms < start) return ms - start;
    if (ms >= start + kFrameMs) return ms - (start + kFrameMs);
    return 0.0;
}

// When each F1 or F2 reached the editor, in order.
class Arrivals : public QObject {
public:
    std::vector<Clock::time_point> times;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched->inherits("SubtitleEdit")) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_F1 || key == Qt::Key_F2) &&
                !static_cast<QKeyEvent*>(event)->modifiers().testFlag(Qt::ControlModifier))
                times.push_back(Clock::now());
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Run by make bench with no arguments of its own, and maybe no display.
    if (argc < 2 || !std::filesystem::is_regular_file(argv[1]) || !std::getenv("DISPLAY")) {
        std::fprintf(stderr, "usage: %s VIDEO [ROUNDS] [MEASURE_CPU] [UI_BUSY_MS], on an X display\n", argv[0]);
        return 2;
    }
    XInitThreads();
    const std::string video = argv[1];
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 40;
    const int measureCpu = argc > 3 ? std::atoi(argv[3]) : -1;
    const int uiBusyMs = argc > 4 ? std::atoi(argv[4]) : 0;

    cw::test::TempDir dir;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        ::setenv(variable, dir.MakeDir(variable).c_str(), 1);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "needs an X display (Xvfb)\n");
        return 2;
    }

    cw::bench::StampRigView rig;
    cw::bench::OpenStampRigView(rig, video, "null", Captions(), kSyncGap);
    mpv_handle* mpv = rig.mpv;
    CCuewrightView& view = *rig.view;
    Arrivals arrivals;
    app.installEventFilter(&arrivals);
    QTimer busy;
    std::mt19937 busyRandom(7);
    if (uiBusyMs > 0) {
        QObject::connect(&busy, &QTimer::timeout, [&] {
            const auto until = Clock::now() + std::chrono::microseconds(
                                                  std::uniform_int_distribution<int>(0, uiBusyMs * 1000)(busyRandom));
            while (Clock::now() < until) {
            }
        });
        busy.start(50);
    }

    std::vector<Press> presses;
    std::atomic<bool> failed{false};
    std::thread driver;
    std::unique_ptr<Watcher> watcher;
    QTimer placeTimer;

    QTimer::singleShot(1500, [&] {
        watcher = std::make_unique<Watcher>(measureCpu);
        // The 4:3 picture, centred in the video area, wherever the layout puts it.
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
        view.activateWindow();
        view.subtitleEdit.setFocus();
        driver = std::thread([&] {
            Sender sender(measureCpu);
            if (!sender.Open()) {
                std::fprintf(stderr, "no XTEST\n");
                failed = true;
                QMetaObject::invokeMethod(&app, &QApplication::quit, Qt::QueuedConnection);
                return;
            }
            std::mt19937 random(20261224);
            std::uniform_int_distribution<int> gap(300, 700);  // ms between presses
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            for (const double rate : {1.0, 0.5}) {
                if (rate == 0.5) {
                    sender.Tap(XK_F3, true, nullptr);  // Ctrl+F3: half speed
                    std::this_thread::sleep_for(std::chrono::milliseconds(800));
                }
                auto next = Clock::now();
                for (int i = 0; i < rounds; ++i) {
                    next += std::chrono::milliseconds(gap(random));
                    SleepUntil(next);
                    Press p;
                    p.kind = Kind::PlayingF1;
                    p.rate = rate;
                    p.sent = sender.Tap(XK_F1, false, &p.sendMs);
                    p.heardMs = HeardAt(mpv, p.sent, rate);
                    presses.push_back(p);
                }
                for (int i = 0; i < rounds / 2; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(gap(random)));
                    sender.Tap(XK_F3, false, nullptr);  // pause
                    std::this_thread::sleep_for(std::chrono::milliseconds(400));
                    for (const Kind kind : {Kind::PausedF2, Kind::PausedF1}) {
                        Press p;
                        p.kind = kind;
                        p.rate = rate;
                        p.sent = sender.Tap(kind == Kind::PausedF2 ? XK_F2 : XK_F1, false, &p.sendMs);
                        presses.push_back(p);
                        std::this_thread::sleep_for(std::chrono::milliseconds(150));
                    }
                    sender.Tap(XK_F3, false, nullptr);  // play on
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            sender.Close();
            QMetaObject::invokeMethod(&app, &QApplication::quit, Qt::QueuedConnection);
        });
    });
    app.exec();
    if (driver.joinable()) driver.join();
    if (watcher) watcher->Stop();
    if (failed || !watcher) return 1;

    std::vector<int> stamps;
    for (int line = 0; line < view.subtitleEdit.Buffer().GetLineCount(); ++line) {
        const std::string text = view.subtitleEdit.Buffer().GetLine(line);
        if (text.rfind("<SYNC START=", 0) == 0) stamps.push_back(std::atoi(text.c_str() + 12));
    }
    if (std::getenv("STAMP_DEBUG")) {
        for (const Press& p : presses)
            std::fprintf(stderr, "sent %d at %.1f\n", int(p.kind), Ms(p.sent.time_since_epoch()));
        for (auto t : arrivals.times) std::fprintf(stderr, "arrived %.1f\n", Ms(t.time_since_epoch()));
    }
    if (stamps.size() != presses.size() || arrivals.times.size() != presses.size()) {
        std::fprintf(stderr, "%zu presses, %zu arrived, %zu stamps written\n", presses.size(), arrivals.times.size(),
                     stamps.size());
        return 1;
    }
    for (std::size_t i = 0; i < presses.size(); ++i) presses[i].arrived = arrivals.times[i];

    std::printf("stamps against the send time of %zu real key presses (syncGap %d ms, UI thread busy up to %d ms)\n",
                presses.size(), kSyncGap, uiBusyMs);
    int pausedWrong = 0, pausedCount = 0;
    for (const double rate : {1.0, 0.5}) {
        std::vector<double> heard, uncorrected, seen, inFrame, late;
        for (std::size_t i = 0; i < presses.size(); ++i) {
            const Press& p = presses[i];
            if (p.rate != rate) continue;
            const double media = stamps[i] + kSyncGap * rate;  // the position the stamp names
            const int frame = watcher->FrameAt(p.sent);
            const double lateMs = Ms(*p.arrived - p.sent);
            late.push_back(lateMs);
            if (p.kind == Kind::PlayingF1) {
                if (std::getenv("STAMP_DEBUG") && std::isfinite(p.heardMs) && std::fabs(media - p.heardMs) > 2)
                    std::printf("   outlier %.2f: late %.2f send %.2f frame %d stamp %d heard %.2f\n",
                                media - p.heardMs, lateMs, p.sendMs, frame, stamps[i], p.heardMs);
                if (std::isfinite(p.heardMs)) {
                    heard.push_back(media - p.heardMs);
                    uncorrected.push_back(media + lateMs * rate - p.heardMs);
                }
                if (frame >= 0) {
                    seen.push_back(OutsideFrame(media, frame));
                    inFrame.push_back(media - frame * kFrameMs);
                }
            } else {
                ++pausedCount;
                const double expected = frame * kFrameMs - (p.kind == Kind::PausedF1 ? kSyncGap * rate : 0.0);
                if (frame < 0 || stamps[i] != static_cast<int>(std::max(0.0, expected))) {
                    ++pausedWrong;
                    std::printf("  paused %s at %.1fx: wrote %d, frame on screen %d (%.0f ms)\n",
                                p.kind == Kind::PausedF1 ? "F1" : "F2", rate, stamps[i], frame, frame * kFrameMs);
                }
            }
        }
        std::printf(" playing at %.1fx:\n", rate);
        PrintRow("key reached the editor", late);
        PrintRow("vs heard at the send time", heard);
        PrintRow("  (uncorrected)", uncorrected);
        PrintRow("vs the frame on screen", seen);
        PrintRow("inside that frame (0..40)", inFrame);
    }
    double slowestSend = 0;
    for (const Press& p : presses) slowestSend = std::max(slowestSend, p.sendMs);
    std::printf(" the slowest send call took %.2f ms\n", slowestSend);
    std::printf(" paused: %d of %d stamps were not the start of the frame on screen\n", pausedWrong, pausedCount);
    return pausedWrong == 0 ? 0 : 1;
}
