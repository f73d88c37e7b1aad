#pragma once
// The program's warning box: the warning icon, an OK button, the application
// name as caption; modal, returns when closed. AskWarning adds a Cancel
// button and says whether OK was chosen. ShowInformation is the same box for
// news that is no warning, with the information icon.
#include <QString>
#include <string_view>

#include "platform/ui/QtText.h"

class QWidget;

namespace cw {

void ShowWarning(QWidget* parent, const QString& text);
inline void ShowWarning(QWidget* parent, std::string_view text) { ShowWarning(parent, ToQString(text)); }
bool AskWarning(QWidget* parent, const QString& text);
void ShowInformation(QWidget* parent, const QString& text);

}  // namespace cw
