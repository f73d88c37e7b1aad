#pragma once
// What every dialog of the program does the same way: the warning box of a
// refused entry, editable combos that complete what is typed, digits-only
// edits; the UTF-8 <-> QString crossing (platform/ui/QtText.h) comes along.
#include <QMargins>
#include <QString>
#include <span>
#include <string>
#include <string_view>

#include "platform/ui/QtText.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

namespace cw {

// A static text shown exactly as written: "<FONT> 삽입" is a label, not markup.
QLabel* MakeLabel(const QString& text, QWidget* parent);

// The message of a refused field, then the focus on it with its text selected.
void RefuseField(QWidget* parent, QLineEdit* edit, std::string_view message);

// An editable drop-down combo: the items (sorted by the user's locale when
// `sorted`), any typed text kept as typed, no completion, and typed text never
// added to the list.
void SetupEditableCombo(QComboBox* combo, std::span<const std::string_view> items, bool sorted);

// The combo's write: select the first item that begins with the value (letters
// without case); otherwise show the value itself in the edit field.
void WriteCombo(QComboBox* combo, const std::string& value);
// The combo's read: the text of its edit field.
std::string ReadCombo(const QComboBox* combo);

// Only digits can be typed or pasted; a value set by the program shows as is.
void MakeDigitsOnly(QLineEdit* edit);

// The OK button (the default one) and the Cancel button, in that order at the
// right end of a row, wired to the dialog's accept and reject; each at least
// the usual button's 50 x 14 units, 4 units apart.
QBoxLayout* MakeButtonRow(QDialog* dialog, const QString& okText, const QString& cancelText,
                          QPushButton** okButton = nullptr, QPushButton** cancelButton = nullptr);

// Dialog units to pixels from the widget's font: x in quarters of the
// average character width, y in eighths of its height.
// Layouts take their margins, spacings and the sizes of fixed-width controls
// from them, so the dialogs grow with the font.
class DialogUnits {
public:
    explicit DialogUnits(const QWidget* widget);
    int X(int units) const;
    int Y(int units) const;
    QMargins Margins(int left, int top, int right, int bottom) const;

private:
    int baseX_;
    int baseY_;
};

}  // namespace cw
