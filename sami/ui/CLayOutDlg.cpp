/*
 * Collects title, font face, size, colour and style for the layout code in a frameless dialog that
 * draws its own raised border and heading. The constructor already shows InitialLayoutFields, and
 * the Run that takes fields replaces them before the dialog opens. UpdateData moves the values
 * between fields and the controls, and accept uses it to gather the result that Run returns.
 * Cancel gives std::nullopt, whatever was typed.
 */
#include "sami/ui/CLayOutDlg.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/DialogData.h"
#include "platform/ui/DialogSupport.h"

namespace cw {

CLayOutDlg::CLayOutDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    // No title bar: the heading line inside the dialog carries the name, and
    // the window title is kept for task lists and screen readers.
    setWindowTitle(ToQString("레이아웃 코드 설정"));
    const DialogUnits du(this);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(2);

    auto* heading = MakeLabel("레이아웃 코드 설정", frame);
    heading->setObjectName(QStringLiteral("heading"));
    // The font is copied, changed and set again, because font() gives only a const reference.
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    titleBox = new QLineEdit(frame);
    faceBox = new QComboBox(frame);
    sizeBox = new QComboBox(frame);
    colorBox = new QComboBox(frame);
    styleBox = new QComboBox(frame);
    titleBox->setObjectName(QStringLiteral("title"));
    faceBox->setObjectName(QStringLiteral("face"));
    sizeBox->setObjectName(QStringLiteral("size"));
    colorBox->setObjectName(QStringLiteral("color"));
    styleBox->setObjectName(QStringLiteral("style"));
    titleBox->setMinimumWidth(du.X(110));
    SetupEditableCombo(faceBox, FontFaceItems(), true);
    SetupEditableCombo(sizeBox, FontSizeItems(), true);
    SetupEditableCombo(colorBox, LayoutColorItems(), true);
    SetupEditableCombo(styleBox, LayoutStyleItems(), true);

    // 7 units from the edges, 4 between controls.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(du.X(4));
    grid->setVerticalSpacing(du.Y(4));
    // The two arrays are paired by index: labels[2] stands beside controls[2], the size. A new row
    // needs an entry in both arrays, at the same place, and a higher count in this loop and in the
    // tab order loop below.
    const char* labels[] = {"자막 타이틀", "자막 글꼴", "글꼴 크기", "자막 색", "스타일"};
    QWidget* controls[] = {titleBox, faceBox, sizeBox, colorBox, styleBox};
    for (int row = 0; row < 5; ++row) {
        grid->addWidget(MakeLabel(labels[row], frame), row, 0);
        grid->addWidget(controls[row], row, 1);
    }
    grid->setColumnStretch(1, 1);

    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(du.Margins(7, 7, 7, 7));
    inner->setSpacing(du.Y(7));
    inner->addWidget(heading);
    inner->addLayout(grid);
    // The frame owns this layout, so the widgets placed in it become children of the frame,
    // although the row is made with the dialog.
    inner->addLayout(MakeButtonRow(this, "확인", "취소"));

    auto* outer = new QVBoxLayout(this);
    // Without margins the frame reaches the window's edge and serves as its border.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Links neighbours only: k runs from 0 to 3, giving the pairs 0-1, 1-2, 2-3 and 3-4, so
    // controls[k + 1] stays inside the array.
    for (int k = 0; k + 1 < 5; ++k) {
        setTabOrder(controls[k], controls[k + 1]);
    }

    // The command's values, set before the dialog shows them.
    fields = InitialLayoutFields();
    UpdateData(false);
}

std::optional<LayoutFields> CLayOutDlg::Run(QWidget* parent) { return Run(parent, InitialLayoutFields()); }

std::optional<LayoutFields> CLayOutDlg::Run(QWidget* parent, const LayoutFields& shown) {
    CLayOutDlg dialog(parent);
    dialog.fields = shown;
    // The constructor has already put the initial values into the controls. Without this second
    // copy the dialog would show those, and OK would read them back over the fields passed in.
    dialog.UpdateData(false);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.fields;
}

// Both directions simply copy, so the result is always true and accept never holds the dialog
// open.
bool CLayOutDlg::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) {
        fields.title = FromQString(titleBox->text());
        fields.face = ReadCombo(faceBox);
        fields.size = ReadCombo(sizeBox);
        fields.color = ReadCombo(colorBox);
        fields.style = ReadCombo(styleBox);
    } else {
        titleBox->setText(ToQString(fields.title));
        WriteCombo(faceBox, fields.face);
        WriteCombo(sizeBox, fields.size);
        WriteCombo(colorBox, fields.color);
        WriteCombo(styleBox, fields.style);
    }
    return true;
}

void CLayOutDlg::accept() {
    if (UpdateData(true)) {
        QDialog::accept();
    }
}

}  // namespace cw
