#include "editor/ui/CCuewrightView.h"

#include <QApplication>
#include <QFileDialog>
#include <QResizeEvent>

#include "editor/EditCommands.h"
#include "editor/TimingCommands.h"
#include "editor/ui/SyncKeyHold.h"
#include "editor/ui/SyncLaneLink.h"
#include "platform/Codec.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/ui/AppMessage.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/QtText.h"
#include "resources/Resources.h"
#include "sami/BatchCorrection.h"
#include "sami/FontTags.h"
#include "sami/LayoutCode.h"
#include "sami/PreviewCopy.h"
#include "sami/PreviewStart.h"
#include "sami/RubyTag.h"
#include "sami/SyncCommands.h"
#include "sami/TagErrors.h"
#include "sami/TagReorder.h"
#include "sami/ui/CArraignDlg.h"
#include "sami/ui/CFontDlg.h"
#include "sami/ui/CLayOutDlg.h"
#include "sami/ui/CLayoutCodeDlg.h"
#include "sami/ui/CRubyDlg.h"
#include "sami/ui/CSyncCheckDlg.h"
#include "settings/ShortcutTable.h"
#include "settings/ui/CGeneralSetup.h"

namespace res = cw::res;

CCuewrightView::CCuewrightView(cw::IProfile& profileStore, QWidget* parent, CPlayer::MediaFactory factory,
                               CPlayer::FileDialog fileDialog)
    : QWidget(parent),
      subtitleEdit(this),
      player(this, profileStore, std::move(factory), std::move(fileDialog)),
      nudgeBackButton(cw::ToQString(res::kNudgeBackText), this),
      nudgeForwardButton(cw::ToQString(res::kNudgeForwardText), this),
      profile_(profileStore) {
    // Focus given to the view (the player hands it back) is the editor's.
    setFocusProxy(&subtitleEdit);
    // The buttons are no tab stops; a click still gives them the focus.
    nudgeBackButton.setFocusPolicy(Qt::ClickFocus);
    nudgeForwardButton.setFocusPolicy(Qt::ClickFocus);
    nudgeBackButton.setAutoDefault(false);
    nudgeForwardButton.setAutoDefault(false);
    connect(&nudgeBackButton, &QPushButton::clicked, this, &CCuewrightView::OnNudgeBackButton);
    connect(&nudgeForwardButton, &QPushButton::clicked, this, &CCuewrightView::OnNudgeForwardButton);

    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, &CCuewrightView::OnTimer);

    new SyncLaneLink(subtitleEdit, player, this);
    new SyncKeyHold(subtitleEdit, player, settings, this);

    subtitleEdit.SetMaxTextHandler([this] { OnMaxText(); });
    subtitleEdit.SetActionHandler([this](int action, cw::EventTime pressed) {
        if (action >= 0 && action < cw::kShortcutCount) {
            keyPressed = pressed;
            OnCmdMsg(cw::kShortcutTable[static_cast<std::size_t>(action)].commandId);
            keyPressed.reset();
        }
    });

    handlers = {
        {res::ID_OPEN_MEDIA, [this] { OnOpenMedia(); }},
        {res::ID_PLAY_PAUSE, [this] { OnPlayPause(); }},
        {res::ID_REPLAY, [this] { OnReplay(); }},
        {res::ID_HALF_SPEED, [this] { OnHalfSpeed(); }},
        {res::ID_SKIP, [this] { OnSkip(); }},
        {res::ID_PLAY_EDITED, [this] { OnPlayEditedSubtitle(); }},
        {res::ID_FRAME_FORWARD, [this] { OnFrameForward(); }},
        {res::ID_FRAME_BACK, [this] { OnFrameBack(); }},
        {res::ID_INSERT_SYNC, [this] { OnInsertSync(); }},
        {res::ID_INSERT_BLANK_SYNC, [this] { OnInsertBlankSync(); }},
        {res::ID_RETIME_SYNC, [this] { OnRetimeSync(); }},
        {res::ID_RETIME_SYNC_NO_GAP, [this] { OnRetimeSyncNoGap(); }},
        {res::ID_SYNC_MINUS_100, [this] { OnSyncMinus100(); }},
        {res::ID_SYNC_PLUS_100, [this] { OnSyncPlus100(); }},
        {res::ID_INSERT_FONT_TAG, [this] { OnInsertFontTag(); }},
        {res::ID_INSERT_FONT_END, [this] { OnInsertFontEnd(); }},
        {res::ID_INSERT_LINE_BREAK, [this] { OnInsertLineBreak(); }},
        {res::ID_LAYOUT_INSERT, [this] { OnInsertLayoutCode(); }},
        {res::ID_LAYOUT_REMOVE, [this] { OnRemoveLayoutCode(); }},
        {res::ID_LAYOUT_SETUP, [this] { OnLayoutSetup(); }},
        {res::ID_LAYOUT_VIEW, [this] { OnViewLayoutCode(); }},
        {res::ID_INSERT_RUBY, [this] { OnInsertRubyTag(); }},
        {res::ID_INSERT_EXTERNAL, [this] { OnInsertExternalSubtitle(); }},
        {res::ID_BATCH_SYNC, [this] { OnBatchSyncCorrection(); }},
        {res::ID_DEBUG_SYNC_CHECK, [this] { OnSyncCheck(); }},
        {res::ID_DEBUG_TAG_REORDER, [this] { OnReorderTags(); }},
        {res::ID_DEBUG_TAG_ERRORS, [this] { OnFindTagError(); }},
        {res::ID_EDIT_UNDO, [this] { OnEditUndo(); }},
        {res::ID_EDIT_REDO, [this] { OnEditRedo(); }},
        {res::ID_EDIT_CUT, [this] { OnEditCut(); }},
        {res::ID_EDIT_COPY, [this] { OnEditCopy(); }},
        {res::ID_EDIT_PASTE, [this] { OnEditPaste(); }},
        {res::ID_EDIT_SELECT_ALL, [this] { OnEditSelectAll(); }},
        {res::ID_INSERT_TAB, [this] { OnInsertTab(); }},
        {res::ID_SELECT_REST_OF_LINE, [this] { OnSelectRestOfLine(); }},
        {res::ID_SETTINGS, [this] { OnSettings(); }},
    };
    for (int k = 0; k < cw::kReservedSentenceCount; ++k) {
        handlers.emplace(res::ID_INSERT_RESERVED_0 + k, [this, k] { OnInsertReserved(k); });
    }
    for (const res::SpeedCommand& speed : res::kSpeedCommands) {
        handlers.emplace(speed.id, [this, rate = speed.rate] { player.OnPlaybackSpeed(rate); });
    }
}

CCuewrightView::~CCuewrightView() = default;

bool CCuewrightView::OnCmdMsg(int id) {
    auto found = handlers.find(id);
    if (found == handlers.end()) {
        return false;
    }
    found->second();
    return true;
}

void CCuewrightView::OnInitialUpdate() {
    // The controls are bound from here on and laid out.
    controlsBound_ = true;
    update();
    ArrangeControls();
    subtitleEdit.SetSettings(&settings);
    // A running timer starts its period again.
    timer_.start(1000);
    subtitleEdit.SetLimitText(100000);
    cw::ReadSettings(profile_, settings);
    ApplyEditorFont();
    jumpStep = 5000;
}

void CCuewrightView::ApplyEditorFont() {
    QFont font = QApplication::font();
    font.setFamilies({cw::ToQString(settings.editFontFace)});
    const int points = cw::FontPointSize(settings.editFontSize);
    if (points > 0) {
        font.setPointSize(points);
    }
    editFont_ = font;
    subtitleEdit.setFont(editFont_);
    subtitleEdit.viewport()->update();
}

void CCuewrightView::ArrangeControls() {
    const int w = width();
    const int h = height();
    subtitleEdit.setGeometry(0, 0, w, h - 30);
    nudgeBackButton.setGeometry(0, h - 25, 150, 24);
    nudgeForwardButton.setGeometry(w - 150, h - 25, 150, 24);
}

void CCuewrightView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (controlsBound_) {
        ArrangeControls();
    }
}

void CCuewrightView::OnMaxText() { cw::ShowWarning(this, res::kMaxTextMessage); }

void CCuewrightView::OnDestroy(bool report) {
    timer_.stop();
    if (cw::FileResult removed = cw::RemoveFile(cw::PreviewPath()); !removed && report) {
        cw::ShowWarning(this, removed.message);
    }
    cw::WriteSettings(profile_, settings);
}

void CCuewrightView::OnTimer() {
    const std::string failure = autoSave_.Tick(subtitleEdit);
    if (!failure.empty()) {
        cw::ShowWarning(this, failure);
    }
}

void CCuewrightView::OnOpenMedia() { player.OnOpenMedia(); }
void CCuewrightView::OnPlayPause() { player.OnPlayPause(); }
void CCuewrightView::OnReplay() { player.OnReplay(jumpStep); }
void CCuewrightView::OnHalfSpeed() { player.OnHalfSpeed(); }
void CCuewrightView::OnSkip() { player.OnSkip(jumpStep); }
void CCuewrightView::OnPlayEditedSubtitle() {
    const double start = cw::PreviewStartPoint(subtitleEdit);
    const bool utf8 = subtitleEdit.Codec().Encoding() == cw::TextEncoding::Utf8;
    player.OnPlayEditedSubtitle(cw::PreviewCopy(subtitleEdit.GetText(), utf8, settings), start);
}
void CCuewrightView::OnFrameForward() { player.OnFrameForward(); }
void CCuewrightView::OnFrameBack() { player.OnFrameBack(); }

// With keyframe snapping chosen, each stamp lands on a shot change nearby.
void CCuewrightView::OnInsertSync() {
    cw::OnInsertSync(subtitleEdit, player.StampPosition(cw::KeyframeSnapReach(settings), settings.syncGap),
                     settings.syncGap, keyPressed);
}
void CCuewrightView::OnInsertBlankSync() {
    cw::OnInsertBlankSync(subtitleEdit, player.StampPosition(cw::KeyframeSnapReach(settings), 0), keyPressed);
}
void CCuewrightView::OnRetimeSync() {
    cw::OnRetimeSync(subtitleEdit, player.StampPosition(cw::KeyframeSnapReach(settings), settings.syncGap),
                     settings.syncGap, keyPressed);
}
void CCuewrightView::OnRetimeSyncNoGap() {
    cw::OnRetimeSyncNoGap(subtitleEdit, player.StampPosition(cw::KeyframeSnapReach(settings), 0), keyPressed);
}
void CCuewrightView::OnSyncMinus100() { cw::OnSyncMinus100(subtitleEdit); }
void CCuewrightView::OnSyncPlus100() { cw::OnSyncPlus100(subtitleEdit); }

// The buttons hand the focus back to the editor, where the user keeps typing.
void CCuewrightView::OnNudgeBackButton() {
    cw::OnSyncMinus100(subtitleEdit);
    subtitleEdit.setFocus();
}
void CCuewrightView::OnNudgeForwardButton() {
    cw::OnSyncPlus100(subtitleEdit);
    subtitleEdit.setFocus();
}

void CCuewrightView::OnInsertFontTag() {
    if (auto fields = cw::CFontDlg::Run(this, settings)) {
        cw::OnInsertFontTag(subtitleEdit, settings, *fields);
    }
}
void CCuewrightView::OnInsertFontEnd() { cw::OnInsertFontEnd(subtitleEdit); }
void CCuewrightView::OnInsertLineBreak() { cw::OnInsertLineBreak(subtitleEdit); }

void CCuewrightView::OnInsertLayoutCode() {
    if (auto fields = cw::CLayOutDlg::Run(this)) {
        cw::OnInsertLayoutCode(subtitleEdit, settings, *fields);
    }
}

void CCuewrightView::OnRemoveLayoutCode() {
    if (!cw::OnRemoveLayoutCode(subtitleEdit)) {
        cw::ShowWarning(this, res::kNoLayoutCode);
    }
}

// Stores the fields as the insert command does, and writes nothing into the
// text; into the profile at once, as the settings dialog does, since the next
// New or Open reads the settings again.
void CCuewrightView::OnLayoutSetup() {
    if (auto fields = cw::CLayOutDlg::Run(this, settings.layout)) {
        settings.layout = *fields;
        cw::WriteSettings(profile_, settings);
    }
}

void CCuewrightView::OnViewLayoutCode() {
    cw::CLayoutCodeDlg dialog(cw::LayoutCodeView(settings), this);
    dialog.exec();
}

void CCuewrightView::OnInsertRubyTag() {
    std::string reading;
    if (cw::RubyTagNeedsReading(subtitleEdit)) {
        std::optional<std::string> typed = cw::CRubyDlg::Run(this);
        if (!typed) {
            return;
        }
        reading = cw::FromUtf8(*typed, subtitleEdit.Codec());
    }
    cw::OnInsertRubyTag(subtitleEdit, reading);
}

void CCuewrightView::OnInsertExternalSubtitle() {
    // A playing medium pauses first and stays paused, whatever follows.
    if (player.WindowExists() && player.PlayState() == cw::PlaybackState::Playing) {
        player.PlayPauseOrOpen();
    }
    const std::optional<std::string> path =
        promptExternalSubtitle ? promptExternalSubtitle(this) : PromptExternalSubtitle();
    if (!path) {
        return;
    }
    std::string bytes;
    if (cw::FileResult read = cw::ReadWholeFile(*path, bytes); !read) {
        cw::ShowWarning(this, read.message);
        return;
    }
    cw::InsertExternalSubtitle(subtitleEdit, player, bytes);
}

std::optional<std::string> CCuewrightView::PromptExternalSubtitle() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    cw::SetNameFilters(dialog,
                       QStringList{cw::ToQString(res::kExternalFilterSmi), cw::ToQString(res::kExternalFilterAll)});
    dialog.setDefaultSuffix(cw::ToQString(res::kDefaultExtension));
    cw::StartInWorkingFolder(dialog, cw::kExternalSubtitleFolder);
    dialog.selectFile(cw::ToQString(res::kExternalInitialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

void CCuewrightView::OnBatchSyncCorrection() {
    if (auto fields = cw::CArraignDlg::Run(this)) {
        cw::OnBatchSyncCorrection(subtitleEdit, *fields);
    }
}

void CCuewrightView::OnSyncCheck() {
    if (!syncCheck_) {
        syncCheck_ = std::make_unique<cw::CSyncCheckDlg>(subtitleEdit, profile_, this);
        connect(&subtitleEdit, &QPlainTextEdit::textChanged, syncCheck_.get(), &cw::CSyncCheckDlg::OnTextChanged);
        // The user goes on editing where the finding is.
        connect(syncCheck_.get(), &cw::CSyncCheckDlg::wentToFinding, this, [this] {
            window()->activateWindow();
            subtitleEdit.setFocus();
        });
    }
    syncCheck_->Recheck();
    syncCheck_->show();
    syncCheck_->raise();
    syncCheck_->activateWindow();
}

void CCuewrightView::OnReorderTags() {
    const int moved = cw::OnReorderTags(subtitleEdit);
    cw::ShowWarning(this,
                    moved == 0 ? cw::ToQString(res::kBlocksInOrder) : cw::ToQString(res::kBlocksMoved).arg(moved));
}

void CCuewrightView::OnFindTagError() {
    const std::optional<cw::Finding> found = cw::OnFindTagError(subtitleEdit);
    cw::ShowWarning(this, found ? cw::ToQString(res::kTagErrorAtLine).arg(found->line).arg(cw::ToQString(found->text))
                                : cw::ToQString(cw::kNoTagErrorsText));
}

void CCuewrightView::OnEditUndo() { cw::OnEditUndo(subtitleEdit); }
void CCuewrightView::OnEditRedo() { cw::OnEditRedo(subtitleEdit); }
void CCuewrightView::OnEditCut() { cw::OnEditCut(subtitleEdit); }
void CCuewrightView::OnEditCopy() { cw::OnEditCopy(subtitleEdit); }
void CCuewrightView::OnEditPaste() { cw::OnEditPaste(subtitleEdit); }
void CCuewrightView::OnEditSelectAll() { cw::OnEditSelectAll(subtitleEdit); }
void CCuewrightView::OnInsertReserved(int k) { cw::OnInsertReserved(subtitleEdit, settings, k); }
void CCuewrightView::OnInsertTab() { cw::OnInsertTab(subtitleEdit); }
void CCuewrightView::OnSelectRestOfLine() { cw::OnSelectRestOfLine(subtitleEdit); }

void CCuewrightView::OnSettings() {
    if (cw::CGeneralSetup::Run(this, settings)) {
        // Stored at once: the next New or Open reads the settings again.
        cw::WriteSettings(profile_, settings);
        ApplyEditorFont();
    }
}
