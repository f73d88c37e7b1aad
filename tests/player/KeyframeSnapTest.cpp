#include "player/KeyframeSnap.h"

#include <gtest/gtest.h>

#include "settings/EditorSettings.h"

namespace cw {
namespace {

// Within reach takes the reach itself, on either side of the keyframe.
TEST(KeyframeSnap, AStampSnapsToTheNearestKeyframeWithinReachOnly) {
    const std::vector<int> keyframes{1000, 2000, 2100};
    const struct {
        int ms;
        int snapped;
    } cases[] = {
        {1000, 1000}, {1090, 1000}, {1101, 1101}, {920, 1000},  {899, 899},  {2040, 2000}, {2060, 2100},
        {2300, 2300}, {-50, -50},   {2199, 2100}, {1100, 1000}, {900, 1000}, {2200, 2100}, {2201, 2201},
    };
    for (const auto& c : cases) EXPECT_EQ(SnapToKeyframe(keyframes, c.ms, 100), c.snapped) << c.ms;
    EXPECT_EQ(SnapToKeyframe({}, 500, 100), 500);
    EXPECT_EQ(SnapToKeyframe(keyframes, 1050, 0), 1050);
}

class At final : public IPositionSource {
public:
    explicit At(int ms) : ms_(ms) {}
    bool WindowExists() const override { return true; }
    int GetPositionMs() const override { return ms_; }

private:
    int ms_;
};

TEST(KeyframeSnap, TheStampLessItsCorrectionIsWhatLandsOnTheKeyframe) {
    // The lookup notes each range it is asked for and answers 4000 whatever the range.
    std::vector<std::pair<int, int>> asked;
    auto keyframes = [&asked](int from, int to) {
        asked.emplace_back(from, to);
        return std::vector<int>{4000};
    };
    // F1 at 4560 with a correction of 500 would stamp 4060: it stamps 4000.
    EXPECT_EQ(SnappedPosition(At(4560), keyframes, 150, 500).GetPositionMs(), 4500);
    // The stamp is 4560 - 500 = 4060, so the range runs from 4060 - 150 to one past 4060 + 150.
    EXPECT_EQ(asked.back(), (std::pair<int, int>{3910, 4211}));
    // Out of reach, or no reach: the position as it is.
    EXPECT_EQ(SnappedPosition(At(4700), keyframes, 150, 500).GetPositionMs(), 4700);
    EXPECT_EQ(SnappedPosition(At(4050), keyframes, 0, 0).GetPositionMs(), 4050);
    EXPECT_EQ(SnappedPosition(At(4050), {}, 150, 0).GetPositionMs(), 4050);
    EXPECT_EQ(SnappedPosition(At(4050), keyframes, 150, 0).GetPositionMs(), 4000);
}

// The program's reach at its edges, through the keyframes the player is
// asked for: both ends of the reach are taken in.
TEST(KeyframeSnap, AKeyframeExactlyAtTheReachIsWithinItAndOneMillisecondFurtherIsNot) {
    auto keyframes = [](int from, int to) {
        return from <= 4000 && 4000 < to ? std::vector<int>{4000} : std::vector<int>{};
    };
    const int reach = kKeyframeSnapMs;
    ASSERT_EQ(reach, 150);
    const struct {
        int ms;
        int snapped;
    } cases[] = {
        {4000 + reach, 4000},
        {4000 - reach, 4000},
        {4000 + reach + 1, 4000 + reach + 1},
        {4000 - reach - 1, 4000 - reach - 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SnappedPosition(At(c.ms), keyframes, reach, 0).GetPositionMs(), c.snapped) << c.ms;
        EXPECT_EQ(SnapToKeyframe({4000}, c.ms, reach), c.snapped) << c.ms;
    }
}

}  // namespace
}  // namespace cw
