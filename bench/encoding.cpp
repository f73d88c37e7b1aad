// What deciding the encoding and converting cost at open (DecodeFile) and
// save (EncodeFile), for a 5 MB subtitle file in each encoding. A CP949 file
// pays only the detection; an all-ASCII one is its worst case, scanned whole.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/common/BenchSubtitle.h"
#include "platform/FileEncoding.h"
#include "platform/TextCodec.h"

namespace {

constexpr std::size_t kFileBytes = 5 * 1024 * 1024;

enum Kind : int { kCp949, kAsciiOnly, kUtf8, kUtf8Bom, kUtf16Le };

cw::FileEncoding EncodingOf(int kind) {
    switch (kind) {
        case kUtf8:
            return cw::FileEncoding::Utf8;
        case kUtf8Bom:
            return cw::FileEncoding::Utf8Bom;
        case kUtf16Le:
            return cw::FileEncoding::Utf16Le;
        default:
            return cw::FileEncoding::Cp949;
    }
}

// The editor's bytes and the file's, about 5 MB of file.
struct Sample {
    explicit Sample(int kind) : encoding(EncodingOf(kind)) {
        // A first go tells how much the encoding grows the CP949 text.
        Make(kind, kFileBytes);
        Make(kind, kFileBytes * kFileBytes / file.size());
    }
    void Make(int kind, std::size_t cp949Bytes) {
        const std::string cp949 = cw::bench::Subtitle(cp949Bytes);
        text = kind == kAsciiOnly ? std::string(cp949.size(), 'a')
                                  : cw::ConvertText(cp949, cw::Cp949Codec(), cw::BufferCodec(encoding));
        file = cw::EncodeFile(text, encoding);
    }
    cw::FileEncoding encoding;
    std::string text;
    std::string file;
};

void BM_DecodeFile5MB(benchmark::State& state) {
    const Sample sample(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::string bytes = sample.file;  // as read from the disk
        state.ResumeTiming();
        const cw::FileText decoded = cw::DecodeFile(std::move(bytes));
        if (decoded.encoding != sample.encoding) state.SkipWithError("detected another encoding");
        benchmark::DoNotOptimize(decoded.text.data());
    }
    state.counters["file"] = static_cast<double>(sample.file.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample.file.size()));
}

void BM_EncodeFile5MB(benchmark::State& state) {
    const Sample sample(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::string bytes = cw::EncodeFile(sample.text, sample.encoding);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file"] = static_cast<double>(sample.file.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample.file.size()));
}

void Kinds(benchmark::internal::Benchmark* b) {
    b->ArgName("cp949_ascii_utf8_bom_utf16");
    for (int kind : {kCp949, kAsciiOnly, kUtf8, kUtf8Bom, kUtf16Le}) b->Arg(kind);
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_DecodeFile5MB)->Apply(Kinds);
BENCHMARK(BM_EncodeFile5MB)->Apply(Kinds);
