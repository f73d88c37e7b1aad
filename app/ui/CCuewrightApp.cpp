#include "app/ui/CCuewrightApp.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSessionManager>
#include <filesystem>

#include "app/Recovery.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CCuewrightDoc.h"
#include "app/ui/CMainFrame.h"
#include "editor/ui/CCuewrightView.h"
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

// Whether anything, even a dangling link, holds the name; by its bytes.
bool FileExists(const QString& path) {
    std::error_code error;
    return std::filesystem::symlink_status(cw::FileNameBytes(path), error).type() !=
           std::filesystem::file_type::not_found;
}

bool AskRecovery(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, cw::ToQString(res::LoadString(res::IDS_APP_TITLE)), question,
                    QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(cw::ToQString(res::kModifiedYes), QMessageBox::YesRole);
    box.addButton(cw::ToQString(res::kModifiedNo), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

// Whatever its length, a text not yet saved goes to the autosave copy when
// the program ends without asking.
void WriteUnsavedText(CCuewrightView& view) {
    cw::IEditBuffer& edit = view.subtitleEdit;
    if (edit.GetModify()) {
        view.AutoSaveCopy().Tick(edit, 0);
    }
}

}  // namespace

CCuewrightApp::CCuewrightApp()
    : promptOpenName(&PromptOpenFileName), askRecovery(&AskRecovery), recentFiles(res::kRecentFileCount) {}

CCuewrightApp::~CCuewrightApp() {
    if (qApp) {
        qApp->removeEventFilter(this);
    }
    // The view goes before the document it points at.
    frame.reset();
    if (profile) {
        cw::UseFolderProfile(nullptr);
    }
}

bool CCuewrightApp::InitInstance(const QStringList& arguments) {
    QApplication::setApplicationName(cw::ToQString(res::LoadString(res::IDS_APP_TITLE)));
    QApplication::setOrganizationName(QStringLiteral("Lantree"));
    // The desktop entry's id, so shells match the windows to the entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(CUEWRIGHT_APP_ID));

    cw::RemoveStaleTempFilesOfOwnFolders();
    auto ini = std::make_unique<cw::IniProfile>(cw::ProfilePath());
    // Told once: the settings are written at every change and at exit.
    ini->SetWriteFailureHandler([this](const std::string& message) {
        if (!endingQuietly) {
            cw::ShowWarning(frame.get(), message);
        }
    });
    profile = std::move(ini);
    cw::UseFolderProfile(profile.get());
    recentFiles.ReadList(*profile);

    document = std::make_unique<CCuewrightDoc>();
    std::map<int, std::function<void()>> commands = {
        {res::ID_FILE_NEW, [this] { OnFileNew(); }},
        {res::ID_FILE_OPEN, [this] { OnFileOpen(); }},
        {res::ID_FILE_SAVE, [this] { document->OnFileSave(); }},
        {res::ID_FILE_SAVE_AS, [this] { document->OnFileSaveAs(); }},
        {res::ID_FILE_EXPORT, [this] { document->OnFileExport(); }},
        {res::ID_FILE_SAVE_ENCODING, [this] { document->OnFileSaveWithEncoding(); }},
        {res::ID_APP_ABOUT, [this] { OnAppAbout(); }},
        {res::ID_APP_EXIT, [this] { OnAppExit(); }},
    };
    for (int i = 0; i < res::kRecentFileCount; ++i) {
        commands.emplace(res::ID_FILE_MRU_FILE1 + i, [this, i] { OnOpenRecentFile(i); });
    }
    frame = std::make_unique<CMainFrame>(*profile, std::move(commands));
    CMainFrame* mainFrame = frame.get();
    document->SetView(mainFrame->GetActiveView(), mainFrame);
    connect(document.get(), &CCuewrightDoc::titleChanged, mainFrame, &CMainFrame::UpdateFrameTitle);
    connect(document.get(), &CCuewrightDoc::encodingChanged, mainFrame, &CMainFrame::UpdateEncodingPane);
    CCuewrightView* view = mainFrame->GetActiveView();
    connect(document.get(), &CCuewrightDoc::pathNameSet, this, [this, view](const QString& path) {
        recentFiles.Add(cw::FileNameBytes(path));
        frame->UpdateRecentFiles(recentFiles);
        view->AutoSaveCopy().SetOwner(cw::FileNameBytes(path));
    });
    mainFrame->UpdateRecentFiles(recentFiles);
    connect(&view->subtitleEdit, &QPlainTextEdit::textChanged, this, [this] { questionPassed = false; });
    mainFrame->canClose = [this] {
        if (!document->SaveModified()) {
            return false;
        }
        questionPassed = true;
        return true;
    };
    mainFrame->onClosed = [this, view] {
        recentFiles.WriteList(*profile);
        if (questionPassed) {
            view->AutoSaveCopy().MarkEndedNormally();
        }
    };
    mainFrame->openDroppedFile = [this](const QString& path) { return OpenDocumentFile(path); };

    // The first argument that is not an option is the file; options (a
    // leading "-") are ignored.
    QString file;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].startsWith(QLatin1Char('-'))) {
            file = arguments[i];
            break;
        }
    }
    if (file.isEmpty()) {
        if (!NewDocument()) {
            return false;
        }
    } else if (!FileExists(file)) {
        // A name that does not exist yet is a new document the first save writes.
        if (!NewDocument()) {
            return false;
        }
        document->SetPathName(file, false);
    } else if (!OpenDocumentFile(file)) {
        return false;
    }

    // The ends nobody answers a question at: a termination signal, the
    // desktop session's end (asked first when it lets the program ask), a quit.
    terminationSignals = std::make_unique<cw::TerminationSignals>();
    connect(terminationSignals.get(), &cw::TerminationSignals::received, this, [this] { EndWithoutQuestion(); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!OnCommitData([&manager] { return manager.allowsInteraction(); })) {
            manager.cancel();
        }
        manager.release();
    });
    connect(qApp, &QGuiApplication::saveStateRequest, this, [this](QSessionManager&) { StoreState(); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { EndWithoutQuestion(); });
    qApp->installEventFilter(this);

    mainFrame->show();
    OfferRecovery();
    return true;
}

void CCuewrightApp::OfferRecovery() {
    const std::optional<cw::Recovery> found = cw::FindRecovery(cw::AutoSavePath());
    if (!found) {
        return;
    }
    const QString file = cw::FileNameText(found->file);
    const QString question =
        cw::ToQString(res::kRecoveryQuestion) + QStringLiteral("\n\n") +
        QDateTime::fromSecsSinceEpoch(found->savedAt).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
        QLatin1Char('\n') + (file.isEmpty() ? cw::ToQString(res::kDefaultTitle) : file);
    if (!askRecovery(frame.get(), question) || !document->SaveModified()) {
        return;
    }
    document->OnRecoverDocument(file, found->text, found->encoding);
    if (file.isEmpty()) {
        frame->GetActiveView()->AutoSaveCopy().SetOwner({});
    }
    InitialUpdate();
}

bool CCuewrightApp::OnCommitData(const std::function<bool()>& allowsInteraction) {
    if (!frame || frame->Destroyed()) {
        return true;
    }
    CCuewrightView* view = frame->GetActiveView();
    if (!view->subtitleEdit.GetModify()) {
        questionPassed = true;
    } else {
        // Written first: the session may end the program without waiting.
        WriteUnsavedText(*view);
        if (allowsInteraction()) {
            if (!document->SaveModified()) {
                return false;
            }
            questionPassed = true;
        }
    }
    StoreState();
    return true;
}

void CCuewrightApp::StoreState() {
    if (!frame || frame->Destroyed()) {
        return;
    }
    profile->BeginUpdate();
    frame->StorePlacement();
    cw::WriteSettings(*profile, frame->GetActiveView()->settings);
    recentFiles.WriteList(*profile);
    profile->EndUpdate();
}

void CCuewrightApp::EndWithoutQuestion() {
    if (!frame || frame->Destroyed()) {
        return;
    }
    endingQuietly = true;
    WriteUnsavedText(*frame->GetActiveView());
    frame->DestroyWindow(false);
}

bool CCuewrightApp::eventFilter(QObject* watched, QEvent* event) {
    // Before Qt closes the windows for the quit, which would ask the question.
    if (watched == qApp && event->type() == QEvent::Quit) {
        EndWithoutQuestion();
    }
    return QObject::eventFilter(watched, event);
}

void CCuewrightApp::InitialUpdate() {
    frame->GetActiveView()->OnInitialUpdate();
    // From here on a new document empties the editor.
    document->logic.viewReady = true;
}

bool CCuewrightApp::NewDocument() {
    if (!document->OnNewDocument()) {
        return false;
    }
    frame->GetActiveView()->AutoSaveCopy().SetOwner({});
    document->SetTitle(cw::ToQString(res::kDefaultTitle));
    InitialUpdate();
    return true;
}

void CCuewrightApp::OnFileNew() {
    if (document->SaveModified()) {
        NewDocument();
    }
}

void CCuewrightApp::OnFileOpen() {
    if (!document->SaveModified()) {
        return;
    }
    const QString path = promptOpenName(frame.get());
    if (path.isEmpty()) {
        return;
    }
    if (!document->OnOpenDocument(path)) {
        return;
    }
    document->SetPathName(path);
    InitialUpdate();
}

bool CCuewrightApp::OpenDocumentFile(const QString& path) {
    if (!document->SaveModified()) {
        return false;
    }
    if (!document->OnOpenDocument(path)) {
        return false;
    }
    document->SetPathName(path);
    InitialUpdate();
    return true;
}

void CCuewrightApp::OnOpenRecentFile(int index) {
    const auto& entries = recentFiles.Entries();
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        return;
    }
    const QString path = cw::FileNameText(entries[static_cast<std::size_t>(index)]);
    if (!OpenDocumentFile(path) && !FileExists(path)) {
        // A file that is gone leaves the list.
        recentFiles.Remove(index);
        frame->UpdateRecentFiles(recentFiles);
    }
}

void CCuewrightApp::OnAppAbout() {
    CAboutDlg about(frame.get());
    about.exec();
}

void CCuewrightApp::OnAppExit() { frame->close(); }
