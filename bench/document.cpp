// Document load and store of a 5 MB subtitle in CP949, UTF-8 and UTF-16,
// and one autosave tick of a 500 KB text (changed, and unchanged), through
// the real file layer.
#include <benchmark/benchmark.h>

#include <string>

#include "app/Document.h"
#include "editor/AutoSave.h"
#include "platform/FileEncoding.h"
#include "platform/MemoryEditBuffer.h"
#include "platform/TextCodec.h"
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

// Opens (Load) or saves (Store) the file again and again, in its encoding.
void Load(benchmark::State& state, const std::string& file) {
    const cw::test::TempDir dir;
    const std::string path = dir / "load.smi";
    cw::test::WriteAll(path, file);
    cw::SubtitleDocument doc;
    cw::MemoryEditBuffer edit;
    for (auto _ : state) {
        const cw::OpenResult r = doc.OnOpenDocument(path, edit);
        if (!r) state.SkipWithError(r.message.c_str());
        benchmark::DoNotOptimize(edit.GetLength());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
    state.SetLabel(std::string(cw::EncodingName(doc.Encoding())));
}

void Store(benchmark::State& state, const std::string& file) {
    const cw::test::TempDir dir;
    const std::string path = dir / "store.smi";
    cw::test::WriteAll(path, file);
    cw::SubtitleDocument doc;
    cw::MemoryEditBuffer edit;
    if (!doc.OnOpenDocument(path, edit)) state.SkipWithError("not opened");
    for (auto _ : state) {
        const cw::FileResult r = doc.Store(path, edit);
        if (!r) state.SkipWithError(r.message.c_str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
    state.SetLabel(std::string(cw::EncodingName(doc.Encoding())));
}

void BM_LoadDocument5MB(benchmark::State& state) { Load(state, SubtitleText(5 * 1024 * 1024)); }
BENCHMARK(BM_LoadDocument5MB)->Unit(benchmark::kMillisecond);

void BM_StoreDocument5MB(benchmark::State& state) { Store(state, SubtitleText(5 * 1024 * 1024)); }
BENCHMARK(BM_StoreDocument5MB)->Unit(benchmark::kMillisecond);

// The same subtitle, 5 MB of it, as a UTF-8 file (arg 0) and a UTF-16 LE
// one (arg 1).
std::string UnicodeFile(bool utf16) {
    const std::string utf8 = cw::ConvertText(SubtitleText(4 * 1024 * 1024), cw::Cp949Codec(), cw::Utf8Codec());
    std::string file = cw::EncodeFile(utf8, utf16 ? cw::FileEncoding::Utf16Le : cw::FileEncoding::Utf8);
    file.resize(5 * 1024 * 1024 / 2 * 2);
    return file;
}

void BM_LoadUnicodeDocument5MB(benchmark::State& state) { Load(state, UnicodeFile(state.range(0) != 0)); }
BENCHMARK(BM_LoadUnicodeDocument5MB)->Arg(0)->Arg(1)->ArgName("utf16")->Unit(benchmark::kMillisecond);

void BM_StoreUnicodeDocument5MB(benchmark::State& state) { Store(state, UnicodeFile(state.range(0) != 0)); }
BENCHMARK(BM_StoreUnicodeDocument5MB)->Arg(0)->Arg(1)->ArgName("utf16")->Unit(benchmark::kMillisecond);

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
