// The document's paths through the whole application: opening a 600 KB
// subtitle of 3,000+ captions into the shown main window, and saving it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "app/ui/CCuewrightApp.h"
#include "app/ui/CCuewrightDoc.h"
#include "app/ui/CMainFrame.h"
#include "editor/ui/CCuewrightView.h"
#include "tests/common/TempDir.h"

namespace {

// Captions of Korean and ASCII text, CP949, CR LF, until 600 KB.
std::string Subtitle() {
    std::string text = "<SAMI>\r\n<BODY>\r\n";
    // The size is checked before each caption is added, so the text ends past 600,000 bytes by
    // less than one caption, plus the closing tags.
    for (int i = 0; text.size() < 600 * 1000; ++i) {
        // Captions start 1700 ms apart: number 0 at 1000, number 2 at 4400.
        text += "<SYNC Start=" + std::to_string(1000 + i * 1700) + "><P Class=KRCC>\r\n";
        text += "\xC7\xD1\xB1\xDB \xC0\xDA\xB8\xB7 " + std::to_string(i) + " caption text of the line<br>second\r\n";
    }
    return text + "</BODY>\r\n</SAMI>\r\n";
}

struct World {
    World() {
        // The last argument 1 overwrites what the user's session has set, so the application looks
        // for its configuration, state and runtime files under the temporary directory.
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
            ::setenv(variable, dir.MakeDir(variable).c_str(), 1);
        cw::test::WriteAll(file.toStdString(), Subtitle());
    }
    // Must stay declared before file, whose initializer uses it; both are ready before the
    // constructor's body runs.
    cw::test::TempDir dir;
    QString file = QString::fromStdString(dir / "big.smi");
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_OpenLargeDocument(benchmark::State& state) {
    CCuewrightApp app;
    app.InitInstance({QStringLiteral("cuewright")});
    QApplication::processEvents();
    for (auto _ : state) {
        app.OpenDocumentFile(TheWorld().file);
        // Inside the timed loop on purpose.
        QApplication::processEvents();  // layout and paint of the new text
    }
    state.counters["bytes"] = app.MainFrame()->GetActiveView()->subtitleEdit.Buffer().GetLength();
    state.counters["lines"] = app.MainFrame()->GetActiveView()->subtitleEdit.Buffer().GetLineCount();
}
BENCHMARK(BM_OpenLargeDocument)->Unit(benchmark::kMillisecond);

void BM_SaveLargeDocument(benchmark::State& state) {
    CCuewrightApp app;
    app.InitInstance({QStringLiteral("cuewright"), TheWorld().file});
    QApplication::processEvents();
    // A second file beside big.smi, so that the input the benchmarks share is not the one written.
    const QString target = QString::fromStdString(TheWorld().dir / "saved.smi");
    for (auto _ : state) {
        benchmark::DoNotOptimize(app.Document()->DoSave(target));
    }
}
BENCHMARK(BM_SaveLargeDocument)->Unit(benchmark::kMillisecond);

void BM_AutoSaveTickLargeDocument(benchmark::State& state) {
    CCuewrightApp app;
    app.InitInstance({QStringLiteral("cuewright"), TheWorld().file});
    QApplication::processEvents();
    for (auto _ : state) {
        // Called directly, so the loop does not wait for events or a timer.
        app.MainFrame()->GetActiveView()->autoSave.Tick();
    }
}
BENCHMARK(BM_AutoSaveTickLargeDocument)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform when constructed; the 0 keeps a
    // platform the caller chose.
    if (!std::getenv("DISPLAY")) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    QApplication application(argc, argv);
    // Each benchmark closes down its own application object, and the last window going must not
    // ask Qt to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    // Built here because BM_OpenLargeDocument calls InitInstance before it first calls TheWorld(),
    // which would be too late for the directories to take effect.
    TheWorld();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
