#pragma once
// The framework's message box: warning icon, an OK button, the application
// name as caption; modal, returns when closed.
#include <QString>
#include <string_view>

class QWidget;

namespace cw {

QString ToQt(std::string_view utf8);
void AfxMessageBox(QWidget* parent, const QString& text);
inline void AfxMessageBox(QWidget* parent, std::string_view text) { AfxMessageBox(parent, ToQt(text)); }

}  // namespace cw
