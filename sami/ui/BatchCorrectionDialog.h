#pragma once
// The batch sync correction dialog "싱크 일괄 수정": all syncs or a range, the
// range ends in digits-only edits; and how they change: by an amount, which
// may be negative, through two syncs put at the times they should have, or
// from one frame rate to another, or to the speech of the open medium found
// by automatic alignment.
//
// The view's OnBatchSyncCorrection:
//     if (auto fields = cw::BatchCorrectionDialog::Run(this, &document))   // Cancel: std::nullopt
//         cw::OnBatchSyncCorrection(buffer, *fields);
//
// Given the document, the dialog shows what will move before OK: how many
// syncs, the largest and the median change and the first rows before →
// after; the two syncs start as the range's first and last; and every
// change of an entry hands the syncs as they would be to showGhosts (none
// while the entries do not read, and once more with none as it closes).
//
// On OK the fields hold the mode, the kind and the entries; `to` is never 0
// (an entry of 0 has become 999999999).
// A refused entry ("Please enter an integer.", "쀍!") keeps the dialog open.
#include <QDialog>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sami/BatchCorrectionRead.h"
#include "sami/SyncMarks.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace cw {

class ITextCodec;

struct BatchCorrectionDocument {
    std::string_view text;
    const ITextCodec& codec;
    std::function<void(const std::vector<SyncMark>& ghosts)> showGhosts = {};
    // The speech of the open medium, for 자동 맞추기; none while its sound is
    // not read yet. Without it the way is not offered.
    std::function<std::vector<TimeSpan>()> speech = {};
};

class BatchCorrectionDialog : public QDialog {
    Q_OBJECT

public:
    explicit BatchCorrectionDialog(QWidget* parent = nullptr);
    ~BatchCorrectionDialog() override;

    static std::optional<BatchCorrectionFields> Run(QWidget* parent, const BatchCorrectionDocument* document = nullptr);

    // The text the preview reads; the two syncs become its range's first and last.
    void SetDocument(const BatchCorrectionDocument& document);

    // The fields into the edits.
    void ShowFields();
    // The edits into the fields; a bad entry shows its refusal and gives false.
    bool ReadFields();
    // What the preview's timer does, for tests that cannot wait on it.
    void UpdatePreview();

    BatchCorrectionFields fields;

    // How many rows of before → after the preview lists.
    static constexpr std::size_t kPreviewRows = 8;

    QRadioButton* allRadio() const { return allButton_; }
    QRadioButton* rangeRadio() const { return rangeButton_; }
    QLineEdit* fromEdit() const { return fromBox_; }
    QLineEdit* toEdit() const { return toBox_; }
    QLineEdit* amountEdit() const { return amountBox_; }
    QRadioButton* kindRadio(CorrectionKind kind) const { return kindButtons_[static_cast<int>(kind)]; }
    // Edits of the two syncs (k 0, 1): their times now and the times they should have.
    QLineEdit* pointFromEdit(int k) const { return pointFromBoxes_[k]; }
    QLineEdit* pointToEdit(int k) const { return pointToBoxes_[k]; }
    QComboBox* fpsFromCombo() const { return fpsFromBox_; }
    QComboBox* fpsToCombo() const { return fpsToBox_; }
    QLabel* previewSummary() const { return summary_; }
    QListWidget* previewRows() const { return rows_; }

public slots:
    void accept() override;  // closes only when the entries read
    void done(int result) override;

private:
    void OnAllClicked();
    void OnRangeClicked();
    // The alignment to the medium's speech, found once; false without speech.
    bool Align();
    CorrectionKind Kind() const;
    BatchCorrectionTexts Texts(std::string (&held)[9]) const;
    // The range's first and last syncs into the point edits, until the user types in one.
    void FillPoints();
    void SchedulePreview();
    void ShowGhosts(const std::vector<SyncMark>& ghosts);

    QRadioButton* allButton_;
    QRadioButton* rangeButton_;
    QLineEdit* fromBox_;
    QLineEdit* toBox_;
    QLineEdit* amountBox_;
    QRadioButton* kindButtons_[4];
    QLineEdit* pointFromBoxes_[2];
    QLineEdit* pointToBoxes_[2];
    QComboBox* fpsFromBox_;
    QComboBox* fpsToBox_;
    QLabel* summary_;
    QListWidget* rows_;
    QTimer previewTimer_;

    std::string text_;
    const ITextCodec* codec_ = nullptr;
    std::function<void(const std::vector<SyncMark>&)> showGhosts_;
    std::function<std::vector<TimeSpan>()> speech_;
    SyncTransform aligned_;
    bool pointsEdited_ = false;
    bool ghostsShown_ = false;
};

}  // namespace cw
