#pragma once
// The class and language of another language's subtitle: asked when it is
// merged into the document ("다른 언어 자막 합치기…", with the tolerance in
// which its cues join the document's syncs) and when a file opened names no
// language. The fields open with what the file's name or its own SAMI class
// says.
//
// The document's OnFileMergeLanguage:
//     if (auto choice = cw::CaptionLanguageDialog::Run(frame, Purpose::Merge, name, proposed))
//         cw::MergeLanguage(text, encoding, cues, {choice->className, choice->lang, choice->toleranceMs});
//
// OK with a class name that is none ("EN CC", empty) shows why and stays.
#include <QDialog>
#include <QString>
#include <optional>
#include <string>

class QLineEdit;
class QSpinBox;

namespace cw {

struct LanguageChoice {
    std::string className;  // "ENCC"
    std::string lang;       // "en-US"
    int toleranceMs = 300;
    bool operator==(const LanguageChoice&) const = default;
};

class CaptionLanguageDialog : public QDialog {
    Q_OBJECT

public:
    enum class Purpose { Merge, Open };
    CaptionLanguageDialog(Purpose purpose, const QString& fileName, const LanguageChoice& proposed,
                          QWidget* parent = nullptr);

    static std::optional<LanguageChoice> Run(QWidget* parent, Purpose purpose, const QString& fileName,
                                             const LanguageChoice& proposed);

    // The fields as they stand.
    LanguageChoice Choice() const;

    QLineEdit* classEdit() const { return classBox_; }
    QLineEdit* langEdit() const { return langBox_; }
    // Null when opening a file: only merging has a tolerance.
    QSpinBox* toleranceBox() const { return toleranceBox_; }

    void accept() override;

private:
    QLineEdit* classBox_;
    QLineEdit* langBox_;
    QSpinBox* toleranceBox_ = nullptr;
};

}  // namespace cw
