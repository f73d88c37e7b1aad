// The caption pane beside a long two-class subtitle (7,000 moments, about
// 680 KB in CP949): what a key press typed into the text costs until the pane
// shows the new rows, painted; and the pane's reading of the text on its own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <string>

#include "bench/common/BenchSubtitle.h"
#include "editor/ui/CaptionPane.h"
#include "editor/ui/SubtitleEdit.h"
#include "sami/CaptionRows.h"
#include "sami/CaptionTimeline.h"

namespace {

constexpr int kMoments = 7000;

// The editor and the pane side by side, shown, the caret in a caption of the
// middle of the file.
struct Rig {
    Rig() {
        window.resize(1200, 700);
        edit.setParent(&window);
        edit.setGeometry(0, 0, 700, 700);
        edit.SetSettings(&settings);
        edit.SetActionHandler([](int) {});
        buffer.SetLimitText(0);
        buffer.SetText(cw::bench::BilingualSubtitle(kMoments));
        pane = new cw::CaptionPane(edit, &window);
        pane->setGeometry(700, 0, 500, 700);
        window.show();
        QApplication::processEvents();
        const std::string text = buffer.GetText();
        const std::size_t at = text.find("Class=ENCC>", text.size() / 2) + 11;
        buffer.SetSel(static_cast<int>(at), static_cast<int>(at));
        buffer.ScrollCaret();
        Settle();
    }
    void Settle() {
        QApplication::processEvents();
        pane->Refresh();
    }
    QWidget window;
    cw::EditorSettings settings;
    SubtitleEdit edit;
    cw::IEditBuffer& buffer = edit.Buffer();
    cw::CaptionPane* pane = nullptr;
};

// A letter typed into an English caption, then what the next turn of the
// event loop does: the pane follows the change and paints its rows. The
// full reading and the checker's findings come once the keys rest (not
// timed here).
void BM_KeyPressUntilThePaneIsPainted(benchmark::State& state) {
    Rig rig;
    int typed = 0;
    for (auto _ : state) {
        QTest::keyClick(&rig.edit, Qt::Key_A);
        QApplication::processEvents();  // the pane's zero-time timer
        rig.pane->Table().viewport()->repaint();
        if (rig.pane->RefreshPending()) state.SkipWithError("the pane did not read the text");
        if (typed++ % 40 == 39) QTest::keyClick(&rig.edit, Qt::Key_Return);  // lines of a real length
    }
    state.counters["rows"] = static_cast<double>(rig.pane->Model().Rows().rows.size());
    state.counters["bytes"] = rig.buffer.GetLength();
}
BENCHMARK(BM_KeyPressUntilThePaneIsPainted)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A key that may change more than a caption's inside (a '<' typed and taken
// back): the pane reads the whole text again.
void BM_MarkupKeyUntilThePaneIsPainted(benchmark::State& state) {
    Rig rig;
    int typed = 0;
    for (auto _ : state) {
        QTest::keyClick(&rig.edit, ++typed % 2 ? Qt::Key_Less : Qt::Key_Backspace);
        QApplication::processEvents();
        rig.pane->Table().viewport()->repaint();
    }
}
BENCHMARK(BM_MarkupKeyUntilThePaneIsPainted)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same key press with the pane hidden: what the text costs on its own.
void BM_KeyPressWithoutThePane(benchmark::State& state) {
    Rig rig;
    rig.pane->hide();
    for (auto _ : state) {
        QTest::keyClick(&rig.edit, Qt::Key_A);
        QApplication::processEvents();
        rig.edit.viewport()->repaint();
    }
}
BENCHMARK(BM_KeyPressWithoutThePane)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The caret moved by a line (a row of another moment): the selection follows.
void BM_CaretMoveUntilThePaneIsPainted(benchmark::State& state) {
    Rig rig;
    int step = 0;
    for (auto _ : state) {
        QTest::keyClick(&rig.edit, ++step % 40 < 20 ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
        rig.pane->Table().viewport()->repaint();
    }
}
BENCHMARK(BM_CaretMoveUntilThePaneIsPainted)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The reading alone, from the text's bytes, and the timeline it reads.
void BM_ReadCaptionRows(benchmark::State& state) {
    const std::string text = cw::bench::BilingualSubtitle(kMoments);
    for (auto _ : state) benchmark::DoNotOptimize(cw::ReadCaptionRows(text, cw::TextEncoding::Cp949));
}
BENCHMARK(BM_ReadCaptionRows)->Unit(benchmark::kMillisecond);

void BM_ReadCaptionTimeline(benchmark::State& state) {
    const std::string text = cw::bench::BilingualSubtitle(kMoments);
    for (auto _ : state) benchmark::DoNotOptimize(cw::ReadCaptionTimeline(text, cw::TextEncoding::Cp949));
}
BENCHMARK(BM_ReadCaptionTimeline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
