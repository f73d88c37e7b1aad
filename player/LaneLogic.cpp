/*
 * Converts between times and pixel columns of the lane and builds, zooms and searches its window.
 * The arithmetic runs in double, and widths and spans below 1 count as 1, so no division is by
 * zero.
 */
#include "player/LaneLogic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace cw {

double LaneWindow::XOf(int ms) const {
    return (static_cast<double>(ms) - startMs) * std::max(width, 1) / std::max(spanMs, 1);
}

int LaneWindow::MsAt(int x) const {
    // 10000 ms over 500 pixels is 20 ms a column, so x 3 gives startMs + 60. Floor also rounds
    // times before zero down, and the clamp keeps the cast within int.
    const double ms = startMs + static_cast<double>(x) * std::max(spanMs, 1) / std::max(width, 1);
    return static_cast<int>(std::floor(std::clamp(ms, -2147483648.0, 2147483647.0)));
}

double LaneWindow::TimeAt(double x) const { return startMs + x * std::max(spanMs, 1) / std::max(width, 1); }

int DraggedMarkMs(int markMs, const LaneWindow& pressed, double pressX, const LaneWindow& now, double x) {
    const double ms = std::round(markMs + (now.TimeAt(x) - pressed.TimeAt(pressX)));
    return static_cast<int>(std::clamp(ms, 0.0, 2147483647.0));
}

LaneWindow LaneAround(int positionMs, int spanMs, int width) {
    LaneWindow window;
    window.spanMs = std::clamp(spanMs, kLaneMinSpanMs, kLaneMaxSpanMs);
    window.width = std::max(width, 1);
    // At position 0 with a span of 10000 the window starts at -3333; a negative start is normal.
    window.startMs = positionMs - window.spanMs / 3;
    return window;
}

int ZoomSpan(int spanMs, int steps) {
    double span = spanMs;
    // From 10000, one step in gives 8000 and one out 12500. Only one loop runs, and the limits
    // apply after the last step.
    for (; steps > 0; --steps) span /= 1.25;
    for (; steps < 0; ++steps) span *= 1.25;
    return static_cast<int>(std::lround(std::clamp(span, double{kLaneMinSpanMs}, double{kLaneMaxSpanMs})));
}

int MarkAt(const std::vector<LaneMark>& marks, const LaneWindow& window, int x, int reach) {
    int found = -1;
    // The half pixel lets a mark 5.3 away count for reach 5. At equal distances the earlier index
    // wins.
    double nearest = reach + 0.5;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const double distance = std::fabs(window.XOf(marks[i].ms) - x);
        if (distance < nearest) {
            nearest = distance;
            found = static_cast<int>(i);
        }
    }
    return found;
}

}  // namespace cw
