#include "player/audio/PeakScan.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "player/audio/FFmpegLibrary.h"
#include "player/audio/MediaInput.h"
#include "player/audio/PeakCache.h"
#include "player/audio/ShotScan.h"

namespace cw {

namespace {

constexpr const char* kUnreadable = "the file could not be read";
constexpr const char* kNoDecoder = "no decoder for its audio";
constexpr const char* kStopped = "stopped";
constexpr const char* kBroken = "the peaks could not be worked out";

// A gap in the audio's times up to this long reads as silence; a longer one
// (a broken time stamp, mostly) is left unknown rather than filled.
constexpr int kLongestGapMs = 60000;
// At least this much audio goes through the decoder before a piece's first
// millisecond.
constexpr int kPrerollMs = 200;

using PacketPtr = std::shared_ptr<AVPacket>;
using media::Clock;
using media::Input;
using media::LowerPriority;

// What the threads of one pass share: the stop asked from outside, and
// whether one of them failed, which stops the others too. Nothing thrown
// leaves a thread of the scan.
struct ScanFlags {
    std::atomic<bool>& stop;
    std::atomic<bool> broken{false};

    template <typename Body>
    void Guard(Body body) noexcept {
        try {
            body();
        } catch (...) {
            broken = true;
            stop = true;
        }
    }
};

// A run of packets and the milliseconds [beginMs, endMs) it answers for.
struct Piece {
    std::vector<PacketPtr> packets;
    std::size_t preroll = 0;  // the first ones, from the piece before
    int beginMs = 0;
    // INT_MAX marks the last piece, which has no next one to meet; Decode tests for it.
    int endMs = INT_MAX;
};

// The stop flag is polled while waiting: it is set from outside, by a
// thread that knows nothing of the queue.
class PieceQueue {
public:
    PieceQueue(std::size_t capacity, const std::atomic<bool>& stop) : capacity_(capacity), stop_(stop) {}

    void Push(Piece piece) {
        std::unique_lock lock(mutex_);
        // Holds the reader back while the queue is full, so packets do not pile up in memory
        // faster than they are decoded. On a stop it goes through even when full, and the piece is
        // never taken.
        while (!changed_.wait_for(lock, kPoll, [&] { return pieces_.size() < capacity_ || stop_; })) {
        }
        pieces_.push_back(std::move(piece));
        changed_.notify_all();
    }
    bool Pop(Piece& piece) {
        std::unique_lock lock(mutex_);
        while (!changed_.wait_for(lock, kPoll, [&] { return !pieces_.empty() || closed_ || stop_; })) {
        }
        // After Close the pieces left are still handed out, and false comes only once the queue is
        // empty; after a stop they are left behind.
        if (stop_ || pieces_.empty()) return false;
        piece = std::move(pieces_.front());
        pieces_.pop_front();
        changed_.notify_all();
        return true;
    }
    void Close() {
        const std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }

private:
    static constexpr std::chrono::milliseconds kPoll{20};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Piece> pieces_;
    std::size_t capacity_;
    const std::atomic<bool>& stop_;
    bool closed_ = false;
};

std::int16_t To16(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

// Gathers one piece's samples into milliseconds and stores those it answers for.
class PeakBuilder {
public:
    PeakBuilder(AudioPeaks& peaks, int beginMs, int endMs)
        : peaks_(peaks), begin_(beginMs), end_(endMs), next_(beginMs) {}

    // Samples of one millisecond may come in several calls, as when it straddles two frames, so it
    // is stored only when another one begins or Close is called.
    void Add(int ms, int low, int high) {
        if (ms != current_) {
            Flush();
            current_ = ms;
            low_ = low;
            high_ = high;
        } else {
            low_ = std::min(low_, low);
            high_ = std::max(high_, high);
        }
    }
    // The milliseconds up to the next piece's first are silence where no
    // sample fell.
    void Close(bool last) {
        Flush();
        if (!last) Silence(end_);
    }

private:
    void Flush() {
        if (current_ == kNone) return;
        if (current_ >= begin_ && current_ < end_) {
            Silence(current_);
            peaks_.Store(current_, {To16(low_), To16(high_)});
            // Never moves back, so silence is not written over milliseconds already passed when
            // the times jump backwards.
            next_ = std::max(next_, current_ + 1);
        }
        current_ = kNone;
    }
    void Silence(int until) {
        // next_ is the first millisecond not yet settled. From 1000 to 1040 this stores 40 silent
        // ones; from 1000 to 70000 the gap of 69000 is over the limit, and they stay unknown.
        if (until - next_ > kLongestGapMs) next_ = until;
        for (; next_ < until; ++next_) peaks_.Store(next_, {});
    }

    static constexpr int kNone = INT_MIN;
    AudioPeaks& peaks_;
    int begin_;
    int end_;
    int next_;
    int current_ = kNone;
    int low_ = 0;
    int high_ = 0;
};

// Lowest and highest of n values, on the 16-bit scale.
template <typename T>
void Range(const T* values, std::size_t n, int& low, int& high) {
    T lo = values[0];
    T hi = values[0];
    for (std::size_t i = 1; i < n; ++i) {
        lo = std::min(lo, values[i]);
        hi = std::max(hi, values[i]);
    }
    if constexpr (std::is_floating_point_v<T>) {
        low = static_cast<int>(std::lrint(std::clamp<double>(lo, -1.0, 1.0) * 32767.0));
        high = static_cast<int>(std::lrint(std::clamp<double>(hi, -1.0, 1.0) * 32767.0));
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
        // Unsigned 8-bit samples have silence at 128: 0 gives -32768, 128 gives 0 and 255 gives
        // 32512.
        low = (lo - 128) * 256;
        high = (hi - 128) * 256;
    } else {
        // Keeps the top 16 bits: the shift is 0 for 16-bit samples, 16 for 32-bit and 48 for
        // 64-bit.
        constexpr int shift = static_cast<int>(sizeof(T) * 8) - 16;
        low = static_cast<int>(lo >> shift);
        high = static_cast<int>(hi >> shift);
    }
}

// Packed samples lie channel after channel in one buffer, so at 2 channels sample 10 starts at
// value 20 and one Range covers both. Planar ones have a buffer per channel, whose ranges are
// merged. extended_data is used because data holds only the first eight planes.
template <typename T>
void RangeOfFrame(const AVFrame& frame, bool planar, int first, int count, int& low, int& high) {
    const int channels = frame.ch_layout.nb_channels;
    if (!planar) {
        const T* at = reinterpret_cast<const T*>(frame.extended_data[0]) + std::size_t(first) * channels;
        Range(at, std::size_t(count) * channels, low, high);
        return;
    }
    low = INT_MAX;
    high = INT_MIN;
    for (int c = 0; c < channels; ++c) {
        int lo = 0;
        int hi = 0;
        Range(reinterpret_cast<const T*>(frame.extended_data[c]) + first, std::size_t(count), lo, hi);
        low = std::min(low, lo);
        high = std::max(high, hi);
    }
}

// The range of samples [first, first + count) of a frame; false for a
// sample format not known here.
bool RangeOf(const AVFrame& frame, int first, int count, int& low, int& high) {
    switch (frame.format) {
        case AV_SAMPLE_FMT_U8:
            RangeOfFrame<std::uint8_t>(frame, false, first, count, low, high);
            return true;
        case AV_SAMPLE_FMT_U8P:
            RangeOfFrame<std::uint8_t>(frame, true, first, count, low, high);
            return true;
        case AV_SAMPLE_FMT_S16:
            RangeOfFrame<std::int16_t>(frame, false, first, count, low, high);
            return true;
        case AV_SAMPLE_FMT_S16P:
            RangeOfFrame<std::int16_t>(frame, true, first, count, low, high);
            return true;
        case AV_SAMPLE_FMT_S32:
            RangeOfFrame<std::int32_t>(frame, false, first, count, low, high);
            return true;
        case AV_SAMPLE_FMT_S32P:
            RangeOfFrame<std::int32_t>(frame, true, first, count, low, high);
            return true;
        case AV_SAMPLE_FMT_S64:
            RangeOfFrame<std::int64_t>(frame, false, first, count, low, high);
            return true;
        case AV_SAMPLE_FMT_S64P:
            RangeOfFrame<std::int64_t>(frame, true, first, count, low, high);
            return true;
        case AV_SAMPLE_FMT_FLT:
            RangeOfFrame<float>(frame, false, first, count, low, high);
            return true;
        case AV_SAMPLE_FMT_FLTP:
            RangeOfFrame<float>(frame, true, first, count, low, high);
            return true;
        case AV_SAMPLE_FMT_DBL:
            RangeOfFrame<double>(frame, false, first, count, low, high);
            return true;
        case AV_SAMPLE_FMT_DBLP:
            RangeOfFrame<double>(frame, true, first, count, low, high);
            return true;
        default:
            return false;
    }
}

// Division in C++ rounds toward zero, which would put times just before and just after 0 in the
// same millisecond. For -1 by 1000 the plain quotient is 0 and the correction makes it -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

// One decoding thread's decoder, used for piece after piece.
class Decoder {
public:
    Decoder(const FFmpeg& av, const AVCodecParameters& parameters, AVRational timeBase, Clock clock)
        : av_(av), clock_(clock), frame_(av.av_frame_alloc()) {
        const AVCodec* codec = av.avcodec_find_decoder(parameters.codec_id);
        if (!codec || !frame_) return;
        ctx_ = av.avcodec_alloc_context3(codec);
        if (!ctx_) return;
        ctx_->thread_count = 1;  // the pieces are the parallel work
        // Without it the decoder cannot move a frame's time stamp past the
        // priming samples it drops.
        ctx_->pkt_timebase = timeBase;
        if (av.avcodec_parameters_to_context(ctx_, &parameters) < 0 || av.avcodec_open2(ctx_, codec, nullptr) < 0)
            av.avcodec_free_context(&ctx_);
    }
    ~Decoder() {
        if (ctx_) av_.avcodec_free_context(&ctx_);
        av_.av_frame_free(&frame_);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    bool ok() const { return ctx_ != nullptr; }

    void Decode(const Piece& piece, AudioPeaks& peaks, const std::atomic<bool>& stop) {
        // A drained decoder takes no more packets until it is flushed, and flushing also keeps the
        // last piece's state out of this one.
        if (used_) av_.avcodec_flush_buffers(ctx_);
        used_ = true;
        nextSample_ = std::nullopt;
        PeakBuilder builder(peaks, piece.beginMs, piece.endMs);
        for (const PacketPtr& packet : piece.packets) {
            // Leaves without Close, so the milliseconds not reached are not stored as silence.
            if (stop) return;
            // A packet the decoder refuses is skipped; the rest still count.
            if (av_.avcodec_send_packet(ctx_, packet.get()) == AVERROR(EAGAIN)) {
                // EAGAIN means the decoder's output must be taken before it accepts more, so the
                // same packet is sent again.
                Receive(builder, piece);
                av_.avcodec_send_packet(ctx_, packet.get());
            }
            Receive(builder, piece);
        }
        // The null packet makes the decoder give out the frames it still holds back.
        av_.avcodec_send_packet(ctx_, nullptr);
        Receive(builder, piece);
        builder.Close(piece.endMs == INT_MAX);
    }

private:
    void Receive(PeakBuilder& builder, const Piece& piece) {
        while (av_.avcodec_receive_frame(ctx_, frame_) == 0) {
            Take(*frame_, builder, piece);
            av_.av_frame_unref(frame_);
        }
    }

    void Take(const AVFrame& frame, PeakBuilder& builder, const Piece& piece) {
        const int rate = frame.sample_rate;
        if (rate <= 0 || frame.nb_samples <= 0 || frame.ch_layout.nb_channels <= 0) return;
        const std::int64_t ts = frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : frame.pts;
        std::int64_t first = ts != AV_NOPTS_VALUE ? clock_.Sample(ts, rate) : nextSample_.value_or(0);
        if (ts == AV_NOPTS_VALUE && !nextSample_) return;  // nowhere to put it
        nextSample_ = first + frame.nb_samples;
        // Only the piece's own milliseconds: skip to the first sample of its first.
        const std::int64_t from = std::max(first, CeilDiv(std::int64_t{piece.beginMs} * rate, 1000));
        // The next piece starts from the same CeilDiv of the same millisecond, so at the seam no
        // sample is counted twice or lost.
        const std::int64_t to = std::min(*nextSample_, CeilDiv(std::int64_t{piece.endMs} * rate, 1000));
        for (std::int64_t s = from; s < to;) {
            const std::int64_t ms = FloorDiv(s * 1000, rate);
            // At 44100 Hz millisecond 0 takes samples 0 to 44, since 44.1 rounds up to 45, and
            // millisecond 1 takes 45 to 88.
            const std::int64_t runEnd = std::min(to, CeilDiv((ms + 1) * rate, 1000));
            int low = 0;
            int high = 0;
            if (!RangeOf(frame, static_cast<int>(s - first), static_cast<int>(runEnd - s), low, high)) return;
            builder.Add(static_cast<int>(ms), low, high);
            s = runEnd;
        }
    }

    const FFmpeg& av_;
    Clock clock_;
    AVFrame* frame_ = nullptr;
    AVCodecContext* ctx_ = nullptr;
    bool used_ = false;
    std::optional<std::int64_t> nextSample_;
};

// Past four the decoders gain nothing: over 90 minutes of AAC on 15 cores
// (bench/audio/peaks.cpp) four, six and eight took the same 0.9-1.2 s on a
// quiet machine, and on a busy one eight took 1.4-1.6 s where four took
// 0.9-1.2 s. Fewer also leave more of the machine to playback.
int DecodingThreads(int asked) {
    if (asked > 0) return asked;
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 4);
}

// The decoding threads, each with a decoder of its own, taking the pieces in
// the order they were pushed.
class DecoderPool {
public:
    DecoderPool(const FFmpeg& av, const AVStream& stream, const Clock& clock, int threads, AudioPeaks& peaks,
                ScanFlags& flags)
        : queue_(static_cast<std::size_t>(threads) * 2, flags.stop) {
        for (int i = 0; i < threads; ++i)
            decoders_.push_back(std::make_unique<Decoder>(av, *stream.codecpar, stream.time_base, clock));
        // Every decoder is the same kind: the first tells for all of them.
        if (!decoders_.front()->ok()) return;
        try {
            for (const auto& owned : decoders_) {
                workers_.emplace_back([this, &peaks, &flags, decoder = owned.get()] {
                    flags.Guard([&] {
                        LowerPriority();
                        Piece piece;
                        while (queue_.Pop(piece)) decoder->Decode(piece, peaks, flags.stop);
                    });
                });
            }
        } catch (...) {
            Finish();  // the threads already made, before the pool goes
            throw;
        }
    }
    ~DecoderPool() { Finish(); }
    DecoderPool(const DecoderPool&) = delete;
    DecoderPool& operator=(const DecoderPool&) = delete;

    // False when the stream's codec could not be opened; nothing runs then.
    bool ok() const { return !workers_.empty(); }
    void Push(Piece piece) { queue_.Push(std::move(piece)); }
    // No more pieces: waits until those pushed are decoded.
    void Finish() {
        queue_.Close();
        for (auto& worker : workers_)
            if (worker.joinable()) worker.join();
    }

private:
    PieceQueue queue_;
    std::vector<std::unique_ptr<Decoder>> decoders_;
    std::vector<std::thread> workers_;
};

// Cuts the audio packets, taken in file order, into pieces of at least
// chunkMs; each piece begins with the packets of the last prerollMs before
// it, for its decoder to settle on.
class PieceCutter {
public:
    PieceCutter(int chunkMs, int prerollMs) : chunkMs_(chunkMs), prerollMs_(prerollMs) {}

    // The piece that a packet at ms closes, if it closes one.
    std::optional<Piece> Add(int ms, PacketPtr packet) {
        std::optional<Piece> closed;
        if (piece_.packets.size() > piece_.preroll && ms >= piece_.beginMs + chunkMs_) {
            piece_.endMs = ms;
            closed = std::move(piece_);
            piece_ = Piece{};
            piece_.beginMs = ms;
            for (const auto& [at, p] : recent_) piece_.packets.push_back(p);
            piece_.preroll = piece_.packets.size();
        }
        piece_.packets.push_back(packet);
        recent_.emplace_back(ms, std::move(packet));
        while (recent_.size() > 2 && recent_[1].first <= ms - prerollMs_) recent_.pop_front();
        return closed;
    }
    // The last piece, open to the end; nothing when it holds no packet of its own.
    std::optional<Piece> Rest() {
        if (piece_.packets.size() <= piece_.preroll) return std::nullopt;
        return std::move(piece_);
    }

private:
    int chunkMs_;
    int prerollMs_;
    Piece piece_;
    std::deque<std::pair<int, PacketPtr>> recent_;
};

void ScanKeyframes(const FFmpeg& av, const std::string& path, AudioPeaks& peaks, const std::atomic<bool>& stop) {
    LowerPriority();
    Input input(av, path, stop);
    if (!input.get()) return;
    const int video = input.FindStream(AVMEDIA_TYPE_VIDEO);
    if (video < 0) return;
    input.ReadOnly(video);
    const AVStream* stream = input.get()->streams[video];
    const Clock clock(av, stream->time_base, input.StartIn(stream->time_base));
    AVPacket* packet = av.av_packet_alloc();
    while (packet && !stop && av.av_read_frame(input.get(), packet) >= 0) {
        if (packet->stream_index == video && (packet->flags & AV_PKT_FLAG_KEY)) {
            const std::int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (ts != AV_NOPTS_VALUE) peaks.AddKeyframe(clock.Ms(ts));
        }
        av.av_packet_unref(packet);
    }
    av.av_packet_free(&packet);
}

// One pass over the file, from opening it to the last packet: the streams,
// the keyframes beside, the audio through the decoders. Run gives the reason
// it failed, or null.
class FileScan {
public:
    FileScan(const FFmpeg& av, const std::string& path, const PeakScanOptions& options, AudioPeaks& peaks,
             std::atomic<bool>& stop)
        : av_(av), path_(path), options_(options), peaks_(peaks), flags_{stop} {}

    const char* Run() {
        Input input(av_, path_, flags_.stop);
        if (!input.get()) {
            peaks_.SetStreams(false, false);
            return kUnreadable;
        }
        const int audio = input.FindStream(AVMEDIA_TYPE_AUDIO);
        const bool video = input.FindStream(AVMEDIA_TYPE_VIDEO) >= 0;
        peaks_.SetStreams(audio >= 0, video);
        peaks_.SetLengthMs(input.DurationMs());
        if (options_.notify) options_.notify();
        // A demuxer of its own, which costs the memory of a second index: only
        // where there is video.
        std::thread keyframes;
        if (video)
            keyframes =
                std::thread([this] { flags_.Guard([this] { ScanKeyframes(av_, path_, peaks_, flags_.stop); }); });
        const char* failure = nullptr;
        flags_.Guard([&] { failure = audio >= 0 ? ScanAudio(input, audio) : nullptr; });
        if (keyframes.joinable()) keyframes.join();
        return flags_.broken ? kBroken : failure;
    }

private:
    const char* ScanAudio(Input& input, int audio) {
        input.ReadOnly(audio);
        const AVStream& stream = *input.get()->streams[audio];
        const Clock clock(av_, stream.time_base, input.StartIn(stream.time_base));
        DecoderPool decoders(av_, stream, clock, DecodingThreads(options_.threads), peaks_, flags_);
        if (!decoders.ok()) return kNoDecoder;
        PieceCutter cutter(std::max(1, options_.chunkMs), PrerollMs(*stream.codecpar));
        ReadPackets(input, audio, clock, [&](int ms, PacketPtr packet) {
            if (auto piece = cutter.Add(ms, std::move(packet))) decoders.Push(std::move(*piece));
        });
        if (auto rest = cutter.Rest()) decoders.Push(std::move(*rest));
        decoders.Finish();
        return nullptr;
    }

    // At least kPrerollMs, more where the codec asks for more.
    static int PrerollMs(const AVCodecParameters& codec) {
        return std::max(kPrerollMs, codec.sample_rate > 0 ? codec.seek_preroll * 1000 / codec.sample_rate : 0);
    }

    // Every packet of the stream, in file order, with its time; a packet
    // without a time stamp takes the time of the one before.
    template <typename Take>
    void ReadPackets(Input& input, int stream, const Clock& clock, Take take) {
        auto freePacket = [this](AVPacket* p) { av_.av_packet_free(&p); };
        int lastMs = 0;
        AVPacket* packet = av_.av_packet_alloc();
        while (packet && !flags_.stop && av_.av_read_frame(input.get(), packet) >= 0) {
            if (packet->stream_index != stream) {
                av_.av_packet_unref(packet);
                continue;
            }
            const std::int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            const int ms = ts != AV_NOPTS_VALUE ? clock.Ms(ts) : lastMs;
            lastMs = ms;
            PacketPtr shared(packet, freePacket);
            packet = av_.av_packet_alloc();
            take(ms, std::move(shared));
        }
        if (packet) av_.av_packet_free(&packet);
    }

    const FFmpeg& av_;
    const std::string& path_;
    const PeakScanOptions& options_;
    AudioPeaks& peaks_;
    ScanFlags flags_;
};

}  // namespace

PeakScan::PeakScan(std::string path, std::shared_ptr<AudioPeaks> peaks, PeakScanOptions options)
    : path_(std::move(path)), peaks_(std::move(peaks)), options_(std::move(options)) {
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        peaks_->Finish(PeakState::Failed, kBroken);
    }
}

PeakScan::~PeakScan() {
    // The flag goes first; otherwise Wait would last until the whole medium is scanned.
    stop_ = true;
    Wait();
}

void PeakScan::Wait() {
    if (thread_.joinable()) thread_.join();
}

void PeakScan::Run() {
    // Whatever goes wrong ends this scan, not the program: the peaks say so.
    try {
        Scan();
    } catch (...) {
        if (peaks_->State() == PeakState::Scanning) peaks_->Finish(PeakState::Failed, kBroken);
        try {
            Notify();
        } catch (...) {
        }
    }
}

void PeakScan::Scan() {
    LowerPriority();
    const FFmpeg* av = LoadFFmpeg();
    if (!av) return Finish(PeakState::Failed, "FFmpeg could not be loaded");

    const std::optional<MediaKey> key = MediaKeyOf(path_);
    const std::string cacheFile = key && !options_.cacheDir.empty() ? PeakCachePath(options_.cacheDir, *key) : "";
    if (!cacheFile.empty() && ReadPeakCache(cacheFile, *key, *peaks_, options_.cacheLimitBytes)) {
        Notify();
        return ScanShots(cacheFile, *key);
    }

    const char* failure = FileScan(*av, path_, options_, *peaks_, stop_).Run();
    if (failure == kBroken) return Finish(PeakState::Failed, kBroken);
    if (stop_) return Finish(PeakState::Failed, kStopped);
    if (failure) return Finish(PeakState::Failed, failure);
    Finish(PeakState::Done);
    if (!cacheFile.empty() && WritePeakCache(cacheFile, *key, *peaks_, options_.cacheLimitBytes))
        PrunePeakCache(options_.cacheDir, options_.cacheLimitBytes, cacheFile);
    if (key) ScanShots(cacheFile, *key);
}

void PeakScan::ScanShots(const std::string& cacheFile, const MediaKey& key) {
    if (!options_.findShots || !peaks_->HasVideo() || stop_) return;
    const std::string shotFile = cacheFile.empty() ? "" : ShotCachePath(options_.cacheDir, key);
    if (!shotFile.empty() && ReadShotCache(shotFile, key, *peaks_)) return Notify();
    ShotChanges shots;
    // A video that cannot be read for its shots keeps its keyframes.
    if (DetectShots(path_, shots, stop_)) return;
    peaks_->SetShots(std::move(shots.cuts), shots.frameUs);
    Notify();
    if (!shotFile.empty() && WriteShotCache(shotFile, key, *peaks_))
        PrunePeakCache(options_.cacheDir, options_.cacheLimitBytes, cacheFile);
}

void PeakScan::Finish(PeakState state, const char* error) {
    peaks_->Finish(state, error);
    Notify();
}

void PeakScan::Notify() const {
    if (options_.notify) options_.notify();
}

}  // namespace cw
