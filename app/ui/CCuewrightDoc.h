#pragma once
// The document's Qt side: the file dialogs, the save question and the error
// boxes around the document logic, and the document's path name and title.
#include <QObject>
#include <QString>
#include <functional>

#include "app/Document.h"
#include "sami/Export.h"

class CCuewrightView;
class QWidget;

class CCuewrightDoc : public QObject {
    Q_OBJECT

public:
    CCuewrightDoc();

    cw::SubtitleDocument logic;

    // The view and the window the dialogs belong to.
    void SetView(CCuewrightView* view, QWidget* frame);

    // Framework path name and title; the title is the file name, or "Untitled".
    const QString& PathName() const { return pathName; }
    const QString& Title() const { return title; }
    // A name that is not a file yet stays off the recent-file list.
    void SetPathName(const QString& path, bool addToRecentFiles = true);
    void SetTitle(const QString& newTitle);

    bool OnNewDocument();
    bool OnOpenDocument(const QString& path);
    // An autosave copy's text as the modified document of `path` (empty: a
    // new document), named and titled as after Open.
    void OnRecoverDocument(const QString& path, const std::string& text);
    // The save question; true lets the asking New, Open or close go on.
    bool SaveModified();
    // Save: under the path name, or through Save As when there is none or the
    // file is read-only. True when the text was stored.
    bool DoFileSave();
    // Save As when path is empty. A cancelled dialog stores nothing.
    bool DoSave(const QString& path);
    void OnFileSave() { DoFileSave(); }
    void OnFileSaveAs() { DoSave(QString()); }
    // The text to SRT, WebVTT or ASS, one file per language class, beside the
    // name the export dialog chose; the document's own file is not touched.
    void OnFileExport();

    // Replaceable for tests: the save question (returns CModifiedDlg's
    // choice) and the Save As dialog (returns the chosen path, empty on Cancel).
    std::function<int(QWidget*)> askChoice;
    std::function<QString(QWidget*, const QString& proposed)> promptSaveName;

signals:
    void titleChanged(const QString& title);
    // A file was opened or saved under this path (the recent-file list).
    void pathNameSet(const QString& path);

private:
    CCuewrightView* view = nullptr;
    QWidget* frame = nullptr;
    QString pathName;
    QString title;
    // The export dialog opens with the format last chosen.
    cw::ExportFormat exportFormat = cw::ExportFormat::Srt;
};

// The Open and Save As dialogs over the document's two filters.
QString PromptOpenFileName(QWidget* parent);
QString PromptSaveFileName(QWidget* parent, const QString& proposed);
