#pragma once
// The document's Qt side: the file dialogs, the save question and the error
// boxes around the document logic, and the document's path name and title.
#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Document.h"
#include "sami/ui/CaptionLanguageDialog.h"

namespace cw {
class ExportWriter;
}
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
    const QString& PathName() const { return pathName_; }
    const QString& Title() const { return title_; }
    // A name that is not a file yet stays off the recent-file list.
    void SetPathName(const QString& path, bool addToRecentFiles = true);
    void SetTitle(const QString& newTitle);

    bool OnNewDocument();
    bool OnOpenDocument(const QString& path);
    // An autosave copy's text as the modified document of `path` (empty: a
    // new document), named and titled as after Open.
    void OnRecoverDocument(const QString& path, const std::string& text, cw::FileEncoding encoding,
                           cw::LineEnding lineEnding = cw::LineEnding::CrLf);
    // The save question; true lets the asking New, Open or close go on.
    bool SaveModified();
    // Save: under the path name, or through Save As when there is none or the
    // file is read-only. True when the text was stored.
    bool DoFileSave();
    // Save As when path is empty. A cancelled dialog stores nothing. With an
    // encoding, the file is written in it and the document takes it on.
    bool DoSave(const QString& path, std::optional<cw::FileEncoding> encoding = std::nullopt);
    void OnFileSave() { DoFileSave(); }
    void OnFileSaveAs() { DoSave(QString()); }
    // The text to SRT, WebVTT or ASS, one file per language class, beside the
    // name the export dialog chose; the document's own file is not touched.
    void OnFileExport();
    // "인코딩 바꾸어 저장": asks for the encoding, warns when CP949 cannot
    // hold some characters, then saves as DoFileSave does, in that encoding.
    bool OnFileSaveWithEncoding();
    // "다른 언어 자막 합치기…": an SRT, WebVTT, ASS or SAMI file chosen, its
    // class and language asked, its cues merged into the text as one edit
    // the user can undo (sami/MergeLanguage.h).
    void OnFileMergeLanguage();
    // "이 언어만 SAMI로 저장…": one class, chosen when there are several, as
    // a SAMI file of its own under a name asked for; the document is not
    // touched.
    void OnFileSaveClass();

    // A file that Open turns into a new SAMI document (SRT, WebVTT, ASS).
    static bool IsOtherFormat(const QString& path);

    // Replaceable for tests: the save question (returns SaveQuestionDialog's
    // choice) and the Save As dialog (returns the chosen path, empty on Cancel).
    std::function<int(QWidget*)> askChoice;
    std::function<QString(QWidget*, const QString& proposed)> promptSaveName;
    // The encoding to save in (nothing on Cancel), and the warning about
    // characters written as references (true goes on).
    std::function<std::optional<cw::FileEncoding>(QWidget*, cw::FileEncoding current)> promptEncoding;
    std::function<bool(QWidget*, std::size_t references)> confirmReferences;
    // The file to merge (empty on Cancel), its class and language (nothing on
    // Cancel), and the class to save alone out of several (nothing on Cancel).
    std::function<QString(QWidget*)> promptMergeFile;
    std::function<std::optional<cw::LanguageChoice>(QWidget*, cw::CaptionLanguageDialog::Purpose,
                                                    const QString& fileName, const cw::LanguageChoice& proposed)>
        promptLanguage;
    std::function<std::optional<std::string>(QWidget*, const std::vector<std::string>& classes)> promptClass;

signals:
    void titleChanged(const QString& title);
    // A file was opened or saved under this path (the recent-file list).
    void pathNameSet(const QString& path);
    // The document's encoding, as the status bar names it.
    void encodingChanged(const QString& name);

private:
    // Hands the document's encoding to the view and the status bar.
    void TellEncoding();
    // An SRT, WebVTT or ASS file as a new SAMI document of one class, not
    // yet saved: Save asks for a name, and the file read is never written.
    bool OnImportDocument(const QString& path);
    void ShowStatus(const QString& text);

    CCuewrightView* view_ = nullptr;
    QWidget* frame_ = nullptr;
    QString pathName_;
    QString title_;
    // What Save As proposes for a document made from another format, and
    // that format's file, which no save may write over.
    QString proposedPath_;
    QString importedFrom_;
    // The export dialog opens with the format last chosen.
    const cw::ExportWriter* exportFormat_;
};

// The Open and Save As dialogs over the document's filters (Open's lists the
// formats it turns into SAMI too).
QString PromptOpenFileName(QWidget* parent);
// The file to merge another language from, and the class to save alone.
QString PromptMergeFileName(QWidget* parent);
std::optional<std::string> PromptClassName(QWidget* parent, const std::vector<std::string>& classes);
QString PromptSaveFileName(QWidget* parent, const QString& proposed);
// The choice of "인코딩 바꾸어 저장": CP949, UTF-8, UTF-8 BOM, UTF-16 LE.
std::optional<cw::FileEncoding> PromptFileEncoding(QWidget* parent, cw::FileEncoding current);
bool ConfirmReferences(QWidget* parent, std::size_t references);
