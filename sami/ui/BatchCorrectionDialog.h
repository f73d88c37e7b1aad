#pragma once
// The batch sync correction dialog "싱크 일괄 수정": all syncs or a range, the
// range ends in digits-only edits and the amount, which may be negative.
//
// The view's OnBatchSyncCorrection:
//     if (auto fields = cw::BatchCorrectionDialog::Run(this))   // Cancel: std::nullopt
//         cw::OnBatchSyncCorrection(buffer, *fields);
//
// On OK the fields hold the mode and the entries; `to` is never 0 (an entry
// of 0 has become 999999999).
// A refused entry ("Please enter an integer.", "쀍!") keeps the dialog open.
#include <QDialog>
#include <optional>

#include "sami/BatchCorrectionRead.h"

class QLineEdit;
class QRadioButton;

namespace cw {

class BatchCorrectionDialog : public QDialog {
    Q_OBJECT

public:
    explicit BatchCorrectionDialog(QWidget* parent = nullptr);

    static std::optional<BatchCorrectionFields> Run(QWidget* parent);

    // The fields into the edits.
    void ShowFields();
    // The edits into the fields; a bad entry shows its refusal and gives false.
    bool ReadFields();

    BatchCorrectionFields fields;

    QRadioButton* allRadio() const { return allButton_; }
    QRadioButton* rangeRadio() const { return rangeButton_; }
    QLineEdit* fromEdit() const { return fromBox_; }
    QLineEdit* toEdit() const { return toBox_; }
    QLineEdit* amountEdit() const { return amountBox_; }

public slots:
    void accept() override;  // closes only when the entries read

private:
    void OnAllClicked();
    void OnRangeClicked();

    QRadioButton* allButton_;
    QRadioButton* rangeButton_;
    QLineEdit* fromBox_;
    QLineEdit* toBox_;
    QLineEdit* amountBox_;
};

}  // namespace cw
