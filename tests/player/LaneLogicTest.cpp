#include "player/LaneLogic.h"

#include <gtest/gtest.h>

namespace cw {
namespace {

TEST(LaneLogic, TheWindowHoldsThePositionAThirdOfTheWayIn) {
    // 9000 ms over 900 pixels is 10 ms a pixel. A third of the span, 3000 ms, lies before 60000,
    // which puts it at pixel 300.
    const LaneWindow w = LaneAround(60000, 9000, 900);
    EXPECT_EQ(w.startMs, 57000);
    EXPECT_DOUBLE_EQ(w.XOf(60000), 300.0);
    EXPECT_EQ(w.MsAt(300), 60000);
    EXPECT_EQ(w.MsAt(0), 57000);
    EXPECT_EQ(w.MsAt(899), 65990);
    // Before the start the lane shows time before 0 (nothing there).
    EXPECT_EQ(LaneAround(0, 9000, 900).MsAt(0), -3000);
    // Spans beyond the limits are brought back to them.
    EXPECT_EQ(LaneAround(0, 10, 900).spanMs, kLaneMinSpanMs);
    EXPECT_EQ(LaneAround(0, 1 << 30, 900).spanMs, kLaneMaxSpanMs);
    EXPECT_EQ(LaneAround(0, 9000, 0).width, 1);
}

TEST(LaneLogic, TheWheelZoomsByAQuarterWithinTheLimits) {
    // One notch in divides by 1.25 and one notch out multiplies by it.
    EXPECT_EQ(ZoomSpan(10000, 1), 8000);
    EXPECT_EQ(ZoomSpan(10000, -1), 12500);
    EXPECT_EQ(ZoomSpan(10000, 0), 10000);
    EXPECT_EQ(ZoomSpan(10000, 100), kLaneMinSpanMs);
    EXPECT_EQ(ZoomSpan(10000, -100), kLaneMaxSpanMs);
}

TEST(LaneLogic, TheMarkUnderTheMouseIsTheNearestWithinReach) {
    const LaneWindow w{0, 1000, 1000};  // 1 ms per pixel
    const std::vector<LaneMark> marks{{100}, {104, true}, {300}};
    EXPECT_EQ(MarkAt(marks, w, 100, 4), 0);
    // Pixel 103 is 3 from the first mark and 1 from the second, so index 1 wins.
    EXPECT_EQ(MarkAt(marks, w, 103, 4), 1);
    // The reach is inclusive: 296 is 4 from the mark at 300, 295 is 5.
    EXPECT_EQ(MarkAt(marks, w, 296, 4), 2);
    EXPECT_EQ(MarkAt(marks, w, 295, 4), -1);
    EXPECT_EQ(MarkAt(marks, w, 200, 4), -1);
    EXPECT_EQ(MarkAt({}, w, 100, 4), -1);
}

TEST(LaneLogic, ADraggedMarkMovesByTheTimeBetweenPressAndMouse) {
    const LaneWindow w{0, 10000, 800};  // 12.5 ms per pixel
    EXPECT_DOUBLE_EQ(w.TimeAt(80.4), 1005.0);
    struct Case {
        int markMs;
        double pressX, x;
        int expected;
    };
    const Case cases[] = {
        {2500, 200, 200, 2500},                             // out and back: the number it had, though drawn at 200.0
        {2500, 199.6, 199.6, 2500}, {1000, 80, 120, 1500},  // +40 px
        {1000, 80, 79.97, 1000},                            // under half a ms back: the mark
        {1000, 80, 0, 0},                                   // never below 0
        {1001, 80, 79, 989},
    };
    for (const Case& c : cases) EXPECT_EQ(DraggedMarkMs(c.markMs, w, c.pressX, w, c.x), c.expected) << c.x;
    // The window scrolled by 300 ms while the mouse stood: the mark goes with the time under it.
    const LaneWindow later{300, 10000, 800};
    EXPECT_EQ(DraggedMarkMs(1000, w, 80, later, 80), 1300);
}

}  // namespace
}  // namespace cw
