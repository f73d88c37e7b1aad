// Position accuracy while playing, and the cost of one position read.
//
// Accuracy: a 25 fps file with and without audio is played for 10 s on a loop
// that stands in for the UI thread (vo=null, ao=null: the engine still clocks
// its audio output in real time). Every 10 ms the program's GetPositionMs
// (CurrentPosition x 1000 truncated) is compared with the true playing
// position, the steady clock since Play() x the rate; the engine's raw
// time-pos (and audio-pts) are read at the same moment for comparison.
//
//     bench_media_position [--benchmark_...]
#include <benchmark/benchmark.h>
#include <mpv/client.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/common/Errors.h"
#include "player/mpv/MpvMediaControl.h"
#include "tests/common/TempDir.h"
#include "tests/media/OwnerLoop.h"

namespace {

using Clock = std::chrono::steady_clock;

using cw::bench::Summarise;

// mean is signed: reads later than the truth are negative.
void Print(const char* what, const cw::bench::ErrorSpread& s) {
    std::printf("  %-34s median %6.2f ms  p99 %6.2f ms  worst %6.2f ms  mean %+7.2f ms\n", what, s.median, s.p99,
                s.worst, s.mean);
}

std::filesystem::path MakeMedia(const std::filesystem::path& dir, bool audio) {
    const auto path = dir / (audio ? "with-audio.avi" : "video-only.avi");
    std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=duration=12:size=320x240:rate=25 ";
    if (audio) command += "-f lavfi -i sine=frequency=440:duration=12:sample_rate=48000 -c:a pcm_s16le -shortest ";
    command += "-c:v mpeg4 -q:v 8 '" + path.string() + "'";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "ffmpeg failed\n");
        std::exit(1);
    }
    return path;
}

double ReadDouble(mpv_handle* handle, const char* name) {
    double value = NAN;
    mpv_get_property(handle, name, MPV_FORMAT_DOUBLE, &value);
    return value;
}

void MeasureAccuracy(const std::string& path, bool audio, double rate) {
    cw::test::OwnerLoop loop;
    cw::MpvMediaControl control(loop.Poster());
    cw::MpvOptions options;
    options.vo = "null";
    options.ao = "null";
    if (!control.Create(options)) {
        std::fprintf(stderr, "libmpv: %s\n", control.LoadError().c_str());
        std::exit(1);
    }
    control.SetFileName(path);
    if (control.ReadyState() != cw::kReadyComplete) {
        std::fprintf(stderr, "not loaded: %s\n", control.LoadError().c_str());
        std::exit(1);
    }
    control.SetRate(rate);
    loop.RunFor(0.3);

    std::vector<double> ours, exact, timePos, audioPts;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> phase(0, 9999);  // us within each 10 ms slot
    const auto t0 = Clock::now();
    control.Play();
    for (int k = 0; k < 1000; ++k) {
        loop.RunUntil({}, t0 + std::chrono::milliseconds(10 * k) + std::chrono::microseconds(phase(random)));
        const double seconds = control.CurrentPosition();
        const auto now = Clock::now();
        const double raw = ReadDouble(control.Handle(), "time-pos");
        const double heard = ReadDouble(control.Handle(), "audio-pts");
        const double truth = std::chrono::duration<double, std::milli>(now - t0).count() * rate;
        ours.push_back(static_cast<double>(static_cast<int>(seconds * 1000.0)) - truth);
        exact.push_back(seconds * 1000.0 - truth);
        timePos.push_back(std::trunc(raw * 1000.0) - truth);
        if (audio && std::isfinite(heard)) audioPts.push_back(std::trunc(heard * 1000.0) - truth);
    }
    // The engine starts sound and picture a little after Play(): that constant
    // is its start latency. The rest is the error of the position itself.
    std::vector<double> sorted = exact;
    std::sort(sorted.begin(), sorted.end());
    const double latency = -sorted[sorted.size() / 2];
    auto fromStart = [latency](std::vector<double> v) {
        for (double& e : v) e += latency;
        return v;
    };
    std::printf("%s, rate %.1f, 1000 reads over 10 s; engine start latency %.2f ms (media time)\n",
                audio ? "25 fps with audio" : "25 fps video only", rate, latency);
    std::printf(" against the steady clock from the engine's start of playback:\n");
    Print("GetPositionMs (CurrentPosition)", Summarise(fromStart(ours)));
    Print("raw time-pos", Summarise(fromStart(timePos)));
    if (audio) Print("raw audio-pts (synchronous read)", Summarise(fromStart(audioPts)));
    std::printf(" against the steady clock from the Play() call:\n");
    Print("GetPositionMs (CurrentPosition)", Summarise(ours));
    Print("raw time-pos", Summarise(timePos));
}

std::filesystem::path g_audioFile;

// The audio file playing for a moment on null outputs.
void StartPlaying(cw::MpvMediaControl& control, cw::test::OwnerLoop& loop) {
    cw::MpvOptions options;
    options.vo = "null";
    options.ao = "null";
    control.Create(options);
    control.SetFileName(g_audioFile.string());
    control.Play();
    loop.RunFor(0.3);
}

void BM_CurrentPositionWhilePlaying(benchmark::State& state) {
    cw::test::OwnerLoop loop;
    cw::MpvMediaControl control(loop.Poster());
    StartPlaying(control, loop);
    for (auto _ : state) benchmark::DoNotOptimize(control.CurrentPosition());
}
BENCHMARK(BM_CurrentPositionWhilePlaying);

// For comparison: one synchronous round trip to the engine.
void BM_SyncAudioPtsReadWhilePlaying(benchmark::State& state) {
    cw::test::OwnerLoop loop;
    cw::MpvMediaControl control(loop.Poster());
    StartPlaying(control, loop);
    for (auto _ : state) benchmark::DoNotOptimize(ReadDouble(control.Handle(), "audio-pts"));
}
BENCHMARK(BM_SyncAudioPtsReadWhilePlaying);

}  // namespace

int main(int argc, char** argv) {
    const cw::test::TempDir dir;
    const auto withAudio = MakeMedia(dir.path(), true);
    const auto videoOnly = MakeMedia(dir.path(), false);
    g_audioFile = withAudio;

    MeasureAccuracy(withAudio.string(), true, 1.0);
    MeasureAccuracy(videoOnly.string(), false, 1.0);
    MeasureAccuracy(withAudio.string(), true, 0.5);
    MeasureAccuracy(videoOnly.string(), false, 0.5);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
