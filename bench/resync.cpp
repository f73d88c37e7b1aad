// Two points and frame rates over a 5 MB subtitle: the text rewritten, the
// edit as OK applies it, and the dialog's preview.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/common/BenchSubtitle.h"
#include "platform/MemoryEditBuffer.h"
#include "platform/TextCodec.h"
#include "sami/BatchCorrection.h"
#include "sami/SyncMarks.h"

namespace {

constexpr std::size_t kFiveMegabytes = 5 * 1000 * 1000;

cw::BatchCorrectionFields Fields(int kind) {
    cw::BatchCorrectionFields fields;
    if (kind == 0) {
        fields.kind = cw::CorrectionKind::TwoPoints;
        fields.pointFrom[0] = 1000;
        fields.pointTo[0] = 3300;
        fields.pointFrom[1] = 6000000;
        fields.pointTo[1] = 5760000;
    } else {
        fields.kind = cw::CorrectionKind::FrameRate;
        fields.fpsFrom = 24000.0 / 1001.0;
        fields.fpsTo = 25.0;
    }
    return fields;
}

void Processed(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

// The argument: 0 two points, 1 frame rates.
void BM_ResyncText(benchmark::State& state) {
    const std::string text = cw::bench::Subtitle(kFiveMegabytes);
    const cw::BatchCorrectionFields fields = Fields(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string out = cw::CorrectedText(text, fields, cw::Cp949Codec());
        benchmark::DoNotOptimize(out.data());
    }
    Processed(state, text);
}
BENCHMARK(BM_ResyncText)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// OK on the editor's buffer: read, rewrite, replace as one step.
void BM_ResyncEdit(benchmark::State& state) {
    const std::string text = cw::bench::Subtitle(kFiveMegabytes);
    const cw::BatchCorrectionFields fields = Fields(static_cast<int>(state.range(0)));
    cw::MemoryEditBuffer edit;
    edit.SetLimitText(0);
    for (auto _ : state) {
        state.PauseTiming();
        edit.SetText(text);
        state.ResumeTiming();
        cw::OnBatchSyncCorrection(edit, fields);
    }
    Processed(state, text);
}
BENCHMARK(BM_ResyncEdit)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// What each change of an entry costs the dialog: the summary, and the text
// as it would be scanned for the lane's ghost marks.
void BM_ResyncPreview(benchmark::State& state) {
    const std::string text = cw::bench::Subtitle(kFiveMegabytes);
    const cw::BatchCorrectionFields fields = Fields(1);
    for (auto _ : state) {
        const cw::CorrectionPreview preview = cw::PreviewCorrection(
            text, fields, [&fields](int ms) { return cw::CorrectedSync(fields, ms); }, cw::Cp949Codec(), 8);
        const std::vector<cw::SyncMark> ghosts = cw::FindSyncMarks(cw::CorrectedText(text, fields, cw::Cp949Codec()));
        benchmark::DoNotOptimize(preview.moved);
        benchmark::DoNotOptimize(ghosts.data());
    }
    Processed(state, text);
}
BENCHMARK(BM_ResyncPreview)->Unit(benchmark::kMillisecond);

}  // namespace
