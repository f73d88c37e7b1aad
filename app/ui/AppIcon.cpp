#include "app/ui/AppIcon.h"

#include <QPixmap>

namespace cw {

QIcon ApplicationIcon() {
    QIcon bundled;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        bundled.addFile(QStringLiteral(":/appicon/%1.png").arg(size), QSize(size, size));
    }
    return QIcon::fromTheme(QStringLiteral(CUEWRIGHT_APP_ID), bundled);
}

QIcon ToolbarIcon(const QString& name) {
    // addFile would add the 2x copy by itself only when the scale at the time
    // is above one; pixmaps added by hand come in once at any scale (the 2x
    // copy reads with a device pixel ratio of two from its name).
    QIcon icon;
    for (const QString& suffix : {QString(), QStringLiteral("@2x")}) {
        const QPixmap pixmap(QStringLiteral(":/toolbar/%1%2.png").arg(name, suffix));
        if (!pixmap.isNull()) {
            icon.addPixmap(pixmap);
        }
    }
    return icon;
}

}  // namespace cw
