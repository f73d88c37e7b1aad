// The shot-change goals, over the 720p clip of tests/audio/ShotMedia.h (12
// shots, 11 hard cuts, x264 with a keyframe every 48 frames and none at a
// scene change):
//   - at least 10 of the 11 cuts found within one frame, none spurious;
//   - detection costs at most 1.2 times decoding the video alone.
// Decoding alone is timed twice: as a player decodes (every filter of the
// codec on), and with the deblocking left out, as the detection decodes.
// Times are wall-clock, on the detection's two decoding threads (and its
// filter's thread beside them); "CPU" is the whole process's.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>

#include "player/audio/FFmpegLibrary.h"
#include "player/audio/MediaInput.h"
#include "player/audio/ShotScan.h"
#include "tests/audio/ShotMedia.h"

namespace {

using cw::test::ShotMedia;

// Every frame of the video decoded and dropped; the frames seen.
int DecodeAlone(const std::string& path, bool skipLoopFilter, int threads) {
    const cw::FFmpeg& av = *cw::LoadFFmpeg();
    const std::atomic<bool> stop{false};
    cw::media::Input input(av, path, stop);
    const int video = input.FindStream(AVMEDIA_TYPE_VIDEO);
    input.ReadOnly(video);
    const AVStream& stream = *input.get()->streams[video];
    const AVCodec* codec = av.avcodec_find_decoder(stream.codecpar->codec_id);
    AVCodecContext* decoder = av.avcodec_alloc_context3(codec);
    av.avcodec_parameters_to_context(decoder, stream.codecpar);
    decoder->thread_count = threads;
    if (skipLoopFilter) {
        decoder->skip_loop_filter = AVDISCARD_ALL;
        decoder->flags2 |= AV_CODEC_FLAG2_FAST;
    }
    av.avcodec_open2(decoder, codec, nullptr);
    AVPacket* packet = av.av_packet_alloc();
    AVFrame* frame = av.av_frame_alloc();
    int frames = 0;
    const auto receive = [&] {
        while (av.avcodec_receive_frame(decoder, frame) >= 0) {
            ++frames;
            av.av_frame_unref(frame);
        }
    };
    while (av.av_read_frame(input.get(), packet) >= 0) {
        if (packet->stream_index == video && av.avcodec_send_packet(decoder, packet) >= 0) receive();
        av.av_packet_unref(packet);
    }
    if (av.avcodec_send_packet(decoder, nullptr) >= 0) receive();
    av.av_frame_free(&frame);
    av.av_packet_free(&packet);
    av.avcodec_free_context(&decoder);
    return frames;
}

bool Ready(benchmark::State& state) {
    if (ShotMedia::Path().empty() || !cw::LoadFFmpeg() || !cw::LoadFFmpegFilters()) {
        state.SkipWithError("FFmpeg could not make or read the clip");
        return false;
    }
    return true;
}

void BM_DecodeVideoAsPlayed(benchmark::State& state) {
    if (!Ready(state)) return;
    int frames = 0;
    for (auto _ : state) frames = DecodeAlone(ShotMedia::Path(), false, cw::ShotScanOptions{}.threads);
    state.counters["frames"] = frames;
}
BENCHMARK(BM_DecodeVideoAsPlayed)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(8);

void BM_DecodeVideoWithoutDeblocking(benchmark::State& state) {
    if (!Ready(state)) return;
    int frames = 0;
    for (auto _ : state) frames = DecodeAlone(ShotMedia::Path(), true, cw::ShotScanOptions{}.threads);
    state.counters["frames"] = frames;
}
BENCHMARK(BM_DecodeVideoWithoutDeblocking)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(8);

void BM_DetectShots(benchmark::State& state) {
    if (!Ready(state)) return;
    // The filter's report of each change is not for the benchmark's output.
    cw::LoadFFmpeg()->av_log_set_level(AV_LOG_ERROR);
    cw::ShotChanges shots;
    const std::atomic<bool> stop{false};
    for (auto _ : state)
        if (const char* error = cw::DetectShots(ShotMedia::Path(), shots, stop)) state.SkipWithError(error);
    int hits = 0, spurious = 0;
    for (const int found : shots.cuts) {
        bool near = false;
        for (const int cut : ShotMedia::CutsMs()) near = near || std::abs(found - cut) <= ShotMedia::kFrameMs + 1;
        spurious += near ? 0 : 1;
    }
    for (const int cut : ShotMedia::CutsMs())
        for (const int found : shots.cuts)
            if (std::abs(found - cut) <= ShotMedia::kFrameMs + 1) {
                ++hits;
                break;
            }
    state.counters["cuts"] = static_cast<double>(ShotMedia::CutsMs().size());
    state.counters["found_within_a_frame"] = hits;
    state.counters["spurious"] = spurious;
}
BENCHMARK(BM_DetectShots)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(8);

}  // namespace
