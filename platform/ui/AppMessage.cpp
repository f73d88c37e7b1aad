#include "platform/ui/AppMessage.h"

#include <QMessageBox>

#include "resources/Resources.h"

namespace cw {

QString ToQt(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

void AfxMessageBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, ToQt(res::LoadString(res::IDS_APP_TITLE)), text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace cw
