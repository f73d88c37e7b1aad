#pragma once
// The settings dialog: tabs "기본 설정", "예약 문장", "사용자 키" over the pages
// GeneralSettingsPage, ReservedSentencesPage and ShortcutKeysPage.
//
// The settings command:
//     if (!cw::SettingsDialog::Run(parent, settings, labels))   // Cancel: nothing changed
//         return;
//     // the settings to the profile (cw::WriteSettings), so that the next
//     // New or Open, which reads them again, keeps them;
//     // the editor font from settings.editFontFace and
//     // cw::FontPointSize(settings.editFontSize), then repaint the editor
//     // (the colours are read at every paint).
//
// Run works on a copy of the settings; on OK only it copies back the fields
// the dialog edits (editor font face and size, both colours, syncGap, the ten
// reserved sentences, the shortcut keys and Ctrl flags) and returns true.
// Nothing here touches the profile.
#include <QDialog>

#include "settings/EditorSettings.h"
#include "settings/ShortcutTable.h"

class QTabWidget;

namespace cw {

class GeneralSettingsPage;
class ReservedSentencesPage;
class ShortcutKeysPage;

class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    // The pages show `settings` as soon as the dialog is built.
    // labels: the shortcut page's, beside each action.
    explicit SettingsDialog(const EditorSettings& settings, const ShortcutLabels& labels = {},
                            QWidget* parent = nullptr);

    static bool Run(QWidget* parent, EditorSettings& settings, const ShortcutLabels& labels = {});

    // After OK: the pages' values, copied into `settings`.
    void StoreInto(EditorSettings& settings) const;

    QTabWidget* tabs() const { return tabWidget_; }
    GeneralSettingsPage* generalPage() const { return generalPage_; }
    ReservedSentencesPage* sentencesPage() const { return sentencesPage_; }
    ShortcutKeysPage* keysPage() const { return keysPage_; }

public slots:
    void accept() override;  // a bad key table keeps it open; else the pages are read

private:
    void OnTabChanged(int index);

    QTabWidget* tabWidget_;
    GeneralSettingsPage* generalPage_;
    ReservedSentencesPage* sentencesPage_;
    ShortcutKeysPage* keysPage_;
    int shownTab_ = 0;
    EditorSettings edited_;  // the copy the pages are read into on OK
};

}  // namespace cw
