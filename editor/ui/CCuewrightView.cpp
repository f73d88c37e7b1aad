/*
 * Builds the editing view and ties the editor, player, caption pane and settings together. The
 * constructor makes the connections, and OnInitialUpdate then allows layout, starts the autosave,
 * loads the settings and reads the document's classes. Keys from the editor arrive as action
 * numbers and keys from the player or pane through OnPlayerKey; unless hold-to-time takes them,
 * both end in the command runner. Text changes start a delayed read into classChoice_, which the
 * nudge buttons and sync key helpers share. OnDestroy has to be called at the end, as the
 * destructor stores nothing.
 */
#include "editor/ui/CCuewrightView.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QSplitter>
#include <algorithm>

#include "editor/TimingCommands.h"
#include "editor/ui/CaptionPane.h"
#include "editor/ui/SyncKeyHold.h"
#include "editor/ui/SyncLaneLink.h"
#include "editor/ui/commands/CommandKeys.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextCodec.h"
#include "platform/ui/AppMessage.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/QtText.h"
#include "resources/Resources.h"
#include "sami/DocumentClasses.h"
#include "sami/CaptionRows.h"
#include "sami/SyncCommands.h"
#include "sami/ui/SyncCheckerWindow.h"
#include "settings/ShortcutTable.h"

namespace res = cw::res;

namespace {
// Reading the classes reads the whole body: not on every key while typing.
constexpr int kClassesReadDelayMs = 400;
constexpr std::string_view kPaneSection = "CaptionPane";
constexpr std::string_view kPaneShownKey = "Shown";
constexpr std::string_view kPaneWidthKey = "Width";
}  // namespace

CCuewrightView::CCuewrightView(cw::IProfile& profileStore, QWidget* parent, CPlayer::MediaFactory factory,
                               CPlayer::FileDialog fileDialog)
    : QWidget(parent),
      subtitleEdit(this),
      player(this, profileStore, std::move(factory), std::move(fileDialog)),
      settingsStore(profileStore),
      autoSave(subtitleEdit.Buffer(), this),
      nudgeBackButton(cw::ToQString(res::kNudgeBackText), this),
      nudgeForwardButton(cw::ToQString(res::kNudgeForwardText), this),
      commands_(std::make_unique<cw::CommandRunner>(*this)) {
    splitter_ = new QSplitter(Qt::Horizontal, this);
    // Dragging the splitter can't shrink the editor or the pane to nothing.
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(&subtitleEdit);
    // Focus given to the view (the player hands it back) is the editor's.
    setFocusProxy(&subtitleEdit);
    // The buttons are no tab stops; a click still gives them the focus, which
    // they hand back to the editor, where the user keeps typing.
    for (QPushButton* button : {&nudgeBackButton, &nudgeForwardButton}) {
        button->setFocusPolicy(Qt::ClickFocus);
        button->setAutoDefault(false);
    }
    connect(&nudgeBackButton, &QPushButton::clicked, this, [this] {
        cw::OnShiftSync(subtitleEdit.Buffer(), -100, classChoice_);
        subtitleEdit.setFocus();
    });
    connect(&nudgeForwardButton, &QPushButton::clicked, this, [this] {
        cw::OnShiftSync(subtitleEdit.Buffer(), +100, classChoice_);
        subtitleEdit.setFocus();
    });

    new SyncLaneLink(subtitleEdit, player, classChoice_, this);
    syncKeyHold_ = new SyncKeyHold(subtitleEdit, player, settings, classChoice_, this);
    classesPending_.setSingleShot(true);
    connect(&classesPending_, &QTimer::timeout, this, [this] { ReadClasses(false); });
    // Each change restarts the single-shot timer: changes at 0, 300 and 500 ms lead to one read,
    // at about 900 ms.
    connect(&subtitleEdit, &QPlainTextEdit::textChanged, this, [this] { classesPending_.start(kClassesReadDelayMs); });
    player.SetKeyHandler([this](const QKeyEvent& key) { return OnPlayerKey(key); });

    subtitleEdit.Buffer().SetMaxTextHandler([this] { OnMaxText(); });
    // Shown as it was when the program last ended.
    if (profileStore.GetProfileInt(kPaneSection, kPaneShownKey, 0) != 0) {
        // The splitter has not been laid out yet, so the pane's width stays pending until
        // ArrangeControls.
        ShowCaptionPane(true);
    }
    subtitleEdit.SetActionHandler([this](int action, cw::EventTime pressed) {
        // The action number indexes the shortcut table, so a number outside it is dropped.
        if (action >= 0 && action < cw::kShortcutCount) {
            commands_->Run(cw::kShortcutTable[static_cast<std::size_t>(action)].command, pressed);
        }
    });
}

// Defined here, where the types held by unique_ptr are complete; the header only declares some of
// them.
CCuewrightView::~CCuewrightView() = default;

void CCuewrightView::OnInitialUpdate() {
    // The controls are bound from here on and laid out.
    controlsBound_ = true;
    update();
    ArrangeControls();
    subtitleEdit.SetSettings(&settings);
    autoSave.Start();
    subtitleEdit.Buffer().SetLimitText(100000);
    // Clearing the flag lets the next document report its own limit, and the empty notice goes out
    // only if a message had been shown.
    if (maxTextTold_) {
        maxTextTold_ = false;
        emit notice(QString());
    }
    // settings refers into this store, so the load has to come before the font is made from it.
    settingsStore.Load();
    ApplyEditorFont();
    player.jumpStep = CPlayer::kJumpStep;
    ReadClasses(true);
}

// A reset starts the choice afresh for a new document and always signals. Otherwise the choice is
// updated, and an unchanged class list ends the call without a signal.
void CCuewrightView::ReadClasses(bool reset) {
    // This read covers the changes the timer was waiting to report.
    classesPending_.stop();
    cw::IEditBuffer& text = subtitleEdit.Buffer();
    std::vector<cw::DocumentClass> classes = cw::DocumentClasses(text.GetText(), text.Codec().Encoding());
    if (reset) {
        classChoice_.Reset(std::move(classes));
    } else if (classes == classChoice_.Classes()) {
        return;
    } else {
        classChoice_.Update(std::move(classes));
    }
    emit classChoiceChanged();
}

void CCuewrightView::ReadClassesNow() {
    // A running timer means the text changed after the last read; without one, the costly read is
    // skipped.
    if (classesPending_.isActive()) ReadClasses(false);
}

void CCuewrightView::ChooseClass(int index) {
    ReadClassesNow();
    classChoice_.Choose(index);
    emit classChoiceChanged();
}

void CCuewrightView::ChooseNextClass() {
    // The pending read goes first, so the step is made through the classes the text has now.
    // classChoiceChanged may then be emitted twice.
    ReadClassesNow();
    classChoice_.Next();
    emit classChoiceChanged();
}

void CCuewrightView::ShowCaptionPane(bool shown) {
    cw::IProfile& profile = settingsStore.Profile();
    if (shown && !captionPane_) {
        captionPane_ = std::make_unique<cw::CaptionPane>(subtitleEdit);
        // The limits are fetched from the profile whenever the pane asks, so the profile must
        // outlive the pane.
        captionPane_->limits = [&profile] { return cw::ReadSyncCheckLimits(profile); };
        captionPane_->SetKeyHandler([this](const QKeyEvent& key) { return OnPlayerKey(key); });
        // The splitter becomes the Qt parent, but captionPane_ still owns the pane and deletes it
        // before the view's children are destroyed.
        splitter_->addWidget(captionPane_.get());
        // A result of 0 means no width was kept, and ApplyPaneWidth then picks one.
        paneWidth_ = profile.GetProfileInt(kPaneSection, kPaneWidthKey, 0);
        ApplyPaneWidth();
    }
    if (captionPane_) {
        // The width is saved before hiding, and only from a pane really on screen, whose width
        // comes from a finished layout.
        if (!shown && captionPane_->isVisible()) {
            profile.WriteProfileInt(kPaneSection, kPaneWidthKey, captionPane_->width());
        }
        captionPane_->setVisible(shown);
    }
    // Written only when it differs from the kept value, so restoring the pane at start-up writes
    // nothing.
    if (CaptionPaneShown() != (profile.GetProfileInt(kPaneSection, kPaneShownKey, 0) != 0)) {
        profile.WriteProfileInt(kPaneSection, kPaneShownKey, shown ? 1 : 0);
    }
}

// The pane's width as kept (else two fifths of the view), once the view has
// a width of its own to share.
void CCuewrightView::ApplyPaneWidth() {
    const int width = splitter_->width();
    // Waiting for 300 pixels also keeps the clamp's bounds in order: at 300 they are 120 and 180.
    if (!captionPane_ || paneWidth_ < 0 || width < 300) {
        return;
    }
    // In a width of 1000 with nothing kept, the pane gets 400 and the editor 600; a kept 950 is
    // cut to 880.
    const int pane = std::clamp(paneWidth_ > 0 ? paneWidth_ : width * 2 / 5, 120, width - 120);
    splitter_->setSizes({width - pane, pane});
    // Marks the width as given, so later resizes leave the place the user dragged the splitter to.
    paneWidth_ = -1;
}

// isHidden looks at the pane's own state, so a pane shown in a window not yet on screen counts as
// shown.
bool CCuewrightView::CaptionPaneShown() const { return captionPane_ && !captionPane_->isHidden(); }

void CCuewrightView::StepMoment(int step) {
    if (CaptionPaneShown()) {
        captionPane_->StepMoment(step);
        return;
    }
    cw::IEditBuffer& buffer = subtitleEdit.Buffer();
    // Without a visible pane the rows are read from the whole text for this one step.
    cw::StepCaretByMoment(buffer, cw::ReadCaptionRows(buffer.GetText(), buffer.Codec().Encoding()), step);
}

void CCuewrightView::ApplyEditorFont() {
    QFont font = QApplication::font();
    font.setFamilies({cw::ToQString(settings.editFontFace)});
    const int points = cw::FontPointSize(settings.editFontSize);
    // QFont takes only sizes above zero; otherwise the application font's size stays.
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
    // The bottom 30 pixels are left for the buttons. At 800 by 600 the splitter is 570 high, and
    // the buttons start at 575, the right one at x 650.
    splitter_->setGeometry(0, 0, w, h - 30);
    // Needs the splitter's new width, so it follows setGeometry.
    ApplyPaneWidth();
    nudgeBackButton.setGeometry(0, h - 25, 150, 24);
    nudgeForwardButton.setGeometry(w - 150, h - 25, 150, 24);
}

void CCuewrightView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resizes before OnInitialUpdate lay out nothing.
    if (controlsBound_) {
        ArrangeControls();
    }
}

// Nothing is cut at the limit, so this is news rather than a question: a box
// would take the keys the user goes on typing.
void CCuewrightView::OnMaxText() {
    if (maxTextTold_) {
        return;
    }
    maxTextTold_ = true;
    emit notice(cw::TrText("Resources", res::kMaxTextMessage));
}

bool CCuewrightView::OnPlayerKey(const QKeyEvent& key) {
    // Hold-to-time sees the sync key's repeats and its release as it does in
    // the editor.
    if (syncKeyHold_->OnKey(key)) {
        return true;
    }
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    cw::EventTime pressed = playerKeys_.PressTime(key);
    // The window's accelerators take a key before the editor's shortcut keys.
    const cw::Command* command = cw::AcceleratorCommand(*commands_, key.keyCombination());
    if (command != nullptr && commands_->Enabled(*command)) {
        // An accelerator runs without a press time, as from the menu, so its stamp is the position
        // when it runs. A disabled one falls through to the shortcut keys.
        pressed = {};
    } else {
        command = cw::ShortcutCommand(*commands_, settings, cw::KeyCodeFromQt(key.key(), key.modifiers()),
                                      key.modifiers().testFlag(Qt::ControlModifier));
    }
    if (command == nullptr) {
        return false;
    }
    // Any syllable still being composed is settled before the command works on the text.
    subtitleEdit.FinishComposition();
    commands_->Run(*command, pressed);
    return true;
}

void CCuewrightView::OnDestroy(bool report) {
    autoSave.Stop();
    // A hidden pane had its width written when it was hidden.
    if (CaptionPaneShown()) {
        settingsStore.Profile().WriteProfileInt(kPaneSection, kPaneWidthKey, captionPane_->width());
    }
    if (cw::FileResult removed = player.RemovePreviewFile(); !removed && report) {
        cw::ShowWarning(this, removed.message);
    }
    settingsStore.Store();
}

cw::SyncCheckerWindow& CCuewrightView::SyncCheckWindow() {
    if (!syncCheck_) {
        syncCheck_ = std::make_unique<cw::SyncCheckerWindow>(subtitleEdit.Buffer(), settingsStore.Profile(), this);
        // The window is made once and kept, so these connections are made once too.
        connect(&subtitleEdit, &QPlainTextEdit::textChanged, syncCheck_.get(), &cw::SyncCheckerWindow::OnTextChanged);
        // The user goes on editing where the finding is.
        connect(syncCheck_.get(), &cw::SyncCheckerWindow::wentToFinding, this, [this] {
            window()->activateWindow();
            subtitleEdit.setFocus();
        });
    }
    return *syncCheck_;
}

std::optional<std::string> CCuewrightView::PromptExternalSubtitle() {
    if (promptExternalSubtitle) {
        return promptExternalSubtitle(this);
    }
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    cw::SetNameFilters(dialog, QStringList{cw::TrText("Resources", res::kExternalFilterSmi),
                                           cw::TrText("Resources", res::kExternalFilterAll)});
    dialog.setDefaultSuffix(cw::ToQString(res::kDefaultExtension));
    cw::StartInWorkingFolder(dialog, cw::kExternalSubtitleFolder);
    cw::ShowDetailColumnsWhole(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // The path is returned as bytes in the file system's encoding, not as Qt text.
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}
