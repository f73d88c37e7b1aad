// The scan that gives the player's waveform lane the document's syncs: run
// a moment after every pause in typing, over the whole text.
#include <benchmark/benchmark.h>

#include "bench/common/BenchSubtitle.h"
#include "sami/SyncMarks.h"

namespace {

void BM_FindSyncMarks(benchmark::State& state) {
    const std::string text = cw::bench::Subtitle(static_cast<std::size_t>(state.range(0)));
    std::size_t marks = 0;
    for (auto _ : state) {
        marks = cw::FindSyncMarks(text).size();
        benchmark::DoNotOptimize(marks);
    }
    state.counters["marks"] = static_cast<double>(marks);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_FindSyncMarks)->Arg(100000)->Arg(600000)->Unit(benchmark::kMillisecond);

}  // namespace
