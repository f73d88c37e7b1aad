#pragma once
// The framework's message box: warning icon, an OK button, the application
// name as caption; modal, returns when closed.
#include <QString>
#include <string_view>

#include "platform/ui/QtText.h"

class QWidget;

namespace cw {

void AfxMessageBox(QWidget* parent, const QString& text);
inline void AfxMessageBox(QWidget* parent, std::string_view text) { AfxMessageBox(parent, ToQString(text)); }

}  // namespace cw
