/*
 * Builds the program's modal message boxes on one helper that takes icon and buttons and returns
 * the button pressed.
 */
#include "platform/ui/AppMessage.h"

#include <QMessageBox>

#include "resources/Resources.h"

namespace cw {

namespace {

int MessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, ToQString(res::kAppTitle), text, buttons, parent);
    return box.exec();
}

int WarningBox(QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons) {
    return MessageBox(parent, QMessageBox::Warning, text, buttons);
}

}  // namespace

void ShowWarning(QWidget* parent, const QString& text) { WarningBox(parent, text, QMessageBox::Ok); }

bool AskWarning(QWidget* parent, const QString& text) {
    // Escape or closing the window counts as Cancel, which Qt treats as the escape button, so
    // anything but OK gives false.
    return WarningBox(parent, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void ShowInformation(QWidget* parent, const QString& text) {
    MessageBox(parent, QMessageBox::Information, text, QMessageBox::Ok);
}

}  // namespace cw
