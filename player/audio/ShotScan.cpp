#include "player/audio/ShotScan.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "player/audio/FFmpegLibrary.h"
#include "player/audio/MediaInput.h"

namespace cw {

namespace {

constexpr const char* kNoFFmpeg = "FFmpeg could not be loaded";
constexpr const char* kNoFilters = "FFmpeg's filter library could not be loaded";
constexpr const char* kUnreadable = "the file could not be read";
constexpr const char* kNoVideo = "no video";
constexpr const char* kNoDecoder = "no decoder for its video";
constexpr const char* kNoFilter = "the scene-change filter could not be set up";
constexpr const char* kStopped = "stopped";

// The scaled picture and the filter over it, built for the first frame's
// size and format and again whenever they change.
class SceneFilter {
public:
    SceneFilter(const FFmpegFilters& lavfi, const ShotScanOptions& options, AVRational timeBase)
        : lavfi_(lavfi), options_(options), timeBase_(timeBase) {}
    ~SceneFilter() { Free(); }
    SceneFilter(const SceneFilter&) = delete;
    SceneFilter& operator=(const SceneFilter&) = delete;

    // False when the graph cannot be built for the frame.
    bool Push(AVFrame* frame) {
        if (!graph_ || frame->width != width_ || frame->height != height_ || frame->format != format_) {
            // What the old graph still holds is a frame or two of scores.
            if (!Build(*frame)) return false;
        }
        return lavfi_.av_buffersrc_add_frame_flags(source_, frame, AV_BUFFERSRC_FLAG_KEEP_REF) >= 0;
    }
    // Every frame through; with end, those the filter still holds too.
    template <typename Take>
    void Pull(Take take, bool end = false) {
        if (!graph_) return;
        // A refused end leaves what was pulled already.
        if (end && lavfi_.av_buffersrc_add_frame_flags(source_, nullptr, 0) < 0) end = false;
        while (lavfi_.av_buffersink_get_frame(sink_, out_) >= 0) {
            if (lavfi_.av_dict_get(out_->metadata, "lavfi.scd.time", nullptr, 0)) take(out_->pts);
            unref_(out_);
        }
    }
    void SetOutput(AVFrame* out, void (*unref)(AVFrame*)) {
        out_ = out;
        unref_ = unref;
    }

private:
    bool Build(const AVFrame& frame) {
        Free();
        width_ = frame.width;
        height_ = frame.height;
        format_ = frame.format;
        graph_ = lavfi_.avfilter_graph_alloc();
        if (!graph_) return false;
        char args[256];
        const AVRational aspect = frame.sample_aspect_ratio.num > 0 ? frame.sample_aspect_ratio : AVRational{1, 1};
        std::snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=%d/%d", frame.width,
                      frame.height, frame.format, timeBase_.num, timeBase_.den, aspect.num, aspect.den);
        char scale[64];
        // Each pixel the mean of those it covers: a point sample of a fine
        // pattern flickers from frame to frame and hides the cut after it.
        std::snprintf(scale, sizeof scale, "w=%d:h=-2:flags=area", std::max(16, options_.width));
        char scene[64];
        std::snprintf(scene, sizeof scene, "threshold=%g", options_.threshold);
        AVFilterContext* scaler = nullptr;
        AVFilterContext* detector = nullptr;
        return Create(&source_, "buffer", args) && Create(&scaler, "scale", scale) &&
               Create(&detector, "scdet", scene) && Create(&sink_, "buffersink", nullptr) &&
               lavfi_.avfilter_link(source_, 0, scaler, 0) >= 0 && lavfi_.avfilter_link(scaler, 0, detector, 0) >= 0 &&
               lavfi_.avfilter_link(detector, 0, sink_, 0) >= 0 && lavfi_.avfilter_graph_config(graph_, nullptr) >= 0;
    }

    bool Create(AVFilterContext** to, const char* filter, const char* args) {
        const AVFilter* kind = lavfi_.avfilter_get_by_name(filter);
        return kind && lavfi_.avfilter_graph_create_filter(to, kind, filter, args, nullptr, graph_) >= 0;
    }

    void Free() {
        if (graph_) lavfi_.avfilter_graph_free(&graph_);
        source_ = sink_ = nullptr;
    }

    const FFmpegFilters& lavfi_;
    const ShotScanOptions& options_;
    AVRational timeBase_;
    AVFilterGraph* graph_ = nullptr;
    AVFilterContext* source_ = nullptr;
    AVFilterContext* sink_ = nullptr;
    AVFrame* out_ = nullptr;
    void (*unref_)(AVFrame*) = nullptr;
    int width_ = 0, height_ = 0, format_ = -1;
};

// The cuts are as plain in the brightness alone, and a picture whose first
// plane is its 8-bit luma is read as that plane: a third of the scaling.
void KeepLumaOnly(AVFrame& frame) {
    switch (frame.format) {
        case AV_PIX_FMT_YUV420P:
        case AV_PIX_FMT_YUVJ420P:
        case AV_PIX_FMT_YUV422P:
        case AV_PIX_FMT_YUVJ422P:
        case AV_PIX_FMT_YUV444P:
        case AV_PIX_FMT_YUVJ444P:
        case AV_PIX_FMT_NV12:
        case AV_PIX_FMT_NV21:
            frame.format = AV_PIX_FMT_GRAY8;
            break;
        default:
            break;
    }
}

// Decoded frames on their way to the filter's thread, a few at most: the
// decoder waits while the filter is behind.
class FrameQueue {
public:
    explicit FrameQueue(const FFmpeg& av) : av_(av) {}
    ~FrameQueue() {
        for (AVFrame* frame : frames_) av_.av_frame_free(&frame);
    }
    FrameQueue(const FrameQueue&) = delete;
    FrameQueue& operator=(const FrameQueue&) = delete;

    // Takes the frame's picture; false once the queue is closed.
    bool Push(AVFrame* frame) {
        AVFrame* held = av_.av_frame_alloc();
        if (!held) return false;
        av_.av_frame_move_ref(held, frame);
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return closed_ || frames_.size() < kDepth; });
        if (closed_) {
            av_.av_frame_free(&held);
            return false;
        }
        frames_.push_back(held);
        changed_.notify_all();
        return true;
    }
    // The next frame, to free; null once closed and empty.
    AVFrame* Pop() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return closed_ || !frames_.empty(); });
        if (frames_.empty()) return nullptr;
        AVFrame* frame = frames_.front();
        frames_.pop_front();
        changed_.notify_all();
        return frame;
    }
    void Close() {
        const std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }

private:
    static constexpr std::size_t kDepth = 8;
    const FFmpeg& av_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<AVFrame*> frames_;
    bool closed_ = false;
};

}  // namespace

const char* DetectShots(const std::string& path, ShotChanges& shots, const std::atomic<bool>& stop,
                        const ShotScanOptions& options) {
    const FFmpeg* loaded = LoadFFmpeg();
    if (!loaded) return kNoFFmpeg;
    const FFmpegFilters* filters = LoadFFmpegFilters();
    if (!filters) return kNoFilters;
    const FFmpeg& av = *loaded;

    media::Input input(av, path, stop);
    if (!input.get()) return stop ? kStopped : kUnreadable;
    const int video = input.FindStream(AVMEDIA_TYPE_VIDEO);
    if (video < 0) return kNoVideo;
    input.ReadOnly(video);
    const AVStream& stream = *input.get()->streams[video];
    const media::Clock clock(av, stream.time_base, input.StartIn(stream.time_base));

    const AVCodec* codec = av.avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec) return kNoDecoder;
    auto freeContext = [&av](AVCodecContext* c) { av.avcodec_free_context(&c); };
    std::unique_ptr<AVCodecContext, decltype(freeContext)> decoder(av.avcodec_alloc_context3(codec), freeContext);
    if (!decoder || av.avcodec_parameters_to_context(decoder.get(), stream.codecpar) < 0) return kNoDecoder;
    decoder->thread_count = std::max(1, options.threads);
    // The cuts survive a picture without the deblocking, which is a good
    // part of a decoder's work.
    decoder->skip_loop_filter = AVDISCARD_ALL;
    decoder->flags2 |= AV_CODEC_FLAG2_FAST;
    decoder->pkt_timebase = stream.time_base;
    if (av.avcodec_open2(decoder.get(), codec, nullptr) < 0) return kNoDecoder;

    auto freeFrame = [&av](AVFrame* f) { av.av_frame_free(&f); };
    auto freePacket = [&av](AVPacket* p) { av.av_packet_free(&p); };
    std::unique_ptr<AVFrame, decltype(freeFrame)> frame(av.av_frame_alloc(), freeFrame);
    std::unique_ptr<AVFrame, decltype(freeFrame)> out(av.av_frame_alloc(), freeFrame);
    std::unique_ptr<AVPacket, decltype(freePacket)> packet(av.av_packet_alloc(), freePacket);
    if (!frame || !out || !packet) return kNoFilter;

    const AVRational rate = stream.avg_frame_rate.num > 0 ? stream.avg_frame_rate : stream.r_frame_rate;
    shots.cuts.clear();
    shots.frameUs = rate.num > 0 && rate.den > 0
                        ? static_cast<int>(std::lround(1e6 * rate.den / static_cast<double>(rate.num)))
                        : 0;

    SceneFilter scene(*filters, options, stream.time_base);
    scene.SetOutput(out.get(), av.av_frame_unref);
    std::atomic<bool> broken{false};
    const auto take = [&](std::int64_t pts) {
        if (pts == AV_NOPTS_VALUE) return;
        const int ms = clock.Ms(pts);
        // A new shot whose first picture differs from its second scores again
        // a frame later: one change, kept where it began.
        const int sameChangeMs = 2 * shots.frameUs / 1000 + 1;
        if (ms > 0 && (shots.cuts.empty() || ms > shots.cuts.back() + sameChangeMs)) shots.cuts.push_back(ms);
    };
    // The scaling and the scores on a thread of their own, beside the
    // decoder's: the pass then takes about as long as the decoding alone.
    FrameQueue queue(av);
    std::thread filtering([&] {
        media::LowerPriority();
        try {
            while (AVFrame* next = queue.Pop()) {
                KeepLumaOnly(*next);
                const bool pushed = !broken && scene.Push(next);
                av.av_frame_free(&next);
                if (!pushed) {
                    broken = true;
                    queue.Close();
                    continue;
                }
                scene.Pull(take);
            }
            if (!broken) scene.Pull(take, true);
        } catch (...) {
            broken = true;
            queue.Close();
        }
    });
    const auto receive = [&] {
        while (!broken && av.avcodec_receive_frame(decoder.get(), frame.get()) >= 0) {
            frame->pts = frame->best_effort_timestamp;
            if (!queue.Push(frame.get())) broken = true;
        }
    };
    while (!stop && !broken && av.av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index == video && av.avcodec_send_packet(decoder.get(), packet.get()) >= 0) receive();
        av.av_packet_unref(packet.get());
    }
    if (!stop && !broken && av.avcodec_send_packet(decoder.get(), nullptr) >= 0) receive();
    if (stop) broken = true;  // what the filter still holds is dropped
    queue.Close();
    filtering.join();
    if (stop) return kStopped;
    return broken ? kNoFilter : nullptr;
}

}  // namespace cw
