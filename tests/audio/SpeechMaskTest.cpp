#include "player/audio/SpeechMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "player/audio/AudioPeaks.h"
#include "player/audio/PeakScan.h"
#include "tests/audio/BeepMedia.h"

namespace cw {
namespace {

// Peaks as a scan would store them: noise of a given amplitude everywhere,
// louder where a burst is; a burst rises over its first 30 ms. A sudden
// step of the noise's level would count as speech for up to half the floor's
// window, until the floor has caught up.
struct Burst {
    int from, to, amplitude;
};
void Fill(AudioPeaks& peaks, int lengthMs, const std::vector<Burst>& noise, const std::vector<Burst>& bursts) {
    std::uint32_t seed = 7;
    peaks.SetLengthMs(lengthMs);
    for (int ms = 0; ms < lengthMs; ++ms) {
        seed = seed * 1664525u + 1013904223u;
        double amplitude = 0;
        // Each stretch of noise fades in from the level before over 3 s, as
        // a recording's background changes.
        double level = 0;
        for (std::size_t k = 0; k < noise.size(); ++k)
            if (ms >= noise[k].from && ms < noise[k].to) {
                const double before = k > 0 ? noise[k - 1].amplitude : noise[k].amplitude;
                level = before + (noise[k].amplitude - before) * std::min(1.0, (ms - noise[k].from) / 3000.0);
            }
        amplitude = level * (0.5 + static_cast<double>(seed >> 24) / 256.0);
        for (const Burst& b : bursts)
            if (ms >= b.from && ms < b.to)
                amplitude = std::max(amplitude, b.amplitude * std::min(1.0, (ms - b.from + 1) / 30.0));
        const auto a = static_cast<std::int16_t>(std::min(32000.0, amplitude));
        peaks.Store(ms, {static_cast<std::int16_t>(-a), a});
    }
}

TEST(SpeechMask, FindsSpeechOverNoiseThatChangesLevel) {
    AudioPeaks peaks;
    // Noise of 300, then 20 s of noise 4 times as loud (12 dB), then 300 again.
    // The burst at 25 s stands 20 dB above the loud noise, the one at 45 s
    // as much above the quiet noise.
    const std::vector<Burst> noise = {{0, 20000, 300}, {20000, 40000, 1200}, {40000, 60000, 300}};
    const std::vector<Burst> speech = {
        {1000, 2500, 6000},
        // A pause of 150 ms is inside the span; one of 400 ms ends it.
        {4000, 4800, 6000},
        {4950, 6000, 6000},
        {6400, 7000, 6000},
        // A click of 40 ms is no speech.
        {10000, 10040, 20000},
        {25000, 27000, 12000},
        {45000, 46000, 3000},
    };
    Fill(peaks, 60000, noise, speech);
    const std::vector<SpeechSpan> found = FindSpeech(peaks);
    const std::vector<SpeechSpan> expected = {{1000, 2500}, {4000, 6000}, {6400, 7000}, {25000, 27000}, {45000, 46000}};
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(found[k].onset, expected[k].onset, 20);
        EXPECT_NEAR(found[k].end, expected[k].end, 110);
    }
}

TEST(SpeechMask, SilenceAndUnknownMillisecondsAreNoSpeech) {
    AudioPeaks silent;
    Fill(silent, 10000, {}, {});
    EXPECT_TRUE(FindSpeech(silent).empty());
    // Digital silence around a burst: the floor is 0 dB, the burst is found.
    AudioPeaks burst;
    Fill(burst, 10000, {}, {{3000, 4000, 2000}});
    EXPECT_EQ(FindSpeech(burst), (std::vector<SpeechSpan>{{3000, 4000}}));
    AudioPeaks unknown;
    unknown.SetLengthMs(5000);
    EXPECT_TRUE(FindSpeech(unknown).empty());
    EXPECT_EQ(WindowLevels(unknown, 10).size(), 500u);
}

// The real scan's peaks of the beeps (1000-1200 ms and 2500-2600 ms over
// silence): the windows' levels and the spans come out where FFmpeg put them.
TEST(SpeechMask, FindsTheBeepsOfARealScan) {
    const std::string path = test::BeepMedia::Path("beeps.wav");
    ASSERT_FALSE(path.empty()) << "FFmpeg could not make the medium";
    auto peaks = std::make_shared<AudioPeaks>();
    PeakScan scan(path, peaks, {});
    scan.Wait();
    ASSERT_EQ(peaks->State(), PeakState::Done);
    const std::vector<SpeechSpan> found = FindSpeech(*peaks);
    ASSERT_EQ(found.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_NEAR(found[k].onset, test::kBeeps[k].beginMs, 10);
        EXPECT_NEAR(found[k].end, test::kBeeps[k].endMs, 10);
    }
}

}  // namespace
}  // namespace cw
