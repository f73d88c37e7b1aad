#pragma once
// The sync checker's window "싱크 체커": modeless, so it stays open beside the
// editor while the user fixes what it found. One row per finding, its line and
// description, in text order; Enter or a double click selects the finding in
// the editor. The list is made when the window opens and again with its
// button; a row chosen after the text has changed is looked up again in the
// text as it is now.
//
// The view's OnSyncCheck:
//     window->Recheck();   // the window keeps the editor as its buffer
//     window->show();
#include <QDialog>
#include <functional>
#include <optional>

#include "sami/SyncCheckList.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace cw {

class IEditBuffer;
class IProfile;

class SyncCheckerWindow : public QDialog {
    Q_OBJECT

public:
    SyncCheckerWindow(IEditBuffer& edit, IProfile& profile, QWidget* parent = nullptr);

    // Where the shots of the open medium come from, asked at each check;
    // nothing while none are known.
    void SetShotSource(std::function<std::optional<ShotCheck>()> source) { shotSource_ = std::move(source); }
    // Checks the editor's text and lists what it found.
    void Recheck();
    // Selects the finding of that row in the editor.
    void GoToRow(int row);
    // The editor's text has changed: the rows may be out of date.
    void OnTextChanged();

    QTreeWidget* findingList() const { return findings_; }
    QLabel* summaryLabel() const { return summary_; }
    QPushButton* recheckButton() const { return recheck_; }
    // The field of kSyncCheckSettings[k].
    QSpinBox* limitField(std::size_t k) const { return limitFields[k]; }

signals:
    // A finding is selected in the editor; the view hands the editor the focus.
    void wentToFinding();

private:
    void ShowFindings();
    void ShowLimits(const SyncCheckLimits& limits);
    void OnLimitChanged();

    IEditBuffer& edit_;
    IProfile& profile_;
    SyncCheckList list_;
    std::function<std::optional<ShotCheck>()> shotSource_;
    std::array<QSpinBox*, kSyncCheckSettings.size()> limitFields{};
    QTreeWidget* findings_;
    QLabel* summary_;
    QPushButton* recheck_;
};

}  // namespace cw
