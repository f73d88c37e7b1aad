#include "app/ui/CCuewrightDoc.h"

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
#include "sami/Export.h"
#include "sami/export/ExportWriter.h"
#include "sami/ui/ExportDialog.h"

namespace res = cw::res;

namespace {

// The dialog is titled as the command that opens it.
QString SaveWithEncodingCaption() {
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

}  // namespace

QString PromptOpenFileName(QWidget* parent) {
    QFileDialog dialog(parent, cw::TrText("Resources", res::kOpenCaption));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    cw::SetNameFilters(dialog, DocumentFilters());
    cw::StartInWorkingFolder(dialog, cw::kSubtitleFolder);
    cw::ShowDetailColumnsWhole(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

QString PromptSaveFileName(QWidget* parent, const QString& proposed) {
    QFileDialog dialog(parent, cw::TrText("Resources", res::kSaveAsCaption));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    cw::SetNameFilters(dialog, DocumentFilters());
    dialog.setDefaultSuffix(cw::ToQString(res::kDefaultExtension));
    cw::StartInWorkingFolder(dialog, cw::kSubtitleFolder);
    cw::ShowDetailColumnsWhole(dialog);
    if (!proposed.isEmpty()) {
        dialog.selectFile(proposed);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

namespace {

constexpr cw::FileEncoding kSaveEncodings[] = {cw::FileEncoding::Cp949, cw::FileEncoding::Utf8,
                                               cw::FileEncoding::Utf8Bom, cw::FileEncoding::Utf16Le};

}  // namespace

std::optional<cw::FileEncoding> PromptFileEncoding(QWidget* parent, cw::FileEncoding current) {
    QStringList names;
    int selected = 0;
    for (const cw::FileEncoding encoding : kSaveEncodings) {
        if (encoding == current) selected = static_cast<int>(names.size());
        names << cw::ToQString(cw::EncodingName(encoding));
    }
    bool ok = false;
    const QString chosen = QInputDialog::getItem(
        parent, SaveWithEncodingCaption(), cw::TrText("Resources", res::kEncodingPrompt), names, selected, false, &ok);
    if (!ok) return std::nullopt;
    const qsizetype index = names.indexOf(chosen);
    if (index < 0) return std::nullopt;
    return kSaveEncodings[index];
}

bool ConfirmReferences(QWidget* parent, std::size_t references) {
    return cw::AskWarning(parent, cw::TrText("Resources", res::kReferencesWarning).arg(references));
}

CCuewrightDoc::CCuewrightDoc()
    : askChoice(&SaveQuestionDialog::Ask),
      promptSaveName(&PromptSaveFileName),
      promptEncoding(&PromptFileEncoding),
      confirmReferences(&ConfirmReferences),
      title_(cw::TrText("Resources", res::kDefaultTitle)),
      exportFormat_(cw::ExportWriters().front()) {}

void CCuewrightDoc::TellEncoding() {
    view_->autoSave.SetDocumentEncoding(logic.Encoding(), logic.LineEnd());
    QString name = cw::ToQString(cw::EncodingName(logic.Encoding()));
    if (logic.LineEnd() == cw::LineEnding::Lf) name += QStringLiteral(" LF");
    emit encodingChanged(name);
}

void CCuewrightDoc::SetView(CCuewrightView* documentView, QWidget* frameWindow) {
    view_ = documentView;
    frame_ = frameWindow;
}

void CCuewrightDoc::SetPathName(const QString& path, bool addToRecentFiles) {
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

bool CCuewrightDoc::OnNewDocument() {
    pathName_.clear();
    cw::SetDocumentPathForDialogs(pathName_);
    const bool made = logic.OnNewDocument(view_->subtitleEdit.Buffer());
    TellEncoding();
    return made;
}

bool CCuewrightDoc::OnOpenDocument(const QString& path) {
    const cw::OpenResult result =
        logic.OnOpenDocument(ToPath(QFileInfo(path).absoluteFilePath()), view_->subtitleEdit.Buffer());
    if (!result) {
        cw::ShowWarning(frame_, result.message);
        return false;
    }
    TellEncoding();
    view_->update();
    return true;
}

void CCuewrightDoc::OnRecoverDocument(const QString& path, const std::string& text, cw::FileEncoding encoding,
                                      cw::LineEnding lineEnding) {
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
    const cw::SaveModifiedResult result = logic.SaveModified(
        view_->subtitleEdit.Buffer(), [this] { return askChoice(frame_); }, [this] { return DoFileSave(); });
    if (!result.message.empty()) {
        cw::ShowWarning(frame_, result.message);
    }
    return result.proceed;
}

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
    const std::size_t references = logic.CharactersWrittenAsReferences(view_->subtitleEdit.Buffer(), *encoding);
    if (references > 0 && !confirmReferences(frame_, references)) {
        return false;
    }
    const bool writable =
        !pathName_.isEmpty() && (!QFileInfo::exists(pathName_) || cw::MayWriteOver(ToPath(pathName_)));
    return DoSave(writable ? pathName_ : QString(), encoding);
}

bool CCuewrightDoc::DoSave(const QString& path, std::optional<cw::FileEncoding> encoding) {
    QString target = path;
    if (target.isEmpty()) {
        QString proposed = pathName_.isEmpty() ? title_ : pathName_;
        if (QFileInfo(proposed).suffix().isEmpty()) {
            proposed += QLatin1Char('.') + cw::ToQString(res::kDefaultExtension);
        }
        target = promptSaveName(frame_, proposed);
        if (target.isEmpty()) {
            return false;
        }
    }
    const std::string file = ToPath(QFileInfo(target).absoluteFilePath());
    const cw::FileResult stored = encoding ? logic.Store(file, view_->subtitleEdit.Buffer(), *encoding)
                                           : logic.Store(file, view_->subtitleEdit.Buffer());
    if (!stored) {
        cw::ShowWarning(frame_, stored.message);
        return false;
    }
    SetPathName(target);
    if (encoding) {
        TellEncoding();
    }
    return true;
}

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
