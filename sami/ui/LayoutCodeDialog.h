#pragma once
// The layout-code dialog: no title bar, its first line reads "레이아웃 코드 설정";
// title edit and face, size, colour and style combos that accept any text.
//
// The view's OnInsertLayoutCode:
//     if (auto fields = cw::LayoutCodeDialog::Run(this))   // Cancel: std::nullopt
//         cw::OnInsertLayoutCode(buffer, settings, *fields);
//
// Run always opens with an empty title, "굴림", "09", "white" and "normal",
// whatever is stored, and returns what the dialog holds on OK. The settings
// item opens it with the stored fields instead:
//     if (auto fields = cw::LayoutCodeDialog::Run(this, settings.layout))
//         settings.layout = *fields;
#include <QDialog>
#include <optional>

#include "sami/LayoutCode.h"

class QComboBox;
class QLineEdit;

namespace cw {

class LayoutCodeDialog : public QDialog {
    Q_OBJECT

public:
    explicit LayoutCodeDialog(QWidget* parent = nullptr);

    static std::optional<LayoutFields> Run(QWidget* parent);
    static std::optional<LayoutFields> Run(QWidget* parent, const LayoutFields& shown);

    // The fields into the controls.
    void ShowFields();
    // The controls into the fields; any text is taken, so nothing is refused.
    void ReadFields();

    // Set before the dialog is shown; the constructor shows the initial ones.
    LayoutFields fields;

    QLineEdit* titleEdit() const { return titleBox_; }
    QComboBox* faceCombo() const { return faceBox_; }
    QComboBox* sizeCombo() const { return sizeBox_; }
    QComboBox* colorCombo() const { return colorBox_; }
    QComboBox* styleCombo() const { return styleBox_; }

public slots:
    void accept() override;  // reads the fields, then closes

private:
    QLineEdit* titleBox_;
    QComboBox* faceBox_;
    QComboBox* sizeBox_;
    QComboBox* colorBox_;
    QComboBox* styleBox_;
};

}  // namespace cw
