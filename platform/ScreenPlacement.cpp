#include "platform/ScreenPlacement.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace cw {

namespace {

using Wide = std::int64_t;

Wide Overlap(Wide a0, Wide a1, Wide b0, Wide b1) { return std::max<Wide>(0, std::min(a1, b1) - std::max(a0, b0)); }

// Gap between two spans on one axis, 0 when they meet.
Wide Gap(Wide a0, Wide a1, Wide b0, Wide b1) { return std::max<Wide>({0, b0 - a1, a0 - b1}); }

int Narrow(Wide value) { return static_cast<int>(std::clamp<Wide>(value, INT_MIN, INT_MAX)); }

}  // namespace

PixelRect FitPlacementToScreens(int x, int y, int cx, int cy, const std::vector<PixelRect>& screens) {
    const Wide w0 = std::max(cx, kMinimumPlacementExtent);
    const Wide h0 = std::max(cy, kMinimumPlacementExtent);
    if (screens.empty()) {
        // Kept inside the int range, so that the far edges can be computed.
        return {Narrow(std::min<Wide>(x, INT_MAX - w0)), Narrow(std::min<Wide>(y, INT_MAX - h0)), Narrow(w0),
                Narrow(h0)};
    }

    // The screen the window lies most on; on none, the nearest one.
    const Wide left = x, top = y, right = left + w0, bottom = top + h0;
    const PixelRect* target = &screens.front();
    Wide bestArea = -1;
    Wide bestGap = 0;
    for (const PixelRect& screen : screens) {
        const Wide sl = screen.left, st = screen.top, sr = sl + screen.width, sb = st + screen.height;
        const Wide area = Overlap(left, right, sl, sr) * Overlap(top, bottom, st, sb);
        const Wide gap = Gap(left, right, sl, sr) + Gap(top, bottom, st, sb);
        if (area > bestArea || (area == 0 && bestArea == 0 && gap < bestGap)) {
            target = &screen;
            bestArea = area;
            bestGap = gap;
        }
    }

    const Wide sl = target->left, st = target->top;
    const Wide sw = std::max(target->width, 1), sh = std::max(target->height, 1);
    const Wide w = std::min(w0, sw);
    const Wide h = std::min(h0, sh);
    // On the screen it was on: at least `across` pixels of it there sideways
    // and its top edge there. Off every screen: all of it on the nearest.
    const Wide across = bestArea > 0 ? std::min<Wide>(kReachablePart, w) : w;
    const Wide down = bestArea > 0 ? std::min<Wide>(kReachablePart, h) : h;
    const Wide fittedX = std::clamp<Wide>(left, sl + across - w, sl + sw - across);
    const Wide fittedY = std::clamp<Wide>(top, st, st + sh - down);
    return {Narrow(fittedX), Narrow(fittedY), Narrow(w), Narrow(h)};
}

}  // namespace cw
