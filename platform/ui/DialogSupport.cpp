/*
 * Gathers the pieces dialogs share: labels, combos, digit fields, a button row and sizes scaled to
 * the font. SetupEditableCombo must come before WriteCombo, which searches the list it fills;
 * ReadCombo then takes back whatever the field holds, whether picked or typed.
 */
#include "platform/ui/DialogSupport.h"

#include <QCollator>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <vector>

#include "platform/DialogData.h"
#include "platform/ui/AppMessage.h"

namespace cw {

QLabel* MakeLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void RefuseField(QWidget* parent, QLineEdit* edit, std::string_view message) {
    // Returns only once the box is closed, so the focus is set after the box has gone.
    ShowWarning(parent, message);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

void SetupEditableCombo(QComboBox* combo, std::span<const std::string_view> items, bool sorted) {
    combo->setEditable(true);
    // The field stores what was typed: completion would change it, and adding
    // it would grow the fixed list.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    QStringList texts;
    for (const std::string_view item : items) {
        texts.append(ToQString(item));
    }
    if (sorted) {
        QCollator collator;
        // Stable, so items the collator finds equal keep the order they were given in.
        std::stable_sort(texts.begin(), texts.end(),
                         [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    }
    combo->addItems(texts);
    // Adding items to an empty combo selects the first one; this undoes that, so the field starts
    // empty.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

void WriteCombo(QComboBox* combo, const std::string& value) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(combo->count()));
    for (int k = 0; k < combo->count(); ++k) {
        texts.push_back(FromQString(combo->itemText(k)));
    }
    // The views point into texts, which must be complete by now and outlive the search. Both keep
    // the combo's order, so the index found is also the combo's.
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    const int index = FindPrefixItem(views, value);
    if (index >= 0) {
        combo->setCurrentIndex(index);
        combo->setEditText(combo->itemText(index));
    } else {
        // Deselecting clears the edit field, so the value has to be written afterwards.
        combo->setCurrentIndex(-1);
        combo->setEditText(ToQString(value));
    }
}

std::string ReadCombo(const QComboBox* combo) { return FromQString(combo->currentText()); }

void MakeDigitsOnly(QLineEdit* edit) {
    // The edit is the validator's parent and deletes it, since setValidator takes no ownership.
    // The pattern also accepts an empty field and any number of digits.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

QBoxLayout* MakeButtonRow(QDialog* dialog, const QString& okText, const QString& cancelText, QPushButton** okButton,
                          QPushButton** cancelButton) {
    const DialogUnits du(dialog);
    // Has no parent yet: the caller must add the row to a layout. The buttons belong to the dialog
    // already.
    auto* row = new QHBoxLayout;
    row->setSpacing(du.X(4));
    row->addStretch(1);
    auto* ok = new QPushButton(okText, dialog);
    auto* cancel = new QPushButton(cancelText, dialog);
    ok->setObjectName(QStringLiteral("ok"));
    cancel->setObjectName(QStringLiteral("cancel"));
    ok->setDefault(true);
    for (QPushButton* button : {ok, cancel}) {
        button->setMinimumSize(du.X(50), du.Y(14));
    }
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    if (okButton != nullptr) {
        *okButton = ok;
    }
    if (cancelButton != nullptr) {
        *cancelButton = cancel;
    }
    return row;
}

DialogUnits::DialogUnits(const QWidget* widget) {
    const QFontMetrics metrics(widget->font());
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters' width over 26 is twice the average, and adding 1 before halving rounds it:
    // 390 pixels give 15, then 8. At least 1, so sizes never collapse to zero.
    baseX_ = std::max(1, (metrics.horizontalAdvance(letters) / 26 + 1) / 2);
    baseY_ = std::max(1, metrics.height());
}

// Adding half the divisor rounds to the nearest pixel: 50 units at a base of 7 are 87.5, giving
// 88.
int DialogUnits::X(int units) const { return (units * baseX_ + 2) / 4; }
int DialogUnits::Y(int units) const { return (units * baseY_ + 4) / 8; }

QMargins DialogUnits::Margins(int left, int top, int right, int bottom) const {
    return {X(left), Y(top), X(right), Y(bottom)};
}

}  // namespace cw
