/*
 * Asks how the syncs of a document are to be corrected: by a fixed shift, two matched points, a
 * change of frame rate, or alignment to the video's speech. Edits restart a short timer, and when
 * it runs out the entries are read into a trial copy, shown as a summary and rows, and passed on
 * as ghost marks if the caller takes them. OK reads the entries again, this time into fields,
 * which Run returns. SetDocument must come before the preview, the filled-in points or the
 * alignment can work.
 */
#include "sami/ui/BatchCorrectionDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "platform/DialogData.h"
#include "platform/TextCodec.h"
#include "platform/ui/AppMessage.h"
#include "platform/ui/DialogSupport.h"
#include "sami/SyncMap.h"

namespace cw {

namespace {

// Typing runs on while this passes between keys: a 5 MB text is not
// rewritten per key.
constexpr int kPreviewDelayMs = 120;

// Marks only a rise with a sign of its own: 500 is "+500", -500 already has its minus, and 0 stays
// bare.
QString Signed(int ms) { return ms > 0 ? QStringLiteral("+%1").arg(ms) : QString::number(ms); }

}  // namespace

// Builds the controls, then connects them, and only then fills them in. The first preview runs
// directly at the end instead of waiting for the timer.
BatchCorrectionDialog::BatchCorrectionDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("싱크 일괄 수정"));
    const DialogUnits du(this);

    auto* group = new QGroupBox(tr("수정범위"), this);
    // The two share a parent, which is enough for Qt to let only one of them be checked.
    allButton_ = new QRadioButton(tr("전체 수정"), group);
    rangeButton_ = new QRadioButton(tr("선택 수정"), group);
    fromBox_ = new QLineEdit(group);
    toBox_ = new QLineEdit(group);
    allButton_->setObjectName(QStringLiteral("all"));
    rangeButton_->setObjectName(QStringLiteral("range"));
    fromBox_->setObjectName(QStringLiteral("from"));
    toBox_->setObjectName(QStringLiteral("to"));
    MakeDigitsOnly(fromBox_);
    MakeDigitsOnly(toBox_);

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

    // The ways of correcting, side by side: each radio button over its entries.
    auto* kinds = new QGroupBox(tr("수정 방법"), this);
    kinds->setObjectName(QStringLiteral("kinds"));
    auto* kindGroup = new QButtonGroup(this);
    const QString kindTexts[4] = {tr("일정하게 옮기기"), tr("두 점 맞추기"), tr("프레임 속도 바꾸기"),
                                  tr("자동 맞추기")};
    const char* kindNames[4] = {"shift", "twoPoints", "frameRate", "aligned"};
    // The index is the way's number throughout: Kind reads the buttons by it, and the texts, names
    // and columns follow the same order.
    for (int k = 0; k < 4; ++k) {
        kindButtons_[k] = new QRadioButton(kindTexts[k], kinds);
        kindButtons_[k]->setObjectName(QString::fromLatin1(kindNames[k]));
        kindGroup->addButton(kindButtons_[k], k);
    }
    kindButtons_[0]->setChecked(true);

    amountBox_ = new QLineEdit(kinds);
    amountBox_->setObjectName(QStringLiteral("amount"));
    auto* amountRow = new QHBoxLayout;
    amountRow->setSpacing(du.X(4));
    amountRow->addWidget(amountBox_);
    amountRow->addWidget(MakeLabel(tr("ms 만큼 수정합니다."), kinds));
    amountRow->addStretch(1);

    auto* points = new QGridLayout;
    points->setHorizontalSpacing(du.X(4));
    points->setVerticalSpacing(du.Y(4));
    for (int k = 0; k < 2; ++k) {
        pointFromBoxes_[k] = new QLineEdit(kinds);
        pointToBoxes_[k] = new QLineEdit(kinds);
        pointFromBoxes_[k]->setObjectName(QStringLiteral("pointFrom%1").arg(k + 1));
        pointToBoxes_[k]->setObjectName(QStringLiteral("pointTo%1").arg(k + 1));
        points->addWidget(new QLabel(tr("싱크"), kinds), k, 0);
        points->addWidget(pointFromBoxes_[k], k, 1);
        points->addWidget(new QLabel(tr("ms 를"), kinds), k, 2);
        points->addWidget(pointToBoxes_[k], k, 3);
        points->addWidget(new QLabel(tr("ms 로"), kinds), k, 4);
    }
    // An empty sixth column takes the spare width, so the entries stay together at the left.
    points->setColumnStretch(5, 1);

    fpsFromBox_ = new QComboBox(kinds);
    fpsToBox_ = new QComboBox(kinds);
    fpsFromBox_->setObjectName(QStringLiteral("fpsFrom"));
    fpsToBox_->setObjectName(QStringLiteral("fpsTo"));
    for (QComboBox* combo : {fpsFromBox_, fpsToBox_}) {
        SetupEditableCombo(combo, kCommonFrameRates, false);
        combo->setFixedWidth(du.X(56));
    }
    // Written before the signals are connected; later, a change of text here would choose the
    // frame rate way.
    WriteCombo(fpsFromBox_, "23.976");
    WriteCombo(fpsToBox_, "25");
    auto* rates = new QHBoxLayout;
    rates->setSpacing(du.X(4));
    rates->addWidget(fpsFromBox_);
    // Timed on a master at the first rate, played at the second.
    rates->addWidget(new QLabel(tr("fps 에서"), kinds));
    rates->addWidget(fpsToBox_);
    rates->addWidget(new QLabel(tr("fps 로"), kinds));
    rates->addStretch(1);

    for (QLineEdit* edit :
         {fromBox_, toBox_, amountBox_, pointFromBoxes_[0], pointToBoxes_[0], pointFromBoxes_[1], pointToBoxes_[1]}) {
        edit->setFixedWidth(du.X(48));
        edit->setAlignment(Qt::AlignRight);
    }

    auto* aligned = new QHBoxLayout;
    aligned->addWidget(new QLabel(tr("열린 동영상의 소리에"), kinds));
    aligned->addStretch(1);
    // Stays off until SetDocument brings a source of speech.
    kindButtons_[3]->setEnabled(false);

    auto* kindColumns = new QHBoxLayout;
    kindColumns->setSpacing(du.X(10));
    const std::pair<QRadioButton*, QLayout*> columns[4] = {
        {kindButtons_[0], amountRow}, {kindButtons_[1], points}, {kindButtons_[2], rates}, {kindButtons_[3], aligned}};
    for (const auto& [button, entries] : columns) {
        auto* column = new QVBoxLayout;
        column->setSpacing(du.Y(4));
        column->addWidget(button);
        column->addLayout(entries);
        column->addStretch(1);
        kindColumns->addLayout(column);
    }
    auto* kindsLayout = new QVBoxLayout(kinds);
    kindsLayout->setContentsMargins(du.Margins(7, 4, 7, 7));
    kindsLayout->addLayout(kindColumns);

    auto* preview = new QGroupBox(tr("미리 보기"), this);
    summary_ = new QLabel(preview);
    summary_->setObjectName(QStringLiteral("previewSummary"));
    rows_ = new QListWidget(preview);
    rows_->setObjectName(QStringLiteral("previewRows"));
    // The rows are only for reading: they take neither the keyboard focus nor a selection.
    rows_->setFocusPolicy(Qt::NoFocus);
    rows_->setSelectionMode(QAbstractItemView::NoSelection);
    rows_->setMinimumHeight(du.Y(52));
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->setContentsMargins(du.Margins(7, 4, 7, 7));
    previewLayout->setSpacing(du.Y(4));
    previewLayout->addWidget(summary_);
    previewLayout->addWidget(rows_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(du.Margins(7, 7, 7, 7));
    layout->setSpacing(du.Y(7));
    layout->addWidget(group);
    layout->addWidget(kinds);
    layout->addWidget(preview);
    layout->addLayout(MakeButtonRow(this, tr("실행"), tr("취소")));

    connect(allButton_, &QRadioButton::clicked, this, &BatchCorrectionDialog::OnAllClicked);
    connect(rangeButton_, &QRadioButton::clicked, this, &BatchCorrectionDialog::OnRangeClicked);
    // Sent for the user's clicks and not for setChecked, so checking a button from code starts no
    // preview by itself.
    connect(kindGroup, &QButtonGroup::idClicked, this, &BatchCorrectionDialog::SchedulePreview);
    // A new range has other first and last syncs, so the points are filled in again before the
    // preview is due.
    for (QLineEdit* edit : {fromBox_, toBox_})
        connect(edit, &QLineEdit::textChanged, this, [this] {
            FillPoints();
            SchedulePreview();
        });
    // Typing in a way's entries chooses that way.
    const auto choose = [this](CorrectionKind kind) {
        // Holds the kind by value, since the connection keeps this function long after choose has
        // returned.
        return [this, kind] {
            kindRadio(kind)->setChecked(true);
            SchedulePreview();
        };
    };
    // textEdited comes from typing alone. FillPoints writes the point entries with setText, and
    // that must not switch the user to the two points way.
    connect(amountBox_, &QLineEdit::textEdited, this, choose(CorrectionKind::Shift));
    for (QLineEdit* edit : {pointFromBoxes_[0], pointToBoxes_[0], pointFromBoxes_[1], pointToBoxes_[1]}) {
        // From the first key typed in a point entry, FillPoints leaves all four alone.
        connect(edit, &QLineEdit::textEdited, this, [this] { pointsEdited_ = true; });
        connect(edit, &QLineEdit::textEdited, this, choose(CorrectionKind::TwoPoints));
    }
    for (QComboBox* combo : {fpsFromBox_, fpsToBox_}) {
        // A combo box reports a rate picked from its list and a typed one through this same
        // signal.
        connect(combo, &QComboBox::currentTextChanged, this, choose(CorrectionKind::FrameRate));
    }
    // Covers text set from code as well. Typing sends both signals, which only restarts the same
    // timer.
    for (QLineEdit* edit : {amountBox_, pointFromBoxes_[0], pointToBoxes_[0], pointFromBoxes_[1], pointToBoxes_[1]})
        connect(edit, &QLineEdit::textChanged, this, &BatchCorrectionDialog::SchedulePreview);
    previewTimer_.setSingleShot(true);
    connect(&previewTimer_, &QTimer::timeout, this, &BatchCorrectionDialog::UpdatePreview);

    // Opens with "0" in every edit, all syncs chosen and the plain shift.
    fields = BatchCorrectionFields{};
    ShowFields();
    // Does not run OnAllClicked, so the default mode in fields has to mean the same as this
    // button.
    allButton_->setChecked(true);
    kindButtons_[0]->setChecked(true);
    // With no document yet this does nothing, and the preview says that none is open.
    // UpdatePreview also stops the timer that filling the edits has started.
    FillPoints();
    UpdatePreview();
}

BatchCorrectionDialog::~BatchCorrectionDialog() = default;

// Shows the dialog modally and gives the accepted fields, or nothing when it is cancelled. Without
// a document it still works, only with no preview.
std::optional<BatchCorrectionFields> BatchCorrectionDialog::Run(QWidget* parent,
                                                                const BatchCorrectionDocument* document) {
    BatchCorrectionDialog dialog(parent);
    if (document) dialog.SetDocument(*document);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.fields;
}

void BatchCorrectionDialog::SetDocument(const BatchCorrectionDocument& document) {
    // The text is copied, but the codec is kept by address and must live as long as the dialog.
    text_ = std::string(document.text);
    codec_ = &document.codec;
    showGhosts_ = document.showGhosts;
    speech_ = document.speech;
    // An alignment found earlier belongs to the earlier text and speech.
    aligned_ = {};
    kindButtons_[3]->setEnabled(static_cast<bool>(speech_));
    // Needs the text and codec set above, and must run before the preview so that the preview sees
    // the filled-in points.
    FillPoints();
    UpdatePreview();
}

// Copies fields into the edits. setText sends no textEdited, so neither the chosen way nor
// pointsEdited_ changes.
void BatchCorrectionDialog::ShowFields() {
    amountBox_->setText(ToQString(FormatDialogInt(fields.amount)));
    fromBox_->setText(ToQString(FormatDialogInt(fields.from)));
    toBox_->setText(ToQString(FormatDialogInt(fields.to)));
    for (int k = 0; k < 2; ++k) {
        pointFromBoxes_[k]->setText(ToQString(FormatDialogInt(fields.pointFrom[k])));
        pointToBoxes_[k]->setText(ToQString(FormatDialogInt(fields.pointTo[k])));
    }
}

CorrectionKind BatchCorrectionDialog::Kind() const {
    if (kindButtons_[1]->isChecked()) return CorrectionKind::TwoPoints;
    if (kindButtons_[2]->isChecked()) return CorrectionKind::FrameRate;
    if (kindButtons_[3]->isChecked()) return CorrectionKind::Aligned;
    // The answer for the first button, and also if none were checked.
    return CorrectionKind::Shift;
}

// The caller supplies held, so the strings are still there after the return while the result is in
// use. The slots are filled and handed out in one order, which both lists must keep: amount,
// range, first point, second point, rates.
BatchCorrectionTexts BatchCorrectionDialog::Texts(std::string (&held)[9]) const {
    held[0] = FromQString(amountBox_->text());
    held[1] = FromQString(fromBox_->text());
    held[2] = FromQString(toBox_->text());
    held[3] = FromQString(pointFromBoxes_[0]->text());
    held[4] = FromQString(pointToBoxes_[0]->text());
    held[5] = FromQString(pointFromBoxes_[1]->text());
    held[6] = FromQString(pointToBoxes_[1]->text());
    held[7] = ReadCombo(fpsFromBox_);
    held[8] = ReadCombo(fpsToBox_);
    BatchCorrectionTexts texts;
    texts.amount = held[0];
    texts.from = held[1];
    texts.to = held[2];
    texts.pointFrom[0] = held[3];
    texts.pointTo[0] = held[4];
    texts.pointFrom[1] = held[5];
    texts.pointTo[1] = held[6];
    texts.fpsFrom = held[7];
    texts.fpsTo = held[8];
    return texts;
}

// Reads the entries into fields and says whether the dialog may close. On a refusal it has told
// the user why, and the dialog stays open.
bool BatchCorrectionDialog::ReadFields() {
    std::string held[9];
    const BatchCorrectionRead read = ReadBatchCorrection(Texts(held), Kind(), fields);
    using Control = BatchCorrectionControl;
    // Finds the edit for the control that was refused, so the message can be tied to it; for a
    // frame rate this is the edit inside the combo box.
    const auto editOf = [this](Control control) -> QLineEdit* {
        switch (control) {
            case Control::Amount:
                return amountBox_;
            case Control::From:
                return fromBox_;
            case Control::To:
                return toBox_;
            case Control::PointFrom1:
                return pointFromBoxes_[0];
            case Control::PointTo1:
                return pointToBoxes_[0];
            case Control::PointFrom2:
                return pointFromBoxes_[1];
            case Control::PointTo2:
                return pointToBoxes_[1];
            case Control::FpsFrom:
                return fpsFromBox_->lineEdit();
            case Control::FpsTo:
                return fpsToBox_->lineEdit();
        }
        return amountBox_;
    };
    switch (read.outcome) {
        case BatchCorrectionRead::Outcome::Accepted:
            // The other ways are complete once their entries are read; alignment still needs its
            // transform.
            if (fields.kind != CorrectionKind::Aligned) return true;
            // The speech may not have been read yet. The user can wait and press OK again, or
            // choose another way.
            if (!Align()) {
                ShowWarning(this, tr("동영상의 소리를 아직 읽지 못했습니다."));
                return false;
            }
            fields.aligned = aligned_;
            return true;
        case BatchCorrectionRead::Outcome::NotAnInteger:
            RefuseField(this, editOf(read.control), TranslateText("DialogData", kMsgEnterInteger));
            return false;
        case BatchCorrectionRead::Outcome::FromAboveTo:
            // Two entries are at odds here, so the warning is not tied to either one.
            ShowWarning(this, TrText("BatchCorrection", kFromAboveToMessage));
            return false;
        case BatchCorrectionRead::Outcome::NotAFrameRate:
            RefuseField(this, editOf(read.control),
                        FromQString(tr("프레임 속도는 0보다 크고 1000 이하인 수로 입력하세요.")));
            return false;
        case BatchCorrectionRead::Outcome::SamePoints:
            RefuseField(this, editOf(read.control), FromQString(tr("두 싱크는 서로 다른 시간이어야 합니다.")));
            return false;
    }
    return false;
}

bool BatchCorrectionDialog::Align() {
    // Computed once and then shared by the previews and OK; the entries have no part in it, so
    // typing does not make it stale.
    if (aligned_) return true;
    if (!speech_ || !codec_) return false;
    const std::vector<TimeSpan> speech = speech_();
    // Nothing is kept in this case, so the next preview or OK asks for the speech again.
    if (speech.empty()) return false;
    aligned_ = AlignedTransform(text_, codec_->Encoding(), speech);
    return true;
}

// Puts the first and last sync of the chosen range into the two points, as long as the user has
// not typed there. If the range cannot be used or holds no sync, the points stay as they were.
void BatchCorrectionDialog::FillPoints() {
    if (pointsEdited_ || !codec_) return;
    BatchCorrectionFields range;
    // Works on a copy, with only the mode taken from fields: the range is whatever the edits hold
    // now, and fields gets it only on OK.
    range.mode = fields.mode;
    const std::optional<int> from = ParseDialogInt(FromQString(fromBox_->text()));
    const std::optional<int> to = ParseDialogInt(FromQString(toBox_->text()));
    // A half-typed number is no reason for a message here; the preview tells of it.
    if (!from || !to) return;
    range.from = *from;
    range.to = *to;
    if (!AcceptBatchCorrectionFields(range)) return;
    const std::vector<SyncNumber> syncs = SyncsInRange(text_, range, *codec_);
    if (syncs.empty()) return;
    // For syncs 1000, 5000 and 9000 the pairs become 1000 to 1000 and 9000 to 9000. Each starts
    // out mapped to itself, so nothing moves until a target is changed.
    const int ends[2] = {syncs.front().value, syncs.back().value};
    for (int k = 0; k < 2; ++k) {
        const QString value = ToQString(FormatDialogInt(ends[k]));
        pointFromBoxes_[k]->setText(value);
        pointToBoxes_[k]->setText(value);
    }
}

// Starting a running timer begins its wait again, so a burst of keys leads to one preview after
// the last.
void BatchCorrectionDialog::SchedulePreview() { previewTimer_.start(kPreviewDelayMs); }

void BatchCorrectionDialog::UpdatePreview() {
    // A direct call makes the waiting one needless.
    previewTimer_.stop();
    // Cleared before the early returns, so old rows never stand under a message that there is no
    // preview.
    rows_->clear();
    if (!codec_) {
        summary_->setText(tr("열린 문서가 없습니다."));
        return;
    }
    // The read writes into what it is given. The trial takes the mode from fields and keeps the
    // typed values out of them until OK.
    BatchCorrectionFields trial = fields;
    std::string held[9];
    // Half-typed values are normal here, so the summary says so in place of a message box, and the
    // ghosts of the last good values go.
    if (ReadBatchCorrection(Texts(held), Kind(), trial).outcome != BatchCorrectionRead::Outcome::Accepted) {
        summary_->setText(tr("입력한 값을 읽을 수 없어 미리 볼 수 없습니다."));
        ShowGhosts({});
        return;
    }
    if (trial.kind == CorrectionKind::Aligned) {
        if (!Align()) {
            summary_->setText(tr("동영상의 소리를 아직 읽지 못했습니다."));
            ShowGhosts({});
            return;
        }
        // The transform does not come from the entries, so it is added to the trial after the
        // read.
        trial.aligned = aligned_;
    }
    const CorrectionPreview preview = PreviewCorrection(
        text_, trial, [&trial](int ms) { return CorrectedSync(trial, ms); }, *codec_, kPreviewRows);
    if (preview.moved == 0)
        summary_->setText(tr("범위 안의 싱크 %1개 중 바뀌는 싱크가 없습니다.").arg(preview.syncs));
    else
        summary_->setText(tr("범위 안의 싱크 %1개 중 %2개가 바뀝니다. 가장 큰 변화 %3 ms, 중간값 %4 ms")
                              .arg(preview.syncs)
                              .arg(preview.moved)
                              .arg(Signed(preview.largest))
                              .arg(Signed(preview.median)));
    for (const SyncChange& row : preview.first) {
        // A sync moved from 1000 to 1500 reads "1000 → 1500  (+500)".
        rows_->addItem(
            QStringLiteral("%1 → %2  (%3)").arg(row.before).arg(row.after).arg(Signed(row.after - row.before)));
    }
    // The marks are looked up in the whole corrected text, so their positions fit that text. The
    // check comes first to spare the rewriting when nobody takes ghosts.
    if (showGhosts_) ShowGhosts(FindSyncMarks(CorrectedText(text_, trial, *codec_)));
}

// An empty list means taking the ghosts away. It is passed on only if some are showing, so
// repeated failures do not call the receiver each time.
void BatchCorrectionDialog::ShowGhosts(const std::vector<SyncMark>& ghosts) {
    if (!showGhosts_ || (ghosts.empty() && !ghostsShown_)) return;
    ghostsShown_ = !ghosts.empty();
    showGhosts_(ghosts);
}

void BatchCorrectionDialog::OnAllClicked() {
    // Set before FillPoints, which chooses the syncs by this mode: 1 for all, 2 for the range.
    fields.mode = 1;
    allButton_->setChecked(true);
    FillPoints();
    SchedulePreview();
}

void BatchCorrectionDialog::OnRangeClicked() {
    fields.mode = 2;
    rangeButton_->setChecked(true);
    FillPoints();
    SchedulePreview();
}

// Replaces the plain OK: the dialog closes only when ReadFields has filled fields, so Run never
// returns a refused entry.
void BatchCorrectionDialog::accept() {
    if (ReadFields()) {
        QDialog::accept();
    }
}

// QDialog's accept and reject both end here, which makes it the one place to tidy up. The timer
// stops first, so no late preview can bring the ghosts back.
void BatchCorrectionDialog::done(int result) {
    // OK and Cancel alike: the ghosts go; after OK the marks themselves move.
    previewTimer_.stop();
    ShowGhosts({});
    QDialog::done(result);
}

}  // namespace cw
