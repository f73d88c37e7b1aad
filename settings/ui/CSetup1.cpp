/*
 * Builds the general settings tab and keeps its controls and fields in step. UpdateData(true)
 * reads the controls into the fields, and UpdateData(false) shows the fields, which the owner must
 * have filled first. A change in a colour edit runs read, cap and write-back at once through
 * OnColourChange. Both paths share the transferring flag: while it is up, colour changes,
 * including those the page makes itself, are ignored.
 */
#include "settings/ui/CSetup1.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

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

CSetup1::CSetup1(QWidget* parent) : QWidget(parent) {
    const DialogUnits du(this);
    auto text = [this, &du](const char* label, int x, int y, int cx) {
        auto* widget = MakeLabel(label, this);
        du.PlaceText(widget, x, y, cx);
        return widget;
    };

    text("글꼴", 12, 15, 17);
    faceBox = new QComboBox(this);
    faceBox->setObjectName(QStringLiteral("face"));
    SetupEditableCombo(faceBox, FontFaceItems(), true);
    du.Place(faceBox, 66, 12, 90, 0);

    text("크기", 12, 39, 17);
    sizeBox = new QComboBox(this);
    sizeBox->setObjectName(QStringLiteral("size"));
    SetupEditableCombo(sizeBox, FontSizeItems(), true);
    du.Place(sizeBox, 66, 36, 90, 0);

    text("글자 색(RGB)", 12, 63, 46);
    text("배경 색(RGB)", 12, 87, 46);
    const char* names[kSetup1ColourCount] = {"textRed", "textGreen", "textBlue", "backRed", "backGreen", "backBlue"};
    for (int i = 0; i < kSetup1ColourCount; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(names[i]));
        MakeDigitsOnly(edit);
        // Three edits to a row, text colour above back colour: i = 4 lands at x = 66 + 30 * 1 =
        // 96, y = 84.
        du.Place(edit, 66 + 30 * (i % 3), i < 3 ? 60 : 84, 30, 14);
        colourBoxes[static_cast<std::size_t>(i)] = edit;
        // The handler reads the whole page, gapBox included, so no colour text may be set before
        // gapBox is created below.
        connect(edit, &QLineEdit::textChanged, this, [this, i] { OnColourChange(i); });
    }

    text("싱크 보정치", 12, 111, 43);
    gapBox = new QLineEdit(this);
    gapBox->setObjectName(QStringLiteral("gap"));
    MakeDigitsOnly(gapBox);
    du.Place(gapBox, 66, 108, 48, 14);

    text("RGB 는 0 ~ 255 범위 입니다.", 12, 132, 98);
    QLabel* note = MakeLabel(
        "현재 글꼴 창은 \"폼\" 입니다. 폰트 리스트 받아와서 콤보 박스에 넣는 법 아시는 분은 꼭 연락 주십시오!!!", this);
    note->setWordWrap(true);
    note->setGeometry(du.X(12), du.Y(150), du.X(228), std::max(du.Y(24), note->heightForWidth(du.X(228))));

    // The height follows the wrapped note, so a note needing more than its 24 units still fits on
    // the page.
    setMinimumSize(du.X(256), std::max(du.Y(197), note->geometry().bottom() + du.Y(7)));
}

Setup1Texts CSetup1::Texts() const {
    Setup1Texts texts;
    texts.face = ReadCombo(faceBox);
    texts.size = ReadCombo(sizeBox);
    for (int i = 0; i < kSetup1ColourCount; ++i) {
        texts.colours[static_cast<std::size_t>(i)] = FromQString(colourEdit(i)->text());
    }
    texts.gap = FromQString(gapBox->text());
    return texts;
}

QLineEdit* CSetup1::ControlEdit(Setup1Control control) const {
    if (control == Setup1Control::Gap) {
        return gapBox;
    }
    // Relies on the colours following TextRed in the order of colourBoxes. A control that is
    // neither a colour nor the gap gives nullptr.
    const int i = static_cast<int>(control) - static_cast<int>(Setup1Control::TextRed);
    return (i >= 0 && i < kSetup1ColourCount) ? colourEdit(i) : nullptr;
}

bool CSetup1::UpdateData(bool saveAndValidate) {
    // setText emits textChanged; without the flag, OnColourChange would read the page halfway
    // through the write, while later edits still show old texts.
    transferring = true;
    bool ok = true;
    if (saveAndValidate) {
        const PageRead read = ReadSetup1(Texts(), fields);
        ok = read.ok;
        if (!read.ok) {
            RefuseField(this, ControlEdit(read.control), read.message);
        }
    } else {
        const Setup1Texts texts = FormatSetup1(fields);
        WriteCombo(faceBox, texts.face);
        WriteCombo(sizeBox, texts.size);
        for (int i = 0; i < kSetup1ColourCount; ++i) {
            SetEditText(colourEdit(i), texts.colours[static_cast<std::size_t>(i)]);
        }
        SetEditText(gapBox, texts.gap);
    }
    // Lowered outright, not put back to its former state, so a caller that needs the flag up must
    // not call this midway.
    transferring = false;
    return ok;
}

void CSetup1::OnColourChange(int i) {
    if (transferring) {
        return;
    }
    transferring = true;
    const PageRead read = ApplyColourChange(i, Texts(), fields);
    if (!read.ok) {
        ShowWarning(this, read.message);
    }
    transferring = false;
    // Shows the capped number: after 256 is typed the edit holds 255. This comes before the
    // selection below, which a later setText would clear.
    UpdateData(false);
    if (!read.ok) {
        QLineEdit* edit = ControlEdit(read.control);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

}  // namespace cw
