#include "platform/ui/AppMessage.h"

#include <QMessageBox>

#include "resources/Resources.h"

namespace cw {

namespace {

int WarningBox(QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons) {
    QMessageBox box(QMessageBox::Warning, ToQString(res::kAppTitle), text, buttons, parent);
    return box.exec();
}

}  // namespace

void ShowWarning(QWidget* parent, const QString& text) { WarningBox(parent, text, QMessageBox::Ok); }

bool AskWarning(QWidget* parent, const QString& text) {
    return WarningBox(parent, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

}  // namespace cw
