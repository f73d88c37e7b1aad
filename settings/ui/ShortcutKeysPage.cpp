#include "settings/ui/ShortcutKeysPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "platform/ui/AppMessage.h"
#include "platform/ui/DialogSupport.h"
#include "settings/ShortcutTable.h"

namespace cw {

ShortcutKeysPage::ShortcutKeysPage(const ShortcutLabels& labels, QWidget* parent) : QWidget(parent) {
    const DialogUnits du(this);
    // Each action is a label line with its Ctrl box and key combo on the line
    // below. Per column of actions three grid columns: the label's start (36
    // units), the box (18) and the combo (48); 18 units between the columns.
    constexpr int kRows = 7;
    constexpr int kColumnsPerAction = 4;
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(du.Margins(6, 12, 12, 12));
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(du.Y(2));
    for (int first : {0, kColumnsPerAction}) {
        grid->setColumnMinimumWidth(first, du.X(36));
        grid->setColumnMinimumWidth(first + 1, du.X(18));
    }
    grid->setColumnMinimumWidth(3, du.X(18));
    grid->setColumnStretch(2 * kColumnsPerAction, 1);
    grid->setRowStretch(2 * kRows, 1);
    for (int i = 0; i < kShortcutCount; ++i) {
        const int row = 2 * (i % kRows);
        const int first = i < kRows ? 0 : kColumnsPerAction;
        auto* label = MakeLabel(TrText("Command", labels[static_cast<std::size_t>(i)]), this);
        // The first label shares its line with the key heading.
        grid->addWidget(label, row, first, 1, i == 0 ? 2 : 3);

        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("ctrl%1").arg(i));
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("key%1").arg(i));
        SetupEditableCombo(combo, FunctionKeyNames(), false);
        combo->setFixedWidth(du.X(48));
        grid->addWidget(box, row + 1, first + 1, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(combo, row + 1, first + 2, Qt::AlignLeft | Qt::AlignVCenter);
        ctrlBoxes_[static_cast<std::size_t>(i)] = box;
        keyBoxes_[static_cast<std::size_t>(i)] = combo;
    }
    // The headings: "(Ctrl 키)" before the first Ctrl box, "(기능 키)" over
    // the first combo, a little in from their columns.
    QLabel* ctrlHeading = MakeLabel(tr("(Ctrl 키)"), this);
    QLabel* funcHeading = MakeLabel(tr("(기능 키)"), this);
    ctrlHeading->setContentsMargins(du.X(3), 0, du.X(2), 0);
    funcHeading->setContentsMargins(du.X(5), 0, 0, 0);
    grid->addWidget(ctrlHeading, 1, 0);
    grid->addWidget(funcHeading, 0, 2);
    // Tab order row by row, box before combo, left column first.
    QWidget* previous = nullptr;
    for (int i = 0; i < kShortcutCount; ++i) {
        for (QWidget* widget : {static_cast<QWidget*>(ctrlBoxes_[static_cast<std::size_t>(i)]),
                                static_cast<QWidget*>(keyBoxes_[static_cast<std::size_t>(i)])}) {
            if (previous != nullptr) {
                setTabOrder(previous, widget);
            }
            previous = widget;
        }
    }
}

void ShortcutKeysPage::LoadFrom(const EditorSettings& settings) {
    for (std::size_t i = 0; i < ctrlBoxes_.size(); ++i) {
        ctrlBoxes_[i]->setChecked(settings.shortcutCtrl[i] == 1);
        keyNames[i] = KeyCodeToName(settings.shortcutKeys[i]);
    }
    ShowKeyNames();
}

void ShortcutKeysPage::ShowKeyNames() {
    for (std::size_t i = 0; i < keyBoxes_.size(); ++i) {
        WriteCombo(keyBoxes_[i], keyNames[i]);
    }
}

void ShortcutKeysPage::ReadKeyNames() {
    for (std::size_t i = 0; i < keyBoxes_.size(); ++i) {
        keyNames[i] = ReadCombo(keyBoxes_[i]);
    }
}

bool ShortcutKeysPage::ValidateKeys() {
    ReadKeyNames();
    std::array<bool, kShortcutCount> ticked{};
    for (std::size_t i = 0; i < ctrlBoxes_.size(); ++i) {
        ticked[i] = ctrlBoxes_[i]->isChecked();
    }
    if (cw::ValidateKeys(keyNames, ticked, keyCodes, ctrlFlags)) {
        return true;
    }
    ShowWarning(this, TrText("ShortcutPage", kMsgBadShortcuts));
    return false;
}

void ShortcutKeysPage::OnPageLeft() { ValidateKeys(); }

}  // namespace cw
