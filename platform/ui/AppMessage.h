#pragma once
// The program's warning box: the warning icon, an OK button, the application
// name as caption; modal, returns when closed.
#include <QString>
#include <string_view>

#include "platform/ui/QtText.h"

class QWidget;

namespace cw {

void ShowWarning(QWidget* parent, const QString& text);
inline void ShowWarning(QWidget* parent, std::string_view text) { ShowWarning(parent, ToQString(text)); }

}  // namespace cw
