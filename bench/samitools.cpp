// Speed of the debugging tools and the exports over a 5 MB subtitle.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/common/BenchSubtitle.h"
#include "sami/SyncChecker.h"
#include "sami/TagErrors.h"
#include "sami/TagReorder.h"
#include "sami/export/ExportWriter.h"

namespace {

constexpr std::size_t kFiveMegabytes = 5 * 1000 * 1000;

void Processed(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

// What `cuewright-sami check` does: the sync checker and the tag errors.
void BM_Check(benchmark::State& state) {
    const std::string text = cw::bench::Subtitle(kFiveMegabytes);
    for (auto _ : state) {
        std::vector<cw::Finding> syncs = cw::CheckSyncs(text);
        std::vector<cw::Finding> tags = cw::FindTagErrors(text);
        benchmark::DoNotOptimize(syncs.data());
        benchmark::DoNotOptimize(tags.data());
    }
    Processed(state, text);
}
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond);

// The whole export of every class to one format: the argument is the
// format's place in ExportWriters() (0 SRT, 1 WebVTT, 2 ASS).
void BM_Export(benchmark::State& state) {
    const std::string text = cw::bench::Subtitle(kFiveMegabytes);
    const cw::ExportWriter& writer = *cw::ExportWriters()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        std::vector<cw::ExportedFile> files = cw::ExportSami(text, writer);
        benchmark::DoNotOptimize(files.data());
    }
    Processed(state, text);
}
BENCHMARK(BM_Export)->DenseRange(0, static_cast<int>(cw::ExportWriters().size()) - 1)->Unit(benchmark::kMillisecond);

// Reordering a text whose two halves are swapped.
void BM_Reorder(benchmark::State& state) {
    const std::string text = cw::bench::Subtitle(kFiveMegabytes);
    const std::size_t body = text.find("<SYNC");
    const std::size_t half = text.find("<SYNC", body + (text.size() - body) / 2);
    const std::size_t footer = text.rfind("\r\n</BODY>") + 2;
    const std::string swapped =
        text.substr(0, body) + text.substr(half, footer - half) + text.substr(body, half - body) + text.substr(footer);
    for (auto _ : state) {
        cw::ReorderResult result = cw::ReorderSyncBlocks(swapped);
        benchmark::DoNotOptimize(result.text.data());
    }
    Processed(state, swapped);
}
BENCHMARK(BM_Reorder)->Unit(benchmark::kMillisecond);

}  // namespace
