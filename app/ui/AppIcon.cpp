#include "app/ui/AppIcon.h"

namespace cw {

QIcon ApplicationIcon() {
    QIcon bundled;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        bundled.addFile(QStringLiteral(":/appicon/%1.png").arg(size), QSize(size, size));
    }
    return QIcon::fromTheme(QStringLiteral(CUEWRIGHT_APP_ID), bundled);
}

}  // namespace cw
