#pragma once
// The one view of the main window: the subtitle edit control with the two
// 100 ms nudge buttons under it. It lays them out and wires together what
// the window's commands work on: the editor, the player, the settings, the
// autosave copy and the command registry that the keys run.
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/ClassChoice.h"
#include "editor/ui/AutoSaveDriver.h"
#include "editor/ui/KeyDispatch.h"
#include "editor/ui/SubtitleEdit.h"
#include "editor/ui/commands/CommandRunner.h"
#include "player/ui/CPlayer.h"
#include "settings/SettingsStore.h"

class QSplitter;
class SyncKeyHold;

namespace cw {
class CaptionPane;
class SyncCheckerWindow;
class IProfile;
}  // namespace cw

class CCuewrightView : public QWidget {
    Q_OBJECT

public:
    // factory and fileDialog go to the player (empty: libmpv and QFileDialog).
    CCuewrightView(cw::IProfile& profile, QWidget* parent = nullptr, CPlayer::MediaFactory factory = {},
                   CPlayer::FileDialog fileDialog = {});
    ~CCuewrightView() override;

    // Replaceable for tests: the external subtitle's open dialog (the chosen
    // path, nothing on Cancel).
    std::function<std::optional<std::string>(QWidget*)> promptExternalSubtitle;

    // In the order of construction.
    SubtitleEdit subtitleEdit;
    CPlayer player;
    cw::SettingsStore settingsStore;
    cw::EditorSettings& settings = settingsStore.values;
    cw::AutoSaveDriver autoSave;
    QPushButton nudgeBackButton;
    QPushButton nudgeForwardButton;

    // The commands the keys, the menu and the buttons run.
    cw::CommandRunner& Commands() { return *commands_; }

    // At start-up and after every New and Open.
    void OnInitialUpdate();
    void ArrangeControls();
    // At program end: the preview file goes, every setting is stored. A
    // preview file that cannot be removed is reported (unless `report` is
    // false: an end nobody waits at); the settings are stored all the same.
    void OnDestroy(bool report = true);
    // The edit font from the settings, after they changed.
    void ApplyEditorFont();
    const QFont& editorFont() const { return editFont_; }

    // The sync checker's window, made by the first call; null until then.
    cw::SyncCheckerWindow& SyncCheckWindow();
    cw::SyncCheckerWindow* syncCheckWindow() const { return syncCheck_.get(); }
    // The caption pane beside the editor, made when first shown; null until
    // then. Whether it shows is kept in the profile.
    void ShowCaptionPane(bool shown);
    bool CaptionPaneShown() const;
    cw::CaptionPane* captionPane() const { return captionPane_.get(); }
    // The caret to the moment one back (-1) or on (1), by time.
    void StepMoment(int step);

    // The external subtitle's path: the test stand-in, else the dialog.
    std::optional<std::string> PromptExternalSubtitle();

    // The class the timing keys write, of the document's classes as last
    // read: at each New and Open, and a moment after the text last changed.
    const cw::ClassChoice& TimingClasses() const { return classChoice_; }
    // The document's classes read now, where the text changed since.
    void ReadClassesNow();
    void ChooseClass(int index);
    void ChooseNextClass();

signals:
    // News for the status bar, which needs no answer and leaves the keys
    // where they are; an empty text takes the last one away (a new document).
    void notice(const QString& text);
    // The choice of the class the timing keys write, or the classes to
    // choose from, changed.
    void classChoiceChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The text went past the size it was given: told once per document.
    void OnMaxText();
    // A key of the player window: the editor's command keys run from there
    // as from the editor, and type nothing.
    bool OnPlayerKey(const QKeyEvent& key);

    void ReadClasses(bool reset);

    QFont editFont_;
    cw::ClassChoice classChoice_;
    QTimer classesPending_;
    bool controlsBound_ = false;
    bool maxTextTold_ = false;
    SyncKeyHold* syncKeyHold_ = nullptr;
    // When the player window's keys went down.
    cw::KeyDispatch playerKeys_;
    std::unique_ptr<cw::CommandRunner> commands_;
    // The editor and, beside it, the caption pane.
    QSplitter* splitter_ = nullptr;
    // The pane's width to give it when the view is laid out; -1 once given.
    int paneWidth_ = -1;
    void ApplyPaneWidth();
    // Last, so they go before the editor they work on.
    std::unique_ptr<cw::SyncCheckerWindow> syncCheck_;
    std::unique_ptr<cw::CaptionPane> captionPane_;
};
