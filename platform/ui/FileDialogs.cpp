/*
 * Adjusts a QFileDialog that the caller has made: its filters, Open button, detail columns and
 * starting folder. The button and the columns each get a helper object, owned by the button or the
 * dialog, which goes on reacting to events and signals for as long as its owner lives. The
 * starting folder comes from two globals, the profile and the document path, that the dialogs
 * share; a chosen file writes its folder back to the profile.
 */
#include "platform/ui/FileDialogs.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <functional>
#include <string>

#include "platform/Profile.h"
#include "platform/ui/FileNames.h"
#include <QRegularExpression>

namespace cw {

namespace {

// The patterns inside a filter's last parentheses, as Qt reads a filter.
QStringList PatternsOf(const QString& filter) {
    // The greedy start runs to the last opening parenthesis, so "Old (2) (*.smi *.srt)" yields
    // *.smi and *.srt. A filter that does not end in parentheses is itself read as the pattern
    // list.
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
        // setEnabled raises another EnabledChange, which leads back here; by then the button is
        // enabled, so the recursion ends.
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

// Widens the columns after the name to their texts and what the locale
// writes at most there, then shares the rest out.
class DetailColumnsFitter : public QObject {
public:
    DetailColumnsFitter(QFileDialog& dialog, QTreeView& tree) : QObject(&dialog), dialog_(dialog), tree_(tree) {
        dialog_.installEventFilter(this);
    }
    void Fit() {
        QHeaderView* header = tree_.header();
        if (header->count() < 2) return;
        const QFontMetrics metrics(tree_.font());
        const int padding = 2 * (tree_.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tree_) + 1) + 8;
        const QLocale locale = QLocale::system();
        // Indexed by column; an empty entry adds no minimum. 999 GiB and 1013 MiB come to 999.989
        // GiB, written with all its digits as 999.99, and the date has two digits in month, day,
        // hour and minute.
        const QString widest[] = {
            QString(),
            locale.formattedDataSize(qint64{999} * 1024 * 1024 * 1024 + qint64{1013} * 1024 * 1024),
            QString(),
            locale.toString(QDateTime(QDate(2026, 12, 28), QTime(22, 58, 58)), QLocale::ShortFormat),
        };
        // QTreeView makes sizeHintForColumn protected while its base has it public; the call
        // through the base still reaches the tree's own version.
        const auto& view = static_cast<const QAbstractItemView&>(tree_);
        int others = 0;
        for (int i = 1; i < header->count(); ++i) {
            int need = std::max(header->sectionSizeHint(i), view.sizeHintForColumn(i));
            if (i < static_cast<int>(std::size(widest)) && !widest[i].isEmpty()) {
                need = std::max(need, metrics.horizontalAdvance(widest[i]) + padding);
            }
            // Columns are only ever widened, so a wider one keeps its width when the next folder
            // is listed.
            if (header->sectionSize(i) < need) header->resizeSection(i, need);
            others += header->sectionSize(i);
        }
        // The name column keeps a useful width; the dialog grows for it.
        const int nameWidth = std::max(header->sectionSizeHint(0), metrics.horizontalAdvance(QLatin1Char('w')) * 16);
        // With a viewport of 500, other columns of 420 and a name width of 160, room is 80 and the
        // dialog grows by 80.
        const int room = tree_.viewport()->width() - others;
        if (room < nameWidth) {
            dialog_.resize(dialog_.width() + nameWidth - room, dialog_.height());
        }
        // The viewport is measured again because the resize may have changed it; if the layout has
        // not followed yet, nameWidth is the least the column gets.
        header->resizeSection(0, std::max(nameWidth, tree_.viewport()->width() - others));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Show) Fit();
        return false;
    }

private:
    QFileDialog& dialog_;
    QTreeView& tree_;
};

// Borrowed, not owned. While it is null, folders are neither looked up nor kept.
IProfile* folderProfile = nullptr;
QString documentPath;

}  // namespace

void SetNameFilters(QFileDialog& dialog, const std::vector<NameFilter>& filters) {
    QStringList written;
    for (const NameFilter& filter : filters) {
        QStringList patterns;
        for (const QString& pattern : filter.patterns) {
            // Only a pattern that is exactly "*.*" changes. "All (*.*)" with that pattern is
            // written as "All (*.*) (*)", and the list shows "All (*.*)".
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
    // A dialog set to save has no Open button, so it is left unchanged; the accept mode has to be
    // set before this call.
    QPushButton* open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
    if (!name || !open) return;
    auto typedFile = [&dialog, name] {
        const QString text = name->text();
        // filePath joins a relative name to the folder shown and leaves an absolute one as it is.
        // A typed folder does not count, since isFile is false for it.
        return !text.isEmpty() && QFileInfo(dialog.directory().filePath(text)).isFile();
    };
    // The dialog sets the button again at every key and folder listing; each
    // time it turns it off for a typed file that is there, it comes back on.
    auto* keeper = new EnabledKeeper(open, typedFile);
    // The event filter alone would miss a button that is already off and stays off while the text
    // becomes an existing file's name; no EnabledChange comes then.
    QObject::connect(name, &QLineEdit::textChanged, keeper, &EnabledKeeper::Check);
}

void ShowDetailColumnsWhole(QFileDialog& dialog) {
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!tree || !model) return;
    auto* fitter = new DetailColumnsFitter(dialog, *tree);
    // Queued: the folder's rows reach the view after the signal.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, fitter, &DetailColumnsFitter::Fit,
                     Qt::QueuedConnection);
}

void UseFolderProfile(IProfile* profile) {
    folderProfile = profile;
    documentPath.clear();
}

void SetDocumentPathForDialogs(const QString& path) { documentPath = path; }

QString WorkingFolder(std::string_view kind) {
    QString folder;
    // The profile is asked only when there is no document path, so a document whose folder is gone
    // leads to home, not to the folder last used.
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
    // The lambda copies the view, not its characters, so the text behind kind must outlive the
    // dialog, as the header's constants do. The profile is looked up when a file is chosen, so one
    // cleared meanwhile is skipped.
    QObject::connect(&dialog, &QFileDialog::fileSelected, &dialog, [kind](const QString& file) {
        if (folderProfile) {
            folderProfile->WriteProfileString(kFoldersSection, kind, FileNameBytes(QFileInfo(file).absolutePath()));
        }
    });
}

}  // namespace cw
