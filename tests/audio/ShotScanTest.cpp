#include "player/audio/ShotScan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "player/audio/AudioPeaks.h"
#include "player/audio/PeakCache.h"
#include "player/audio/PeakScan.h"
#include "tests/audio/BeepMedia.h"
#include "tests/audio/ShotMedia.h"

namespace cw {
namespace {

using test::ShotMedia;

// The cuts of found that lie within a frame of one of truth, and those that
// lie near none.
struct Matched {
    int hits = 0;
    std::vector<int> spurious;
};
Matched Match(const std::vector<int>& truth, const std::vector<int>& found) {
    Matched m;
    for (const int t : truth)
        for (const int f : found)
            if (std::abs(f - t) <= ShotMedia::kFrameMs + 1) {
                ++m.hits;
                break;
            }
    for (const int f : found) {
        bool near = false;
        for (const int t : truth) near = near || std::abs(f - t) <= ShotMedia::kFrameMs + 1;
        if (!near) m.spurious.push_back(f);
    }
    return m;
}

TEST(ShotScan, FindsTheHardCutsOfAFixedPictureGroupWithinAFrame) {
    ASSERT_FALSE(ShotMedia::Path().empty()) << "FFmpeg could not make the clip";
    ShotChanges shots;
    const std::atomic<bool> stop{false};
    ASSERT_EQ(DetectShots(ShotMedia::Path(), shots, stop), nullptr);
    const Matched m = Match(ShotMedia::CutsMs(), shots.cuts);
    EXPECT_GE(m.hits, 10) << testing::PrintToString(shots.cuts);
    // Those found are on the frame; the one scdet scores under its threshold
    // is the cut from the scrolling cells to the gradients, whose picture
    // changed as much from frame to frame before.
    for (const int cut : shots.cuts) {
        const std::vector<int> truth = ShotMedia::CutsMs();
        EXPECT_TRUE(std::find(truth.begin(), truth.end(), cut) != truth.end()) << cut;
    }
    EXPECT_TRUE(m.spurious.empty()) << testing::PrintToString(m.spurious);
    EXPECT_EQ(shots.frameUs, 41667);
}

TEST(ShotScan, AMediumWithoutVideoOrNoMediumAtAllHasNoShots) {
    const std::atomic<bool> stop{false};
    ShotChanges shots;
    EXPECT_STREQ(DetectShots(test::BeepMedia::Path("beeps.wav"), shots, stop), "no video");
    EXPECT_STREQ(DetectShots(test::BeepMedia::Path("garbage.mp4"), shots, stop), "the file could not be read");
    const std::atomic<bool> stopped{true};
    EXPECT_STREQ(DetectShots(ShotMedia::Path(), shots, stopped), "stopped");
}

// The peak scan finds them after the peaks, and the next scan of the same
// file reads them from the cache; the keyframes stay as they were, and they
// are no cuts here.
TEST(ShotScan, ThePeakScanFindsAndKeepsThemBesideThePeaks) {
    ASSERT_FALSE(ShotMedia::Path().empty());
    test::TempDir cache;
    PeakScanOptions options;
    options.cacheDir = cache.path();
    options.findShots = true;
    auto first = std::make_shared<AudioPeaks>();
    PeakScan(ShotMedia::Path(), first, options).Wait();
    ASSERT_EQ(first->State(), PeakState::Done);
    ASSERT_TRUE(first->ShotsKnown());
    EXPECT_GE(Match(ShotMedia::CutsMs(), first->AllShots()).hits, 10);
    EXPECT_EQ(first->Shots(4000, 5500), (std::vector<int>{4083, 5458}));

    int cutsOnKeyframes = 0;
    for (const int cut : ShotMedia::CutsMs()) cutsOnKeyframes += first->Keyframes(cut - 150, cut + 151).empty() ? 0 : 1;
    EXPECT_LE(cutsOnKeyframes, 2) << "the clip is meant to have its keyframes apart from its cuts";

    const auto key = MediaKeyOf(ShotMedia::Path());
    const std::string shotFile = ShotCachePath(cache.path(), *key);
    ASSERT_TRUE(std::filesystem::exists(shotFile));
    auto second = std::make_shared<AudioPeaks>();
    PeakScan(ShotMedia::Path(), second, options).Wait();
    EXPECT_TRUE(second->FromCache());
    EXPECT_EQ(second->AllShots(), first->AllShots());
    EXPECT_EQ(second->FrameUs(), first->FrameUs());

    // Another medium's key, a short file, a link: never read.
    MediaKey other = *key;
    other.path += "x";
    AudioPeaks foreign, shortened, linked;
    EXPECT_FALSE(ReadShotCache(shotFile, other, foreign));
    const std::string link = cache / "link.shots";
    ASSERT_EQ(::symlink(shotFile.c_str(), link.c_str()), 0);
    EXPECT_FALSE(ReadShotCache(link, *key, linked));
    std::filesystem::resize_file(shotFile, std::filesystem::file_size(shotFile) - 2);
    EXPECT_FALSE(ReadShotCache(shotFile, *key, shortened));
    EXPECT_FALSE(foreign.ShotsKnown() || shortened.ShotsKnown() || linked.ShotsKnown());

    // Without asking, the scan leaves them unknown.
    options.findShots = false;
    options.cacheDir.clear();
    auto plain = std::make_shared<AudioPeaks>();
    PeakScan(ShotMedia::Path(), plain, options).Wait();
    EXPECT_FALSE(plain->ShotsKnown());
}

}  // namespace
}  // namespace cw
