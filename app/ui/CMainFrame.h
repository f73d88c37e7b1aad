#pragma once
// The main window: the main menu, the toolbar, the status bar with its lock-key
// indicators, the accelerators, the stored placement and dropped files.
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <functional>
#include <map>
#include <string_view>

class CCuewrightApp;
class CCuewrightDoc;
class CCuewrightView;
class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace cw {
class IProfile;
class RecentFileList;
}  // namespace cw

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    // Reads the placement, creates the view, the menu, the toolbar and the
    // status bar. The application's commands (file, help) are added to the
    // view's; without an application they are shown disabled.
    explicit CMainFrame(cw::IProfile& profile, CCuewrightApp* app = nullptr, CCuewrightDoc* document = nullptr,
                        QWidget* parent = nullptr);
    ~CMainFrame() override;

    CCuewrightView* GetActiveView() const { return view_; }
    // The action of the named command; null for a name no record has.
    QAction* Action(std::string_view command) const;
    QMenu* FileMenu() const { return fileMenu_; }
    QToolBar* ToolBar() const { return toolBar_; }
    QLabel* MessagePane() const { return messagePane_; }
    QLabel* EncodingPane() const { return encodingPane_; }
    // Names the class the timing keys write; a click opens the menu of the
    // choices (ClassMenu).
    QLabel* ClassPane() const { return classPane_; }
    // The choices, the current one checked; built again each time.
    QMenu* ClassMenu();
    QLabel* Indicator(int index) const { return indicators[index]; }

    // Every key the commands' records claim.
    QList<QKeySequence> AcceleratorKeys() const;

    // Runs the named command as the menu would; false when there is no such
    // command or it is disabled.
    bool RunCommand(std::string_view command);
    // Shows the document title in the caption.
    void UpdateFrameTitle(const QString& documentTitle);
    // Puts the keys that run the items' commands beside them, the user's
    // current shortcut keys included; done as each menu opens.
    void UpdateMenuKeys();
    // Rebuilds the recent-file items of the file menu.
    void UpdateRecentFiles(const cw::RecentFileList& list);
    // Names the document's encoding in its status-bar pane.
    void UpdateEncodingPane(const QString& name);

    // Asked before the window closes: false keeps it open.
    std::function<bool()> canClose;
    // Runs once, after the placement is stored, when the window closes.
    std::function<void()> onClosed;
    // A dropped file, opened as File Open does; false stops the rest.
    std::function<bool(const QString&)> openDroppedFile;

    // The placement store and the view's destroy handling; closing the window
    // runs it once. `report` false keeps message boxes out of an end that
    // nobody waits at (a signal, the session's end).
    void DestroyWindow(bool report = true);
    bool Destroyed() const { return destroyed_; }
    // The outer rectangle to the profile.
    void StorePlacement();

    void UpdateIndicators();

signals:
    // The window has closed for good: placement and settings are stored.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenu();
    void BuildToolBar();
    void BuildStatusBar();
    void UpdateClassPane();
    void BindAccelerators();
    QAction* MakeAction(std::string_view command);
    void OpenDroppedFiles(const QStringList& paths);

    cw::IProfile& profile_;
    CCuewrightView* view_ = nullptr;
    std::map<std::string_view, QAction*> actions_;
    QMenu* fileMenu_ = nullptr;
    QAction* recentPlaceholder_ = nullptr;
    QList<QAction*> recentActions_;
    QToolBar* toolBar_ = nullptr;
    QLabel* messagePane_ = nullptr;
    QLabel* encodingPane_ = nullptr;
    QLabel* classPane_ = nullptr;
    QMenu* classMenu_ = nullptr;
    QLabel* indicators[3] = {};
    QRect storedPlacement_;
    bool placementFixed_ = false;
    bool destroyed_ = false;
};
