#include "platform/ui/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <string>

#include "platform/Profile.h"
#include "platform/ui/FileNames.h"

namespace cw {

namespace {

void Apply(QFileDialog& dialog, const QString& filter) {
    if (!filter.contains(QLatin1String("(*.*)"))) {
        return;
    }
    if (auto* model = dialog.findChild<QFileSystemModel*>()) {
        model->setNameFilters({QStringLiteral("*")});
    }
}

constexpr std::string_view kFoldersSection = "Folders";

IProfile* folderProfile = nullptr;
QString documentPath;

}  // namespace

void UseFolderProfile(IProfile* profile) {
    folderProfile = profile;
    documentPath.clear();
}

void SetDocumentPathForDialogs(const QString& path) { documentPath = path; }

void StartInWorkingFolder(QFileDialog& dialog, std::string_view kind) {
    QString folder;
    if (!documentPath.isEmpty()) {
        folder = QFileInfo(documentPath).absolutePath();
    } else if (folderProfile) {
        folder = FileNameText(folderProfile->GetProfileString(kFoldersSection, kind, ""));
    }
    // A folder that has gone since falls back to home as well.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QDir::homePath();
    }
    dialog.setDirectory(folder);
    QObject::connect(&dialog, &QFileDialog::fileSelected, &dialog, [kind](const QString& file) {
        if (folderProfile) {
            folderProfile->WriteProfileString(kFoldersSection, kind, FileNameBytes(QFileInfo(file).absolutePath()));
        }
    });
}

void MatchAllFilesWithStarDotStar(QFileDialog& dialog) {
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { Apply(dialog, filter); });
    Apply(dialog, dialog.selectedNameFilter());
}

}  // namespace cw
