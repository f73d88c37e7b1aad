#pragma once
// A window placement read from the profile, fitted to the screens it is shown
// on. The profile may hold anything a hand or a crash put there; the window
// must still come up reachable and of a size the screens can show.
#include <optional>
#include <vector>

#include "platform/PixelRect.h"

namespace cw {

// Smallest extent a restored window is given.
constexpr int kMinimumPlacementExtent = 100;

// The outer rectangle x, y, cx, cy as stored, fitted to `screens` (their
// available areas, the primary first). A rectangle of at least the minimum
// extent, no larger than the screen it lies most on and with its corners on
// the screens is returned as it stands. Otherwise its extents are held to
// [kMinimumPlacementExtent, that screen's] and it is moved the least that
// puts it wholly on that screen (on no screen: the nearest one). Every step
// is computed without overflow, whatever the four values. Without screens
// only the minimum applies.
PixelRect FitPlacementToScreens(int x, int y, int cx, int cy, const std::vector<PixelRect>& screens);

// Where a window of cx x cy first opens beside the frame `anchor`, wholly on
// the screen the anchor lies most on: right of it, else left of it (level
// with its top, or as near as that screen allows), else below it (level with
// its left edge, likewise). Nothing when it fits on none of the three sides,
// or when the anchor is on no screen.
std::optional<PixelRect> PlaceBeside(const PixelRect& anchor, int cx, int cy, const std::vector<PixelRect>& screens);

// Where a window of cx x cy opens when it goes beside nothing: the bottom
// right corner of the screen the anchor lies most on (no larger than that
// screen). Nothing when the anchor is on no screen.
std::optional<PixelRect> PlaceInCorner(const PixelRect& anchor, int cx, int cy, const std::vector<PixelRect>& screens);

// A window that covers part of `band` (another window's menu bar and
// toolbar) moved down to just below it, on the screen it lies most on, and
// made shorter where the room under the band is less than its height (to no
// less than kMinimumPlacementExtent, when the band leaves less than that).
// Any other window is returned as it stands.
PixelRect KeepClearOf(const PixelRect& window, const PixelRect& band, const std::vector<PixelRect>& screens);

}  // namespace cw
