/*
 * Builds the page's controls and moves values between them and the public fields. ShowFields
 * formats the fields into the controls, and ReadFields parses the controls back into the fields.
 * The colour boxes are also checked during typing: textChanged runs OnColourChange, which applies
 * the text to the fields and shows them again. Writing a box from code can emit textChanged too,
 * so transferring_ is set during such work and makes the handler return at once. The constructor
 * does not show the fields; the owner fills them and then calls ShowFields.
 */
#include "settings/ui/GeneralSettingsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/DialogData.h"
#include "platform/ui/AppMessage.h"
#include "platform/ui/DialogSupport.h"

namespace cw {

namespace {

// Keeps the caret where it is when the text is already the one shown, so
// that typing digit after digit is not disturbed by the write-back.
void SetEditText(QLineEdit* edit, const std::string& text) {
    const QString value = ToQString(text);
    if (edit->text() != value) {
        edit->setText(value);
    }
}

}  // namespace

GeneralSettingsPage::GeneralSettingsPage(QWidget* parent) : QWidget(parent) {
    const DialogUnits du(this);
    // Labels 12 units in, the controls from 66 on; rows 24 units apart while
    // the controls fit in 14.
    auto* grid = new QGridLayout(this);
    // A margin of 12, a label column of 50 and a gap of 4 put the controls at 66; a row of 14 and
    // a gap of 10 make the step of 24.
    grid->setContentsMargins(du.Margins(12, 12, 12, 12));
    grid->setHorizontalSpacing(du.X(4));
    grid->setVerticalSpacing(du.Y(10));
    grid->setColumnMinimumWidth(0, du.X(50));
    grid->setColumnStretch(1, 1);
    int row = 0;
    // The layout is used only when control is null, so one of the two has to be given. row is
    // captured by reference, so a call leaves it at the next free grid row.
    auto addRow = [this, grid, &du, &row](const QString& label, QWidget* control, QLayout* controls = nullptr) {
        grid->addWidget(MakeLabel(label, this), row, 0);
        if (control != nullptr) {
            grid->addWidget(control, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            grid->addLayout(controls, row, 1);
        }
        grid->setRowMinimumHeight(row, du.Y(14));
        ++row;
    };

    faceBox_ = new QComboBox(this);
    faceBox_->setObjectName(QStringLiteral("face"));
    SetupEditableCombo(faceBox_, FontFaceItems(), true);
    faceBox_->setFixedWidth(du.X(90));
    addRow(tr("글꼴"), faceBox_);

    sizeBox_ = new QComboBox(this);
    sizeBox_->setObjectName(QStringLiteral("size"));
    SetupEditableCombo(sizeBox_, FontSizeItems(), true);
    sizeBox_->setFixedWidth(du.X(90));
    addRow(tr("크기"), sizeBox_);

    const char* names[kGeneralPageColourCount] = {"textRed", "textGreen", "textBlue",
                                                  "backRed", "backGreen", "backBlue"};
    // The three numbers of a colour stand side by side without a gap.
    const std::array<QHBoxLayout*, 2> colourRows{new QHBoxLayout, new QHBoxLayout};
    for (QHBoxLayout* colours : colourRows) {
        colours->setSpacing(0);
    }
    for (int i = 0; i < kGeneralPageColourCount; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(names[i]));
        MakeDigitsOnly(edit);
        edit->setFixedWidth(du.X(30));
        // Integer division picks the line: 0..2 give 0, the text colour, and 3..5 give 1, the
        // background. Box 4, backGreen, lands in the second line.
        colourRows[static_cast<std::size_t>(i / 3)]->addWidget(edit);
        colourBoxes_[static_cast<std::size_t>(i)] = edit;
        connect(edit, &QLineEdit::textChanged, this, [this, i] { OnColourChange(i); });
    }
    for (QHBoxLayout* colours : colourRows) {
        colours->addStretch(1);
    }
    addRow(tr("글자 색(RGB)"), nullptr, colourRows[0]);
    addRow(tr("배경 색(RGB)"), nullptr, colourRows[1]);

    gapBox_ = new QLineEdit(this);
    gapBox_->setObjectName(QStringLiteral("gap"));
    MakeDigitsOnly(gapBox_);
    gapBox_->setFixedWidth(du.X(48));
    addRow(tr("싱크 보정치"), gapBox_);

    holdBox_ = new QCheckBox(tr("싱크 키를 누르고 있다 떼면 그때 공백 싱크 넣기"), this);
    holdBox_->setObjectName(QStringLiteral("holdToTime"));
    grid->addWidget(holdBox_, row++, 0, 1, 2);
    snapBox_ = new QCheckBox(tr("싱크를 가까운 키프레임에 맞추기"), this);
    snapBox_->setObjectName(QStringLiteral("snapToKeyframes"));
    grid->addWidget(snapBox_, row++, 0, 1, 2);

    grid->addWidget(MakeLabel(tr("RGB 는 0 ~ 255 범위 입니다."), this), row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
}

GeneralPageTexts GeneralSettingsPage::Texts() const {
    GeneralPageTexts texts;
    texts.face = ReadCombo(faceBox_);
    texts.size = ReadCombo(sizeBox_);
    for (int i = 0; i < kGeneralPageColourCount; ++i) {
        texts.colours[static_cast<std::size_t>(i)] = FromQString(colourEdit(i)->text());
    }
    texts.gap = FromQString(gapBox_->text());
    return texts;
}

// Finds the edit to return to after a refusal. The subtraction relies on the colour enumerators
// following TextRed in the order of colourBoxes_: the one 3 after TextRed gives index 3, backRed.
// A control that is neither Gap nor a colour gives null.
QLineEdit* GeneralSettingsPage::ControlEdit(GeneralPageControl control) const {
    if (control == GeneralPageControl::Gap) {
        return gapBox_;
    }
    const int i = static_cast<int>(control) - static_cast<int>(GeneralPageControl::TextRed);
    return (i >= 0 && i < kGeneralPageColourCount) ? colourEdit(i) : nullptr;
}

void GeneralSettingsPage::ShowFields() {
    // Without the flag the first colour box to change would run OnColourChange, which would read a
    // mix of new and old boxes into the fields.
    transferring_ = true;
    const GeneralPageTexts texts = FormatGeneralPage(fields);
    WriteCombo(faceBox_, texts.face);
    WriteCombo(sizeBox_, texts.size);
    for (int i = 0; i < kGeneralPageColourCount; ++i) {
        SetEditText(colourEdit(i), texts.colours[static_cast<std::size_t>(i)]);
    }
    SetEditText(gapBox_, texts.gap);
    holdBox_->setChecked(fields.holdToTime);
    snapBox_->setChecked(fields.snapToKeyframes);
    transferring_ = false;
}

bool GeneralSettingsPage::ReadFields() {
    transferring_ = true;
    const PageRead read = ReadGeneralPage(Texts(), fields);
    // The check boxes have no text to refuse, so they are taken even when read.ok is false.
    fields.holdToTime = holdBox_->isChecked();
    fields.snapToKeyframes = snapBox_->isChecked();
    if (!read.ok) {
        RefuseField(this, ControlEdit(read.control), TranslateText("DialogData", read.message));
    }
    transferring_ = false;
    return read.ok;
}

void GeneralSettingsPage::OnColourChange(int i) {
    if (transferring_) {
        return;
    }
    transferring_ = true;
    const PageRead read = ApplyColourChange(i, Texts(), fields);
    if (!read.ok) {
        ShowWarning(this, TrText("DialogData", read.message));
    }
    transferring_ = false;
    ShowFields();
    if (!read.ok) {
        QLineEdit* edit = ControlEdit(read.control);
        // Comes after ShowFields, whose setText would drop the selection. With the whole text
        // selected, the next digit typed replaces it.
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

}  // namespace cw
