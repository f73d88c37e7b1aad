#pragma once
// Top-level windows whose stored placement is the outer (framed) rectangle.
//
// Before the window manager has framed a new window Qt knows no decoration,
// so the stored size is first taken as the inner one; once the frame is
// known the window is fitted so that the frame matches the stored rectangle.
#include <QRect>
#include <vector>

#include "platform/PixelRect.h"

class QWidget;

namespace cw {

// The available areas of the screens there are now, the primary first.
std::vector<PixelRect> AvailableScreenAreas();

// A stored outer rectangle fitted to the available areas of the screens
// there are now (see FitPlacementToScreens): the rectangle to restore.
QRect StoredPlacementOnScreens(int x, int y, int cx, int cy);

// Moves and sizes the window so that its frame is `outer`, as far as the
// frame is known; without decoration, the window itself is `outer`.
void FitOuterPlacement(QWidget& window, const QRect& outer);

// Fits now and again once the window manager has framed the window (at once
// or a little later). Call it as the window is first shown.
void FitOuterPlacementWhenFramed(QWidget& window, const QRect& outer);

// The rectangle to store: the window's frame; or, when the window has been
// framed while the fit begun by FitOuterPlacementWhenFramed is still due, the
// rectangle it is fitted to (that frame is not settled yet).
QRect OuterPlacement(const QWidget& window);

}  // namespace cw
