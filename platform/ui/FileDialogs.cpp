#include "platform/ui/FileDialogs.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <string>

#include "platform/Profile.h"
#include "platform/ui/FileNames.h"
#include <QRegularExpression>

namespace cw {

namespace {

// The patterns inside a filter's last parentheses, as Qt reads a filter.
QStringList PatternsOf(const QString& filter) {
    static const QRegularExpression kPatterns(QStringLiteral("^.*\\(([^()]*)\\)$"));
    const QRegularExpressionMatch match = kPatterns.match(filter);
    return (match.hasMatch() ? match.captured(1) : filter).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

constexpr std::string_view kFoldersSection = "Folders";

// Keeps a button enabled while a condition holds, whatever else disables it.
class EnabledKeeper : public QObject {
public:
    EnabledKeeper(QPushButton* button, std::function<bool()> holds)
        : QObject(button), button_(button), holds_(std::move(holds)) {
        button_->installEventFilter(this);
    }
    void Check() {
        if (!button_->isEnabled() && holds_()) button_->setEnabled(true);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == button_ && event->type() == QEvent::EnabledChange) Check();
        return false;
    }

private:
    QPushButton* button_;
    std::function<bool()> holds_;
};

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

void OpenTypedExistingFile(QFileDialog& dialog) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QPushButton* open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
    if (!name || !open) return;
    auto typedFile = [&dialog, name] {
        const QString text = name->text();
        return !text.isEmpty() && QFileInfo(dialog.directory().filePath(text)).isFile();
    };
    // The dialog sets the button again at every key and folder listing; each
    // time it turns it off for a typed file that is there, it comes back on.
    auto* keeper = new EnabledKeeper(open, typedFile);
    QObject::connect(name, &QLineEdit::textChanged, keeper, &EnabledKeeper::Check);
}

void UseFolderProfile(IProfile* profile) {
    folderProfile = profile;
    documentPath.clear();
}

void SetDocumentPathForDialogs(const QString& path) { documentPath = path; }

QString WorkingFolder(std::string_view kind) {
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
    return folder;
}

void StartInWorkingFolder(QFileDialog& dialog, std::string_view kind) {
    dialog.setDirectory(WorkingFolder(kind));
    QObject::connect(&dialog, &QFileDialog::fileSelected, &dialog, [kind](const QString& file) {
        if (folderProfile) {
            folderProfile->WriteProfileString(kFoldersSection, kind, FileNameBytes(QFileInfo(file).absolutePath()));
        }
    });
}

}  // namespace cw
