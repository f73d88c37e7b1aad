#include "platform/ui/AppMessage.h"

#include <QMessageBox>

#include "resources/Resources.h"

namespace cw {

void ShowWarning(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, ToQString(res::LoadString(res::IDS_APP_TITLE)), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

}  // namespace cw
