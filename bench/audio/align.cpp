// The alignment's speed goal: 1,500 cues (about 100 minutes) aligned in under
// 5 s once the peaks exist. The peaks are made in memory: a burst of
// "speech" at each cue's place in the medium over pink-ish noise, the
// subtitle timed for 23.976 fps on a 25 fps encode, 2.3 s late, 12 s cut out
// at 40 %. Measured: the speech mask from the peaks, the alignment, and the
// rewrite of the SAMI text's numbers; "within_100ms" is the share of cues
// whose start lands within 100 ms of its speech.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "player/audio/AudioPeaks.h"
#include "player/audio/SpeechMask.h"
#include "sami/AutoAlign.h"

namespace {

struct Film {
    cw::AudioPeaks peaks;
    std::vector<cw::TimeSpan> cues;  // the subtitle's
    std::vector<int> truth;          // each cue's speech onset; -1: cut out
    std::string text;                // the subtitle as SAMI
};

constexpr int kCues = 1500;

const Film& MakeFilm() {
    static Film* film = [] {
        auto* f = new Film;
        std::uint32_t seed = 99;
        const auto next = [&](int range) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
        };
        std::vector<int> master, length;
        int t = 3000;
        for (int i = 0; i < kCues; ++i) {
            master.push_back(t);
            length.push_back(700 + next(2800));
            t += length.back() + 300 + next(1500);
        }
        const double ratio = 23.976 / 25;
        const int mediaMs = static_cast<int>(t * ratio) + 5000;
        const double cutAt = 0.4 * mediaMs;
        std::vector<cw::TimeSpan> speech;
        for (int i = 0; i < kCues; ++i) {
            const double at = master[static_cast<std::size_t>(i)] * ratio;
            const int len = length[static_cast<std::size_t>(i)];
            int onset = -1;
            if (at + len <= cutAt || at >= cutAt + 12000) {
                onset = static_cast<int>(at >= cutAt ? at - 12000 : at);
                speech.push_back({onset, onset + len});
            }
            f->truth.push_back(onset);
            const int start = master[static_cast<std::size_t>(i)] + 2300;
            const int end = start + len + 200 + next(500);
            f->cues.push_back({start, end});
            f->text += "<SYNC Start=" + std::to_string(start) +
                       "><P Class=KRCC>line\r\n<SYNC Start=" + std::to_string(end) + "><P Class=KRCC>&nbsp;\r\n";
        }
        f->peaks.SetLengthMs(mediaMs);
        std::size_t s = 0;
        for (int ms = 0; ms < mediaMs; ++ms) {
            while (s < speech.size() && speech[s].end <= ms) ++s;
            double a = 150 + next(300);
            if (s < speech.size() && ms >= speech[s].start) a += 4000 * (0.6 + 0.4 * std::sin(ms / 40.0));
            const auto v = static_cast<std::int16_t>(a);
            f->peaks.Store(ms, {static_cast<std::int16_t>(-v), v});
        }
        f->peaks.Finish(cw::PeakState::Done);
        return f;
    }();
    return *film;
}

void BM_AlignToPeaks(benchmark::State& state) {
    const Film& film = MakeFilm();
    cw::AlignResult result;
    std::string text;
    for (auto _ : state) {
        std::vector<cw::TimeSpan> reference;
        for (const cw::SpeechSpan& s : cw::FindSpeech(film.peaks)) reference.push_back({s.onset, s.end});
        result = cw::AlignSpans(film.cues, reference);
        text = cw::MapSyncNumbers(film.text, result.map, cw::TextEncoding::Cp949);
        benchmark::DoNotOptimize(text);
    }
    int kept = 0, close = 0;
    for (std::size_t i = 0; i < film.truth.size(); ++i) {
        if (film.truth[i] < 0) continue;
        ++kept;
        close += std::abs(result.map.Map(film.cues[i].start) - film.truth[i]) <= 100 ? 1 : 0;
    }
    state.counters["cues"] = kCues;
    state.counters["within_100ms"] = 100.0 * close / std::max(1, kept);
    state.counters["ratio"] = result.ratio;
}
BENCHMARK(BM_AlignToPeaks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Its parts: the speech mask alone, and the alignment to spans already there
// (as against another subtitle).
void BM_SpeechMask(benchmark::State& state) {
    const Film& film = MakeFilm();
    for (auto _ : state) benchmark::DoNotOptimize(cw::FindSpeech(film.peaks));
}
BENCHMARK(BM_SpeechMask)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_AlignToSpans(benchmark::State& state) {
    const Film& film = MakeFilm();
    std::vector<cw::TimeSpan> reference;
    for (const cw::SpeechSpan& s : cw::FindSpeech(film.peaks)) reference.push_back({s.onset, s.end});
    for (auto _ : state) benchmark::DoNotOptimize(cw::AlignSpans(film.cues, reference));
}
BENCHMARK(BM_AlignToSpans)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
