#pragma once
// The application icon of every window: the installed theme's, else the
// sizes built into the program; and the toolbar's pictures.
#include <QIcon>
#include <QString>

namespace cw {

QIcon ApplicationIcon();

// The toolbar picture ":/toolbar/<name>.png" with its 2x copy
// "<name>@2x.png", both loaded whatever the scale at start, so a window on a
// screen scaled by two (or moved there) shows drawn rather than enlarged lines.
QIcon ToolbarIcon(const QString& name);

}  // namespace cw
