/*
 * Computes where a window goes on a set of screens: fitted onto them, beside an anchor, in a
 * screen's corner, or below a band. Each function picks a screen with ScreenMostOn and then works
 * from that screen's edges. Coordinates are widened to 64 bits for the sums and brought back to
 * int by Narrow at the end, so edges near the int limits do not overflow on the way.
 */
#include "platform/ScreenPlacement.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

namespace cw {

namespace {

using Wide = std::int64_t;

// Spans that only touch overlap by 0, so a window flush against a screen's edge is not on that
// screen.
Wide Overlap(Wide a0, Wide a1, Wide b0, Wide b1) { return std::max<Wide>(0, std::min(a1, b1) - std::max(a0, b0)); }

// Gap between two spans on one axis, 0 when they meet.
Wide Gap(Wide a0, Wide a1, Wide b0, Wide b1) { return std::max<Wide>({0, b0 - a1, a0 - b1}); }

// A value outside the int range becomes the nearest limit instead of wrapping round.
int Narrow(Wide value) { return static_cast<int>(std::clamp<Wide>(value, INT_MIN, INT_MAX)); }

// The pointer leads into the caller's vector and is valid only as long as that vector is left
// unchanged.
struct ScreenFound {
    const PixelRect* screen;
    // The part of the rectangle on it; 0 when on no screen.
    Wide area;
};

// The screen the rectangle lies most on; on none, the nearest one. `screens`
// is not empty.
ScreenFound ScreenMostOn(Wide left, Wide top, Wide right, Wide bottom, const std::vector<PixelRect>& screens) {
    // An area of -1 lets the first screen win whatever its overlap, which also sets bestGap before
    // it is first compared.
    ScreenFound best = {&screens.front(), -1};
    Wide bestGap = 0;
    for (const PixelRect& screen : screens) {
        const Wide sl = screen.left, st = screen.top, sr = sl + screen.width, sb = st + screen.height;
        const Wide area = Overlap(left, right, sl, sr) * Overlap(top, bottom, st, sb);
        const Wide gap = Gap(left, right, sl, sr) + Gap(top, bottom, st, sb);
        // Distance counts only while nothing overlaps. Both comparisons are strict, so on a tie
        // the earlier screen stays.
        if (area > best.area || (area == 0 && best.area == 0 && gap < bestGap)) {
            best = {&screen, area};
            bestGap = gap;
        }
    }
    return best;
}

}  // namespace

PixelRect FitPlacementToScreens(int x, int y, int cx, int cy, const std::vector<PixelRect>& screens) {
    const Wide w0 = std::max(cx, kMinimumPlacementExtent);
    const Wide h0 = std::max(cy, kMinimumPlacementExtent);
    if (screens.empty()) {
        // Kept inside the int range, so that the far edges can be computed.
        return {Narrow(std::min<Wide>(x, INT_MAX - w0)), Narrow(std::min<Wide>(y, INT_MAX - h0)), Narrow(w0),
                Narrow(h0)};
    }

    const Wide left = x, top = y;
    const auto [target, bestArea] = ScreenMostOn(left, top, left + w0, top + h0, screens);
    const Wide sl = target->left, st = target->top;
    // At least 1, so that w and h never exceed the extent used and the clamps below get bounds in
    // the right order.
    const Wide sw = std::max(target->width, 1), sh = std::max(target->height, 1);
    const Wide w = std::min(w0, sw);
    const Wide h = std::min(h0, sh);
    // Wholly on the screens, across two of them included, it stays; else it
    // goes wholly onto the screen it was most on (or the nearest).
    if (bestArea > 0 && w == w0 && h == h0) {
        // Far edges count as on the screen: a right edge of 1920 passes on a screen 0 to 1920
        // wide. The four corners may lie on different screens.
        const auto onAScreen = [&screens](Wide px, Wide py) {
            return std::any_of(screens.begin(), screens.end(), [px, py](const PixelRect& s) {
                return px >= s.left && py >= s.top && px <= Wide{s.left} + s.width && py <= Wide{s.top} + s.height;
            });
        };
        if (onAScreen(left, top) && onAScreen(left + w, top) && onAScreen(left, top + h) &&
            onAScreen(left + w, top + h)) {
            return {x, y, Narrow(w), Narrow(h)};
        }
    }
    // For a 400 wide window on a screen from 0 to 1920, a left of 1800 is clamped to 1520, and one
    // of -50 to 0.
    const Wide fittedX = std::clamp<Wide>(left, sl, sl + sw - w);
    const Wide fittedY = std::clamp<Wide>(top, st, st + sh - h);
    return {Narrow(fittedX), Narrow(fittedY), Narrow(w), Narrow(h)};
}

// Tries the anchor's right side, then its left, then below it, and never changes the window's
// size. Gives nothing when no place fits or the anchor is on no screen, so the caller needs
// another placement for that case.
std::optional<PixelRect> PlaceBeside(const PixelRect& anchor, int cx, int cy, const std::vector<PixelRect>& screens) {
    if (screens.empty() || cx <= 0 || cy <= 0) return std::nullopt;
    const Wide left = anchor.left, top = anchor.top;
    const Wide right = left + std::max(anchor.width, 0), bottom = top + std::max(anchor.height, 0);
    const auto [screen, area] = ScreenMostOn(left, top, right, bottom, screens);
    if (area <= 0) return std::nullopt;
    const Wide sl = screen->left, st = screen->top, sr = sl + screen->width, sb = st + screen->height;
    const Wide w = cx, h = cy;
    // Level with the anchor's top (or its left below it), moved only as far
    // as keeps the window on the screen.
    if (h <= sb - st) {
        const Wide y = std::clamp(top, st, sb - h);
        // With the anchor's right edge at 900 and cx 400, the window ends at 1300 and fits a
        // screen 1920 wide, so it starts at 900.
        if (right + w <= sr) return PixelRect{Narrow(right), Narrow(y), cx, cy};
        if (left - w >= sl) return PixelRect{Narrow(left - w), Narrow(y), cx, cy};
    }
    if (w <= sr - sl && bottom + h <= sb)
        return PixelRect{Narrow(std::clamp(left, sl, sr - w)), Narrow(bottom), cx, cy};
    return std::nullopt;
}

// The bottom right corner of the screen the anchor is most on. On a 1920 by 1080 screen at 0, 0, a
// 400 by 300 window goes to 1520, 780.
std::optional<PixelRect> PlaceInCorner(const PixelRect& anchor, int cx, int cy, const std::vector<PixelRect>& screens) {
    if (screens.empty()) return std::nullopt;
    const Wide left = anchor.left, top = anchor.top;
    const auto [screen, area] =
        ScreenMostOn(left, top, left + std::max(anchor.width, 0), top + std::max(anchor.height, 0), screens);
    if (area <= 0) return std::nullopt;
    const Wide w = std::clamp<Wide>(cx, kMinimumPlacementExtent, std::max(screen->width, 1));
    const Wide h = std::clamp<Wide>(cy, kMinimumPlacementExtent, std::max(screen->height, 1));
    return PixelRect{Narrow(Wide{screen->left} + screen->width - w), Narrow(Wide{screen->top} + screen->height - h),
                     Narrow(w), Narrow(h)};
}

// Moves the window down and shortens it if needed; its left and width stay. One that does not
// overlap the band is returned as it is.
PixelRect KeepClearOf(const PixelRect& window, const PixelRect& band, const std::vector<PixelRect>& screens) {
    const Wide left = window.left, top = window.top, right = left + window.width, bottom = top + window.height;
    const Wide bandBottom = Wide{band.top} + band.height;
    if (screens.empty() || Overlap(left, right, band.left, Wide{band.left} + band.width) <= 0 ||
        Overlap(top, bottom, band.top, bandBottom) <= 0) {
        return window;
    }
    const PixelRect& screen = *ScreenMostOn(left, top, right, bottom, screens).screen;
    const Wide sb = Wide{screen.top} + screen.height;
    // On a screen ending at 1080 with a band ending at 100, a height of 1000 becomes 980. The
    // minimum extent wins over the room left.
    const Wide h = std::max<Wide>(std::min<Wide>(window.height, sb - bandBottom), kMinimumPlacementExtent);
    // When that minimum does not fit below the band, the window moves up over it to stay on the
    // screen, but not above the screen's top.
    const Wide y = std::max<Wide>(std::min(bandBottom, sb - h), screen.top);
    return {window.left, Narrow(y), window.width, Narrow(h)};
}

}  // namespace cw
