/*
 * Builds the editor's main window around one view and turns what the user does into commands run
 * by that view. The menu, the toolbar and the accelerators take their actions from MakeAction,
 * which keeps one per command in actions_; triggering one calls RunCommand. The constructor
 * registers the commands before anything is built from them and installs the application-wide
 * event filter last. That filter handles the keys, the class pane's click and the file drags that
 * the window's own event handlers would not get. Closing passes through closeEvent, where canClose
 * may refuse it, to DestroyWindow, which stores the placement and ends the view once.
 */
#include "app/ui/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/ui/AppIcon.h"
#include "app/ui/LockKeys.h"
#include "app/ui/RecentFileList.h"
#include "app/ui/commands/AppCommands.h"
#include "app/ui/commands/MainMenu.h"
#include "editor/ui/CCuewrightView.h"
#include "editor/ui/ClassChoiceText.h"
#include "editor/ui/KeyDispatch.h"
#include "editor/ui/commands/CommandKeys.h"
#include "platform/FileEncoding.h"
#include "platform/Profile.h"
#include "platform/ui/AppMessage.h"
#include "platform/ui/FileNames.h"
#include "platform/ui/OuterPlacement.h"
#include "platform/ui/QtText.h"
#include "resources/Resources.h"

namespace res = cw::res;

// The pictures live in the static UI library, whose resource registration
// the linker would otherwise drop.
static void LoadResources() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why the function stands outside
    // the unnamed one below.
    Q_INIT_RESOURCE(cuewright);
    Q_INIT_RESOURCE(appicon);
}

namespace {

// The profile section of the placement. The constructor reads x, y, cx and cy from it and
// StorePlacement writes the same four keys, so both must change together.
constexpr const char* kGeneral = "General";

// PortableText reads key names such as "Ctrl+S" the same way in every interface language.
QKeySequence ToKeySequence(std::string_view keys) {
    return QKeySequence::fromString(cw::ToQString(keys), QKeySequence::PortableText);
}

// Callers take an empty list to mean that a drag is not theirs. Null data, data without URLs and
// URLs that are not local files, such as a web link, all lead there; a mixed drag keeps its local
// files in their order.
QStringList LocalFiles(const QMimeData* mime) {
    QStringList files;
    if (mime && mime->hasUrls()) {
        for (const QUrl& url : mime->urls()) {
            if (url.isLocalFile()) {
                files << cw::LocalFileName(url);
            }
        }
    }
    return files;
}

}  // namespace

CMainFrame::CMainFrame(cw::IProfile& profileStore, CCuewrightApp* app, CCuewrightDoc* document, QWidget* parent)
    : QMainWindow(parent), profile_(profileStore) {
    LoadResources();
    // Every window of the program, dialogs and the player included.
    QApplication::setWindowIcon(cw::ApplicationIcon());
    // The outer rectangle as stored, brought onto the screens there are now.
    storedPlacement_ = cw::StoredPlacementOnScreens(
        profile_.GetProfileInt(kGeneral, "x", 10), profile_.GetProfileInt(kGeneral, "y", 10),
        profile_.GetProfileInt(kGeneral, "cx", 800), profile_.GetProfileInt(kGeneral, "cy", 600));
    // The stored size includes the window frame while resize() sets the size without it, so this
    // is only a first approximation that showEvent corrects once the frame exists.
    move(storedPlacement_.topLeft());
    resize(storedPlacement_.size());

    view_ = new CCuewrightView(profile_, this);
    setCentralWidget(view_);
    // These calls must precede the Build calls: MakeAction finds only registered commands, and it
    // reads a command's enabled state just once, when it makes the action, so the application has
    // to be set by then too.
    view_->Commands().Add(cw::FileCommands());
    view_->Commands().Add(cw::HelpCommands());
    view_->Commands().SetApplication(app, document);
    BuildMenu();
    BuildToolBar();
    BuildStatusBar();
    BindAccelerators();
    // Gathered from every registered command, so it has to follow the Add calls above.
    view_->subtitleEdit.SetAcceleratorKeys(AcceleratorKeys());
    // News for the user, who goes on typing.
    connect(view_, &CCuewrightView::notice, this, [this](const QString& text) {
        if (text.isEmpty()) {
            statusBar()->clearMessage();
        } else {
            statusBar()->showMessage(text);
        }
    });

    setAcceptDrops(true);
    // Drags over the text reach the editor's viewport first, so eventFilter takes file drags there
    // before the editor can handle them itself.
    view_->subtitleEdit.viewport()->installEventFilter(this);
    qApp->installEventFilter(this);
}

// QObject would drop the filter only in its own destructor, after the base classes have started
// deleting the child widgets that eventFilter looks at.
CMainFrame::~CMainFrame() { qApp->removeEventFilter(this); }

QList<QKeySequence> CMainFrame::AcceleratorKeys() const {
    QList<QKeySequence> keys;
    for (const cw::Command* command : view_->Commands().All()) {
        for (std::string_view key : command->keys) {
            if (!key.empty()) {
                keys << ToKeySequence(key);
            }
        }
    }
    return keys;
}

QAction* CMainFrame::Action(std::string_view command) const {
    auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

// Returns the action already made for the command, or makes it from the command's record; a name
// without a record gives null. Menu, toolbar and accelerators therefore share text, check mark and
// enabled state.
QAction* CMainFrame::MakeAction(std::string_view name) {
    if (QAction* made = Action(name)) {
        return made;
    }
    const cw::Command* command = view_->Commands().Find(name);
    if (!command) {
        return nullptr;
    }
    auto* action = new QAction(cw::MenuItemText(view_->Commands(), view_->settings, *command), this);
    action->setStatusTip(cw::TrText("Command", command->statusText));
    if (!command->toolTip.empty()) {
        action->setToolTip(cw::TrText("Command", command->toolTip));
    }
    action->setEnabled(view_->Commands().Enabled(*command));
    // Only commands with a checked predicate become checkable. The predicate is asked again in
    // UpdateMenuKeys and RunCommand, since the action's own mark can go stale.
    if (command->checked) {
        action->setCheckable(true);
        action->setChecked(command->checked(view_->Commands().Context()));
    }
    // The lambda and the map key both hold a view of the record's own name, not of the caller's
    // argument, which may be a temporary. The records must therefore outlive the actions.
    connect(action, &QAction::triggered, this, [this, name = command->name] { RunCommand(name); });
    actions_[command->name] = action;
    return action;
}

void CMainFrame::BuildMenu() {
    // The popups still open, innermost last. Popup, Item, Popup, Item, End, End puts the first
    // item in the outer menu and the second in the nested one, and leaves the stack empty. Each
    // End needs a Popup before it, and a Separator must stand inside one.
    std::vector<QMenu*> open;
    QMenuBar* bar = menuBar();
    for (const cw::MenuEntry& entry : cw::kMainMenu) {
        switch (entry.kind) {
            case cw::MenuKind::Popup: {
                const QString text = cw::TrText("Command", entry.text);
                QMenu* menu = open.empty() ? bar->addMenu(text) : open.back()->addMenu(text);
                // The user's shortcut keys may have changed since.
                connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateMenuKeys);
                open.push_back(menu);
                break;
            }
            case cw::MenuKind::End:
                open.pop_back();
                break;
            case cw::MenuKind::Separator:
                open.back()->addSeparator();
                break;
            case cw::MenuKind::Item: {
                QAction* action = MakeAction(entry.text);
                // An item outside every popup goes straight onto the menu bar.
                if (open.empty()) {
                    bar->addAction(action);
                } else {
                    open.back()->addAction(action);
                }
                // The entry for the recent files marks the place where UpdateRecentFiles inserts
                // its items. It is disabled because it is only a label for an empty list, and it
                // must lie inside a popup, whose menu becomes fileMenu_.
                if (entry.text == cw::kRecentFilesItem) {
                    fileMenu_ = open.back();
                    recentPlaceholder_ = action;
                    action->setEnabled(false);
                }
                break;
            }
        }
    }
}

void CMainFrame::BuildToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setIconSize(QSize(16, 15));
    toolBar_->setMovable(true);
    toolBar_->setFloatable(true);
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    for (std::string_view name : cw::kToolbar) {
        // An empty name in the table stands for a separator.
        if (name.empty()) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* action = MakeAction(name);
        // The icon is set on the shared action, so a menu item of the same command carries it too.
        // Each name in the table needs a command record, as the lookup is used directly.
        action->setIcon(cw::ToolbarIcon(cw::ToQString(view_->Commands().Find(name)->icon)));
        toolBar_->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

void CMainFrame::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    messagePane_ = new QLabel(cw::TrText("Resources", res::kIdleMessage), bar);
    // A stretch of 1 gives this pane the width the others leave. Temporary messages may cover it,
    // while the permanent widgets added below stay visible.
    bar->addWidget(messagePane_, 1);
    encodingPane_ = new QLabel(cw::ToQString(cw::EncodingName(cw::FileEncoding::Cp949)), bar);
    encodingPane_->setFrameShape(QFrame::Panel);
    encodingPane_->setFrameShadow(QFrame::Sunken);
    encodingPane_->setAlignment(Qt::AlignCenter);
    // Wide enough for every name, with the " LF" of an LF document, so the
    // panes beside it never move.
    int widest = 0;
    for (const cw::FileEncoding encoding : {cw::FileEncoding::Cp949, cw::FileEncoding::Utf8, cw::FileEncoding::Utf8Bom,
                                            cw::FileEncoding::Utf16Le, cw::FileEncoding::Utf16Be}) {
        widest = std::max(widest, encodingPane_->fontMetrics().horizontalAdvance(
                                      cw::ToQString(cw::EncodingName(encoding)) + QStringLiteral(" LF")));
    }
    encodingPane_->setMinimumWidth(widest + 12);
    classPane_ = new QLabel(bar);
    classPane_->setObjectName(QStringLiteral("classPane"));
    classPane_->setFrameShape(QFrame::Panel);
    classPane_->setFrameShadow(QFrame::Sunken);
    classPane_->setAlignment(Qt::AlignCenter);
    classPane_->setToolTip(tr("싱크 키가 쓰는 언어 (누르면 고릅니다)"));
    // QLabel has no clicked signal, so eventFilter watches for the press that opens the class
    // menu.
    classPane_->installEventFilter(this);
    bar->addPermanentWidget(classPane_);
    UpdateClassPane();
    connect(view_, &CCuewrightView::classChoiceChanged, this, &CMainFrame::UpdateClassPane);
    bar->addPermanentWidget(encodingPane_);
    // Caps, Num, Scroll: UpdateIndicators fills its array in the same order and matches the panes
    // by index.
    const std::string_view names[3] = {res::kIndicatorCaps, res::kIndicatorNum, res::kIndicatorScroll};
    for (int i = 0; i < 3; ++i) {
        auto* pane = new QLabel(bar);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(cw::ToQString(names[i])) + 12);
        // The label starts blank and keeps its text in this property, from which UpdateIndicators
        // shows it while the lock is on. The minimum width above holds the pane's place while it
        // is blank.
        pane->setProperty("indicatorText", cw::ToQString(names[i]));
        bar->addPermanentWidget(pane);
        indicators[i] = pane;
    }
}

// Commands outside the menu get their keys on actions of the window itself.
void CMainFrame::BindAccelerators() {
    std::set<std::string_view> inMenu;
    for (const cw::MenuEntry& entry : cw::kMainMenu) {
        if (entry.kind == cw::MenuKind::Item) {
            inMenu.insert(entry.text);
        }
    }
    for (const cw::Command* command : view_->Commands().All()) {
        QList<QKeySequence> sequences;
        for (std::string_view key : command->keys) {
            if (!key.empty()) {
                sequences << ToKeySequence(key);
            }
        }
        if (sequences.isEmpty()) {
            continue;
        }
        // For a command in the menu or the toolbar this returns the existing action, so the keys
        // are added to it and no second action is made.
        QAction* action = MakeAction(command->name);
        action->setShortcuts(sequences);
        action->setShortcutContext(Qt::WindowShortcut);
        // A shortcut works only if its action belongs to a widget of the window. Menu items
        // already do; the others are attached to the window here.
        if (!inMenu.contains(command->name)) {
            addAction(action);
        }
    }
}

// Runs as a menu is about to show, and goes over all actions in actions_, not just that menu's. It
// refreshes text and check marks but leaves the enabled state as MakeAction set it.
void CMainFrame::UpdateMenuKeys() {
    for (const auto& [name, action] : actions_) {
        if (const cw::Command* command = view_->Commands().Find(name)) {
            const QString text = cw::MenuItemText(view_->Commands(), view_->settings, *command);
            // Setting the text only when it differs spares the menus and the toolbar needless
            // change signals.
            if (action->text() != text) {
                action->setText(text);
            }
            if (command->checked) {
                action->setChecked(command->checked(view_->Commands().Context()));
            }
        }
    }
}

bool CMainFrame::RunCommand(std::string_view command) {
    // A syllable still being composed goes into the text first, where it is
    // shown, so that the command (a save, say) sees it.
    view_->subtitleEdit.FinishComposition();
    const bool ran = view_->Commands().Run(command);
    // A checked item shows the state the command left, whatever the click made of it.
    if (QAction* action = Action(command)) {
        if (const cw::Command* record = view_->Commands().Find(command); record && record->checked) {
            action->setChecked(record->checked(view_->Commands().Context()));
        }
    }
    return ran;
}

void CMainFrame::UpdateFrameTitle(const QString& documentTitle) {
    setWindowTitle(documentTitle + QStringLiteral(" - ") + cw::ToQString(res::kWindowTitle));
}

// Replaces the items with one for each entry, in list order, just before the placeholder. They
// stay out of actions_, so UpdateMenuKeys does not overwrite the paths with command texts.
void CMainFrame::UpdateRecentFiles(const cw::RecentFileList& list) {
    for (QAction* action : recentActions_) {
        fileMenu_->removeAction(action);
        // It may be the item whose trigger is running this.
        action->deleteLater();
    }
    recentActions_.clear();
    const auto& entries = list.Entries();
    // The placeholder is hidden rather than removed, because it is still the insertion point
    // below.
    recentPlaceholder_->setVisible(entries.empty());
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        QString path = cw::FileNameText(entries[static_cast<std::size_t>(i)]);
        // Qt reads a single ampersand as a mnemonic mark, so "a&b.smi" becomes "a&&b.smi" to show
        // correctly. The mark put before the number afterwards is meant as one: entry 0 reads "&1
        // path" and answers to the key 1.
        path.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path), this);
        // Entries count from 0 and commands from 1: entry 0 runs "file/recent-1". The searched
        // name is a temporary, so the lambda below captures the record's name instead.
        const cw::Command* command = view_->Commands().Find("file/recent-" + std::to_string(i + 1));
        if (!command) {
            continue;
        }
        action->setStatusTip(cw::TrText("Command", command->statusText));
        connect(action, &QAction::triggered, this, [this, name = command->name] { RunCommand(name); });
        fileMenu_->insertAction(recentPlaceholder_, action);
        recentActions_ << action;
    }
}

void CMainFrame::UpdateEncodingPane(const QString& name) { encodingPane_->setText(name); }

// Runs once while the status bar is built and again on each classChoiceChanged, since the set of
// choices, and with it the widest text, may have changed.
void CMainFrame::UpdateClassPane() {
    const cw::ClassChoice& choice = view_->TimingClasses();
    classPane_->setText(cw::ClassChoiceText(choice));
    // As wide as the widest choice, so the panes beside it stay put.
    int widest = 0;
    for (int i = 0; i < choice.ChoiceCount(); ++i) {
        widest = std::max(widest, classPane_->fontMetrics().horizontalAdvance(cw::ClassChoiceText(choice, i)));
    }
    classPane_->setMinimumWidth(widest + 12);
}

QMenu* CMainFrame::ClassMenu() {
    // Comes before the choices are taken below, so that the menu is built from what this call has
    // read.
    view_->ReadClassesNow();
    if (!classMenu_) {
        classMenu_ = new QMenu(this);
    }
    // clear() also deletes the menu's old actions, and with them the connections holding old
    // indexes.
    classMenu_->clear();
    const cw::ClassChoice& choice = view_->TimingClasses();
    for (int i = 0; i < choice.ChoiceCount(); ++i) {
        QAction* item = classMenu_->addAction(cw::ClassChoiceText(choice, i));
        item->setCheckable(true);
        item->setChecked(i == choice.Chosen());
        connect(item, &QAction::triggered, this, [this, i] { view_->ChooseClass(i); });
    }
    return classMenu_;
}

// Turns the lock state into pane texts: with Caps and Num on and Scroll off, the first two panes
// show their property text and the third goes blank.
void CMainFrame::UpdateIndicators() {
    const cw::LockKeyState state = cw::QueryLockKeys();
    const bool on[3] = {state.caps, state.num, state.scroll};
    for (int i = 0; i < 3; ++i) {
        indicators[i]->setText(on[i] ? indicators[i]->property("indicatorText").toString() : QString());
    }
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    UpdateIndicators();
    // First show only; a later hide and show must not throw the window back to the stored place.
    if (!placementFixed_) {
        placementFixed_ = true;
        // The stored size is the outer one.
        cw::FitOuterPlacementWhenFramed(*this, storedPlacement_);
    }
}

void CMainFrame::StorePlacement() {
    const QRect outer = cw::OuterPlacement(*this);
    profile_.BeginUpdate();
    profile_.WriteProfileInt(kGeneral, "x", outer.left());
    profile_.WriteProfileInt(kGeneral, "y", outer.top());
    profile_.WriteProfileInt(kGeneral, "cx", outer.width());
    profile_.WriteProfileInt(kGeneral, "cy", outer.height());
    profile_.EndUpdate();
}

// Works in a fixed order: placement, player window, view, onClosed, and last the closed signal.
// The flag is set before any of it, so a call made from one of these steps returns at once.
void CMainFrame::DestroyWindow(bool report) {
    if (destroyed_) {
        return;
    }
    destroyed_ = true;
    // StorePlacement opens its own update inside this one, so the calls nest. The outer pair also
    // spans OnDestroy and onClosed, and closed is emitted only after it has ended.
    profile_.BeginUpdate();
    StorePlacement();
    // The player window goes with the main window, without storing its
    // placement; the engine is released when the view goes.
    if (QWidget* playerWindow = view_->player.window()) {
        playerWindow->hide();
    }
    view_->OnDestroy(report);
    if (onClosed) {
        onClosed();
    }
    profile_.EndUpdate();
    emit closed();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The composed syllable has to be in the text before canClose is asked, or the question would
    // be decided without it.
    view_->subtitleEdit.FinishComposition();
    // After DestroyWindow has run there is nothing left to ask, and with no canClose set the
    // window closes unasked.
    if (!destroyed_ && canClose && !canClose()) {
        event->ignore();
        return;
    }
    DestroyWindow();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!LocalFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    OpenDroppedFiles(files);
}

void CMainFrame::OpenDroppedFiles(const QStringList& paths) {
    // Out of the drop itself: each file may ask the save question.
    QTimer::singleShot(0, this, [this, paths] {
        activateWindow();
        for (const QString& path : paths) {
            if (openDroppedFile) {
                openDroppedFile(path);
            }
        }
    });
}

// Sees the events of the whole application, so each case checks which object is meant. Returning
// true ends the event there; everything else goes on to its receiver.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            // Ctrl with a keypad digit inserts no reserved sentence, and the
            // editor does not type the digit either.
            if (const auto* key = static_cast<QKeyEvent*>(event); cw::IsKeypadCtrlDigit(key->key(), key->modifiers())) {
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyRelease:
            // Once per key: the event reaches the window before its widgets.
            if (watched == static_cast<QObject*>(windowHandle())) {
                UpdateIndicators();
            }
            break;
        case QEvent::MouseButtonPress:
            if (watched == classPane_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                ClassMenu()->popup(classPane_->mapToGlobal(QPoint(0, 0)));
                return true;
            }
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
            if (watched == view_->subtitleEdit.viewport()) {
                // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
                // Drags without local files fall through to the editor's own handling.
                auto* drag = static_cast<QDragMoveEvent*>(event);
                if (!LocalFiles(drag->mimeData()).isEmpty()) {
                    drag->acceptProposedAction();
                    return true;
                }
            }
            break;
        case QEvent::Drop:
            if (watched == view_->subtitleEdit.viewport()) {
                auto* drop = static_cast<QDropEvent*>(event);
                const QStringList files = LocalFiles(drop->mimeData());
                if (!files.isEmpty()) {
                    drop->acceptProposedAction();
                    OpenDroppedFiles(files);
                    return true;
                }
            }
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}
