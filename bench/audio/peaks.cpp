// The waveform's goals, over a generated 90-minute AAC stereo file (pink
// noise on one channel, a tone on the other, 128 kbit/s, made once per run
// from 5 minutes repeated without re-encoding):
//   - every peak computed, on the default threads:   under 3 s wall time
//   - the same peaks read back from the cache:       under 100 ms
//   - the peaks of the whole film in memory:          under 30 MB
// and the keyframes of 10 minutes of 720p video from the packet flags alone
// (about 0.1 s expected). Times are wall-clock; "peaks_MB" is what the peaks
// hold.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "player/audio/PeakScan.h"
#include "tests/common/TempDir.h"

namespace {

const cw::test::TempDir& Dir() {
    static const cw::test::TempDir dir;
    return dir;
}

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

const std::string& Film() {
    static const std::string path = [] {
        const std::string part = Dir() / "part.m4a";
        const std::string film = Dir() / "film.m4a";
        const bool made = Run("ffmpeg -nostdin -v error -y -f lavfi -i anoisesrc=d=300:c=pink:r=48000:a=0.3 "
                              "-f lavfi -i sine=f=440:d=300:r=48000 -filter_complex '[0][1]amerge=inputs=2[a]' "
                              "-map '[a]' -c:a aac -b:a 128k '" +
                              part + "'") &&
                          Run("ffmpeg -nostdin -v error -y -stream_loop 17 -i '" + part + "' -c copy '" + film + "'");
        return made ? film : std::string();
    }();
    return path;
}

const std::string& Video720p() {
    static const std::string path = [] {
        const std::string part = Dir() / "part.mp4";
        const std::string video = Dir() / "video.mp4";
        const bool made = Run("ffmpeg -nostdin -v error -y -f lavfi -i testsrc=duration=60:size=1280x720:rate=25 "
                              "-c:v mpeg4 -q:v 10 -g 50 '" +
                              part + "'") &&
                          Run("ffmpeg -nostdin -v error -y -stream_loop 9 -i '" + part + "' -c copy '" + video + "'");
        return made ? video : std::string();
    }();
    return path;
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

std::shared_ptr<cw::AudioPeaks> Scan(const std::string& path, const std::string& cacheDir, int threads = 0) {
    auto peaks = std::make_shared<cw::AudioPeaks>();
    cw::PeakScanOptions options;
    options.cacheDir = cacheDir;
    options.threads = threads;
    cw::PeakScan scan(path, peaks, options);
    scan.Wait();
    return peaks;
}

void Report(benchmark::State& state, const cw::AudioPeaks& peaks) {
    if (peaks.State() != cw::PeakState::Done) state.SkipWithError(("scan failed: " + peaks.Error()).c_str());
    state.counters["length_min"] = peaks.LengthMs() / 60000.0;
    state.counters["peaks_MB"] = static_cast<double>(peaks.MemoryBytes()) / 1e6;
}

// What the process grows by over its first scan: besides the peaks, the
// FFmpeg libraries loaded (about 23 MB, in the editor already there once
// the player has played) and what the demuxer's index and the decoders
// leave in the allocator. Later scans reuse memory the first one gave back.
void BM_ResidentGrowthOfTheFirstScan(benchmark::State& state) {
    static double grew = -1;
    const std::string& film = Film();
    for (auto _ : state) {
        if (grew < 0) {
            const long before = ResidentKb();
            auto peaks = Scan(film, "");
            grew = static_cast<double>(ResidentKb() - before) / 1000.0;
        }
    }
    state.counters["rss_MB"] = grew;
}
BENCHMARK(BM_ResidentGrowthOfTheFirstScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Argument: decoding threads, 0 for the default.
void BM_PeaksOf90MinuteAac(benchmark::State& state) {
    if (Film().empty()) return state.SkipWithError("ffmpeg could not make the film");
    std::shared_ptr<cw::AudioPeaks> peaks;
    for (auto _ : state) {
        peaks.reset();
        peaks = Scan(Film(), "", static_cast<int>(state.range(0)));
    }
    Report(state, *peaks);
}
// Beyond the default, the counts the default was chosen among.
BENCHMARK(BM_PeaksOf90MinuteAac)
    ->Arg(0)
    ->DenseRange(1, 4)
    ->Arg(6)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_PeaksOf90MinuteAacFromCache(benchmark::State& state) {
    if (Film().empty()) return state.SkipWithError("ffmpeg could not make the film");
    const std::string cache = Dir().MakeDir("cache");
    Scan(Film(), cache);  // fills the cache
    std::shared_ptr<cw::AudioPeaks> peaks;
    for (auto _ : state) {
        peaks.reset();
        peaks = Scan(Film(), cache);
        if (!peaks->FromCache()) state.SkipWithError("not read from the cache");
    }
    Report(state, *peaks);
}
BENCHMARK(BM_PeaksOf90MinuteAacFromCache)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KeyframesOf10Minute720p(benchmark::State& state) {
    if (Video720p().empty()) return state.SkipWithError("ffmpeg could not make the video");
    std::shared_ptr<cw::AudioPeaks> peaks;
    for (auto _ : state) peaks = Scan(Video720p(), "");
    state.counters["keyframes"] = static_cast<double>(peaks->KeyframeCount());
}
BENCHMARK(BM_KeyframesOf10Minute720p)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
