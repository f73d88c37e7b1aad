// Timed runs of the player window on the real engine:
//   bench_ui_player_window preview VIDEO SMI [RUNS [AO]]  latency of the preview
//   bench_ui_player_window readout VIDEO SECONDS    UI-thread CPU while playing
//   bench_ui_player_window show VIDEO SMI SECONDS   preview shown for a screenshot
//   bench_ui_player_window dialog open|play         the media file dialog alone
// SMI is a CP949 subtitle; the caret goes to its line "<SYNC Start=3000>".
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <mpv/client.h>
#include <optional>
#include <string>

#include "platform/FileIO.h"
#include "platform/MemoryEditBuffer.h"
#include "platform/Utf8.h"
#include "player/mpv/MpvMediaControl.h"
#include "player/ui/CPlayer.h"
#include "player/ui/MpvMedia.h"
#include "player/ui/MpvVideoWidget.h"
#include "sami/PreviewCopy.h"
#include "sami/PreviewStart.h"
#include "settings/EditorSettings.h"
#include "tests/player/MapProfile.h"

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the UI thread's event loop turning while it waits, so that work posted to that thread by
// the engine is carried out.
void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Counts the calling thread only, so the engine's decoding threads stay out of the figure. 2 s and
// 500,000,000 ns give 2.5.
double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Returns false only when the file cannot be read. The search is exact in case and spacing, so SMI
// has to hold this very tag for the caret to land on it.
bool LoadEditor(cw::MemoryEditBuffer& edit, const char* smiPath) {
    std::string text;
    if (!cw::ReadWholeFile(smiPath, text)) return false;
    edit.SetText(text);
    const auto at = text.find("<SYNC Start=3000>");
    edit.SetSel(static_cast<int>(at), static_cast<int>(at));
    return true;
}

bool HasCaption(MpvVideoWidget* widget) {
    // mpv allocates the string and the caller must release it with mpv_free. The result can be
    // null as well as empty, and both count as no caption.
    char* text = mpv_get_property_string(widget->Handle(), "sub-text");
    const bool has = text && *text;
    mpv_free(text);
    return has;
}

// F9 as the view runs it: the start point, then the engine's copy of the text.
void PressF9(CPlayer& player, cw::MemoryEditBuffer& edit) {
    const double start = cw::PreviewStartPoint(edit);
    const std::string text = edit.GetText();
    player.PlayEditedSubtitle(cw::PreviewCopy(text, cw::IsStrictUtf8(text), cw::EditorSettings{}), start);
}

// The real engine with the given outputs ("" the default sound); vo "null"
// gives no video surface.
CPlayer::MediaFactory Engine(std::string vo, std::string ao) {
    // Captures by value, because the player calls the factory after Engine's own arguments may be
    // gone.
    return [vo, ao](CPlayer::PostToUi post) {
        auto control = std::make_unique<cw::MpvMediaControl>(std::move(post));
        control->Create({vo, ao, 5000, {}});
        // Taken before control is moved from in the next line. It is a plain pointer that owns
        // nothing: the engine belongs to the control, and any output but "libmpv" leaves the
        // handle null.
        mpv_handle* handle = vo == "libmpv" ? control->Handle() : nullptr;
        return CPlayer::Media{std::move(control), handle};
    };
}

int Preview(const char* video, const char* smi, int runs, const char* ao) {
    cw::test::MapProfile profile;
    QWidget main;
    main.resize(200, 100);
    main.show();
    // The last argument stands in for the file dialog and answers with VIDEO, so that the run
    // needs nobody at the keyboard.
    CPlayer player(&main, profile, Engine("libmpv", ao),
                   [&](QWidget*, cw::MediaFilter) { return std::optional<std::string>(video); });
    cw::MemoryEditBuffer edit;
    if (!LoadEditor(edit, smi)) return 1;
    cw::OnOpenMedia(player.Host());
    // Opening the file and starting playback fall into this wait, not into the first run's
    // figures.
    Wait(1500);
    for (int run = 0; run < runs; ++run) {
        std::optional<Clock::time_point> firstFrame, firstCaptioned;
        // The observer is shared by all video widgets and refers to this round's variables, so it
        // has to be removed before the round ends. Once a captioned frame is found, the engine is
        // not asked again.
        MpvVideoWidget::SetFrameRenderedObserver([&](MpvVideoWidget* widget) {
            if (!firstFrame) firstFrame = Clock::now();
            if (!firstCaptioned && HasCaption(widget)) firstCaptioned = Clock::now();
        });
        const auto t0 = Clock::now();
        PressF9(player, edit);
        // Measures how long the command itself holds the UI thread; the frames arrive later,
        // through events.
        const auto t1 = Clock::now();
        QElapsedTimer t;
        // Gives up after 5 seconds. Events are handled in slices of about 5 ms, so the loop soon
        // notices the captioned frame; the printed time is the observer's own, not that of the
        // loop.
        t.start();
        while (!firstCaptioned && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 5);
        MpvVideoWidget::SetFrameRenderedObserver({});
        // All times count from just before the command; -1.0 in the line below means that no such
        // frame came within the limit.
        auto ms = [&](Clock::time_point p) { return std::chrono::duration<double, std::milli>(p - t0).count(); };
        std::printf("preview run %d: command %.1f ms, first frame %.1f ms, first captioned frame %.1f ms\n", run,
                    ms(t1), firstFrame ? ms(*firstFrame) : -1.0, firstCaptioned ? ms(*firstCaptioned) : -1.0);
        // Lets the preview play on for a second before the next run starts.
        Wait(1000);
    }
    return 0;
}

int Readout(const char* video, int seconds) {
    cw::test::MapProfile profile;
    QWidget main;
    // No video surface: what is left on the UI thread is the engine's event
    // draining and the read-out.
    CPlayer player(&main, profile, Engine("null", "null"),
                   [&](QWidget*, cw::MediaFilter) { return std::optional<std::string>(video); });
    cw::OnOpenMedia(player.Host());
    // Leaves the start-up work out of the measured stretch.
    Wait(1000);
    const double cpu0 = ThreadCpuSeconds();
    const auto wall0 = Clock::now();
    Wait(seconds * 1000);
    const double cpu = ThreadCpuSeconds() - cpu0;
    // The time really passed is measured, as the wait can run longer than asked. 0.05 s of CPU
    // over 10 s prints as 0.50 %. The playback state printed with it tells whether the figure was
    // taken while playing.
    const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
    std::printf("readout: %s, UI thread CPU %.3f s over %.1f s = %.2f %% of one core\n",
                player.PlayState() == cw::PlaybackState::Playing ? "playing" : "not playing", cpu, wall,
                100.0 * cpu / wall);
    return 0;
}

int Show(const char* video, const char* smi, int seconds) {
    cw::test::MapProfile profile;
    // Written before the player is constructed with this profile, so that the window has a known
    // place and size for the screenshot.
    profile.WriteProfileInt("Player", "x", 40);
    profile.WriteProfileInt("Player", "y", 40);
    profile.WriteProfileInt("Player", "cx", 640);
    profile.WriteProfileInt("Player", "cy", 520);
    QWidget main;
    CPlayer player(&main, profile, {}, [&](QWidget*, cw::MediaFilter) { return std::optional<std::string>(video); });
    cw::MemoryEditBuffer edit;
    if (!LoadEditor(edit, smi)) return 1;
    PressF9(player, edit);  // no media yet: asks first
    Wait(seconds * 1000);
    std::printf("show: window %s, position %d ms\n", player.WindowExists() ? "open" : "closed", player.GetPositionMs());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Has to follow QApplication, which on Unix takes the locale from the environment. mpv needs
    // the "C" number format and refuses to start under a locale with a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    const std::string mode = argc > 1 ? argv[1] : "";
    // RUNS defaults to 5, and AO to the empty string for the default sound.
    if (mode == "preview" && argc >= 4)
        return Preview(argv[2], argv[3], argc > 4 ? std::atoi(argv[4]) : 5, argc > 5 ? argv[5] : "");
    if (mode == "readout" && argc >= 3) return Readout(argv[2], argc > 3 ? std::atoi(argv[3]) : 10);
    if (mode == "show" && argc >= 5) return Show(argv[2], argv[3], std::atoi(argv[4]));
    // Needs no player or engine. Any word but "play" gives the Open filter.
    if (mode == "dialog" && argc >= 3) {
        const auto path = CPlayer::RunMediaFileDialog(
            nullptr, std::string(argv[2]) == "play" ? cw::MediaFilter::Play : cw::MediaFilter::Open);
        std::printf("dialog: %s\n", path ? path->c_str() : "(cancelled)");
        return 0;
    }
    // Reached by an unknown mode as well as by a known one with too few arguments.
    std::fprintf(stderr,
                 "usage: %s preview VIDEO SMI [RUNS [AO]] | readout VIDEO [SECONDS] | show VIDEO SMI SECONDS | dialog "
                 "open|play\n",
                 argv[0]);
    return 2;
}
