/*
 * Lets the user choose face, size, colour, bold and italic for a font tag, starting from the
 * editor's settings. LoadFrom turns the settings into fields and shows them, accept reads the
 * controls back into fields, and Run returns those fields, or nothing on cancel. The settings are
 * taken by const reference, so storing the choice is left to the caller.
 */
#include "sami/ui/CFontDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/DialogData.h"
#include "platform/ui/DialogSupport.h"

namespace cw {

CFontDlg::CFontDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(ToQString("폰트 태그 설정"));
    const DialogUnits du(this);

    faceBox = new QComboBox(this);
    sizeBox = new QComboBox(this);
    colorBox = new QComboBox(this);
    boldBox = new QCheckBox(ToQString("굵게"), this);
    italicBox = new QCheckBox(ToQString("기울임 체"), this);
    faceBox->setObjectName(QStringLiteral("face"));
    sizeBox->setObjectName(QStringLiteral("size"));
    colorBox->setObjectName(QStringLiteral("color"));
    boldBox->setObjectName(QStringLiteral("bold"));
    italicBox->setObjectName(QStringLiteral("italic"));
    SetupEditableCombo(faceBox, FontFaceItems(), true);
    SetupEditableCombo(sizeBox, FontSizeItems(), true);
    SetupEditableCombo(colorBox, FontTagColorItems(), true);
    for (QComboBox* combo : {faceBox, sizeBox, colorBox}) {
        combo->setMinimumWidth(du.X(70));
    }

    // 7 units from the edges, 4 between controls.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(du.X(4));
    grid->setVerticalSpacing(du.Y(4));
    grid->addWidget(MakeLabel("자막 글꼴", this), 0, 0);
    grid->addWidget(faceBox, 0, 1);
    grid->addWidget(MakeLabel("글꼴 크기", this), 1, 0);
    grid->addWidget(sizeBox, 1, 1);
    grid->addWidget(MakeLabel("자막 색", this), 2, 0);
    grid->addWidget(colorBox, 2, 1);
    auto* checks = new QHBoxLayout;
    checks->setSpacing(du.X(4));
    checks->addWidget(boldBox);
    checks->addWidget(italicBox);
    checks->addStretch(1);
    // The check boxes have no label of their own, so their row spans both grid columns.
    grid->addLayout(checks, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(du.Margins(7, 7, 7, 7));
    layout->setSpacing(du.Y(7));
    layout->addLayout(grid);
    layout->addLayout(MakeButtonRow(this, "확인", "취소"));
    // Each call puts the second widget directly after the first, so the pairs have to follow the
    // visual order from top to bottom.
    setTabOrder(faceBox, sizeBox);
    setTabOrder(sizeBox, colorBox);
    setTabOrder(colorBox, boldBox);
    setTabOrder(boldBox, italicBox);
}

std::optional<FontTagFields> CFontDlg::Run(QWidget* parent, const EditorSettings& settings) {
    CFontDlg dialog(parent);
    // The constructor fills the lists but shows no fields, so this has to come before exec;
    // otherwise OK would read back whatever the empty controls hold.
    dialog.LoadFrom(settings);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.fields;
}

void CFontDlg::LoadFrom(const EditorSettings& settings) {
    fields = FontTagFieldsFromSettings(settings);
    UpdateData(false);
}

// With true, the controls go into fields; with false, fields go into the controls. Nothing typed
// is refused here, so the result is always true and accept always closes the dialog.
bool CFontDlg::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) {
        fields.face = ReadCombo(faceBox);
        fields.size = ReadCombo(sizeBox);
        fields.color = ReadCombo(colorBox);
        // The flags are ints. Any non-zero value shows as checked but is read back as 1, so a 5 in
        // fields would become 1 after OK.
        fields.bold = boldBox->isChecked() ? 1 : 0;
        fields.italic = italicBox->isChecked() ? 1 : 0;
    } else {
        WriteCombo(faceBox, fields.face);
        WriteCombo(sizeBox, fields.size);
        WriteCombo(colorBox, fields.color);
        boldBox->setChecked(fields.bold != 0);
        italicBox->setChecked(fields.italic != 0);
    }
    return true;
}

void CFontDlg::accept() {
    if (UpdateData(true)) {
        QDialog::accept();
    }
}

}  // namespace cw
