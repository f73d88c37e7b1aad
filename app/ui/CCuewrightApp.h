#pragma once
// The application: the profile, the recent-file list, the one document, the
// main frame with its view, and the document commands
// (New, Open, the recent files, dropped files, About, exit).
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/ui/RecentFileList.h"

class CCuewrightDoc;
class CMainFrame;

namespace cw {
class IProfile;
}

class CCuewrightApp : public QObject {
    Q_OBJECT

public:
    CCuewrightApp();
    ~CCuewrightApp() override;

    // Start-up up to the shown main frame; false ends the program. The first
    // argument after the program's name, when there is one, is a file to open.
    bool InitInstance(const QStringList& arguments);

    cw::IProfile& Profile() const { return *profile; }
    CCuewrightDoc* Document() const { return document.get(); }
    CMainFrame* MainFrame() const { return frame.get(); }
    const cw::RecentFileList& RecentFiles() const { return recentFiles; }

    void OnFileNew();
    void OnFileOpen();
    void OnAppAbout();
    void OnAppExit();
    void OnOpenRecentFile(int index);
    // The save question, the load, the path name and title, the view's
    // initial update. False when the question or the load stopped it.
    bool OpenDocumentFile(const QString& path);

    // Replaceable for tests: the Open dialog (empty on Cancel).
    std::function<QString(QWidget*)> promptOpenName;

private:
    bool NewDocument();
    // The view's initial update, after which the document may reset the editor.
    void InitialUpdate();

    std::unique_ptr<cw::IProfile> profile;
    cw::RecentFileList recentFiles;
    std::unique_ptr<CCuewrightDoc> document;
    std::unique_ptr<CMainFrame> frame;
};
