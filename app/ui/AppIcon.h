#pragma once
// The application icon of every window: the installed theme's, else the
// sizes built into the program.
#include <QIcon>

namespace cw {

QIcon ApplicationIcon();

}  // namespace cw
