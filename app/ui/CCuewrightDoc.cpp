/*
 * Runs the document's file commands around the document logic: it asks for names, encodings and
 * languages, moves text between files and the view's edit buffer, and shows failures as warnings.
 * SetView has to come first, because loading and saving go through the view's buffer. An empty
 * pathName_ means the text has no file, and saving then goes through Save As in DoSave. An import
 * also fills proposedPath_ and importedFrom_, which steer and limit later saves until a stored
 * save, a new document or a normal open clears them. Import and merge ask their questions before
 * they touch the buffer, so a cancel leaves the text as it was.
 */
#include "app/ui/CCuewrightDoc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMainWindow>
#include <QStatusBar>

#include "app/ui/SaveQuestionDialog.h"
#include "app/ui/commands/AppCommands.h"
#include "editor/ui/CCuewrightView.h"
#include "platform/FileIO.h"
#include "platform/TextCodec.h"
#include "platform/ui/AppMessage.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FileNames.h"
#include "platform/ui/QtText.h"
#include "resources/Resources.h"
#include "sami/DocumentClasses.h"
#include "sami/Export.h"
#include "sami/LayoutCode.h"
#include "sami/MergeLanguage.h"
#include "sami/export/ExportWriter.h"
#include "sami/import/SubtitleReader.h"
#include "sami/ui/ExportDialog.h"

namespace res = cw::res;

namespace {

// The dialog is titled as the command that opens it.
QString SaveWithEncodingCaption() {
    // Looked up by the command's internal name, so a changed menu text carries over to the dialog.
    // Without such a command the caption is empty.
    for (const cw::Command& command : cw::FileCommands()) {
        if (command.name == "file/save-with-encoding") {
            return cw::TrText("Command", command.menuText);
        }
    }
    return {};
}

QStringList DocumentFilters() {
    return {cw::TrText("Resources", res::kFilterName), cw::TrText("Resources", res::kAllFilesFilter)};
}

std::string ToPath(const QString& path) { return cw::FileNameBytes(path); }

QString OtherFormatsFilter() {
    return QCoreApplication::translate("CCuewrightDoc", "SRT, WebVTT, ASS 자막 (*.srt *.vtt *.ass *.ssa)");
}

// The file's reader, else the message that it is none the program reads.
const cw::SubtitleReader* ReaderOf(const QString& path) { return cw::FindSubtitleReader(ToPath(path)); }

}  // namespace

QString PromptOpenFileName(QWidget* parent) {
    QFileDialog dialog(parent, cw::TrText("Resources", res::kOpenCaption));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    cw::SetNameFilters(dialog, QStringList{cw::ToQString(res::kFilterName), OtherFormatsFilter(),
                                           cw::ToQString(res::kAllFilesFilter)});
    cw::StartInWorkingFolder(dialog, cw::kSubtitleFolder);
    cw::ShowDetailColumnsWhole(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

QString PromptMergeFileName(QWidget* parent) {
    QFileDialog dialog(parent, QCoreApplication::translate("CCuewrightDoc", "합칠 자막 파일"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    cw::SetNameFilters(
        dialog, QStringList{QCoreApplication::translate("CCuewrightDoc", "자막 파일 (*.srt *.vtt *.ass *.ssa *.smi)"),
                            cw::ToQString(res::kAllFilesFilter)});
    cw::StartInWorkingFolder(dialog, cw::kSubtitleFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

// The list is not editable and starts on the first class, so an accepted answer is one of the
// given names. Nothing comes back on Cancel.
std::optional<std::string> PromptClassName(QWidget* parent, const std::vector<std::string>& classes) {
    QStringList names;
    for (const std::string& name : classes) names << cw::ToQString(name);
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(parent, QCoreApplication::translate("CCuewrightDoc", "이 언어만 SAMI로 저장"),
                              QCoreApplication::translate("CCuewrightDoc", "저장할 언어:"), names, 0, false, &ok);
    if (!ok || chosen.isEmpty()) return std::nullopt;
    return cw::FromQString(chosen);
}

QString PromptSaveFileName(QWidget* parent, const QString& proposed) {
    QFileDialog dialog(parent, cw::TrText("Resources", res::kSaveAsCaption));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    cw::SetNameFilters(dialog, DocumentFilters());
    // Qt appends this suffix when the typed name has none.
    dialog.setDefaultSuffix(cw::ToQString(res::kDefaultExtension));
    cw::StartInWorkingFolder(dialog, cw::kSubtitleFolder);
    cw::ShowDetailColumnsWhole(dialog);
    // This comes after StartInWorkingFolder because a proposal with a folder moves the dialog
    // there, while a bare name stays in the working folder.
    if (!proposed.isEmpty()) {
        dialog.selectFile(proposed);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

namespace {

// PromptFileEncoding fills its list in this order and turns the chosen position back into an entry
// here, so list and array have to stay parallel.
constexpr cw::FileEncoding kSaveEncodings[] = {cw::FileEncoding::Cp949, cw::FileEncoding::Utf8,
                                               cw::FileEncoding::Utf8Bom, cw::FileEncoding::Utf16Le};

}  // namespace

std::optional<cw::FileEncoding> PromptFileEncoding(QWidget* parent, cw::FileEncoding current) {
    QStringList names;
    int selected = 0;
    for (const cw::FileEncoding encoding : kSaveEncodings) {
        // The size before the append is the index this entry is about to get: for UTF-16 LE three
        // names are already in, so 3 is selected. A current encoding outside the table leaves the
        // first entry selected.
        if (encoding == current) selected = static_cast<int>(names.size());
        names << cw::ToQString(cw::EncodingName(encoding));
    }
    bool ok = false;
    const QString chosen = QInputDialog::getItem(
        parent, SaveWithEncodingCaption(), cw::TrText("Resources", res::kEncodingPrompt), names, selected, false, &ok);
    if (!ok) return std::nullopt;
    // The dialog returns the text and not the row, so the row is searched for. This needs the
    // encoding names to be distinct, or the first of two equal ones would win.
    const qsizetype index = names.indexOf(chosen);
    if (index < 0) return std::nullopt;
    return kSaveEncodings[index];
}

bool ConfirmReferences(QWidget* parent, std::size_t references) {
    return cw::AskWarning(parent, cw::TrText("Resources", res::kReferencesWarning).arg(references));
}

// The dialogs are held as replaceable functions, and the class calls them through these members,
// not directly. The export format starts as the first registered writer, so that list must not be
// empty.
CCuewrightDoc::CCuewrightDoc()
    : askChoice(&SaveQuestionDialog::Ask),
      promptSaveName(&PromptSaveFileName),
      promptEncoding(&PromptFileEncoding),
      confirmReferences(&ConfirmReferences),
      promptMergeFile(&PromptMergeFileName),
      promptLanguage(&cw::CaptionLanguageDialog::Run),
      promptClass(&PromptClassName),
      title_(cw::TrText("Resources", res::kDefaultTitle)),
      exportFormat_(cw::ExportWriters().front()) {}

// Reads the encoding and line ending back from the logic, so it has to run after the logic has
// taken on a new document or encoding. Only LF is marked in the name: a UTF-8 text with LF shows
// as the encoding's name followed by " LF", one with CRLF as the name alone.
void CCuewrightDoc::TellEncoding() {
    view_->autoSave.SetDocumentEncoding(logic.Encoding(), logic.LineEnd());
    QString name = cw::ToQString(cw::EncodingName(logic.Encoding()));
    if (logic.LineEnd() == cw::LineEnding::Lf) name += QStringLiteral(" LF");
    emit encodingChanged(name);
}

// Keeps plain pointers without owning them, so both objects must outlive their use here. The view
// is used unchecked by the other methods.
void CCuewrightDoc::SetView(CCuewrightView* documentView, QWidget* frameWindow) {
    view_ = documentView;
    frame_ = frameWindow;
}

void CCuewrightDoc::SetPathName(const QString& path, bool addToRecentFiles) {
    // Kept absolute, so that it does not depend on the current folder and can be compared directly
    // with other absolute paths, as OnFileSaveClass does.
    pathName_ = QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(pathName_).fileName());
    cw::SetDocumentPathForDialogs(pathName_);
    if (addToRecentFiles) {
        emit pathNameSet(pathName_);
    }
}

void CCuewrightDoc::SetTitle(const QString& newTitle) {
    title_ = newTitle;
    emit titleChanged(title_);
}

// Forgets the file and what an import left, so the next Save asks for a name and the formerly
// imported file is no longer barred as a target. The title is not set here; that is left to the
// caller.
bool CCuewrightDoc::OnNewDocument() {
    pathName_.clear();
    proposedPath_.clear();
    importedFrom_.clear();
    cw::SetDocumentPathForDialogs(pathName_);
    const bool made = logic.OnNewDocument(view_->subtitleEdit.Buffer());
    TellEncoding();
    return made;
}

// SAMI has a reader too, but is opened as the document itself, so it counts as no other format.
// The same goes for a file no reader claims.
bool CCuewrightDoc::IsOtherFormat(const QString& path) {
    const cw::SubtitleReader* reader = ReaderOf(path);
    return reader != nullptr && reader->Label() != "SAMI";
}

// Called only once IsOtherFormat has found a reader for the path, which is why the reader is used
// below without a check. Reading, parsing and the language question come before the first change,
// so a failure or a cancel keeps the current document.
bool CCuewrightDoc::OnImportDocument(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    std::string bytes;
    if (const cw::FileResult read = cw::ReadWholeFile(ToPath(full), bytes); !read) {
        cw::ShowWarning(frame_, read.message);
        return false;
    }
    const cw::ImportResult imported = ReaderOf(full)->Read(bytes);
    if (!imported.Ok()) {
        cw::ShowWarning(
            frame_,
            tr("%1을(를) 읽을 수 없습니다.\n%2").arg(QFileInfo(full).fileName(), cw::ToQString(imported.error)));
        return false;
    }
    const cw::LanguageGuess guess = cw::GuessLanguage(ToPath(full));
    cw::LanguageChoice language{guess.className, guess.lang, 0};
    // The user is asked only when the file name gives no language class; a successful guess goes
    // through without a dialog.
    if (guess.className.empty()) {
        const std::optional<cw::LanguageChoice> asked =
            promptLanguage(frame_, cw::CaptionLanguageDialog::Purpose::Open, QFileInfo(full).fileName(), language);
        if (!asked) return false;
        language = *asked;
    }
    // A new document is CP949; its header is the layout code's.
    const std::string text =
        cw::NewSamiDocument(imported.tracks.front().cues, language.className, language.lang,
                            cw::BuildLayoutHeader(view_->settings, cw::Cp949Codec()), cw::TextEncoding::Cp949);
    // Loaded by way of recovery with an empty path, because that makes the text a modified
    // document without a file. The save question then covers it although the user has typed
    // nothing.
    logic.OnRecoverDocument({}, text, cw::FileEncoding::Cp949, view_->subtitleEdit.Buffer());
    view_->autoSave.Copy().SetOwner({});
    // The path name stays empty so that Save leads to Save As, while the dialogs are given the
    // source file's path. The source is remembered in absolute form for the comparison in DoSave.
    pathName_.clear();
    cw::SetDocumentPathForDialogs(full);
    importedFrom_ = full;
    const QFileInfo source(full);
    // Only the last suffix is replaced: movie.ko.srt proposes movie.ko.smi in the same folder.
    proposedPath_ =
        source.dir().filePath(source.completeBaseName() + QLatin1Char('.') + cw::ToQString(res::kDefaultExtension));
    SetTitle(tr("%1 (저장 안 됨)").arg(QFileInfo(proposedPath_).fileName()));
    TellEncoding();
    view_->update();
    return true;
}

// An import sets its own title and leaves the path name empty. A normal open sets neither, so the
// caller has to follow it with SetPathName.
bool CCuewrightDoc::OnOpenDocument(const QString& path) {
    if (IsOtherFormat(path)) {
        return OnImportDocument(path);
    }
    const cw::OpenResult result =
        logic.OnOpenDocument(ToPath(QFileInfo(path).absoluteFilePath()), view_->subtitleEdit.Buffer());
    if (!result) {
        cw::ShowWarning(frame_, result.message);
        return false;
    }
    // Cleared only after a successful load: when the load fails, an import still being edited
    // keeps its proposed name and its protected source.
    proposedPath_.clear();
    importedFrom_.clear();
    TellEncoding();
    view_->update();
    return true;
}

void CCuewrightDoc::OnRecoverDocument(const QString& path, const std::string& text, cw::FileEncoding encoding,
                                      cw::LineEnding lineEnding) {
    // An empty path is passed on as empty and not made absolute, since it stands for a document
    // without a file.
    logic.OnRecoverDocument(path.isEmpty() ? std::string() : ToPath(QFileInfo(path).absoluteFilePath()), text, encoding,
                            view_->subtitleEdit.Buffer(), lineEnding);
    TellEncoding();
    view_->update();
    if (path.isEmpty()) {
        pathName_.clear();
        SetTitle(cw::TrText("Resources", res::kDefaultTitle));
    } else {
        SetPathName(path);
    }
}

bool CCuewrightDoc::SaveModified() {
    // The logic decides whether to ask and to save; this class lends it the question and the save.
    // Saving through DoFileSave means that a text without a file gets Save As, and a cancel there
    // reaches the logic as a failed save.
    const cw::SaveModifiedResult result = logic.SaveModified(
        view_->subtitleEdit.Buffer(), [this] { return askChoice(frame_); }, [this] { return DoFileSave(); });
    if (!result.message.empty()) {
        cw::ShowWarning(frame_, result.message);
    }
    return result.proceed;
}

// A file that has vanished since it was opened is still saved under its old name; only an existing
// file that may not be written over is sent to Save As.
bool CCuewrightDoc::DoFileSave() {
    if (pathName_.isEmpty()) {
        return DoSave(QString());
    }
    // Root too is sent to Save As by a file made read-only.
    if (QFileInfo::exists(pathName_) && !cw::MayWriteOver(ToPath(pathName_))) {
        return DoSave(QString());
    }
    return DoSave(pathName_);
}

bool CCuewrightDoc::OnFileSaveWithEncoding() {
    const std::optional<cw::FileEncoding> encoding = promptEncoding(frame_, logic.Encoding());
    if (!encoding) {
        return false;
    }
    // Counted before anything is written, so declining leaves both the file and the document's
    // encoding as they were.
    const std::size_t references = logic.CharactersWrittenAsReferences(view_->subtitleEdit.Buffer(), *encoding);
    if (references > 0 && !confirmReferences(frame_, references)) {
        return false;
    }
    // The same rule as in DoFileSave, repeated here because the chosen encoding has to travel
    // along. A read-only file gives an empty path, and DoSave then asks for a name.
    const bool writable =
        !pathName_.isEmpty() && (!QFileInfo::exists(pathName_) || cw::MayWriteOver(ToPath(pathName_)));
    return DoSave(writable ? pathName_ : QString(), encoding);
}

bool CCuewrightDoc::DoSave(const QString& path, std::optional<cw::FileEncoding> encoding) {
    QString target = path;
    if (target.isEmpty()) {
        // The document's own file comes first, then the name derived from an import, then the
        // title. The import's name must precede the title, which at that point carries the "not
        // saved" mark. A bare title such as Untitled becomes Untitled.smi below.
        QString proposed = !pathName_.isEmpty() ? pathName_ : !proposedPath_.isEmpty() ? proposedPath_ : title_;
        if (QFileInfo(proposed).suffix().isEmpty()) {
            proposed += QLatin1Char('.') + cw::ToQString(res::kDefaultExtension);
        }
        target = promptSaveName(frame_, proposed);
        if (target.isEmpty()) {
            return false;
        }
    }
    // Checked after the dialog, so it also catches a source file picked by hand. Both sides are
    // absolute paths. The refusal stores nothing and keeps the protection in place.
    if (!importedFrom_.isEmpty() && QFileInfo(target).absoluteFilePath() == importedFrom_) {
        cw::ShowWarning(frame_, tr("읽어 온 %1 파일에는 저장하지 않습니다. .smi 이름을 고르십시오.")
                                    .arg(QFileInfo(importedFrom_).fileName()));
        return false;
    }
    const std::string file = ToPath(QFileInfo(target).absoluteFilePath());
    const cw::FileResult stored = encoding ? logic.Store(file, view_->subtitleEdit.Buffer(), *encoding)
                                           : logic.Store(file, view_->subtitleEdit.Buffer());
    if (!stored) {
        cw::ShowWarning(frame_, stored.message);
        return false;
    }
    // The document takes on the new name only once the text is stored; after a failed save it
    // keeps its old name, title and import state.
    SetPathName(target);
    proposedPath_.clear();
    importedFrom_.clear();
    if (encoding) {
        TellEncoding();
    }
    return true;
}

// Exports the text in the editor, unsaved changes included. Path name, title and import state stay
// as they are.
void CCuewrightDoc::OnFileExport() {
    const std::string text = view_->subtitleEdit.Buffer().GetText();
    // Beside the document, or in the subtitle folder while it has no file.
    const QString document =
        pathName_.isEmpty() ? QDir(cw::WorkingFolder(cw::kSubtitleFolder)).filePath(title_) : pathName_;
    cw::ExportChoice proposed{exportFormat_, cw::ExportFileName(ToPath(document), {}, *exportFormat_)};
    const std::optional<cw::ExportChoice> choice = cw::ExportDialog::Run(frame_, cw::ExportClasses(text), proposed);
    if (!choice) {
        return;
    }
    // Remembered before writing, so the next export proposes this format even when this one fails.
    exportFormat_ = choice->format;
    std::vector<std::string> written;
    if (const cw::FileResult result = cw::WriteExportedFiles(
            cw::ExportSami(text, view_->subtitleEdit.Buffer().Codec().Encoding(), *choice->format), choice->path,
            *choice->format, written);
        !result) {
        cw::ShowWarning(frame_, result.message);
        return;
    }
    if (auto* window = qobject_cast<QMainWindow*>(frame_)) {
        QStringList names;
        for (const std::string& path : written) {
            names << QFileInfo(cw::FileNameText(path)).fileName();
        }
        window->statusBar()->showMessage(cw::TrText("Resources", res::kExported).arg(names.join(QStringLiteral(", "))),
                                         10000);
    }
}

// Shows the text for ten seconds. A frame that is null or no main window gets no message.
void CCuewrightDoc::ShowStatus(const QString& text) {
    if (auto* window = qobject_cast<QMainWindow*>(frame_)) {
        window->statusBar()->showMessage(text, 10000);
    }
}

// Unlike Open, this takes SAMI files through their reader as well. The steps up to the language
// question only read, so an unreadable file or a cancel changes neither the text nor the settings.
void CCuewrightDoc::OnFileMergeLanguage() {
    const QString path = promptMergeFile(frame_);
    if (path.isEmpty()) {
        return;
    }
    const QString name = QFileInfo(path).fileName();
    const cw::SubtitleReader* reader = ReaderOf(path);
    if (!reader) {
        cw::ShowWarning(frame_, tr("%1은(는) 합칠 수 있는 자막 파일(SRT, WebVTT, ASS, SAMI)이 아닙니다.").arg(name));
        return;
    }
    std::string bytes;
    if (const cw::FileResult read = cw::ReadWholeFile(ToPath(QFileInfo(path).absoluteFilePath()), bytes); !read) {
        cw::ShowWarning(frame_, read.message);
        return;
    }
    const cw::ImportResult imported = reader->Read(bytes);
    if (!imported.Ok()) {
        cw::ShowWarning(frame_, tr("%1을(를) 읽을 수 없습니다.\n%2").arg(name, cw::ToQString(imported.error)));
        return;
    }
    cw::IEditBuffer& edit = view_->subtitleEdit.Buffer();
    const std::string text = edit.GetText();
    // The track is held by address and not copied, so the import result has to live until the
    // final message has read the cue count.
    const cw::ImportedTrack* track = &cw::TrackToMerge(imported, cw::DocumentClasses(text, edit.Codec().Encoding()));
    const cw::LanguageGuess language = cw::ProposedLanguage(*track, ToPath(path));
    cw::LanguageChoice proposed;
    proposed.className = language.className;
    proposed.lang = language.lang;
    proposed.toleranceMs = view_->settings.mergeToleranceMs;
    const std::optional<cw::LanguageChoice> choice =
        promptLanguage(frame_, cw::CaptionLanguageDialog::Purpose::Merge, name, proposed);
    if (!choice) {
        return;
    }
    // Stored once the dialog is accepted, before the merge runs, so the next merge proposes this
    // tolerance even if this one fails.
    view_->settings.mergeToleranceMs = choice->toleranceMs;
    cw::MergeOptions options;
    options.className = choice->className;
    options.lang = choice->lang;
    options.toleranceMs = choice->toleranceMs;
    options.header = cw::BuildLayoutHeader(view_->settings, edit.Codec());
    const cw::MergeResult merged = cw::OnMergeLanguage(edit, track->cues, options);
    if (!merged.Ok()) {
        cw::ShowWarning(frame_, merged.error);
        return;
    }
    ShowStatus(tr("%1의 자막 %2개를 %3(으)로 합쳤습니다.")
                   .arg(name)
                   .arg(static_cast<qulonglong>(track->cues.size()))
                   .arg(cw::ToQString(choice->className)));
}

void CCuewrightDoc::OnFileSaveClass() {
    cw::IEditBuffer& edit = view_->subtitleEdit.Buffer();
    const std::string text = edit.GetText();
    const cw::TextEncoding encoding = edit.Codec().Encoding();
    std::vector<std::string> names;
    // Text without a class name cannot be saved as a language, so unnamed entries are dropped.
    // With one name left there is no question; with none the command stops.
    for (const cw::ExportClass& c : cw::ExportClasses(text))
        if (!c.name.empty()) names.push_back(c.name);
    if (names.empty()) {
        cw::ShowWarning(frame_, tr("이 문서에는 언어 클래스(<P Class=...>)가 없습니다."));
        return;
    }
    std::string className = names.front();
    if (names.size() > 1) {
        const std::optional<std::string> chosen = promptClass(frame_, names);
        if (!chosen) {
            return;
        }
        className = *chosen;
    }
    // Beside the document, named by the class's language: movie.smi gives movie.en.smi.
    std::string suffix;
    // Compared without regard to case, since class names may be spelled differently within a
    // document. The loop runs to the end, so the last match would give the suffix.
    for (const cw::ExportClass& c : cw::ExportClasses(text))
        if (cw::EqualsCaseBlind(c.name, className)) suffix = c.suffix;
    // An import that is not saved yet has a proposed path beside its source, which is preferred to
    // the subtitle folder.
    const QString document =
        pathName_.isEmpty()
            ? (!proposedPath_.isEmpty() ? proposedPath_ : QDir(cw::WorkingFolder(cw::kSubtitleFolder)).filePath(title_))
            : pathName_;
    const QFileInfo info(document);
    const QString proposed = info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + cw::ToQString(suffix) +
                                                 QLatin1Char('.') + cw::ToQString(res::kDefaultExtension));
    const QString target = promptSaveName(frame_, proposed);
    if (target.isEmpty()) {
        return;
    }
    const QString full = QFileInfo(target).absoluteFilePath();
    // Saving one class over the document's file would drop its other languages, and an import's
    // source must stay as it was read. Each comparison needs its path to be set, as an empty one
    // means there is no such file.
    if ((!pathName_.isEmpty() && full == pathName_) || (!importedFrom_.isEmpty() && full == importedFrom_)) {
        cw::ShowWarning(frame_, tr("문서 자신의 파일에는 한 언어만 저장하지 않습니다. 다른 이름을 고르십시오."));
        return;
    }
    // Written directly and not through the logic's Store, so the document keeps its path name and
    // title. The new file still gets the document's line ending and encoding.
    const std::string single = cw::SingleClassSami(text, encoding, className);
    const cw::FileResult written = cw::WriteFileAtomic(
        ToPath(full), cw::EncodeFile(cw::GiveLineEnding(single, logic.LineEnd()), logic.Encoding()));
    if (!written) {
        cw::ShowWarning(frame_, written.message);
        return;
    }
    ShowStatus(tr("%1 자막을 저장했습니다: %2").arg(cw::ToQString(className), QFileInfo(full).fileName()));
}
