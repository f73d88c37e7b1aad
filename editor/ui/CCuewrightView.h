#pragma once
// The one view of the main window: the subtitle edit control with the two
// 100 ms nudge buttons under it. It owns the settings, the player and the
// autosave timer, and every subtitle, player and settings command is one of
// its handlers; each handler only passes its members to the command's logic.
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "editor/AutoSave.h"
#include "editor/ui/CEdit1.h"
#include "player/ui/CPlayer.h"
#include "settings/EditorSettings.h"

namespace cw {
class CSyncCheckDlg;
class IProfile;
}  // namespace cw

class CCuewrightView : public QWidget {
    Q_OBJECT

public:
    // factory and fileDialog go to the player (empty: libmpv and QFileDialog).
    CCuewrightView(cw::IProfile& profile, QWidget* parent = nullptr, CPlayer::MediaFactory factory = {},
                   CPlayer::FileDialog fileDialog = {});

    // Replaceable for tests: the external subtitle's open dialog (the chosen
    // path, nothing on Cancel).
    std::function<std::optional<std::string>(QWidget*)> promptExternalSubtitle;
    ~CCuewrightView() override;

    // In the order of construction.
    CEdit1 subtitleEdit;
    CPlayer player;
    cw::EditorSettings settings;
    int jumpStep = 5000;
    QPushButton nudgeBackButton;
    QPushButton nudgeForwardButton;

    // At start-up and after every New and Open.
    void OnInitialUpdate();
    void ArrangeControls();
    // The editor raised its text limit for an insertion that would have
    // crossed it.
    void OnMaxText();
    // At program end: the preview file goes, every setting is stored. A
    // preview file that cannot be removed is reported (unless `report` is
    // false: an end nobody waits at); the settings are stored all the same.
    void OnDestroy(bool report = true);
    // One autosave tick.
    void OnTimer();
    // The document's encoding and line ending, for the autosave copy.
    void SetDocumentEncoding(cw::FileEncoding encoding, cw::LineEnding lineEnding = cw::LineEnding::CrLf) {
        autoSave_.SetEncoding(encoding);
        autoSave_.SetLineEnding(lineEnding);
    }
    cw::FileEncoding DocumentEncoding() const { return autoSave_.Encoding(); }

    // Runs the view's handler of the command; false when it has none.
    bool OnCmdMsg(int id);
    bool HasHandler(int id) const { return handlers.contains(id); }

    const QTimer& autoSaveTimer() const { return timer_; }
    // The autosave copy: told the document's file, written at the program's end.
    cw::AutoSave& AutoSaveCopy() { return autoSave_; }
    // The sync checker's window; null until the command first opens it.
    cw::CSyncCheckDlg* syncCheckWindow() const { return syncCheck_.get(); }
    const QFont& editorFont() const { return editFont_; }

    // Commands.
    void OnOpenMedia();
    void OnPlayPause();
    void OnReplay();
    void OnHalfSpeed();
    void OnSkip();
    void OnPlayEditedSubtitle();
    void OnFrameForward();
    void OnFrameBack();
    void OnInsertSync();
    void OnInsertBlankSync();
    void OnRetimeSync();
    void OnRetimeSyncNoGap();
    void OnSyncMinus100();
    void OnSyncPlus100();
    void OnNudgeBackButton();
    void OnNudgeForwardButton();
    void OnInsertFontTag();
    void OnInsertFontEnd();
    void OnInsertLineBreak();
    void OnInsertLayoutCode();
    void OnRemoveLayoutCode();
    void OnLayoutSetup();
    void OnViewLayoutCode();
    void OnInsertRubyTag();
    void OnInsertExternalSubtitle();
    void OnBatchSyncCorrection();
    void OnSyncCheck();
    void OnReorderTags();
    void OnFindTagError();
    void OnEditUndo();
    void OnEditRedo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditSelectAll();
    void OnInsertReserved(int k);
    void OnInsertTab();
    void OnSelectRestOfLine();
    void OnSettings();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyEditorFont();
    std::optional<std::string> PromptExternalSubtitle();

    cw::IProfile& profile_;
    QTimer timer_;
    cw::AutoSave autoSave_;
    QFont editFont_;
    bool controlsBound_ = false;
    // While a shortcut key's command runs: when that key went down.
    cw::EventTime keyPressed;
    std::map<int, std::function<void()>> handlers;
    // Last, so it goes before the editor it works on.
    std::unique_ptr<cw::CSyncCheckDlg> syncCheck_;
};
