/*
 * Stores audio peaks by millisecond in pages allocated on first use, next to sorted lists of
 * keyframes and shot changes. Peaks need no lock: a page is published through an atomic pointer
 * and its words are read and written atomically. The keyframes, the shots and the error text share
 * one mutex. Flags such as the state or the known streams are stored after the data they announce,
 * with release order, so a reader that sees the flag through an acquire load also sees the data.
 */
#include "player/audio/AudioPeaks.h"

#include <algorithm>
#include <functional>

namespace cw {

namespace {

// The scan's threads store into the same words; a plain read would race.
AudioPeaks::Word Load(const AudioPeaks::Word& word) {
    // atomic_ref takes a non-const object here, hence the cast; the word is only read.
    return std::atomic_ref<AudioPeaks::Word>(const_cast<AudioPeaks::Word&>(word)).load(std::memory_order_relaxed);
}

bool Known(AudioPeaks::Word word) { return word != AudioPeaks::kUnknown; }

}  // namespace

AudioPeaks::~AudioPeaks() {
    // The pages are owned through these raw pointers. No other thread may still use the object at
    // this point.
    for (auto& page : pages_) delete[] page.load(std::memory_order_relaxed);
}

std::unique_ptr<AudioPeaks::Word[]> AudioPeaks::NewPage() {
    auto words = std::make_unique_for_overwrite<Word[]>(kPageMs);
    // The memory comes uninitialised, and zeros would not do either: a zero word unpacks to a
    // known, silent peak of 0 and 0.
    std::fill_n(words.get(), kPageMs, kUnknown);
    return words;
}

// Returns the page, creating it if needed; the index must be in range. Threads may race for an
// empty slot: one exchange succeeds, and the loser's page is freed by its unique_ptr while
// expected holds the winner's. The release half of the exchange makes the kUnknown fill visible to
// readers that load the pointer.
AudioPeaks::Word* AudioPeaks::PageFor(int index) {
    auto& slot = pages_[static_cast<std::size_t>(index)];
    if (Word* page = slot.load(std::memory_order_acquire)) return page;
    auto fresh = NewPage();
    Word* expected = nullptr;
    if (slot.compare_exchange_strong(expected, fresh.get(), std::memory_order_acq_rel)) return fresh.release();
    return expected;  // another thread put its page in first
}

// Takes ownership of words, which must hold kPageMs entries; with an index out of range they are
// simply freed. A page already in the slot is deleted at once, so no other thread may be reading
// or writing it. knownEnd_ is not moved.
void AudioPeaks::AdoptPage(int index, std::unique_ptr<Word[]> words) {
    if (index < 0 || index >= kPageCount) return;
    Word* old = pages_[static_cast<std::size_t>(index)].exchange(words.release(), std::memory_order_acq_rel);
    delete[] old;
}

// ms 70000 goes to page 1, word 4464.
void AudioPeaks::Store(int ms, Peak peak) {
    if (ms < 0 || ms >= kMaxMs) return;
    Word* page = PageFor(ms / kPageMs);
    std::atomic_ref<Word>(page[ms % kPageMs]).store(Pack(peak), std::memory_order_relaxed);
    int known = knownEnd_.load(std::memory_order_relaxed);
    // Raises knownEnd_ to ms + 1 but never lowers it. A failed exchange reloads known, and the
    // loop ends once another thread has gone further: stores at 500 and 900 leave 901 in either
    // order.
    while (known <= ms && !knownEnd_.compare_exchange_weak(known, ms + 1, std::memory_order_relaxed)) {
    }
}

std::optional<Peak> AudioPeaks::At(int ms) const {
    if (ms < 0 || ms >= kMaxMs) return std::nullopt;
    const Word* page = Page(ms / kPageMs);
    if (!page) return std::nullopt;
    const Word word = Load(page[ms % kPageMs]);
    if (!Known(word)) return std::nullopt;
    return Unpack(word);
}

// Works page by page, so a page never reached is passed over in one step. From 65000 to 140000 the
// pieces end at 65536, 131072 and 140000. An empty or reversed range gives nothing.
std::optional<Peak> AudioPeaks::Span(int from, int to) const {
    from = std::max(from, 0);
    to = std::min(to, kMaxMs);
    std::optional<Peak> span;
    while (from < to) {
        const int index = from / kPageMs;
        const int pageEnd = std::min(to, (index + 1) * kPageMs);
        if (const Word* page = Page(index)) {
            for (int ms = from; ms < pageEnd; ++ms) {
                const Word word = Load(page[ms % kPageMs]);
                if (!Known(word)) continue;
                const Peak peak = Unpack(word);
                if (!span) {
                    span = peak;
                } else {
                    span->low = std::min(span->low, peak.low);
                    span->high = std::max(span->high, peak.high);
                }
            }
        }
        from = pageEnd;
    }
    return span;
}

int AudioPeaks::LengthMs() const {
    return std::max(lengthMs_.load(std::memory_order_relaxed), knownEnd_.load(std::memory_order_relaxed));
}

void AudioPeaks::SetLengthMs(int ms) { lengthMs_.store(std::clamp(ms, 0, kMaxMs), std::memory_order_relaxed); }

void AudioPeaks::SetStreams(bool hasAudio, bool hasVideo) {
    hasAudio_.store(hasAudio, std::memory_order_release);
    hasVideo_.store(hasVideo, std::memory_order_release);
    // Stored last, so that whoever sees the streams as known also reads both flags as set above.
    streamsKnown_.store(true, std::memory_order_release);
}

void AudioPeaks::AddKeyframe(int ms) {
    const std::lock_guard lock(mutex_);
    // Keyframes come in decoding order, which is nearly their time order.
    if (late_.empty() && (keyframes_.empty() || keyframes_.back() < ms)) {
        keyframes_.push_back(ms);
        return;
    }
    late_.push_back(ms);
    // Merged once they are as many as the list holds, so that each keyframe
    // is moved a bounded number of times on average.
    if (late_.size() >= std::max<std::size_t>(4096, keyframes_.size())) MergeLate();
}

// Const because readers call it, which is why both lists are mutable; the caller holds the mutex.
// {0, 1000, 3000} with {2000, 1000} waiting becomes {0, 1000, 2000, 3000}.
void AudioPeaks::MergeLate() const {
    if (late_.empty()) return;
    std::sort(late_.begin(), late_.end());
    // Kept as an offset, since the insert may reallocate and invalidate iterators.
    const auto middle = static_cast<std::ptrdiff_t>(keyframes_.size());
    keyframes_.insert(keyframes_.end(), late_.begin(), late_.end());
    std::inplace_merge(keyframes_.begin(), keyframes_.begin() + middle, keyframes_.end());
    keyframes_.erase(std::unique(keyframes_.begin(), keyframes_.end()), keyframes_.end());
    late_.clear();
}

bool AudioPeaks::AdoptKeyframes(std::vector<int> keyframes) {
    // Looks for a neighbour that is not larger, so repeated times are refused too: {0, 1000, 1000}
    // gives false.
    if (std::adjacent_find(keyframes.begin(), keyframes.end(), std::greater_equal<>()) != keyframes.end()) return false;
    const std::lock_guard lock(mutex_);
    keyframes_ = std::move(keyframes);
    late_.clear();
    return true;
}

std::vector<int> AudioPeaks::Keyframes(int from, int to) const {
    const std::lock_guard lock(mutex_);
    MergeLate();
    const auto first = std::lower_bound(keyframes_.begin(), keyframes_.end(), from);
    // Searching on from first keeps the result empty, not invalid, when to lies before from.
    const auto last = std::lower_bound(first, keyframes_.end(), to);
    return {first, last};
}

std::vector<int> AudioPeaks::AllKeyframes() const {
    const std::lock_guard lock(mutex_);
    MergeLate();
    return keyframes_;
}

std::size_t AudioPeaks::KeyframeCount() const {
    const std::lock_guard lock(mutex_);
    MergeLate();
    return keyframes_.size();
}

// The span points into the live page and its words are read without atomics, so it must not be
// used while Store may write there or AdoptPage may replace the page.
std::span<const AudioPeaks::Word> AudioPeaks::PageWords(int index) const {
    if (index < 0 || index >= kPageCount) return {};
    const Word* page = Page(index);
    if (!page) return {};
    return {page, static_cast<std::size_t>(kPageMs)};
}

void AudioPeaks::Finish(PeakState state, std::string error) {
    {
        // The text is in place before the state changes, so a reader that sees Failed finds its
        // reason.
        const std::lock_guard lock(mutex_);
        error_ = std::move(error);
    }
    state_.store(state, std::memory_order_release);
}

std::string AudioPeaks::Error() const {
    const std::lock_guard lock(mutex_);
    return error_;
}

std::size_t AudioPeaks::MemoryBytes() const {
    std::size_t bytes = sizeof(*this);
    for (int index = 0; index < kPageCount; ++index)
        if (Page(index)) bytes += kPageMs * sizeof(Word);
    const std::lock_guard lock(mutex_);
    // Counts capacity, not size, as that is what the lists hold in memory.
    return bytes + (keyframes_.capacity() + late_.capacity() + shots_.capacity()) * sizeof(int);
}

std::vector<int> AudioPeaks::Shots(int from, int to) const {
    const std::lock_guard lock(mutex_);
    const auto begin = std::lower_bound(shots_.begin(), shots_.end(), from);
    return {begin, std::lower_bound(begin, shots_.end(), std::max(from, to))};
}

std::vector<int> AudioPeaks::AllShots() const {
    const std::lock_guard lock(mutex_);
    return shots_;
}

// Sorting happens before the lock is taken, so readers wait only for the move. shotsKnown_ comes
// last: SnapTargets turns from keyframes to shots only when the list and the frame length are in
// place.
void AudioPeaks::SetShots(std::vector<int> cuts, int frameUs) {
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    {
        const std::lock_guard lock(mutex_);
        shots_ = std::move(cuts);
    }
    frameUs_.store(std::max(0, frameUs), std::memory_order_release);
    shotsKnown_.store(true, std::memory_order_release);
}

}  // namespace cw
