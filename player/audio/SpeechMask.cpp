/*
 * Finds speech in two passes: the stored peaks are averaged into one energy level per window, then
 * each level is compared with a noise floor taken from its neighbours. FindSpeech runs both passes
 * with the same options, since window numbers become times only through the same windowMs. The
 * second pass needs nothing but the levels. It fills all the floors first, then walks the windows
 * once, growing, joining and finally filtering spans.
 */
#include "player/audio/SpeechMask.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "player/audio/AudioPeaks.h"

namespace cw {

std::vector<float> WindowLevels(const AudioPeaks& peaks, int windowMs) {
    windowMs = std::max(1, windowMs);
    const int length = std::clamp(peaks.LengthMs(), 0, AudioPeaks::kMaxMs);
    // Rounds up so a partial last window counts: 25 ms in windows of 10 gives (25 + 9) / 10 = 3. A
    // length of 0 gives no windows and an empty result.
    const int count = (length + windowMs - 1) / windowMs;
    std::vector<double> sums(static_cast<std::size_t>(count), 0.0);
    // Page by page: the words as stored, no atomic load per millisecond.
    for (int page = 0; page * AudioPeaks::kPageMs < length; ++page) {
        const std::span<const AudioPeaks::Word> words = peaks.PageWords(page);
        if (words.empty()) continue;
        const int base = page * AudioPeaks::kPageMs;
        const int last = std::min(AudioPeaks::kPageMs, length - base);
        for (int k = 0; k < last; ++k) {
            const AudioPeaks::Word word = words[static_cast<std::size_t>(k)];
            if (word == AudioPeaks::kUnknown) continue;
            const Peak peak = AudioPeaks::Unpack(word);
            const double half = (static_cast<double>(peak.high) - static_cast<double>(peak.low)) / 2.0;
            // Indexed by time in the whole medium, not in the page, so a window that straddles two
            // pages collects from both.
            sums[static_cast<std::size_t>((base + k) / windowMs)] += half * half;
        }
    }
    std::vector<float> levels(sums.size());
    for (std::size_t w = 0; w < sums.size(); ++w) {
        const int from = static_cast<int>(w) * windowMs;
        // The last window is divided by the milliseconds it really has, 5 in the 25 ms case, or
        // its level would come out too low. Unknown milliseconds still count in the divisor.
        const int span = std::min(windowMs, length - from);
        // The added one keeps the logarithm finite: a silent window gives 0 dB. A steady swing of
        // ±1000 gives a mean square of 1,000,000, about 60 dB.
        levels[w] = static_cast<float>(10.0 * std::log10(sums[w] / std::max(1, span) + 1.0));
    }
    return levels;
}

namespace {

// Levels in bins of half a decibel, for a running percentile in time linear
// in the number of windows.
constexpr int kBins = 256;
constexpr double kBinDb = 0.5;

// 60 dB lands in bin 120; 127.5 dB and more share the last bin.
int BinOf(float level) { return std::clamp(static_cast<int>(static_cast<double>(level) / kBinDb), 0, kBins - 1); }

}  // namespace

std::vector<SpeechSpan> SpeechFromLevels(std::span<const float> levels, const SpeechMaskOptions& options) {
    const int windowMs = std::max(1, options.windowMs);
    const int n = static_cast<int>(levels.size());
    // Windows on each side: 3000 / 10 / 2 = 150, so 301 in the middle of a recording and fewer
    // near its ends.
    const int half = std::max(1, options.floorMs / windowMs / 2);
    const auto level = [&](int w) { return static_cast<double>(levels[static_cast<std::size_t>(w)]); };
    std::vector<double> floors(static_cast<std::size_t>(n));
    std::array<int, kBins> histogram{};
    int inWindow = 0;
    int added = 0;    // windows [0, added) are in the histogram
    int removed = 0;  // and those before removed have left it
    for (int w = 0; w < n; ++w) {
        for (; added < std::min(n, w + half + 1); ++added, ++inWindow)
            ++histogram[static_cast<std::size_t>(BinOf(levels[static_cast<std::size_t>(added)]))];
        for (; removed < w - half; ++removed, --inWindow)
            --histogram[static_cast<std::size_t>(BinOf(levels[static_cast<std::size_t>(removed)]))];
        // Zero-based rank of the percentile: 0.10 * 300 = 30, the 31st lowest level. Window w
        // itself is always counted, so inWindow is at least 1.
        const int rank = static_cast<int>(options.floorPercentile * (inWindow - 1));
        int bin = 0;
        for (int seen = histogram[0]; seen <= rank && bin + 1 < kBins;
             seen += histogram[static_cast<std::size_t>(++bin)]) {
        }
        floors[static_cast<std::size_t>(w)] = (bin + 0.5) * kBinDb;
    }
    const auto above = [&](int w, double db) {
        return level(w) >= options.quietestDb && level(w) >= floors[static_cast<std::size_t>(w)] + db;
    };
    // A run's edges go out while the level stays edgeDb above the floor:
    // speech rises and fades through the threshold, and its onset is where
    // it starts rising.
    const int edge = options.edgeMs / windowMs;
    std::vector<SpeechSpan> spans;
    for (int w = 0; w < n;) {
        if (!above(w, options.aboveFloorDb)) {
            ++w;
            continue;
        }
        int first = w, last = w;
        while (last + 1 < n && above(last + 1, options.aboveFloorDb)) ++last;
        // Starts no earlier than the previous span's end, so spans never overlap.
        const int lowest = std::max(spans.empty() ? 0 : spans.back().end / windowMs, first - edge);
        while (first > lowest && above(first - 1, options.edgeDb)) --first;
        const int highest = std::min(n - 1, last + edge);
        while (last < highest && above(last + 1, options.edgeDb)) ++last;
        const SpeechSpan span{first * windowMs, (last + 1) * windowMs};
        // Joining comes before the length filter: two 60 ms bursts 100 ms apart become one span of
        // 220 ms and stay, though each alone would be dropped.
        if (!spans.empty() && span.onset - spans.back().end < options.bridgeMs)
            spans.back().end = span.end;
        else
            spans.push_back(span);
        w = last + 1;
    }
    std::erase_if(spans, [&](const SpeechSpan& sp) { return sp.end - sp.onset < options.shortestMs; });
    return spans;
}

std::vector<SpeechSpan> FindSpeech(const AudioPeaks& peaks, const SpeechMaskOptions& options) {
    const std::vector<float> levels = WindowLevels(peaks, options.windowMs);
    return SpeechFromLevels(levels, options);
}

}  // namespace cw
