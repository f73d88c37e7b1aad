#pragma once
// The peaks of one medium's audio, one per millisecond, and the keyframes of
// its video, as the scan finds them. The scan writes from its threads while
// the window reads: every millisecond is written once, by one thread, and
// read with atomic loads, so a reader sees it either unknown or final.
//
// Memory is taken in pages as the scan reaches them: 4 bytes per
// millisecond, about 21 MB for 90 minutes.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cw {

// The lowest and highest sample of one millisecond, over every channel, on
// the 16-bit scale.
struct Peak {
    std::int16_t low = 0;
    std::int16_t high = 0;
    bool operator==(const Peak&) const = default;
};

enum class PeakState { Scanning, Done, Failed };

class AudioPeaks {
public:
    static constexpr int kPageMs = 1 << 16;
    // Audio past a day is left out.
    static constexpr int kMaxMs = 24 * 3600 * 1000;
    static constexpr int kPageCount = kMaxMs / kPageMs + 1;
    // A page as stored: one word per millisecond, low in the low half.
    using Word = std::uint32_t;
    static constexpr Word kUnknown = 0x80007fffu;  // low above high

    AudioPeaks() = default;
    ~AudioPeaks();
    AudioPeaks(const AudioPeaks&) = delete;
    AudioPeaks& operator=(const AudioPeaks&) = delete;

    // Read from any thread.
    std::optional<Peak> At(int ms) const;
    // Lowest and highest of the known milliseconds in [from, to); nothing
    // when none of them is known yet.
    std::optional<Peak> Span(int from, int to) const;
    // The length the container gives, or the end of what is known when that
    // runs further.
    int LengthMs() const;
    // Keyframe times in [from, to), in order, each time once.
    std::vector<int> Keyframes(int from, int to) const;
    std::size_t KeyframeCount() const;
    PeakState State() const { return state_.load(std::memory_order_acquire); }
    bool HasAudio() const { return hasAudio_.load(std::memory_order_acquire); }
    bool HasVideo() const { return hasVideo_.load(std::memory_order_acquire); }
    // The streams were found (SetStreams), none of them perhaps.
    bool StreamsKnown() const { return streamsKnown_.load(std::memory_order_acquire); }
    bool FromCache() const { return fromCache_.load(std::memory_order_acquire); }
    // Why the scan failed; read once the state is Failed.
    std::string Error() const;
    // The pages and the keyframe list.
    std::size_t MemoryBytes() const;

    // The shot changes of the video, found by a pass of their own after the
    // peaks: each the time of the first frame after a cut. Known once that
    // pass is done (none, perhaps); until then, and for a medium without
    // video, nothing is known and the keyframes stand in.
    bool ShotsKnown() const { return shotsKnown_.load(std::memory_order_acquire); }
    // The cuts in [from, to), in order.
    std::vector<int> Shots(int from, int to) const;
    std::vector<int> AllShots() const;
    // One frame of the video in microseconds, as its frame rate gives it; 0
    // when the rate is unknown.
    int FrameUs() const { return frameUs_.load(std::memory_order_acquire); }
    // Put in place at once; sorted and each time taken once here.
    void SetShots(std::vector<int> cuts, int frameUs);
    // Where a stamp may snap in [from, to): the shot changes once they are
    // known, the keyframes until then.
    std::vector<int> SnapTargets(int from, int to) const {
        return ShotsKnown() ? Shots(from, to) : Keyframes(from, to);
    }

    // Written by the scan. Times before 0 or from kMaxMs on are ignored.
    void Store(int ms, Peak peak);
    void SetLengthMs(int ms);
    void SetStreams(bool hasAudio, bool hasVideo);
    // In any order, in time linear in their number when they come in order
    // and n log n however they come.
    void AddKeyframe(int ms);
    // Keyframes strictly in time order, put in place at once (the cache's);
    // false, leaving the list as it was, when they are not in order.
    bool AdoptKeyframes(std::vector<int> keyframes);
    void Finish(PeakState state, std::string error = {});
    void SetFromCache() { fromCache_.store(true, std::memory_order_release); }

    // The cache's access: the stored words of a page (empty when the page was
    // never reached), and a whole page put in place at once (the length is
    // the cache's to set).
    std::span<const Word> PageWords(int index) const;
    void AdoptPage(int index, std::unique_ptr<Word[]> words);
    static std::unique_ptr<Word[]> NewPage();
    std::vector<int> AllKeyframes() const;

    static Word Pack(Peak peak) {
        return static_cast<std::uint16_t>(peak.low) | static_cast<Word>(static_cast<std::uint16_t>(peak.high)) << 16;
    }
    static Peak Unpack(Word word) {
        return {static_cast<std::int16_t>(word & 0xffffu), static_cast<std::int16_t>(word >> 16)};
    }

private:
    Word* Page(int index) const { return pages_[static_cast<std::size_t>(index)].load(std::memory_order_acquire); }
    Word* PageFor(int index);
    // Moves what came out of order into the list; under the mutex.
    void MergeLate() const;

    std::array<std::atomic<Word*>, kPageCount> pages_{};
    std::atomic<int> lengthMs_{0};
    std::atomic<int> knownEnd_{0};
    std::atomic<PeakState> state_{PeakState::Scanning};
    std::atomic<bool> hasAudio_{false};
    std::atomic<bool> hasVideo_{false};
    std::atomic<bool> streamsKnown_{false};
    std::atomic<bool> fromCache_{false};
    std::atomic<bool> shotsKnown_{false};
    std::atomic<int> frameUs_{0};
    mutable std::mutex mutex_;  // the keyframes and the error
    // In order, each time once; those that came before the last of them wait
    // in late_ until a reader needs them or there are many.
    mutable std::vector<int> keyframes_;
    mutable std::vector<int> late_;
    std::string error_;
    std::vector<int> shots_;  // under the mutex
};

}  // namespace cw
