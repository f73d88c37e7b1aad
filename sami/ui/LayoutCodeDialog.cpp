/*
 * Shows one LayoutFields value as a title edit and four editable combos inside a window that draws
 * its own border and heading. The constructor fills in the initial values, and Run may put others
 * in their place before the dialog opens. The controls do not follow the fields by themselves:
 * ShowFields has to be called after each change to them, and accept copies the controls back.
 */
#include "sami/ui/LayoutCodeDialog.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/DialogData.h"
#include "platform/ui/DialogSupport.h"

namespace cw {

LayoutCodeDialog::LayoutCodeDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    // No title bar: the heading line inside the dialog carries the name, and
    // the window title is kept for task lists and screen readers.
    setWindowTitle(tr("레이아웃 코드 설정"));
    const DialogUnits du(this);

    // Without a title bar the window has no system border either, so this raised panel draws the
    // edge. The input controls are its children, while the dialog itself holds only the panel.
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(2);

    auto* heading = MakeLabel(tr("레이아웃 코드 설정"), frame);
    heading->setObjectName(QStringLiteral("heading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    titleBox_ = new QLineEdit(frame);
    faceBox_ = new QComboBox(frame);
    sizeBox_ = new QComboBox(frame);
    colorBox_ = new QComboBox(frame);
    styleBox_ = new QComboBox(frame);
    titleBox_->setObjectName(QStringLiteral("title"));
    faceBox_->setObjectName(QStringLiteral("face"));
    sizeBox_->setObjectName(QStringLiteral("size"));
    colorBox_->setObjectName(QStringLiteral("color"));
    styleBox_->setObjectName(QStringLiteral("style"));
    titleBox_->setMinimumWidth(du.X(110));
    SetupEditableCombo(faceBox_, FontFaceItems(), true);
    SetupEditableCombo(sizeBox_, FontSizeItems(), true);
    SetupEditableCombo(colorBox_, LayoutColorItems(), true);
    SetupEditableCombo(styleBox_, LayoutStyleItems(), true);

    // 7 units from the edges, 4 between controls.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(du.X(4));
    grid->setVerticalSpacing(du.Y(4));
    // Labels and controls are paired by index, and the index is also the grid row. A new field
    // needs an entry at the same place in both arrays, and the count 5 here and in the tab order
    // loop has to grow with them.
    const QString labels[] = {tr("자막 타이틀"), tr("자막 글꼴"), tr("글꼴 크기"), tr("자막 색"), tr("스타일")};
    QWidget* controls[] = {titleBox_, faceBox_, sizeBox_, colorBox_, styleBox_};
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
    inner->addLayout(MakeButtonRow(this, tr("확인"), tr("취소")));

    auto* outer = new QVBoxLayout(this);
    // No margin here, so the panel's border lies on the window's edge; the 7 units are kept inside
    // the panel.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Links neighbours only: k runs from 0 to 3, and the last call puts controls[4] after
    // controls[3].
    for (int k = 0; k + 1 < 5; ++k) {
        setTabOrder(controls[k], controls[k + 1]);
    }

    // The command's values, set before the dialog shows them.
    fields = InitialLayoutFields();
    ShowFields();
}

std::optional<LayoutFields> LayoutCodeDialog::Run(QWidget* parent) { return Run(parent, InitialLayoutFields()); }

std::optional<LayoutFields> LayoutCodeDialog::Run(QWidget* parent, const LayoutFields& shown) {
    LayoutCodeDialog dialog(parent);
    // Replaces the initial values set by the constructor, so the controls have to be filled a
    // second time.
    dialog.fields = shown;
    dialog.ShowFields();
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.fields;
}

void LayoutCodeDialog::ShowFields() {
    titleBox_->setText(ToQString(fields.title));
    WriteCombo(faceBox_, fields.face);
    WriteCombo(sizeBox_, fields.size);
    WriteCombo(colorBox_, fields.color);
    WriteCombo(styleBox_, fields.style);
}

void LayoutCodeDialog::ReadFields() {
    fields.title = FromQString(titleBox_->text());
    fields.face = ReadCombo(faceBox_);
    fields.size = ReadCombo(sizeBox_);
    fields.color = ReadCombo(colorBox_);
    fields.style = ReadCombo(styleBox_);
}

// OK is the one path that changes the fields; after Cancel they still hold what was shown.
void LayoutCodeDialog::accept() {
    ReadFields();
    QDialog::accept();
}

}  // namespace cw
