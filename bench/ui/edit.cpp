// Speed of the subtitle edit control with a large subtitle open: what one key
// press, one sync command and one autosave cost through the Qt edit buffer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <string>

#include "bench/common/BenchSubtitle.h"
#include "editor/TimingCommands.h"
#include "editor/ui/SubtitleEdit.h"
#include "platform/TextCodec.h"
#include "sami/SamiFormat.h"
#include "sami/SyncCommands.h"

namespace {

constexpr std::size_t kDocumentBytes = 500 * 1000;

using cw::bench::StillPlayer;
using cw::bench::Subtitle;

// A shown editor holding the subtitle, caret on a sync line in the middle.
struct Editor {
    Editor() {
        edit.resize(780, 520);
        edit.SetSettings(&settings);
        edit.SetActionHandler([](int) {});
        buffer.SetLimitText(0);
        buffer.SetText(Subtitle(kDocumentBytes));
        edit.show();
        PutCaretMidway();
        QApplication::processEvents();
    }
    void PutCaretMidway() {
        const int line = buffer.GetLineCount() / 2 / 2 * 2 + 1;  // an odd line: a SYNC line after the header
        int at = line;
        while (buffer.GetLine(at).rfind("<SYNC", 0) != 0) ++at;
        const int pos = buffer.LineIndex(at);
        buffer.SetSel(pos, pos);
        buffer.ScrollCaret();
    }
    cw::EditorSettings settings;
    SubtitleEdit edit;
    cw::IEditBuffer& buffer = edit.Buffer();
};

void Repaint(SubtitleEdit& edit) { edit.viewport()->repaint(); }

// A key press typing one character, with a line break every 40 keys so the
// lines keep the length of real captions.
void BM_TypeCharacter(benchmark::State& state) {
    Editor e;
    int typed = 0;
    for (auto _ : state) {
        QTest::keyClick(&e.edit, ++typed % 40 == 0 ? Qt::Key_Return : Qt::Key_A);
        if (state.range(0)) Repaint(e.edit);
    }
    state.counters["bytes"] = e.buffer.GetLength();
}
BENCHMARK(BM_TypeCharacter)->Arg(0)->Arg(1)->ArgName("repaint")->Unit(benchmark::kMicrosecond);

// F1: the sync insertion command itself, on a fresh line each time.
void BM_InsertSyncF1(benchmark::State& state) {
    Editor e;
    StillPlayer player;
    for (auto _ : state) {
        QTest::keyClick(&e.edit, Qt::Key_F1);  // the key itself, as the widget sees it
        cw::OnInsertSync(e.buffer, player, 500);
        if (state.range(0)) Repaint(e.edit);
    }
}
BENCHMARK(BM_InsertSyncF1)->Arg(0)->Arg(1)->ArgName("repaint")->Unit(benchmark::kMicrosecond);

// The raw buffer steps of a sync insertion: replace at the caret, look at one
// line, move the caret.
void BM_SyncInsertionSequence(benchmark::State& state) {
    Editor e;
    for (auto _ : state) {
        e.buffer.ReplaceSel(cw::SyncLineText(754321), false);
        const int line = e.buffer.LineFromChar(-1);
        const int start = e.buffer.LineIndex(line + 1);
        benchmark::DoNotOptimize(e.buffer.GetLine(line));
        e.buffer.SetSel(start, start);
        e.buffer.ScrollCaret();
    }
}
BENCHMARK(BM_SyncInsertionSequence)->Unit(benchmark::kMicrosecond);

// F8: +100 ms on the caret's sync line (find the number, select it, replace it).
void BM_Nudge100(benchmark::State& state) {
    Editor e;
    const int caret = e.buffer.GetCaret();
    for (auto _ : state) {
        e.buffer.SetSel(caret, caret);
        cw::OnSyncPlus100(e.buffer);
        if (state.range(0)) Repaint(e.edit);
    }
}
BENCHMARK(BM_Nudge100)->Arg(0)->Arg(1)->ArgName("repaint")->Unit(benchmark::kMicrosecond);

// Saving and the autosave tick take the whole text.
void BM_GetText(benchmark::State& state) {
    Editor e;
    for (auto _ : state) {
        std::string text = e.buffer.GetText();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * e.buffer.GetLength());
}
BENCHMARK(BM_GetText)->Unit(benchmark::kMicrosecond);

// The same after edits spread over the text, as during real work.
void BM_GetTextAfterEdits(benchmark::State& state) {
    Editor e;
    for (int i = 1; i < 50; ++i) {
        const int pos = e.buffer.LineIndex(e.buffer.GetLineCount() * i / 50);
        e.buffer.SetSel(pos, pos);
        e.buffer.ReplaceSel("x", true);
    }
    for (auto _ : state) {
        std::string text = e.buffer.GetText();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_GetTextAfterEdits)->Unit(benchmark::kMicrosecond);

// Opening a file and the whole-text corrections set the whole text.
void BM_SetText(benchmark::State& state) {
    Editor e;
    const std::string text = Subtitle(kDocumentBytes);
    for (auto _ : state) {
        e.buffer.SetText(text);
        if (state.range(0)) Repaint(e.edit);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_SetText)->Arg(0)->Arg(1)->ArgName("repaint")->Unit(benchmark::kMillisecond);

// The same subtitle in a UTF-8 document: set whole, then taken whole.
void BM_SetTextUtf8(benchmark::State& state) {
    Editor e;
    cw::SetTextAs(e.buffer, {}, cw::Utf8Codec());
    const std::string text = cw::ConvertText(Subtitle(kDocumentBytes), cw::Cp949Codec(), cw::Utf8Codec());
    for (auto _ : state) e.buffer.SetText(text);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_SetTextUtf8)->Unit(benchmark::kMillisecond);

void BM_GetTextUtf8(benchmark::State& state) {
    Editor e;
    cw::SetTextAs(e.buffer, cw::ConvertText(Subtitle(kDocumentBytes), cw::Cp949Codec(), cw::Utf8Codec()),
                  cw::Utf8Codec());
    for (auto _ : state) {
        std::string text = e.buffer.GetText();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * e.buffer.GetLength());
}
BENCHMARK(BM_GetTextUtf8)->Unit(benchmark::kMicrosecond);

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
