#include "app/ui/CCuewrightApp.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSessionManager>
#include <QTimer>
#include <filesystem>

#include "app/Recovery.h"
#include "app/ui/AboutDialog.h"
#include "app/ui/CCuewrightDoc.h"
#include "app/ui/CMainFrame.h"
#include "editor/ui/CCuewrightView.h"
#include "editor/ui/SpellUnderliner.h"
#include "platform/FileIO.h"
#include "platform/IniProfile.h"
#include "platform/Paths.h"
#include "platform/ui/AppMessage.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FileNames.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TerminationSignals.h"
#include "resources/Resources.h"
#include "settings/EditorSettings.h"

namespace res = cw::res;

namespace {

// How long after the window shows the spelling dictionaries start loading.
constexpr int kSpellingLoadDelayMs = 500;

// Whether anything, even a dangling link, holds the name; by its bytes.
bool FileExists(const QString& path) {
    // The error_code overload does not throw. A status that cannot be read, for example behind a
    // folder without access, is not not_found, so the name counts as existing.
    std::error_code error;
    return std::filesystem::symlink_status(cw::FileNameBytes(path), error).type() !=
           std::filesystem::file_type::not_found;
}

bool AskRecovery(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, cw::ToQString(res::kAppTitle), question, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(cw::TrText("Resources", res::kModifiedYes), QMessageBox::YesRole);
    box.addButton(cw::TrText("Resources", res::kModifiedNo), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

// The offer of a copy: what it is, its time, its file.
QString RecoveryQuestion(std::string_view what, std::int64_t savedAt, const QString& file) {
    return cw::TrText("Resources", what) + QStringLiteral("\n\n") +
           QDateTime::fromSecsSinceEpoch(savedAt).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\n') +
           (file.isEmpty() ? cw::TrText("Resources", res::kDefaultTitle) : file);
}

// Every modal dialog and popup closed as its Cancel or Esc would.
void CancelOpenDialogs() {
    for (int nested = 0; nested < 32; ++nested) {
        QWidget* open = QApplication::activePopupWidget();
        if (!open) open = QApplication::activeModalWidget();
        if (!open) return;
        if (auto* dialog = qobject_cast<QDialog*>(open)) {
            dialog->reject();
        } else {
            open->close();
        }
    }
}

// Whatever its length, a text not yet saved goes to the autosave copy when
// the program ends without asking.
void WriteUnsavedText(CCuewrightView& view) {
    cw::IEditBuffer& edit = view.subtitleEdit.Buffer();
    if (edit.GetModify()) {
        view.autoSave.Copy().Tick(edit, 0);
    }
}

}  // namespace

// The dialogs are reached through these members, so a test can replace them before InitInstance
// runs.
CCuewrightApp::CCuewrightApp()
    : promptOpenName(&PromptOpenFileName), askRecovery(&AskRecovery), recentFiles_(res::kRecentFileCount) {}

CCuewrightApp::~CCuewrightApp() {
    // The application object may already be gone, and then there is no filter to remove.
    if (qApp) {
        qApp->removeEventFilter(this);
    }
    // The view goes before the document it points at.
    frame_.reset();
    // UseFolderProfile was given a bare pointer to the profile, so it is withdrawn before the
    // member is destroyed.
    if (profile_) {
        cw::UseFolderProfile(nullptr);
    }
}

bool CCuewrightApp::InitInstance(const QStringList& arguments) {
    // First, so that a signal ends the program in whichever step or dialog
    // it comes.
    HandleTerminationSignals();
    NameApplication();
    OpenProfile();
    CreateMainFrame();
    if (!OpenFirstDocument(FileArgument(arguments)) || endedBySignal_) {
        return false;
    }
    HandleEndsWithoutQuestion();
    frame_->show();
    // Well after the window is up: loading ko.dic takes over a second.
    QTimer::singleShot(kSpellingLoadDelayMs, this, [] { cw::SpellDictionaries::Instance().Load(); });
    OfferRecovery();
    if (endedBySignal_) {
        return false;
    }
    OfferInterruptedSaves();
    return !endedBySignal_;
}

void CCuewrightApp::HandleTerminationSignals() {
    terminationSignals_ = std::make_unique<cw::TerminationSignals>();
    connect(terminationSignals_.get(), &cw::TerminationSignals::received, this, [this] { EndBySignal(); });
}

void CCuewrightApp::NameApplication() {
    QApplication::setApplicationName(cw::ToQString(res::kAppTitle));
    QApplication::setOrganizationName(QStringLiteral("Lantree"));
    // The desktop entry's id, so shells match the windows to the entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(CUEWRIGHT_APP_ID));
}

void CCuewrightApp::OpenProfile() {
    cw::RemoveStaleTempFilesOfOwnFolders();
    auto ini = std::make_unique<cw::IniProfile>(cw::ProfilePath());
    // Told once: the settings are written at every change and at exit.
    ini->SetWriteFailureHandler([this](const std::string& message) {
        if (!endingQuietly_) {
            cw::ShowWarning(frame_.get(), message);
        }
    });
    profile_ = std::move(ini);
    cw::UseFolderProfile(profile_.get());
    recentFiles_.ReadList(*profile_);
}

void CCuewrightApp::CreateMainFrame() {
    document_ = std::make_unique<CCuewrightDoc>();
    frame_ = std::make_unique<CMainFrame>(*profile_, this, document_.get());
    CMainFrame* mainFrame = frame_.get();
    CCuewrightView* view = mainFrame->GetActiveView();
    document_->SetView(view, mainFrame);
    connect(document_.get(), &CCuewrightDoc::titleChanged, mainFrame, &CMainFrame::UpdateFrameTitle);
    connect(document_.get(), &CCuewrightDoc::encodingChanged, mainFrame, &CMainFrame::UpdateEncodingPane);
    connect(document_.get(), &CCuewrightDoc::pathNameSet, this, [this, view](const QString& path) {
        recentFiles_.Add(cw::FileNameBytes(path));
        frame_->UpdateRecentFiles(recentFiles_);
        view->autoSave.Copy().SetOwner(cw::FileNameBytes(path));
    });
    mainFrame->UpdateRecentFiles(recentFiles_);
    connect(&view->subtitleEdit, &QPlainTextEdit::textChanged, this, [this] { questionPassed_ = false; });
    mainFrame->canClose = [this] {
        if (!document_->SaveModified()) {
            return false;
        }
        questionPassed_ = true;
        return true;
    };
    mainFrame->onClosed = [this, view] {
        recentFiles_.WriteList(*profile_);
        if (questionPassed_) {
            view->autoSave.Copy().MarkEndedNormally();
        }
    };
    mainFrame->openDroppedFile = [this](const QString& path) { return OpenDocumentFile(path); };
}

QString CCuewrightApp::FileArgument(const QStringList& arguments) {
    // The first argument that is not an option is the file; options (a
    // leading "-") are ignored.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].startsWith(QLatin1Char('-'))) {
            return arguments[i];
        }
    }
    return {};
}

bool CCuewrightApp::OpenFirstDocument(const QString& file) {
    if (file.isEmpty()) {
        return NewDocument();
    }
    if (!FileExists(file)) {
        // A name that does not exist yet is a new document the first save writes.
        if (!NewDocument()) {
            return false;
        }
        document_->SetPathName(file, false);
        return true;
    }
    return OpenDocumentFile(file);
}

// The other ends nobody answers a question at: the desktop session's end
// (asked first when it lets the program ask), a quit.
void CCuewrightApp::HandleEndsWithoutQuestion() {
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!OnCommitData([&manager] { return manager.allowsInteraction(); })) {
            manager.cancel();
        }
        manager.release();
    });
    connect(qApp, &QGuiApplication::saveStateRequest, this, [this](QSessionManager&) { StoreState(); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { EndWithoutQuestion(); });
    qApp->installEventFilter(this);
}

void CCuewrightApp::OfferRecovery() {
    const std::optional<cw::Recovery> found = cw::FindRecovery(cw::AutoSavePath());
    if (!found) {
        return;
    }
    const QString file = cw::FileNameText(found->file);
    const QString question = RecoveryQuestion(res::kRecoveryQuestion, found->savedAt, file);
    if (!askRecovery(frame_.get(), question) || !document_->SaveModified()) {
        return;
    }
    document_->OnRecoverDocument(file, found->text, found->encoding, found->lineEnding);
    if (file.isEmpty()) {
        frame_->GetActiveView()->autoSave.Copy().SetOwner({});
    }
    InitialUpdate();
}

void CCuewrightApp::OfferInterruptedSaves() {
    CCuewrightView* view = frame_->GetActiveView();
    cw::IEditBuffer& edit = view->subtitleEdit.Buffer();
    for (const cw::Recovery& found : cw::FindInterruptedSaves()) {
        const QString file = cw::FileNameText(found.file);
        // The autosave copy just brought the same text back: not asked twice.
        const bool inEditor = edit.GetModify() && document_->PathName() == file && edit.GetText() == found.text;
        if (!inEditor) {
            const bool open =
                askRecovery(frame_.get(), RecoveryQuestion(res::kInterruptedSaveQuestion, found.savedAt, file));
            if (frame_->Destroyed()) {
                return;  // ended during the question: the copies wait for the next start
            }
            if (!open) {
                cw::RemoveRecoveryCopy(found.copy);
                continue;
            }
            if (!document_->SaveModified()) {
                continue;  // offered again at the next start
            }
            document_->OnRecoverDocument(file, found.text, found.encoding, found.lineEnding);
            InitialUpdate();
        }
        // From here on the autosave copy holds the text, as for any text not
        // yet saved.
        WriteUnsavedText(*view);
        if (!view->autoSave.Copy().Failing()) {
            cw::RemoveRecoveryCopy(found.copy);
        }
    }
}

bool CCuewrightApp::OnCommitData(const std::function<bool()>& allowsInteraction) {
    if (!frame_ || frame_->Destroyed()) {
        return true;
    }
    CCuewrightView* view = frame_->GetActiveView();
    if (!view->subtitleEdit.Buffer().GetModify()) {
        questionPassed_ = true;
    } else {
        // Written first: the session may end the program without waiting.
        WriteUnsavedText(*view);
        if (allowsInteraction()) {
            if (!document_->SaveModified()) {
                return false;
            }
            questionPassed_ = true;
        }
    }
    StoreState();
    return true;
}

void CCuewrightApp::StoreState() {
    // Placement and settings are read from the frame and its view, so nothing can be stored once
    // the window is destroyed.
    if (!frame_ || frame_->Destroyed()) {
        return;
    }
    profile_->BeginUpdate();
    frame_->StorePlacement();
    cw::WriteSettings(*profile_, frame_->GetActiveView()->settings);
    recentFiles_.WriteList(*profile_);
    profile_->EndUpdate();
}

void CCuewrightApp::EndWithoutQuestion() {
    // Before the view's first update nothing has been read, typed or moved:
    // storing would put the defaults over the settings.
    if (!frame_ || frame_->Destroyed() || !document_->logic.viewReady) {
        return;
    }
    endingQuietly_ = true;
    WriteUnsavedText(*frame_->GetActiveView());
    frame_->DestroyWindow(false);
}

void CCuewrightApp::EndBySignal() {
    endedBySignal_ = true;
    EndWithoutQuestion();
    // Every open dialog goes as if cancelled, so that the event loop it runs
    // hands back: to the start-up, which stops, or to the program's loop.
    CancelOpenDialogs();
    // Once the program's loop runs; a signal after the first one ends it too.
    QCoreApplication::quit();
}

bool CCuewrightApp::eventFilter(QObject* watched, QEvent* event) {
    // Before Qt closes the windows for the quit, which would ask the question.
    if (watched == qApp && event->type() == QEvent::Quit) {
        EndWithoutQuestion();
        if (endedBySignal_) {
            // Straight out of every event loop: no window that refuses to
            // close holds the end up.
            QCoreApplication::exit(0);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Called after every load, new document and recovery. On the very first call viewReady is still
// false while the document is made, so the editor is not reset before its view is initialised.
void CCuewrightApp::InitialUpdate() {
    frame_->GetActiveView()->OnInitialUpdate();
    // From here on a new document empties the editor.
    document_->logic.viewReady = true;
}

bool CCuewrightApp::NewDocument() {
    if (!document_->OnNewDocument()) {
        return false;
    }
    frame_->GetActiveView()->autoSave.Copy().SetOwner({});
    document_->SetTitle(cw::TrText("Resources", res::kDefaultTitle));
    InitialUpdate();
    return true;
}

void CCuewrightApp::OnFileNew() {
    if (document_->SaveModified()) {
        NewDocument();
    }
}

void CCuewrightApp::OnFileOpen() {
    if (!document_->SaveModified()) {
        return;
    }
    const QString path = promptOpenName(frame_.get());
    if (path.isEmpty()) {
        return;
    }
    if (!document_->OnOpenDocument(path)) {
        return;
    }
    // A file of another format is read into a new document, never its name.
    if (!CCuewrightDoc::IsOtherFormat(path)) {
        document_->SetPathName(path);
    }
    InitialUpdate();
}

bool CCuewrightApp::OpenDocumentFile(const QString& path) {
    if (!document_->SaveModified()) {
        return false;
    }
    if (!document_->OnOpenDocument(path)) {
        return false;
    }
    if (!CCuewrightDoc::IsOtherFormat(path)) {
        document_->SetPathName(path);
    }
    InitialUpdate();
    return true;
}

void CCuewrightApp::OnOpenRecentFile(int index) {
    const auto& entries = recentFiles_.Entries();
    // The menu has a fixed number of commands, while the list may hold fewer entries.
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        return;
    }
    // Taken as its own string, because opening the file changes the list the entry comes from.
    const QString path = cw::FileNameText(entries[static_cast<std::size_t>(index)]);
    // Failing to open is not enough to drop an entry: the question may have been cancelled, or the
    // file may exist but be unreadable.
    if (!OpenDocumentFile(path) && !FileExists(path)) {
        // A file that is gone leaves the list.
        recentFiles_.Remove(index);
        frame_->UpdateRecentFiles(recentFiles_);
    }
}

void CCuewrightApp::OnAppAbout() {
    AboutDialog about(frame_.get());
    about.exec();
}

void CCuewrightApp::OnAppExit() { frame_->close(); }
