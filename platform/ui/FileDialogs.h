#pragma once
// The file dialogs' filters as the platform reads them: a "*.*" pattern
// stands for every file, names without an extension included, where Qt's
// own matching, and a native dialog's, would want a dot. The patterns the
// dialog gets are rewritten, so a native dialog reads them the same way. And
// the folder each dialog starts in.
#include <QString>
#include <QStringList>
#include <string_view>
#include <vector>

class QFileDialog;

namespace cw {

struct NameFilter {
    QString shown;         // what the dialog's list of types shows, exactly
    QStringList patterns;  // "*.smi", "*.*", ...
};

void SetNameFilters(QFileDialog& dialog, const std::vector<NameFilter>& filters);
// Filters written the Qt way, "text (patterns)", each shown as written.
void SetNameFilters(QFileDialog& dialog, const QStringList& filters);

// A name typed into an Open dialog that names an existing file opens it,
// whatever filter is shown: Qt's own dialog looks a typed name up among the
// files the filter lets through, and keeps Open disabled for any other.
// (Native dialogs do this themselves; they are left alone.)
void OpenTypedExistingFile(QFileDialog& dialog);

// The list's size, type and date columns as wide as their texts in the
// locale's formats (a Korean date, "26. 12. 28. 오후 10:58", is wider than
// the room Qt's dialog gives it), the name column taking what is left, the
// dialog widened when too little is. Again as each folder is listed.
// (Native dialogs are left alone.)
void ShowDetailColumnsWhole(QFileDialog& dialog);

class IProfile;

// Where every file dialog starts: the current document's folder, else the
// folder last used for that kind of file (the profile's "Folders" section),
// else the home folder. A chosen file's folder is kept for its kind.
inline constexpr std::string_view kSubtitleFolder = "Subtitle";
inline constexpr std::string_view kMediaFolder = "Media";
inline constexpr std::string_view kExternalSubtitleFolder = "External";
// The application sets its profile at start and clears it (null) at its end,
// the document its path whenever that changes (empty: none).
void UseFolderProfile(IProfile* profile);
void SetDocumentPathForDialogs(const QString& path);
void StartInWorkingFolder(QFileDialog& dialog, std::string_view kind);
// That folder, for a name proposed outside a file dialog.
QString WorkingFolder(std::string_view kind);

}  // namespace cw
