/*
 * Gives file dialogs their type filters and their start folder, and remembers the folder of a
 * chosen file. Filters written as Qt strings are split and passed on to the structured overload.
 * The profile and the document path are shared by all dialogs; the profile is not owned here, so
 * it must be reset to null before it is destroyed.
 */
#include "platform/ui/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <string>

#include "platform/Profile.h"
#include "platform/ui/FileNames.h"
#include <QRegularExpression>

namespace cw {

namespace {

// The patterns inside a filter's last parentheses, as Qt reads a filter.
QStringList PatternsOf(const QString& filter) {
    // The greedy start makes this the last pair of parentheses: "Text (old) (*.smi *.txt)"
    // captures "*.smi *.txt". A filter that does not end in one is taken as patterns as a whole.
    static const QRegularExpression kPatterns(QStringLiteral("^.*\\(([^()]*)\\)$"));
    const QRegularExpressionMatch match = kPatterns.match(filter);
    return (match.hasMatch() ? match.captured(1) : filter).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

constexpr std::string_view kFoldersSection = "Folders";

IProfile* folderProfile = nullptr;
QString documentPath;

}  // namespace

void SetNameFilters(QFileDialog& dialog, const std::vector<NameFilter>& filters) {
    QStringList written;
    for (const NameFilter& filter : filters) {
        QStringList patterns;
        for (const QString& pattern : filter.patterns) {
            patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
        }
        // Patterns are appended even if the shown text already ends in some, giving "Text (*.smi)
        // (*.smi)"; Qt reads and hides only the last group.
        written << filter.shown + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    // The list shows each text without the patterns appended to it.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(written);
}

void SetNameFilters(QFileDialog& dialog, const QStringList& filters) {
    std::vector<NameFilter> shownAsWritten;
    for (const QString& filter : filters) {
        shownAsWritten.push_back({filter, PatternsOf(filter)});
    }
    SetNameFilters(dialog, shownAsWritten);
}

void UseFolderProfile(IProfile* profile) {
    folderProfile = profile;
    // A path set before this call is lost, so the profile has to be set first.
    documentPath.clear();
}

void SetDocumentPathForDialogs(const QString& path) { documentPath = path; }

QString WorkingFolder(std::string_view kind) {
    QString folder;
    // An open document whose folder has gone leads to the home folder, not to the remembered one.
    if (!documentPath.isEmpty()) {
        folder = QFileInfo(documentPath).absolutePath();
    } else if (folderProfile) {
        folder = FileNameText(folderProfile->GetProfileString(kFoldersSection, kind, ""));
    }
    // A folder that has gone since falls back to home as well.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QDir::homePath();
    }
    return folder;
}

void StartInWorkingFolder(QFileDialog& dialog, std::string_view kind) {
    dialog.setDirectory(WorkingFolder(kind));
    // A cancelled dialog emits no signal and leaves the stored folder alone. The lambda holds kind
    // as a view, so its characters must outlive the dialog. The profile is looked up when the
    // signal arrives, so one cleared meanwhile is not written to.
    QObject::connect(&dialog, &QFileDialog::fileSelected, &dialog, [kind](const QString& file) {
        if (folderProfile) {
            folderProfile->WriteProfileString(kFoldersSection, kind, FileNameBytes(QFileInfo(file).absolutePath()));
        }
    });
}

}  // namespace cw
