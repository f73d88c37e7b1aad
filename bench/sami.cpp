// Speed of the SAMI text commands over subtitles of realistic shape.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/common/BenchSubtitle.h"
#include "editor/TimingCommands.h"
#include "platform/MemoryEditBuffer.h"
#include "sami/BatchCorrection.h"
#include "sami/PreviewCopy.h"
#include "sami/SamiFormat.h"
#include "sami/SyncNumbers.h"
#include "settings/EditorSettings.h"

namespace {

using cw::bench::StillPlayer;
using cw::bench::Subtitle;

// The scan alone: every number rewritten into a new text.
void BM_SyncScanRewrite(benchmark::State& state) {
    const std::string text = Subtitle(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::string out = cw::ShiftSyncNumbers(text, 250, cw::TextEncoding::Cp949);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_SyncScanRewrite)->Arg(500 * 1000)->Arg(5 * 1000 * 1000)->Unit(benchmark::kMicrosecond);

// The scan reading values only, as the range search does.
void BM_SyncScanRead(benchmark::State& state) {
    const std::string text = Subtitle(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        bool marker = false;
        std::size_t pos = 0;
        long long sum = 0;
        while (auto n = cw::NextSyncNumber(text, pos, marker, cw::TextEncoding::Cp949)) {
            sum += n->value;
            pos = n->end;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_SyncScanRead)->Arg(500 * 1000)->Arg(5 * 1000 * 1000)->Unit(benchmark::kMicrosecond);

// The whole command in the in-memory buffer: take the text, rewrite, set it.
void BM_ShiftAllSyncs(benchmark::State& state) {
    cw::MemoryEditBuffer edit(Subtitle(static_cast<std::size_t>(state.range(0))));
    int amount = 100;
    for (auto _ : state) {
        cw::ShiftAllSyncs(edit, amount);
        amount = -amount;  // keeps the text the same size from run to run
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * edit.GetLength());
}
BENCHMARK(BM_ShiftAllSyncs)->Arg(500 * 1000)->Arg(5 * 1000 * 1000)->Unit(benchmark::kMicrosecond);

// Range mode over the middle half of the times.
void BM_ShiftSyncRange(benchmark::State& state) {
    const std::string text = Subtitle(static_cast<std::size_t>(state.range(0)));
    cw::MemoryEditBuffer edit(text);
    edit.SetLimitText(0);
    bool marker = false;
    int last = 0;
    std::size_t pos = 0;
    while (auto n = cw::NextSyncNumber(text, pos, marker, cw::TextEncoding::Cp949)) {
        last = n->value;
        pos = n->end;
    }
    int amount = 100;
    for (auto _ : state) {
        cw::ShiftSyncRange(edit, amount, last / 4, last / 4 * 3);
        amount = -amount;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * edit.GetLength());
}
BENCHMARK(BM_ShiftSyncRange)->Arg(500 * 1000)->Unit(benchmark::kMicrosecond);

// One F1 press in the middle of a 500 KB document, line table warm as it is
// in the editor after the first command.
void BM_OnInsertSync(benchmark::State& state) {
    const std::string text = Subtitle(500 * 1000);
    cw::MemoryEditBuffer edit;
    const StillPlayer player;
    int done = 0;
    auto reset = [&] {
        edit.SetText(text);
        edit.SetLimitText(0);
        const int middle = edit.LineIndex(edit.GetLineCount() / 2);
        edit.SetSel(middle, middle);
    };
    reset();
    for (auto _ : state) {
        cw::OnInsertSync(edit, player, 500);
        if (++done % 1000 == 0) {
            state.PauseTiming();
            reset();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_OnInsertSync)->Unit(benchmark::kMicrosecond);

// Re-timing reads one line window and replaces a few bytes.
void BM_OnRetimeSync(benchmark::State& state) {
    cw::MemoryEditBuffer edit(Subtitle(500 * 1000));
    edit.SetLimitText(0);
    const StillPlayer player;
    int l = edit.GetLineCount() / 2;
    while (!cw::MatchLineSync(edit.GetLine(l), cw::TextEncoding::Cp949)) ++l;
    const int line = edit.LineIndex(l);
    for (auto _ : state) {
        edit.SetSel(line, line);
        cw::OnRetimeSync(edit, player, 500);
    }
}
BENCHMARK(BM_OnRetimeSync)->Unit(benchmark::kMicrosecond);

// F9 writes the engine's copy of the whole text: CP949 to UTF-8, header kept.
void BM_PreviewCopy(benchmark::State& state) {
    const std::string text = Subtitle(static_cast<std::size_t>(state.range(0)));
    const cw::EditorSettings settings;
    for (auto _ : state) benchmark::DoNotOptimize(cw::PreviewCopy(text, false, settings));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_PreviewCopy)->Arg(500 * 1000)->Unit(benchmark::kMillisecond);

}  // namespace
