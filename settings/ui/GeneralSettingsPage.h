#pragma once
// The "기본 설정" page: editor font face and size, text and background colours
// as numbers 0..255, the sync correction and the two timing aids. A colour
// above 255 is refused and capped as it is typed.
#include <QWidget>
#include <array>

#include "settings/GeneralPage.h"

class QCheckBox;
class QSpinBox;
class QComboBox;
class QLineEdit;

namespace cw {

class GeneralSettingsPage : public QWidget {
    Q_OBJECT

public:
    explicit GeneralSettingsPage(QWidget* parent = nullptr);

    // The fields into the controls.
    void ShowFields();
    // The controls into the fields; the first refused control gets its
    // message and the focus, and the result is false.
    bool ReadFields();

    GeneralPageFields fields;

    QComboBox* faceCombo() const { return faceBox_; }
    QComboBox* sizeCombo() const { return sizeBox_; }
    // 0..5: text red, green, blue, back red, green, blue.
    QLineEdit* colourEdit(int i) const { return colourBoxes_[static_cast<std::size_t>(i)]; }
    QLineEdit* gapEdit() const { return gapBox_; }
    QCheckBox* holdToTimeCheck() const { return holdBox_; }
    QCheckBox* snapToKeyframesCheck() const { return snapBox_; }
    // The shot-change rules' frame counts, in the order of GeneralPageFields::shotFrames.
    QSpinBox* shotFramesBox(int i) const { return shotBoxes_[static_cast<std::size_t>(i)]; }

private:
    void OnColourChange(int i);
    GeneralPageTexts Texts() const;
    QLineEdit* ControlEdit(GeneralPageControl control) const;

    QComboBox* faceBox_;
    QComboBox* sizeBox_;
    std::array<QLineEdit*, kGeneralPageColourCount> colourBoxes_{};
    QLineEdit* gapBox_;
    QCheckBox* holdBox_;
    QCheckBox* snapBox_;
    std::array<QSpinBox*, 4> shotBoxes_{};
    bool transferring_ = false;
};

}  // namespace cw
