#pragma once
// The font-tag dialog "폰트 태그 설정": face, size and colour combos that accept
// any typed text, and the bold and italic boxes.
//
// The view's OnInsertFontTag:
//     if (auto fields = cw::FontTagDialog::Run(this, settings))   // Cancel: std::nullopt
//         cw::OnInsertFontTag(buffer, settings, *fields);   // stores, then inserts
//
// Run prefills the dialog from the stored font-tag fields and returns what
// the dialog holds on OK; it changes nothing itself.
#include <QDialog>
#include <optional>

#include "sami/FontTags.h"
#include "settings/EditorSettings.h"

class QCheckBox;
class QComboBox;

namespace cw {

class FontTagDialog : public QDialog {
    Q_OBJECT

public:
    explicit FontTagDialog(QWidget* parent = nullptr);

    static std::optional<FontTagFields> Run(QWidget* parent, const EditorSettings& settings);

    // The stored font-tag fields, shown; Run calls it before the dialog opens.
    void LoadFrom(const EditorSettings& settings);

    // The fields into the controls.
    void ShowFields();
    // The controls into the fields; any text is taken, so nothing is refused.
    void ReadFields();

    FontTagFields fields;

    QComboBox* faceCombo() const { return faceBox_; }
    QComboBox* sizeCombo() const { return sizeBox_; }
    QComboBox* colorCombo() const { return colorBox_; }
    QCheckBox* boldCheck() const { return boldBox_; }
    QCheckBox* italicCheck() const { return italicBox_; }

public slots:
    void accept() override;  // reads the fields, then closes

private:
    QComboBox* faceBox_;
    QComboBox* sizeBox_;
    QComboBox* colorBox_;
    QCheckBox* boldBox_;
    QCheckBox* italicBox_;
};

}  // namespace cw
