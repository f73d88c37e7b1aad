#pragma once
// A demuxer over one medium and the player's clock for its time stamps,
// shared by the scans of the peaks and of the shot changes.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "player/audio/AudioPeaks.h"
#include "player/audio/FFmpegLibrary.h"

namespace cw::media {

inline int Interrupt(void* stop) { return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0; }

inline void LowerPriority() { ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10); }

// One demuxer over the file, reading only the stream asked for.
class Input {
public:
    Input(const FFmpeg& av, const std::string& path, const std::atomic<bool>& stop) : av_(av) {
        ctx_ = av.avformat_alloc_context();
        if (!ctx_) return;
        // Only ever read through the callback.
        ctx_->interrupt_callback = {Interrupt, const_cast<std::atomic<bool>*>(&stop)};
        // A failed open frees the context and clears the pointer.
        if (av.avformat_open_input(&ctx_, path.c_str(), nullptr, nullptr) < 0) return;
        if (av.avformat_find_stream_info(ctx_, nullptr) < 0) av.avformat_close_input(&ctx_);
    }
    ~Input() {
        if (ctx_) av_.avformat_close_input(&ctx_);
    }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    AVFormatContext* get() const { return ctx_; }

    // The stream of that kind the player would pick; for video, cover
    // pictures of audio files do not count. -1 when there is none.
    int FindStream(AVMediaType type) const {
        if (type == AVMEDIA_TYPE_AUDIO) {
            const int found = av_.av_find_best_stream(ctx_, type, -1, -1, nullptr, 0);
            return found >= 0 ? found : -1;
        }
        for (unsigned i = 0; i < ctx_->nb_streams; ++i) {
            const AVStream* s = ctx_->streams[i];
            if (s->codecpar->codec_type == type && !(s->disposition & AV_DISPOSITION_ATTACHED_PIC))
                return static_cast<int>(i);
        }
        return -1;
    }

    void ReadOnly(int stream) {
        for (unsigned i = 0; i < ctx_->nb_streams; ++i)
            ctx_->streams[i]->discard = static_cast<int>(i) == stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }

    // The player counts time from the medium's start, not from time stamp 0.
    std::int64_t StartIn(AVRational timeBase) const {
        // AV_TIME_BASE_Q is a C compound literal, which C++ does not have.
        return av_.av_rescale_q_rnd(Start(), AVRational{1, AV_TIME_BASE}, timeBase, AV_ROUND_DOWN);
    }

    int DurationMs() const {
        if (ctx_->duration == AV_NOPTS_VALUE || ctx_->duration <= 0) return 0;
        // Every millisecond that holds a sample, the last one begun included.
        return static_cast<int>(std::min<std::int64_t>((ctx_->duration + 999) / 1000, AudioPeaks::kMaxMs));
    }

private:
    // The medium's start as the player takes it, in AV_TIME_BASE units: the
    // first time stamp, except in Matroska. There FFmpeg moves each track
    // earlier by its codec's delay (the samples a decoder drops at the start,
    // 6.5 ms for Opus), while the player starts its clock at the cluster the
    // first block was written in.
    std::int64_t Start() const {
        if (ctx_->start_time == AV_NOPTS_VALUE) return 0;
        if (!ctx_->iformat || std::string_view(ctx_->iformat->name).rfind("matroska", 0) != 0) return ctx_->start_time;
        std::optional<std::int64_t> start;
        for (unsigned i = 0; i < ctx_->nb_streams; ++i) {
            const AVStream& s = *ctx_->streams[i];
            if (s.start_time == AV_NOPTS_VALUE) continue;
            const AVCodecParameters& codec = *s.codecpar;
            // The delay as the demuxer rounded it into the track's time base.
            const int rate = codec.codec_id == AV_CODEC_ID_OPUS ? 48000 : codec.sample_rate;
            const std::int64_t delay =
                codec.initial_padding > 0 && rate > 0
                    ? av_.av_rescale_q_rnd(codec.initial_padding, AVRational{1, rate}, s.time_base, AV_ROUND_NEAR_INF)
                    : 0;
            const std::int64_t at =
                av_.av_rescale_q_rnd(s.start_time + delay, s.time_base, AVRational{1, AV_TIME_BASE}, AV_ROUND_DOWN);
            start = std::min(start.value_or(at), at);
        }
        return start.value_or(ctx_->start_time);
    }

    const FFmpeg& av_;
    AVFormatContext* ctx_ = nullptr;
};

// A time stamp of the stream as ms from the medium's start, rounded down.
class Clock {
public:
    Clock(const FFmpeg& av, AVRational timeBase, std::int64_t start) : av_(&av), timeBase_(timeBase), start_(start) {}
    int Ms(std::int64_t ts) const {
        const std::int64_t ms = av_->av_rescale_q_rnd(ts - start_, timeBase_, AVRational{1, 1000}, AV_ROUND_DOWN);
        return static_cast<int>(std::clamp<std::int64_t>(ms, INT_MIN, INT_MAX));
    }
    // The sample of that time stamp at the given rate.
    std::int64_t Sample(std::int64_t ts, int rate) const {
        return av_->av_rescale_q_rnd(ts - start_, timeBase_, AVRational{1, rate}, AV_ROUND_NEAR_INF);
    }

private:
    const FFmpeg* av_;
    AVRational timeBase_;
    std::int64_t start_;
};

}  // namespace cw::media
