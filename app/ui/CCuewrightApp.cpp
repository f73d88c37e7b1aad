#include "app/ui/CCuewrightApp.h"

#include <QApplication>
#include <QFileInfo>

#include "app/ui/CAboutDlg.h"
#include "app/ui/CCuewrightDoc.h"
#include "app/ui/CMainFrame.h"
#include "editor/ui/CCuewrightView.h"
#include "platform/IniProfile.h"
#include "platform/Paths.h"
#include "platform/ui/AppMessage.h"
#include "resources/Resources.h"

namespace res = cw::res;

CCuewrightApp::CCuewrightApp() : promptOpenName(&PromptOpenFileName), recentFiles(res::kRecentFileCount) {}

CCuewrightApp::~CCuewrightApp() {
    // The view goes before the document it points at.
    frame.reset();
}

bool CCuewrightApp::InitInstance(const QStringList& arguments) {
    QApplication::setApplicationName(cw::ToQt(res::LoadString(res::IDS_APP_TITLE)));
    QApplication::setOrganizationName(QStringLiteral("Lantree"));

    auto ini = std::make_unique<cw::IniProfile>(cw::ProfilePath());
    // Told once: the settings are written at every change and at exit.
    ini->SetWriteFailureHandler([this](const std::string& message) { cw::AfxMessageBox(frame.get(), message); });
    profile = std::move(ini);
    recentFiles.ReadList(*profile);

    document = std::make_unique<CCuewrightDoc>();
    std::map<int, std::function<void()>> commands = {
        {res::ID_FILE_NEW, [this] { OnFileNew(); }},
        {res::ID_FILE_OPEN, [this] { OnFileOpen(); }},
        {res::ID_FILE_SAVE, [this] { document->OnFileSave(); }},
        {res::ID_FILE_SAVE_AS, [this] { document->OnFileSaveAs(); }},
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
    connect(document.get(), &CCuewrightDoc::pathNameSet, this, [this](const QString& path) {
        recentFiles.Add(path.toStdString());
        frame->UpdateRecentFiles(recentFiles);
    });
    mainFrame->UpdateRecentFiles(recentFiles);
    mainFrame->canClose = [this] { return document->SaveModified(); };
    mainFrame->onClosed = [this] { recentFiles.WriteList(*profile); };
    mainFrame->openDroppedFile = [this](const QString& path) { return OpenDocumentFile(path); };

    // The first argument that is not an option is the file; options (a
    // leading "-") are ignored, as the framework ignores the ones it does not know.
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
    } else if (!OpenDocumentFile(file)) {
        return false;
    }

    mainFrame->show();
    return true;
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
    document->SetTitle(cw::ToQt(res::kDefaultTitle));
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
    const QString path = QString::fromStdString(entries[static_cast<std::size_t>(index)]);
    if (!OpenDocumentFile(path) && !QFileInfo::exists(path)) {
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
