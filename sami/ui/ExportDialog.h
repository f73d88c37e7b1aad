#pragma once
// The export dialog "다른 형식으로 내보내기": the format, and the file to write,
// typed or chosen in a save dialog. Each language class of the text goes to a
// file of its own beside that name ("movie.srt" gives "movie.ko.srt" and
// "movie.en.srt"), and the dialog lists them before anything is written.
//
// The document's OnFileExport:
//     if (auto choice = cw::ExportDialog::Run(frame, cw::ExportClasses(text), proposed))
//         cw::WriteExportedFiles(cw::ExportSami(text, encoding, *choice->format), choice->path,
//                                *choice->format, written);
//
// It offers every format of ExportWriters(), one radio button each.
//
// OK with no file name refuses; OK over files that exist asks first.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sami/export/ExportWriter.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace cw {

struct ExportChoice {
    const ExportWriter* format = ExportWriters().front();
    // The name the class files are written beside, as the file system's bytes.
    std::string path;
};

class ExportDialog : public QDialog {
    Q_OBJECT

public:
    explicit ExportDialog(std::vector<ExportClass> classes, QWidget* parent = nullptr);

    static std::optional<ExportChoice> Run(QWidget* parent, std::vector<ExportClass> classes,
                                           const ExportChoice& proposed);

    // The choice into the controls, the file list with it.
    void ShowChoice();
    // The controls into the choice; with no file name the refusal is shown
    // and the choice is left as it was (false).
    bool ReadChoice();

    ExportChoice choice;

    // The files the controls would have written now, in class order.
    QStringList TargetFiles() const;

    // Replaceable for tests: the save dialog (the chosen name, empty on
    // Cancel) and the question before files are replaced (true: replace).
    std::function<QString(QWidget*, const QString& current, const ExportWriter& format)> promptTarget;
    std::function<bool(QWidget*, const QStringList& existing)> confirmReplace;

    QRadioButton* formatRadio(const ExportWriter& format) const;
    QLineEdit* pathEdit() const { return pathBox_; }
    QPushButton* browseButton() const { return browse_; }
    QListWidget* fileList() const { return files_; }
    QLabel* colourNote() const { return colourNote_; }

public slots:
    void accept() override;

private:
    const ExportWriter& ShownFormat() const;
    void OnFormatChosen(const ExportWriter& format);
    void OnBrowse();
    void UpdateFileList();

    std::vector<ExportClass> classes_;
    std::vector<QRadioButton*> formatButtons_;  // in the order of ExportWriters()
    QLineEdit* pathBox_;
    QPushButton* browse_;
    QListWidget* files_;
    QLabel* colourNote_;
};

}  // namespace cw
