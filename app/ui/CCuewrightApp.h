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
class QEvent;

namespace cw {
class IProfile;
class TerminationSignals;
}  // namespace cw

class CCuewrightApp : public QObject {
    Q_OBJECT

public:
    CCuewrightApp();
    ~CCuewrightApp() override;

    // Start-up up to the shown main frame; false ends the program. The first
    // argument after the program's name, when there is one, is a file to open.
    bool InitInstance(const QStringList& arguments);

    cw::IProfile& Profile() const { return *profile_; }
    CCuewrightDoc* Document() const { return document_.get(); }
    CMainFrame* MainFrame() const { return frame_.get(); }
    const cw::RecentFileList& RecentFiles() const { return recentFiles_; }

    void OnFileNew();
    void OnFileOpen();
    void OnAppAbout();
    void OnAppExit();
    void OnOpenRecentFile(int index);
    // The save question, the load, the path name and title, the view's
    // initial update. False when the question or the load stopped it.
    bool OpenDocumentFile(const QString& path);

    // The desktop session is ending. A modified text gets the save question
    // when the session lets the program ask (allowsInteraction asks it for
    // that); false when the question was cancelled, which is to cancel the
    // session's end. Settings, placement and recent files are stored, and the
    // program goes on until it is told to quit.
    bool OnCommitData(const std::function<bool()>& allowsInteraction);
    // Settings, placement and recent files to the profile, as at exit.
    void StoreState();
    // The program ends without the save question (a termination signal, the
    // session's end): the autosave copy is brought up to date, everything is
    // stored as at a normal exit, and the main window is destroyed. Unless the
    // save question let it go ahead since the text last changed, the end does
    // not count as normal, so the next start offers the copy. Before the
    // view's first update there is nothing to store, and nothing is.
    void EndWithoutQuestion();
    // A termination signal: EndWithoutQuestion, whatever dialog is open and
    // whenever it comes from the start of InitInstance on. Open dialogs are
    // cancelled, start-up stops, and the program's event loop ends with 0.
    void EndBySignal();
    // A signal has ended the program; one during InitInstance ends it there.
    bool EndedBySignal() const { return endedBySignal_; }

    // Replaceable for tests: the Open dialog (empty on Cancel), and the offer
    // of an autosave copy at start (true: open it).
    std::function<QString(QWidget*)> promptOpenName;
    std::function<bool(QWidget*, const QString& question)> askRecovery;

protected:
    // A quit (the session manager's) ends the program without the question.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The start-up's steps, in order.
    void HandleTerminationSignals();
    void NameApplication();
    void OpenProfile();
    void CreateMainFrame();
    static QString FileArgument(const QStringList& arguments);
    bool OpenFirstDocument(const QString& file);
    void HandleEndsWithoutQuestion();

    bool NewDocument();
    // The view's initial update, after which the document may reset the editor.
    void InitialUpdate();
    // The copy a run that did not end normally left, offered as the document.
    void OfferRecovery();
    // Then each save in place that was cut off: its recovery copy, offered
    // the same way, is removed once declined or held by the autosave copy.
    void OfferInterruptedSaves();

    std::unique_ptr<cw::IProfile> profile_;
    cw::RecentFileList recentFiles_;
    std::unique_ptr<CCuewrightDoc> document_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<cw::TerminationSignals> terminationSignals_;
    // The save question let the end go ahead, and the text has not changed
    // since: the program ends normally.
    bool questionPassed_ = false;
    // Ending without the question: no message box holds it up.
    bool endingQuietly_ = false;
    bool endedBySignal_ = false;
};
