/*
 * A modeless window that lists the sync problems of the buffer's text and selects the one the user
 * activates. The limits and findings live in list_; the tree is a copy of them in the same order,
 * so a row number is also a finding's index. A changed limit is stored and starts a new check,
 * while a changed text only marks the list as outdated. The constructor runs no check, so the tree
 * stays empty until Recheck is called.
 */
#include "sami/ui/SyncCheckerWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/EditBuffer.h"
#include "platform/TextCodec.h"
#include "platform/ui/DialogSupport.h"

namespace cw {

namespace {

// Source texts, translated when shown. The context has to match the class name or tr will not find
// them, and each view has to cover a whole literal because tr reads data() up to the terminating
// zero.
constexpr std::string_view kOutdatedText =
    CW_TR_NOOP("cw::SyncCheckerWindow", "자막이 바뀌었습니다. 다시 검사하면 목록이 새로워집니다.");
constexpr std::string_view kGoneText =
    CW_TR_NOOP("cw::SyncCheckerWindow", "고른 문제는 이제 없습니다. 목록을 새로 만들었습니다.");

// A free function has no tr of its own, so the context is spelled out.
QString CountText(std::size_t count) {
    return QCoreApplication::translate("cw::SyncCheckerWindow", "싱크 문제 %1개").arg(count);
}

}  // namespace

SyncCheckerWindow::SyncCheckerWindow(IEditBuffer& editBuffer, IProfile& settingsProfile, QWidget* parent)
    : QDialog(parent), edit_(editBuffer), profile_(settingsProfile), list_(ReadSyncCheckLimits(settingsProfile)) {
    setWindowTitle(tr("싱크 체커"));
    setModal(false);
    const DialogUnits du(this);

    // Two limits a row, each a label and its field.
    auto* limits = new QGridLayout;
    limits->setHorizontalSpacing(du.X(4));
    limits->setVerticalSpacing(du.Y(2));
    for (std::size_t k = 0; k < kSyncCheckSettings.size(); ++k) {
        const SyncCheckSetting& setting = kSyncCheckSettings[k];
        auto* field = new QSpinBox(this);
        field->setObjectName(ToQString(setting.key));
        // The range comes before any value, because a spin box forces a value into the range it
        // has at that moment.
        field->setRange(setting.lowest, setting.highest);
        // A value counts when the user has finished typing it, not at each digit.
        field->setKeyboardTracking(false);
        field->setMinimumWidth(du.X(44));
        QLabel* label = MakeLabel(TrText("SyncChecker", setting.label), this);
        label->setBuddy(field);
        // The fourth limit, k = 3, lands in row 1 with its label in column 2 and its field in
        // column 3.
        const int row = static_cast<int>(k / 2);
        const int column = static_cast<int>(k % 2) * 2;
        limits->addWidget(label, row, column);
        limits->addWidget(field, row, column + 1);
        limitFields[k] = field;
    }
    // Column 4 is empty and takes the spare width, which keeps the four used columns together at
    // the left.
    limits->setColumnStretch(4, 1);
    // Needs all of limitFields set, so it follows the loop. The signals are connected afterwards,
    // and filling in the stored limits starts no check.
    ShowLimits(list_.Limits());
    for (QSpinBox* field : limitFields) {
        connect(field, &QSpinBox::valueChanged, this, &SyncCheckerWindow::OnLimitChanged);
    }

    findings_ = new QTreeWidget(this);
    findings_->setObjectName(QStringLiteral("findings"));
    findings_->setColumnCount(2);
    findings_->setHeaderLabels({tr("줄"), tr("내용")});
    findings_->setRootIsDecorated(false);
    findings_->setUniformRowHeights(true);
    findings_->setAllColumnsShowFocus(true);
    findings_->header()->setStretchLastSection(true);
    findings_->setColumnWidth(0, du.X(30));
    findings_->setMinimumSize(du.X(260), du.Y(120));

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setWordWrap(true);

    recheck_ = new QPushButton(tr("다시 검사"), this);
    auto* close = new QPushButton(tr("닫기"), this);
    recheck_->setObjectName(QStringLiteral("recheck"));
    close->setObjectName(QStringLiteral("close"));
    // Enter belongs to the list: it goes to the finding, never presses a button.
    for (QPushButton* button : {recheck_, close}) {
        button->setAutoDefault(false);
        button->setMinimumSize(du.X(50), du.Y(14));
    }
    connect(recheck_, &QPushButton::clicked, this, &SyncCheckerWindow::Recheck);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Enter and a double click both activate the row.
    connect(findings_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { GoToRow(findings_->indexOfTopLevelItem(item)); });

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(du.X(4));
    buttons->addWidget(summary_, 1);
    buttons->addWidget(recheck_);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(du.Margins(7, 7, 7, 7));
    layout->setSpacing(du.Y(4));
    layout->addLayout(limits);
    layout->addWidget(findings_, 1);
    layout->addLayout(buttons);
    resize(du.X(320), du.Y(180));
    // The list, not the first field, has the focus: Enter goes to a finding.
    findings_->setFocus();
}

// The encoding is taken from the buffer each time and set before the run, so the check uses the
// one the text has now.
void SyncCheckerWindow::Recheck() {
    list_.SetEncoding(edit_.Codec().Encoding());
    list_.Run(edit_.GetText());
    ShowFindings();
}

void SyncCheckerWindow::ShowLimits(const SyncCheckLimits& limits) {
    for (std::size_t k = 0; k < kSyncCheckSettings.size(); ++k) {
        // Without the blocker each setValue that changes a field would call OnLimitChanged, which
        // would read the fields half updated and call back into this method.
        const QSignalBlocker quiet(limitFields[k]);
        limitFields[k]->setValue(limits.*kSyncCheckSettings[k].field);
    }
}

// One changed field makes all of them be read, since the limits are clamped as a set. The clamped
// values go to the fields, the profile and the list alike, so the three agree before the new
// check.
void SyncCheckerWindow::OnLimitChanged() {
    SyncCheckLimits limits;
    for (std::size_t k = 0; k < kSyncCheckSettings.size(); ++k) {
        limits.*kSyncCheckSettings[k].field = limitFields[k]->value();
    }
    limits = ClampSyncCheckLimits(limits);
    ShowLimits(limits);  // a minimum above the maximum came down to it
    WriteSyncCheckLimits(profile_, limits);
    list_.SetLimits(limits);
    Recheck();
}

void SyncCheckerWindow::ShowFindings() {
    findings_->clear();
    for (const Finding& finding : list_.Findings()) {
        // Passing the tree as parent appends the item, so row k shows finding k. GoToRow relies on
        // this order.
        auto* item = new QTreeWidgetItem(findings_, {QString::number(finding.line), ToQString(finding.text)});
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    }
    const std::size_t count = list_.Findings().size();
    summary_->setText(count == 0 ? TrText("SyncChecker", kNoSyncFindingsText) : CountText(count));
    // An empty list has no item 0. Otherwise the first row becomes current, so Enter has a target
    // right away.
    if (count > 0) {
        findings_->setCurrentItem(findings_->topLevelItem(0));
    }
}

// The old rows stay usable, since GoToRow compares the text again before it moves. With no rows
// the summary is left as it is.
void SyncCheckerWindow::OnTextChanged() {
    if (!list_.Findings().empty()) {
        summary_->setText(tr(kOutdatedText.data()));
    }
}

void SyncCheckerWindow::GoToRow(int row) {
    // The tree reports -1 for an item it does not hold.
    if (row < 0) {
        return;
    }
    std::string text = edit_.GetText();
    list_.SetEncoding(edit_.Codec().Encoding());
    // Asked before Locate, because the text is moved away there. If the list was made from another
    // text, the tree is rebuilt below to match the findings.
    const bool current = list_.IsOf(text);
    const std::optional<std::size_t> at = list_.Locate(static_cast<std::size_t>(row), std::move(text));
    if (!current) {
        ShowFindings();
    }
    if (!at) {
        // Set after ShowFindings, which would otherwise overwrite it with the count.
        summary_->setText(tr(kGoneText.data()));
        return;
    }
    // Locate's answer counts in the present list and may differ from the row: if it gives 3 for
    // row 4, row 3 is selected.
    findings_->setCurrentItem(findings_->topLevelItem(static_cast<int>(*at)));
    const Finding& finding = list_.Findings()[*at];
    edit_.SetSel(static_cast<int>(finding.begin), static_cast<int>(finding.end));
    edit_.ScrollCaret();
    // Sent last, when the selection is set and scrolled into view; a finding that is gone sends
    // nothing.
    emit wentToFinding();
}

}  // namespace cw
