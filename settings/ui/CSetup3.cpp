/*
 * Builds the shortcut tab, a Ctrl box and a key combo for each action, and checks the table they
 * form. LoadFrom fills the controls from the settings. ValidateKeys goes the other way, through
 * keyNames and the box states into keyCodes and ctrlFlags, which the dialog copies out once the
 * check has passed. UpdateData carries the key names only; the boxes are set and read directly.
 */
#include "settings/ui/CSetup3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <algorithm>

#include "platform/ui/AppMessage.h"
#include "platform/ui/DialogSupport.h"
#include "settings/ShortcutTable.h"

namespace cw {

CSetup3::CSetup3(QWidget* parent) : QWidget(parent) {
    const DialogUnits du(this);
    constexpr int kRows = 7;
    for (int i = 0; i < kShortcutCount; ++i) {
        // Actions 0..6 fill the left column and 7..13 the right: i = 9 gives row 2, column 120, so
        // its combo stands at x = 180, y = 70.
        const int row = i % kRows;
        const int column = i < kRows ? 0 : 120;  // the right column stands 120 units further
        auto* label = MakeLabel(kShortcutTable[static_cast<std::size_t>(i)].label, this);
        du.PlaceText(label, 6 + column, 12 + 24 * row);

        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("ctrl%1").arg(i));
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("key%1").arg(i));
        SetupEditableCombo(combo, FunctionKeyNames(), false);
        du.Place(combo, 60 + column, 22 + 24 * row, 48, 0);
        du.Place(box, 42 + column, 25 + 24 * row, 0, 0);
        // The box sits on the combo's line, centred on it.
        box->move(box->x(), combo->y() + (combo->height() - box->height()) / 2);
        ctrlBoxes[static_cast<std::size_t>(i)] = box;
        keyBoxes[static_cast<std::size_t>(i)] = combo;
    }
    QLabel* ctrlHeading = MakeLabel("(Ctrl Key)", this);
    QLabel* funcHeading = MakeLabel("(Func Key)", this);
    du.PlaceText(funcHeading, 65, 12);
    du.PlaceText(ctrlHeading, 9, 23);
    // On the first row's control line, ending where the Ctrl box begins.
    ctrlHeading->move(std::max(du.X(2), ctrlBoxes[0]->x() - ctrlHeading->width() - du.X(2)),
                      keyBoxes[0]->y() + (keyBoxes[0]->height() - ctrlHeading->height()) / 2);
    // Tab order row by row, box before combo, left column first.
    QWidget* previous = nullptr;
    for (int i = 0; i < kShortcutCount; ++i) {
        for (QWidget* widget : {static_cast<QWidget*>(ctrlBoxes[static_cast<std::size_t>(i)]),
                                static_cast<QWidget*>(keyBoxes[static_cast<std::size_t>(i)])}) {
            if (previous != nullptr) {
                setTabOrder(previous, widget);
            }
            previous = widget;
        }
    }
    // Index 6 is the last row of the left column, level with the last of the right, so its combo
    // marks the lowest edge.
    setMinimumSize(du.X(254), std::max(du.Y(197), keyBoxes[6]->geometry().bottom() + du.Y(7)));
}

void CSetup3::LoadFrom(const EditorSettings& settings) {
    for (std::size_t i = 0; i < ctrlBoxes.size(); ++i) {
        // Only 1 ticks the box, as FindShortcutAction matches no flag but 0 and 1.
        ctrlBoxes[i]->setChecked(settings.shortcutCtrl[i] == 1);
        // A code outside 112..123 becomes an empty name, which counts as a missing key when the
        // page is checked.
        keyNames[i] = KeyCodeToName(settings.shortcutKeys[i]);
    }
    UpdateData(false);
}

bool CSetup3::UpdateData(bool saveAndValidate) {
    for (std::size_t i = 0; i < keyBoxes.size(); ++i) {
        if (saveAndValidate) {
            keyNames[i] = ReadCombo(keyBoxes[i]);
        } else {
            WriteCombo(keyBoxes[i], keyNames[i]);
        }
    }
    return true;
}

bool CSetup3::ValidateKeys() {
    // The combos may have changed since the last transfer, so keyNames is refreshed before the
    // check.
    UpdateData(true);
    std::array<bool, kShortcutCount> ticked{};
    for (std::size_t i = 0; i < ctrlBoxes.size(); ++i) {
        ticked[i] = ctrlBoxes[i]->isChecked();
    }
    // The cw:: is needed: inside the class the member of the same name hides the free function.
    // keyCodes and ctrlFlags are overwritten even when the check fails, so they are fit to store
    // only after true.
    if (cw::ValidateKeys(keyNames, ticked, keyCodes, ctrlFlags)) {
        return true;
    }
    ShowWarning(this, kMsgBadShortcuts);
    return false;
}

void CSetup3::OnShowWindow(bool show) {
    if (!show) {
        // The result is dropped on purpose of the call: hiding the page only warns, and accept
        // runs the check again and stays open on failure.
        ValidateKeys();
    }
}

}  // namespace cw
