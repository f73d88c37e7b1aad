#pragma once
// The waveform lane of the player window without the window: which stretch
// of time it shows, where a time falls in it, what lies under the mouse.
#include <vector>

namespace cw {

// A sync of the document, as the lane marks it.
struct LaneMark {
    int ms = 0;
    bool blank = false;  // a sync that clears the screen
    bool operator==(const LaneMark&) const = default;
};

inline constexpr int kLaneDefaultSpanMs = 10000;
inline constexpr int kLaneMinSpanMs = 1000;
inline constexpr int kLaneMaxSpanMs = 120000;

// spanMs of time over width pixels, from startMs at x 0.
struct LaneWindow {
    int startMs = 0;
    int spanMs = kLaneDefaultSpanMs;
    int width = 1;

    double XOf(int ms) const;
    // The time at the left edge of pixel column x.
    int MsAt(int x) const;
    // The time at x, between the columns too.
    double TimeAt(double x) const;
};

// The window that holds the position a third of the way in, where most of
// what shows is still to come.
LaneWindow LaneAround(int positionMs, int spanMs, int width);

// The span after steps of the mouse wheel: in (closer) for steps above 0,
// out below, a quarter at a time, within the limits.
int ZoomSpan(int spanMs, int steps);

// Where a mark at markMs, pressed at pressX in the window `pressed`, lies
// with the mouse at x in the window `now`: moved by the time between the two
// points, rounded to the ms, never below 0. A mark is drawn between pixel
// columns, so the column under the mouse names the wrong time; and a drag
// back to where it started gives markMs again.
int DraggedMarkMs(int markMs, const LaneWindow& pressed, double pressX, const LaneWindow& now, double x);

// The mark drawn nearest x and within reach pixels of it, or -1.
int MarkAt(const std::vector<LaneMark>& marks, const LaneWindow& window, int x, int reach);

}  // namespace cw
