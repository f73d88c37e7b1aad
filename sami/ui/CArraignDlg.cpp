/*
 * Asks which syncs to shift and by how many milliseconds, and hands the entries back to the caller
 * without touching a document itself. Values live twice, in fields and in the widgets, and
 * UpdateData copies them in either direction. The radio buttons are the exception: their click
 * handlers write fields.mode at once. Run shows the dialog modally and returns fields only after
 * accept has read the three edits successfully; a refused entry leaves the dialog open.
 */
#include "sami/ui/CArraignDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/DialogData.h"
#include "platform/ui/AppMessage.h"
#include "platform/ui/DialogSupport.h"

namespace cw {

CArraignDlg::CArraignDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(ToQString("싱크 일괄 수정"));
    const DialogUnits du(this);

    auto* group = new QGroupBox(ToQString("수정범위"), this);
    allButton = new QRadioButton(ToQString("전체 수정"), group);
    rangeButton = new QRadioButton(ToQString("선택 수정"), group);
    fromBox = new QLineEdit(group);
    toBox = new QLineEdit(group);
    amountBox = new QLineEdit(this);
    allButton->setObjectName(QStringLiteral("all"));
    rangeButton->setObjectName(QStringLiteral("range"));
    fromBox->setObjectName(QStringLiteral("from"));
    toBox->setObjectName(QStringLiteral("to"));
    amountBox->setObjectName(QStringLiteral("amount"));
    // Only the two range ends are limited to digits. The amount edit is left unrestricted so that
    // a minus sign can be typed, and it is checked when the entries are read.
    MakeDigitsOnly(fromBox);
    MakeDigitsOnly(toBox);
    for (QLineEdit* edit : {fromBox, toBox, amountBox}) {
        edit->setFixedWidth(du.X(48));
        edit->setAlignment(Qt::AlignRight);
    }

    // 7 units from the edges, 4 between controls.
    auto* range = new QHBoxLayout;
    range->setSpacing(du.X(4));
    range->addWidget(fromBox);
    range->addWidget(MakeLabel("ms 부터", group));
    range->addSpacing(du.X(6));
    range->addWidget(toBox);
    range->addWidget(MakeLabel("ms 까지", group));
    range->addStretch(1);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(du.Margins(7, 4, 7, 7));
    groupLayout->setSpacing(du.Y(4));
    groupLayout->addWidget(allButton);
    groupLayout->addWidget(rangeButton);
    groupLayout->addLayout(range);

    auto* amountRow = new QHBoxLayout;
    amountRow->setSpacing(du.X(4));
    amountRow->addWidget(amountBox);
    amountRow->addWidget(MakeLabel("ms 만큼 수정합니다.", this));
    amountRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(du.Margins(7, 7, 7, 7));
    layout->setSpacing(du.Y(7));
    layout->addWidget(group);
    layout->addLayout(amountRow);
    layout->addLayout(MakeButtonRow(this, "실행", "취소"));

    // QRadioButton::clicked comes from the user, not from setChecked, so the handlers can call
    // setChecked without running themselves again.
    connect(allButton, &QRadioButton::clicked, this, &CArraignDlg::OnAllClicked);
    connect(rangeButton, &QRadioButton::clicked, this, &CArraignDlg::OnRangeClicked);

    // OnInitDialog: every edit reads "0", all syncs chosen.
    fields = BatchCorrectionFields{};
    UpdateData(false);
    // This emits no clicked signal, so OnAllClicked does not run here and fields.mode keeps the
    // value a fresh BatchCorrectionFields has.
    allButton->setChecked(true);
}

std::optional<BatchCorrectionFields> CArraignDlg::Run(QWidget* parent) {
    CArraignDlg dialog(parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.fields;
}

// With false, fields go to the edits and nothing can fail. With true, the edits are read and the
// result says whether the dialog may close.
bool CArraignDlg::UpdateData(bool saveAndValidate) {
    if (!saveAndValidate) {
        amountBox->setText(ToQString(FormatDialogInt(fields.amount)));
        fromBox->setText(ToQString(FormatDialogInt(fields.from)));
        toBox->setText(ToQString(FormatDialogInt(fields.to)));
        return true;
    }
    const ArraignRead read =
        ReadArraign(FromQString(amountBox->text()), FromQString(fromBox->text()), FromQString(toBox->text()), fields);
    switch (read.outcome) {
        case ArraignRead::Outcome::Accepted:
            return true;
        case ArraignRead::Outcome::NotAnInteger: {
            // The refusal has to point at the edit that failed; a control that is neither Amount
            // nor From falls through to the "to" edit.
            QLineEdit* edit = read.control == ArraignControl::Amount ? amountBox
                              : read.control == ArraignControl::From ? fromBox
                                                                     : toBox;
            RefuseField(this, edit, kMsgEnterInteger);
            return false;
        }
        case ArraignRead::Outcome::FromAboveTo:
            ShowWarning(this, kFromAboveToMessage);
            return false;
    }
    // Reached only if the outcome matches no case above; the dialog then stays open.
    return false;
}

void CArraignDlg::OnAllClicked() {
    // Mode 1 stands for all syncs and mode 2, set in OnRangeClicked, for the range. UpdateData
    // does not copy the radio state, so these assignments must stay in step with the buttons.
    fields.mode = 1;
    allButton->setChecked(true);
}

void CArraignDlg::OnRangeClicked() {
    fields.mode = 2;
    rangeButton->setChecked(true);
}

void CArraignDlg::accept() {
    if (UpdateData(true)) {
        QDialog::accept();
    }
}

}  // namespace cw
