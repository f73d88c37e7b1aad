/*
 * Calls each placement function with pixel rectangles and compares the exact rectangle it returns.
 * The screens are handed in as a list on every call, so the results don't depend on the machine's
 * real displays and the tests share no state. Right and bottom edges are exclusive: a window
 * ending at 1920 still lies wholly on a 1920-wide screen. Where a test asks for less than 100
 * pixels, 100 come back.
 */
#include "platform/ScreenPlacement.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

namespace cw {
namespace {

std::string Show(const PixelRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

struct Case {
    const char* what;
    int x, y, cx, cy;
    PixelRect fitted;
};

TEST(FitPlacementToScreens, KeepsWhatIsOnScreenAndBringsTheRestBack) {
    // A 1920x1080 screen less a 30-pixel panel at the bottom, a 1280x1024 one
    // to its right.
    const std::vector<PixelRect> screens = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};
    // A window stays put while every part of it lies on some screen, even across two. Otherwise it
    // moves onto one screen: at 1500,430 its bottom edge is 1030, beyond the second screen's 1024,
    // so it goes left to 1920 - 800 = 1120. It shrinks when larger than that screen. In the
    // INT_MAX rows position plus extent no longer fits an int, so the sum must not be taken in
    // one.
    const Case cases[] = {
        {"on the first screen", 10, 10, 800, 600, {10, 10, 800, 600}},
        {"the whole first screen", 0, 0, 1920, 1050, {0, 0, 1920, 1050}},
        {"on the second screen", 2000, 50, 1000, 800, {2000, 50, 1000, 800}},
        {"across both, mostly the first", 1500, 100, 800, 600, {1500, 100, 800, 600}},
        {"across both, the second's bottom edge", 1500, 424, 800, 600, {1500, 424, 800, 600}},
        {"across both, below the second", 1500, 430, 800, 600, {1120, 430, 800, 600}},
        {"partly off the left", -700, 10, 800, 600, {0, 10, 800, 600}},
        {"only a sliver on the left", -790, 10, 800, 600, {0, 10, 800, 600}},
        {"caption above the screen", 100, -50, 800, 600, {100, 0, 800, 600}},
        {"bottom edge below the screen", 100, 1000, 400, 300, {100, 750, 400, 300}},
        {"right edge off the second screen", 3000, 10, 400, 300, {2800, 10, 400, 300}},
        {"below every screen", 100, 5000, 400, 300, {100, 750, 400, 300}},
        {"the largest size", 10, 10, INT_MAX, INT_MAX, {0, 0, 1920, 1050}},
        {"larger than the second screen", 2000, 0, 1500, 1100, {1920, 0, 1280, 1024}},
        {"leftmost, negative width", INT_MIN, 0, -800, 600, {0, 0, 100, 600}},
        {"rightmost and lowest", INT_MAX, INT_MAX, 400, 300, {2800, 724, 400, 300}},
        {"everything at its minimum", INT_MIN, INT_MIN, INT_MIN, INT_MIN, {0, 0, 100, 100}},
        {"everything at its maximum", INT_MAX, INT_MAX, INT_MAX, INT_MAX, {1920, 0, 1280, 1024}},
        {"zero extents", 50, 50, 0, 0, {50, 50, 100, 100}},
    };
    for (const Case& c : cases) {
        const PixelRect got = FitPlacementToScreens(c.x, c.y, c.cx, c.cy, screens);
        EXPECT_EQ(got, c.fitted) << c.what << ": got " << Show(got) << ", want " << Show(c.fitted);
    }
}

TEST(FitPlacementToScreens, AScreenNotAtTheOriginAndNoScreenAtAll) {
    const std::vector<PixelRect> belowPanel = {{0, 30, 1024, 738}};
    // The screen's rows run from 30 to 767, so a top of 10 is lowered to 30, while the 40 below
    // stays.
    EXPECT_EQ(FitPlacementToScreens(10, 10, 800, 600, belowPanel), (PixelRect{10, 30, 800, 600}));
    EXPECT_EQ(FitPlacementToScreens(10, 40, 800, 600, belowPanel), (PixelRect{10, 40, 800, 600}));

    // Nothing to fit to: only the minimum, and the far edges stay in range.
    EXPECT_EQ(FitPlacementToScreens(5, 6, 700, 500, {}), (PixelRect{5, 6, 700, 500}));
    // The left edge becomes INT_MAX - INT_MAX = 0, and the height of -5 becomes 100, so the top
    // comes up to INT_MAX - 100.
    EXPECT_EQ(FitPlacementToScreens(INT_MAX, INT_MAX, INT_MAX, -5, {}), (PixelRect{0, INT_MAX - 100, INT_MAX, 100}));
}

TEST(PlaceBeside, RightElseLeftElseBelowOnTheAnchorsScreen) {
    const std::vector<PixelRect> screens = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};
    struct Beside {
        const char* what;
        PixelRect anchor;
        std::optional<PixelRect> placed;
    };
    // Beside an anchor ending at 1521 the 400x300 window would end at 1921, one pixel too far, and
    // on the left it would start at -390, so it goes below, at 10 + 600 = 610. Beside the anchor
    // its top is held to the screen: 900 becomes 1050 - 300 = 750. An anchor on no screen gives
    // nothing, where FitPlacementToScreens still picks one.
    const Beside cases[] = {
        {"room on the right", {10, 10, 800, 600}, PixelRect{810, 10, 400, 300}},
        {"exactly room on the right", {10, 10, 1510, 600}, PixelRect{1520, 10, 400, 300}},
        {"a pixel short on the right, none on the left", {10, 10, 1511, 600}, PixelRect{10, 610, 400, 300}},
        {"the right is another screen", {1100, 10, 800, 600}, PixelRect{700, 10, 400, 300}},
        {"low on the screen: raised", {10, 900, 800, 140}, PixelRect{810, 750, 400, 300}},
        {"caption above the screen: lowered", {10, -50, 800, 600}, PixelRect{810, 0, 400, 300}},
        {"below, partly off the left: moved on", {-100, 0, 1950, 600}, PixelRect{0, 600, 400, 300}},
        {"on the second screen, below", {2100, 50, 1000, 600}, PixelRect{2100, 650, 400, 300}},
        {"the whole screen", {0, 0, 1920, 1050}, std::nullopt},
        {"on no screen", {5000, 5000, 100, 100}, std::nullopt},
        {"the largest frame", {0, 0, INT_MAX, INT_MAX}, std::nullopt},
        {"the far corner", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, std::nullopt},
    };
    for (const Beside& c : cases) {
        const std::optional<PixelRect> got = PlaceBeside(c.anchor, 400, 300, screens);
        // The parentheses are needed, since << binds tighter than ?:, and got is read only when it
        // holds a rectangle.
        EXPECT_EQ(got, c.placed) << c.what << ": got " << (got ? Show(*got) : "nothing");
    }
    EXPECT_EQ(PlaceBeside({10, 10, 800, 600}, 400, 300, {}), std::nullopt);
    // 1100 rows don't fit in 1050, and the window isn't shrunk as PlaceInCorner would do.
    EXPECT_EQ(PlaceBeside({10, 10, 800, 600}, 400, 1100, screens), std::nullopt) << "taller than the screen";
}

TEST(PlaceInCorner, TheBottomRightOfTheAnchorsScreenNoLargerThanIt) {
    const std::vector<PixelRect> screens = {{0, 0, 1920, 1050}, {1920, 30, 1280, 994}};
    EXPECT_EQ(PlaceInCorner({0, 0, 1920, 1050}, 400, 300, screens), (PixelRect{1520, 750, 400, 300}));
    EXPECT_EQ(PlaceInCorner({2000, 100, 1000, 800}, 400, 300, screens), (PixelRect{2800, 724, 400, 300}));
    // 4000 is cut to the screen's 1920 and 10 raised to 100, so the top is 1050 - 100 = 950: the
    // size must be settled before the corner.
    EXPECT_EQ(PlaceInCorner({0, 0, 1920, 1050}, 4000, 10, screens), (PixelRect{0, 950, 1920, 100}));
    EXPECT_EQ(PlaceInCorner({5000, 5000, 100, 100}, 400, 300, screens), std::nullopt);
    EXPECT_EQ(PlaceInCorner({0, 0, 100, 100}, 400, 300, {}), std::nullopt);
}

TEST(KeepClearOf, AWindowOverTheBandGoesUnderItShorterWhereItMust) {
    // The band: the caption, menu bar and toolbar of a window at the top of
    // a 960x520 screen, 80 high.
    const std::vector<PixelRect> screens = {{0, 0, 960, 520}};
    // Covers rows 0 to 79, so a window whose top is 80 only touches it and isn't moved.
    const PixelRect band = {0, 0, 960, 80};
    struct Kept {
        const char* what;
        PixelRect window;
        PixelRect kept;
    };
    // A window over the band takes the band's bottom as its top and keeps its left edge. One of
    // 500 rows pushed down to 80 would end at 580, so it is cut to 520 - 80 = 440.
    const Kept cases[] = {
        {"under the band already", {560, 220, 400, 300}, {560, 220, 400, 300}},
        {"touching it from below", {0, 80, 400, 300}, {0, 80, 400, 300}},
        {"over it at the top", {0, 0, 400, 300}, {0, 80, 400, 300}},
        {"over its lower edge", {300, 50, 400, 300}, {300, 80, 400, 300}},
        {"too tall for the room under it", {0, 0, 400, 500}, {0, 80, 400, 440}},
        {"the whole screen", {0, 0, 960, 520}, {0, 80, 960, 440}},
    };
    for (const Kept& c : cases) {
        const PixelRect got = KeepClearOf(c.window, band, screens);
        EXPECT_EQ(got, c.kept) << c.what << ": got " << Show(got);
    }
    // No room under the band: the least height, as low as the screen goes.
    EXPECT_EQ(KeepClearOf({0, 0, 400, 300}, {0, 0, 960, 480}, screens), (PixelRect{0, 420, 400, 100}));
    // Off the band's columns, or no screens: as it stands.
    EXPECT_EQ(KeepClearOf({0, 0, 400, 300}, {500, 0, 460, 80}, screens), (PixelRect{0, 0, 400, 300}));
    EXPECT_EQ(KeepClearOf({0, 0, 400, 300}, band, {}), (PixelRect{0, 0, 400, 300}));
}

}  // namespace
}  // namespace cw
