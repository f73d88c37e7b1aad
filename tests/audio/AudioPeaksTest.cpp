/*
 * Checks a store of the lowest and highest sample of each millisecond, held in pages that are made
 * when first written, together with the keyframes and shot changes of the video. Ranges throughout
 * include their start and exclude their end. Lists of times come back sorted and without repeats,
 * whatever order they were added in, and the last test has several threads store peaks at once.
 */
#include "player/audio/AudioPeaks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace cw {
namespace {

TEST(AudioPeaks, SpanJoinsTheKnownMillisecondsOnly) {
    AudioPeaks peaks;
    // Nothing known is told apart from silence, which would be a peak of zeros.
    EXPECT_EQ(peaks.Span(0, 100), std::nullopt);
    peaks.Store(10, {-5, 7});
    peaks.Store(12, {-9, 3});
    // Across a page's end.
    peaks.Store(AudioPeaks::kPageMs, {-1, 20});
    // The lowest of -5 and -9 with the highest of 7 and 3; the two ends may come from different
    // milliseconds.
    EXPECT_EQ(peaks.Span(0, 100), (Peak{-9, 7}));
    // Only 11 is in the range, and it was never stored.
    EXPECT_EQ(peaks.Span(11, 12), std::nullopt);
    EXPECT_EQ(peaks.Span(11, AudioPeaks::kPageMs + 1), (Peak{-9, 20}));
    EXPECT_EQ(peaks.At(11), std::nullopt);
    EXPECT_EQ(peaks.At(12), (Peak{-9, 3}));
    // Full scale both ways survives the packing.
    peaks.Store(13, {-32768, 32767});
    EXPECT_EQ(peaks.At(13), (Peak{-32768, 32767}));
}

TEST(AudioPeaks, TimesOutsideTheDayAreIgnoredAndTheLengthGrowsWithWhatIsKnown) {
    AudioPeaks peaks;
    peaks.SetLengthMs(1000);
    peaks.Store(-1, {1, 1});
    // The limit itself is already outside; the last valid time is one less.
    peaks.Store(AudioPeaks::kMaxMs, {1, 1});
    EXPECT_EQ(peaks.LengthMs(), 1000);
    EXPECT_EQ(peaks.MemoryBytes(), sizeof(AudioPeaks)) << "no page for a time outside";
    peaks.Store(1500, {1, 1});
    // One past the last known millisecond, 1500, as a length counts from zero.
    EXPECT_EQ(peaks.LengthMs(), 1501);
    // A single word costs a whole page.
    EXPECT_EQ(peaks.MemoryBytes(), sizeof(AudioPeaks) + AudioPeaks::kPageMs * sizeof(AudioPeaks::Word));
    EXPECT_EQ(peaks.At(AudioPeaks::kMaxMs), std::nullopt);
}

TEST(AudioPeaks, KeyframesStayInTimeOrderEachTimeOnce) {
    AudioPeaks peaks;
    for (int ms : {0, 2000, 1000, 3000, 2000}) peaks.AddKeyframe(ms);
    EXPECT_EQ(peaks.AllKeyframes(), (std::vector<int>{0, 1000, 2000, 3000}));
    EXPECT_EQ(peaks.Keyframes(1000, 3000), (std::vector<int>{1000, 2000}));
    EXPECT_EQ(peaks.KeyframeCount(), 4u);
    peaks.AddKeyframe(500);
    EXPECT_EQ(peaks.Keyframes(0, 1000), (std::vector<int>{0, 500})) << "one that came late, read at once";

    // A list is adopted whole or not at all, and only if its times strictly increase.
    EXPECT_FALSE(peaks.AdoptKeyframes({5, 7, 7})) << "a time twice";
    EXPECT_FALSE(peaks.AdoptKeyframes({9, 8}));
    EXPECT_EQ(peaks.KeyframeCount(), 5u) << "left as it was";
    EXPECT_TRUE(peaks.AdoptKeyframes({1, 2, 3}));
    EXPECT_EQ(peaks.AllKeyframes(), (std::vector<int>{1, 2, 3}));
}

// A million keyframes in reverse order (hostile media) go in as fast as in
// order, not in time that grows with the square of their number.
TEST(AudioPeaks, StampsSnapToTheKeyframesUntilTheShotChangesAreKnownAndThenToThemAlone) {
    AudioPeaks peaks;
    for (const int ms : {0, 2000, 4000}) peaks.AddKeyframe(ms);
    EXPECT_FALSE(peaks.ShotsKnown());
    EXPECT_EQ(peaks.SnapTargets(0, 5000), (std::vector<int>{0, 2000, 4000}));
    // Unlike AdoptKeyframes, this takes times unsorted and repeated, and puts them in order
    // itself.
    peaks.SetShots({3100, 1700, 3100}, 41667);
    EXPECT_TRUE(peaks.ShotsKnown());
    EXPECT_EQ(peaks.AllShots(), (std::vector<int>{1700, 3100}));
    EXPECT_EQ(peaks.SnapTargets(0, 5000), (std::vector<int>{1700, 3100}));
    EXPECT_EQ(peaks.Shots(1700, 3100), (std::vector<int>{1700})) << "from inclusive, to exclusive";
    EXPECT_EQ(peaks.FrameUs(), 41667);
    // An empty list still counts as known, so snapping does not fall back to the keyframes.
    peaks.SetShots({}, 0);
    EXPECT_TRUE(peaks.SnapTargets(0, 5000).empty()) << "a video without cuts has nothing to snap to";
}

TEST(AudioPeaks, AMillionKeyframesInReverseOrderGoInQuickly) {
    constexpr int kCount = 1'000'000;
    AudioPeaks peaks;
    const auto start = std::chrono::steady_clock::now();
    for (int i = kCount; i > 0; --i) {
        peaks.AddKeyframe(i * 40);
        // The lane reads now and then while the scan runs.
        if (i % 100'000 == 0) {
            // Ten reads in all, each of the keyframe just added, so the cost of putting late
            // arrivals in order falls within the time measured.
            EXPECT_EQ(peaks.Keyframes(i * 40, i * 40 + 1), std::vector<int>{i * 40});
        }
    }
    EXPECT_EQ(peaks.KeyframeCount(), static_cast<std::size_t>(kCount));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    const std::vector<int> all = peaks.AllKeyframes();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_EQ(all.front(), 40);
    EXPECT_EQ(all.back(), kCount * 40);
}

// Threads that put pages in at the same time all see their words kept.
TEST(AudioPeaks, ConcurrentWritersOfOnePageLoseNothing) {
    AudioPeaks peaks;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&peaks, t] {
            // Each thread takes every fourth millisecond, so neighbouring words have different
            // writers but no word has two.
            for (int ms = t; ms < 4000; ms += 4) peaks.Store(ms, {static_cast<std::int16_t>(-t), 1});
        });
    for (auto& w : writers) w.join();
    // The remainder names the writer: 7 was stored by thread 3, as {-3, 1}.
    for (int ms = 0; ms < 4000; ++ms) ASSERT_EQ(peaks.At(ms), (Peak{static_cast<std::int16_t>(-(ms % 4)), 1})) << ms;
}

}  // namespace
}  // namespace cw
