/*
 * Lets the user pick an export format and a target name, and shows which files will result, one
 * for each language class. The radio buttons and the path edit hold the working state, and
 * TargetFiles derives the names from them for both the list and the check for existing files.
 * choice is what goes in through ShowChoice and comes out through ReadChoice. accept reads the
 * entries, asks once before existing files are replaced, and only then closes; writing the files
 * is left to the caller.
 */
#include "sami/ui/ExportDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <filesystem>

#include "platform/ui/DialogSupport.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FileNames.h"
#include "resources/Resources.h"

namespace cw {

namespace {

// Whether anything, even a dangling link, holds the name.
bool NameTaken(const std::string& path) {
    std::error_code error;
    // symlink_status looks at the link itself rather than its target. If the lookup fails for
    // another reason than a missing file, the type is not not_found either, so the name counts as
    // taken and the user is asked.
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

// Gives the chosen name, or an empty string on cancel, which OnBrowse takes as no change.
QString PromptTarget(QWidget* parent, const QString& current, const ExportWriter& format) {
    QFileDialog dialog(parent, QCoreApplication::translate("cw::ExportDialog", "내보낼 파일"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // What is written are the class files beside the name; the dialog's own
    // question would be about another file. The export asks about its own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    SetNameFilters(dialog,
                   QStringList{TrText("ExportWriter", format.Filter()), cw::TrText("Resources", res::kAllFilesFilter)});
    // Added by Qt when the name is typed without a suffix.
    dialog.setDefaultSuffix(ToQString(format.Extension()));
    dialog.selectFile(current);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

bool ConfirmReplace(QWidget* parent, const QStringList& existing) {
    const QString text = cw::TrText("Resources", res::kExportReplaceQuestion) + QStringLiteral("\n\n") +
                         existing.join(QLatin1Char('\n'));
    // No is the default button, so pressing Enter straight away keeps the existing files.
    return QMessageBox::question(parent, QApplication::applicationName(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

// The file prompt and the replace question are held as callable members, so a caller can put
// others in their place and run the dialog without those windows.
ExportDialog::ExportDialog(std::vector<ExportClass> textClasses, QWidget* parent)
    : QDialog(parent), promptTarget(&PromptTarget), confirmReplace(&ConfirmReplace), classes_(std::move(textClasses)) {
    setWindowTitle(tr("다른 형식으로 내보내기"));
    const DialogUnits du(this);

    auto* group = new QGroupBox(tr("형식"), this);
    auto* formatRow = new QHBoxLayout(group);
    formatRow->setContentsMargins(du.Margins(7, 4, 7, 7));
    formatRow->setSpacing(du.X(10));
    // Buttons are stored in the order of ExportWriters(). formatRadio and ShownFormat find a
    // button by the writer's index, so every writer must get exactly one button, in this order.
    for (const ExportWriter* format : ExportWriters()) {
        auto* button = new QRadioButton(ToQString(format->Label()), group);
        button->setObjectName(ToQString(format->Name()));
        formatRow->addWidget(button);
        // toggled also fires for the button being switched off, hence the test of on. The handler
        // uses pathBox_ and files_, which do not exist yet here; no button may be checked before
        // both are created.
        connect(button, &QRadioButton::toggled, this, [this, format](bool on) {
            if (on) {
                OnFormatChosen(*format);
            }
        });
        formatButtons_.push_back(button);
    }
    formatRow->addStretch(1);

    // Which colours a reader will show depends on the format, not on us: say
    // so before the user picks one.
    colourNote_ = new QLabel(tr("색은 ASS에만 그대로 남고 SRT에는 없습니다. WebVTT의 색 이름(<c.yellow> 등)은\n"
                                "Chromium과 FFmpeg에서 흰색이 됩니다."),
                             this);
    colourNote_->setObjectName(QStringLiteral("colourNote"));
    colourNote_->setTextFormat(Qt::PlainText);

    pathBox_ = new QLineEdit(this);
    pathBox_->setObjectName(QStringLiteral("path"));
    pathBox_->setMinimumWidth(du.X(200));
    browse_ = new QPushButton(tr("찾아보기..."), this);
    browse_->setObjectName(QStringLiteral("browse"));
    // Otherwise Enter in the path edit could press this button instead of the dialog's default
    // one.
    browse_->setAutoDefault(false);
    browse_->setMinimumSize(du.X(50), du.Y(14));
    connect(browse_, &QPushButton::clicked, this, &ExportDialog::OnBrowse);
    // textChanged also follows setText, so a name set by code refreshes the list just as typing
    // does.
    connect(pathBox_, &QLineEdit::textChanged, this, &ExportDialog::UpdateFileList);

    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("files"));
    files_->setSelectionMode(QAbstractItemView::NoSelection);
    files_->setFocusPolicy(Qt::NoFocus);
    // Room for four lines of text plus the frame above and below; further names scroll.
    files_->setFixedHeight(files_->fontMetrics().lineSpacing() * 4 + 2 * files_->frameWidth() + du.Y(2));

    auto* pathRow = new QHBoxLayout;
    pathRow->setSpacing(du.X(4));
    pathRow->addWidget(pathBox_, 1);
    pathRow->addWidget(browse_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(du.Margins(7, 7, 7, 7));
    layout->setSpacing(du.Y(4));
    layout->addWidget(group);
    layout->addWidget(colourNote_);
    layout->addSpacing(du.Y(3));
    layout->addWidget(MakeLabel(tr("저장할 파일"), this));
    layout->addLayout(pathRow);
    layout->addSpacing(du.Y(3));
    layout->addWidget(MakeLabel(tr("만들 파일 (언어마다 하나, UTF-8)"), this));
    layout->addWidget(files_);
    layout->addSpacing(du.Y(3));
    layout->addLayout(MakeButtonRow(this, tr("내보내기"), tr("취소")));

    // Comes last because it checks a radio button, and that runs OnFormatChosen on the finished
    // controls.
    ShowChoice();
}

std::optional<ExportChoice> ExportDialog::Run(QWidget* parent, std::vector<ExportClass> classes,
                                              const ExportChoice& proposed) {
    ExportDialog dialog(std::move(classes), parent);
    dialog.choice = proposed;
    dialog.ShowChoice();
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.choice;
}

// Compares addresses, so the format has to be one of the objects listed by ExportWriters(), not a
// copy. Any other gives null.
QRadioButton* ExportDialog::formatRadio(const ExportWriter& format) const {
    const std::span<const ExportWriter* const> writers = ExportWriters();
    for (std::size_t k = 0; k < writers.size(); ++k) {
        if (writers[k] == &format) {
            return formatButtons_[k];
        }
    }
    return nullptr;
}

const ExportWriter& ExportDialog::ShownFormat() const {
    const std::span<const ExportWriter* const> writers = ExportWriters();
    for (std::size_t k = 0; k < writers.size(); ++k) {
        if (formatButtons_[k]->isChecked()) {
            return *writers[k];
        }
    }
    // With no button checked, the first writer stands in, so callers always get a valid reference.
    return *writers.front();
}

void ExportDialog::ShowChoice() {
    // The button goes first: checking it can change the extension of the text in the path edit.
    // Setting the path afterwards leaves the proposed name exactly as given. choice.format must
    // point to one of ExportWriters(), since the result of formatRadio is used without a test.
    formatRadio(*choice.format)->setChecked(true);
    pathBox_->setText(FileNameText(choice.path));
    // Needed although textChanged is connected, because setting the same text again emits no
    // signal.
    UpdateFileList();
}

bool ExportDialog::ReadChoice() {
    const QString typed = pathBox_->text().trimmed();
    // A path ending in a slash, such as "/tmp/", has an empty fileName and is refused like an
    // empty entry.
    if (typed.isEmpty() || QFileInfo(typed).fileName().isEmpty()) {
        RefuseField(this, pathBox_, TranslateText("Resources", res::kExportNoTarget));
        return false;
    }
    choice.format = &ShownFormat();
    // A relative name is resolved against the current directory now, so the result does not depend
    // on where the process stands later.
    choice.path = FileNameBytes(QFileInfo(typed).absoluteFilePath());
    return true;
}

// Works from the controls rather than from choice, so the list follows the typing before anything
// is accepted. An entry without a file name gives an empty list, with no message.
QStringList ExportDialog::TargetFiles() const {
    const QString typed = pathBox_->text().trimmed();
    QStringList names;
    if (typed.isEmpty() || QFileInfo(typed).fileName().isEmpty()) {
        return names;
    }
    const std::string base = FileNameBytes(QFileInfo(typed).absoluteFilePath());
    for (const ExportClass& exportClass : classes_) {
        names << FileNameText(ExportFileName(base, exportClass.suffix, ShownFormat()));
    }
    return names;
}

void ExportDialog::OnFormatChosen(const ExportWriter& format) {
    // A name of one of the export formats takes the new extension; any other
    // name is left as typed, the list shows what it gives.
    const QString typed = pathBox_->text();
    const QString suffix = QFileInfo(typed).suffix().toLower();
    for (const ExportWriter* other : ExportWriters()) {
        if (!suffix.isEmpty() && suffix == ToQString(other->Extension())) {
            // Cuts off the old suffix but keeps its dot. For "film.srt" and a format with the
            // extension "vtt", size 8 minus 3 leaves "film.", which becomes "film.vtt". Only the
            // last suffix counts, so "film.en.srt" keeps its "en".
            pathBox_->setText(typed.left(typed.size() - suffix.size()) + ToQString(format.Extension()));
            return;
        }
    }
    // Here the text has not changed, so textChanged does not fire and the list has to be renewed
    // by hand.
    UpdateFileList();
}

void ExportDialog::OnBrowse() {
    const QString chosen = promptTarget(this, pathBox_->text(), ShownFormat());
    if (!chosen.isEmpty()) {
        pathBox_->setText(chosen);
    }
}

void ExportDialog::UpdateFileList() {
    files_->clear();
    for (const QString& name : TargetFiles()) {
        // Shows the name without its folder; all the files share the folder typed above.
        files_->addItem(QFileInfo(name).fileName());
    }
}

void ExportDialog::accept() {
    if (!ReadChoice()) {
        return;
    }
    QStringList existing;
    for (const QString& name : TargetFiles()) {
        // Checks the files that will be made for the classes, not the typed name, since the names
        // come from ExportFileName.
        if (NameTaken(FileNameBytes(name))) {
            existing << name;
        }
    }
    if (!existing.isEmpty() && !confirmReplace(this, existing)) {
        // Answering No returns to the open dialog with the entries intact, so another name can be
        // tried.
        return;
    }
    QDialog::accept();
}

}  // namespace cw
