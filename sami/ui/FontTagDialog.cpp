/*
 * Builds a modal form whose editable combos and check boxes mirror one FontTagFields value. Data
 * goes from the settings into the fields and on to the controls before the dialog opens, and from
 * the controls back into the fields in accept. Until then the fields keep the old values while the
 * user edits. Run joins these steps and returns a copy, so storing and inserting stay with the
 * caller.
 */
#include "sami/ui/FontTagDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/DialogData.h"
#include "platform/ui/DialogSupport.h"

namespace cw {

FontTagDialog::FontTagDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("폰트 태그 설정"));
    const DialogUnits du(this);

    faceBox_ = new QComboBox(this);
    sizeBox_ = new QComboBox(this);
    colorBox_ = new QComboBox(this);
    boldBox_ = new QCheckBox(tr("굵게"), this);
    italicBox_ = new QCheckBox(tr("기울임 체"), this);
    faceBox_->setObjectName(QStringLiteral("face"));
    sizeBox_->setObjectName(QStringLiteral("size"));
    colorBox_->setObjectName(QStringLiteral("color"));
    boldBox_->setObjectName(QStringLiteral("bold"));
    italicBox_->setObjectName(QStringLiteral("italic"));
    SetupEditableCombo(faceBox_, FontFaceItems(), true);
    SetupEditableCombo(sizeBox_, FontSizeItems(), true);
    SetupEditableCombo(colorBox_, FontTagColorItems(), true);
    for (QComboBox* combo : {faceBox_, sizeBox_, colorBox_}) {
        combo->setMinimumWidth(du.X(70));
    }

    // 7 units from the edges, 4 between controls.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(du.X(4));
    grid->setVerticalSpacing(du.Y(4));
    grid->addWidget(MakeLabel(tr("자막 글꼴"), this), 0, 0);
    grid->addWidget(faceBox_, 0, 1);
    grid->addWidget(MakeLabel(tr("글꼴 크기"), this), 1, 0);
    grid->addWidget(sizeBox_, 1, 1);
    grid->addWidget(MakeLabel(tr("자막 색"), this), 2, 0);
    grid->addWidget(colorBox_, 2, 1);
    auto* checks = new QHBoxLayout;
    checks->setSpacing(du.X(4));
    checks->addWidget(boldBox_);
    checks->addWidget(italicBox_);
    checks->addStretch(1);
    // Row 3, one row high and two columns wide, so the boxes start under the labels instead of
    // under the combos.
    grid->addLayout(checks, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(du.Margins(7, 7, 7, 7));
    layout->setSpacing(du.Y(7));
    layout->addLayout(grid);
    layout->addLayout(MakeButtonRow(this, tr("확인"), tr("취소")));
    // Each call puts its second widget right after its first, so the calls follow the chain from
    // the top row down.
    setTabOrder(faceBox_, sizeBox_);
    setTabOrder(sizeBox_, colorBox_);
    setTabOrder(colorBox_, boldBox_);
    setTabOrder(boldBox_, italicBox_);
}

std::optional<FontTagFields> FontTagDialog::Run(QWidget* parent, const EditorSettings& settings) {
    FontTagDialog dialog(parent);
    dialog.LoadFrom(settings);
    // Escape and closing the window also end in a rejected result, so they return the same as
    // Cancel.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.fields;
}

void FontTagDialog::LoadFrom(const EditorSettings& settings) {
    fields = settings.fontTag;
    ShowFields();
}

void FontTagDialog::ShowFields() {
    WriteCombo(faceBox_, fields.face);
    WriteCombo(sizeBox_, fields.size);
    WriteCombo(colorBox_, fields.color);
    // The stored value is a number and anything but 0 shows as ticked. ReadFields writes only 1 or
    // 0, so a stored 2 comes back as 1.
    boldBox_->setChecked(fields.bold != 0);
    italicBox_->setChecked(fields.italic != 0);
}

void FontTagDialog::ReadFields() {
    fields.face = ReadCombo(faceBox_);
    fields.size = ReadCombo(sizeBox_);
    fields.color = ReadCombo(colorBox_);
    fields.bold = boldBox_->isChecked() ? 1 : 0;
    fields.italic = italicBox_->isChecked() ? 1 : 0;
}

// The read comes before the base call, which closes the dialog and emits accepted, so the fields
// are already new by then.
void FontTagDialog::accept() {
    ReadFields();
    QDialog::accept();
}

}  // namespace cw
