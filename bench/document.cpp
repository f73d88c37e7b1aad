// Document load and store of a 5 MB subtitle, and one autosave tick of a
// 500 KB text (changed, and unchanged), through the real file layer.
#include <benchmark/benchmark.h>

#include <string>

#include "app/Document.h"
#include "editor/AutoSave.h"
#include "platform/MemoryEditBuffer.h"
#include "tests/common/TempDir.h"

namespace {

std::string SubtitleText(std::size_t size) {
    std::string text;
    text.reserve(size + 64);
    for (int i = 0; text.size() < size; ++i)
        text += "<SYNC Start=" + std::to_string(i * 1500) + "><P Class=KRCC>\xB0\xA1\xB3\xAA \xB4\xD9\xB6\xF3\r\n";
    text.resize(size);
    return text;
}

void BM_LoadDocument5MB(benchmark::State& state) {
    const cw::test::TempDir dir;
    const std::string path = dir / "load.smi";
    cw::test::WriteAll(path, SubtitleText(5 * 1024 * 1024));
    cw::SubtitleDocument doc;
    cw::MemoryEditBuffer edit;
    for (auto _ : state) {
        const cw::OpenResult r = doc.OnOpenDocument(path, edit);
        if (!r) state.SkipWithError(r.message.c_str());
        benchmark::DoNotOptimize(edit.GetLength());
    }
    state.SetBytesProcessed(state.iterations() * edit.GetLength());
}
BENCHMARK(BM_LoadDocument5MB)->Unit(benchmark::kMillisecond);

void BM_StoreDocument5MB(benchmark::State& state) {
    const cw::test::TempDir dir;
    const std::string path = dir / "store.smi";
    cw::SubtitleDocument doc;
    cw::MemoryEditBuffer edit(SubtitleText(5 * 1024 * 1024));
    for (auto _ : state) {
        const cw::FileResult r = doc.Store(path, edit);
        if (!r) state.SkipWithError(r.message.c_str());
    }
    state.SetBytesProcessed(state.iterations() * edit.GetLength());
}
BENCHMARK(BM_StoreDocument5MB)->Unit(benchmark::kMillisecond);

// A tick after the user typed (one byte changed: the whole text is written)
// and a tick while the user only watches (nothing changed: nothing written).
void AutoSaveTick500KB(benchmark::State& state, bool typing) {
    const cw::test::TempDir dir;
    cw::AutoSave autoSave(dir / "AutoSave.smi");
    cw::MemoryEditBuffer edit(SubtitleText(500 * 1000));
    edit.SetLimitText(1 << 30);
    bool flip = false;
    for (auto _ : state) {
        if (typing) {
            state.PauseTiming();
            edit.SetSel(0, 1);
            edit.ReplaceSel((flip = !flip) ? "a" : "<", false);
            state.ResumeTiming();
        }
        const std::string failure = autoSave.Tick(edit);
        if (!failure.empty()) state.SkipWithError(failure.c_str());
    }
    state.SetBytesProcessed(state.iterations() * edit.GetLength());
}
void BM_AutoSaveTick500KB_Changed(benchmark::State& state) { AutoSaveTick500KB(state, true); }
void BM_AutoSaveTick500KB_Unchanged(benchmark::State& state) { AutoSaveTick500KB(state, false); }
BENCHMARK(BM_AutoSaveTick500KB_Changed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoSaveTick500KB_Unchanged)->Unit(benchmark::kMillisecond);

}  // namespace
