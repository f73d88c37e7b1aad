/*
 * Asks for one line of text and returns it unchanged. It keeps no fields of its own: the edit box
 * is the only state, and Run reads it once the dialog has closed.
 */
#include "sami/ui/RubyReadingDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ui/DialogSupport.h"

namespace cw {

RubyReadingDialog::RubyReadingDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("루비태그 삽입"));
    const DialogUnits du(this);

    readingBox_ = new QLineEdit(this);
    readingBox_->setObjectName(QStringLiteral("reading"));
    readingBox_->setMinimumWidth(du.X(110));
    auto* label = MakeLabel(tr("읽는 법"), this);
    label->setBuddy(readingBox_);

    auto* row = new QHBoxLayout;
    row->setSpacing(du.X(4));
    row->addWidget(label);
    row->addWidget(readingBox_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(du.Margins(7, 7, 7, 7));
    layout->setSpacing(du.Y(7));
    layout->addLayout(row);
    layout->addLayout(MakeButtonRow(this, tr("확인"), tr("취소")));
    // The user can type the reading at once, without a click first.
    readingBox_->setFocus();
}

std::optional<std::string> RubyReadingDialog::Run(QWidget* parent) {
    RubyReadingDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The dialog is hidden by now but lives until Run returns, so its edit box can still be read.
    // OK on an empty box gives an empty string, which differs from the nullopt of Cancel.
    return FromQString(dialog.readingBox_->text());
}

}  // namespace cw
