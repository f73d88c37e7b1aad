#include "sami/ui/BatchCorrectionDialog.h"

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

BatchCorrectionDialog::BatchCorrectionDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("싱크 일괄 수정"));
    const DialogUnits du(this);

    auto* group = new QGroupBox(tr("수정범위"), this);
    allButton_ = new QRadioButton(tr("전체 수정"), group);
    rangeButton_ = new QRadioButton(tr("선택 수정"), group);
    fromBox_ = new QLineEdit(group);
    toBox_ = new QLineEdit(group);
    amountBox_ = new QLineEdit(this);
    allButton_->setObjectName(QStringLiteral("all"));
    rangeButton_->setObjectName(QStringLiteral("range"));
    fromBox_->setObjectName(QStringLiteral("from"));
    toBox_->setObjectName(QStringLiteral("to"));
    amountBox_->setObjectName(QStringLiteral("amount"));
    MakeDigitsOnly(fromBox_);
    MakeDigitsOnly(toBox_);
    for (QLineEdit* edit : {fromBox_, toBox_, amountBox_}) {
        edit->setFixedWidth(du.X(48));
        edit->setAlignment(Qt::AlignRight);
    }

    // 7 units from the edges, 4 between controls.
    auto* range = new QHBoxLayout;
    range->setSpacing(du.X(4));
    range->addWidget(fromBox_);
    range->addWidget(MakeLabel(tr("ms 부터"), group));
    range->addSpacing(du.X(6));
    range->addWidget(toBox_);
    range->addWidget(MakeLabel(tr("ms 까지"), group));
    range->addStretch(1);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(du.Margins(7, 4, 7, 7));
    groupLayout->setSpacing(du.Y(4));
    groupLayout->addWidget(allButton_);
    groupLayout->addWidget(rangeButton_);
    groupLayout->addLayout(range);

    auto* amountRow = new QHBoxLayout;
    amountRow->setSpacing(du.X(4));
    amountRow->addWidget(amountBox_);
    amountRow->addWidget(MakeLabel(tr("ms 만큼 수정합니다."), this));
    amountRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(du.Margins(7, 7, 7, 7));
    layout->setSpacing(du.Y(7));
    layout->addWidget(group);
    layout->addLayout(amountRow);
    layout->addLayout(MakeButtonRow(this, tr("실행"), tr("취소")));

    connect(allButton_, &QRadioButton::clicked, this, &BatchCorrectionDialog::OnAllClicked);
    connect(rangeButton_, &QRadioButton::clicked, this, &BatchCorrectionDialog::OnRangeClicked);

    // Opens with "0" in every edit and all syncs chosen.
    fields = BatchCorrectionFields{};
    ShowFields();
    allButton_->setChecked(true);
}

std::optional<BatchCorrectionFields> BatchCorrectionDialog::Run(QWidget* parent) {
    BatchCorrectionDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.fields;
}

void BatchCorrectionDialog::ShowFields() {
    amountBox_->setText(ToQString(FormatDialogInt(fields.amount)));
    fromBox_->setText(ToQString(FormatDialogInt(fields.from)));
    toBox_->setText(ToQString(FormatDialogInt(fields.to)));
}

bool BatchCorrectionDialog::ReadFields() {
    const BatchCorrectionRead read = ReadBatchCorrection(FromQString(amountBox_->text()), FromQString(fromBox_->text()),
                                                         FromQString(toBox_->text()), fields);
    switch (read.outcome) {
        case BatchCorrectionRead::Outcome::Accepted:
            return true;
        case BatchCorrectionRead::Outcome::NotAnInteger: {
            QLineEdit* edit = read.control == BatchCorrectionControl::Amount ? amountBox_
                              : read.control == BatchCorrectionControl::From ? fromBox_
                                                                             : toBox_;
            RefuseField(this, edit, TranslateText("DialogData", kMsgEnterInteger));
            return false;
        }
        case BatchCorrectionRead::Outcome::FromAboveTo:
            ShowWarning(this, TrText("BatchCorrection", kFromAboveToMessage));
            return false;
    }
    return false;
}

void BatchCorrectionDialog::OnAllClicked() {
    fields.mode = 1;
    allButton_->setChecked(true);
}

void BatchCorrectionDialog::OnRangeClicked() {
    fields.mode = 2;
    rangeButton_->setChecked(true);
}

void BatchCorrectionDialog::accept() {
    if (ReadFields()) {
        QDialog::accept();
    }
}

}  // namespace cw
