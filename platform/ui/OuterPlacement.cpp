#include "platform/ui/OuterPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <vector>

#include "platform/ScreenPlacement.h"

namespace cw {

namespace {
// Set on the window while its fit is due.
constexpr const char* kPendingOuter = "cwPendingOuterPlacement";
}  // namespace

std::vector<PixelRect> AvailableScreenAreas() {
    std::vector<PixelRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        screens.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    return screens;
}

QRect StoredPlacementOnScreens(int x, int y, int cx, int cy) {
    const PixelRect fitted = FitPlacementToScreens(x, y, cx, cy, AvailableScreenAreas());
    return QRect(fitted.left, fitted.top, fitted.width, fitted.height);
}

void FitOuterPlacement(QWidget& window, const QRect& outer) {
    const QSize extra = window.frameGeometry().size() - window.size();
    if (window.frameGeometry() != outer && (extra.width() > 0 || extra.height() > 0)) {
        window.resize(outer.size() - extra);
        window.move(outer.topLeft());
    }
}

namespace {
// Once framed and fitted, the window's frame is what is to be stored.
void FitUntilSettled(QWidget& window, const QRect& outer) {
    FitOuterPlacement(window, outer);
    if (window.frameGeometry().size() != window.size() && window.frameGeometry() == outer)
        window.setProperty(kPendingOuter, QVariant());
}
}  // namespace

void FitOuterPlacementWhenFramed(QWidget& window, const QRect& outer) {
    window.setProperty(kPendingOuter, outer);
    FitUntilSettled(window, outer);
    QWidget* target = &window;
    // Dropped with the window.
    QTimer::singleShot(0, target, [target, outer] { FitUntilSettled(*target, outer); });
    QTimer::singleShot(300, target, [target, outer] {
        FitOuterPlacement(*target, outer);
        target->setProperty(kPendingOuter, QVariant());
    });
}

QRect OuterPlacement(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    // Unframed, the window is where it was put (or moved); framed while the
    // fit is still due, its frame is on the way to the rectangle fitted to.
    const QVariant pending = window.property(kPendingOuter);
    if (pending.isValid() && frame.size() != window.size()) return pending.toRect();
    return frame;
}

}  // namespace cw
