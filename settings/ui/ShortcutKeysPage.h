#pragma once
// The "사용자 키" page: for each of the 14 shortcut actions a function key F1 ...
// F12 and whether Ctrl must be held, in two columns of seven.
#include <QWidget>
#include <array>
#include <string>

#include "settings/ShortcutPage.h"
#include "settings/ShortcutTable.h"

class QCheckBox;
class QComboBox;

namespace cw {

class ShortcutKeysPage : public QWidget {
    Q_OBJECT

public:
    // labels: beside each action, in the table's order.
    explicit ShortcutKeysPage(const ShortcutLabels& labels = {}, QWidget* parent = nullptr);

    // The stored keys: boxes ticked where the Ctrl flag is 1, key names from
    // the codes (empty for a code outside F1..F12), then shown.
    void LoadFrom(const EditorSettings& settings);

    // keyNames into the combos, and the combo texts back; any text is taken,
    // ValidateKeys judges it.
    void ShowKeyNames();
    void ReadKeyNames();

    // Reads the page, fills keyCodes and ctrlFlags, and on an invalid table
    // shows "사용자 단축키 설정이 잘못되었습니다" and returns false.
    bool ValidateKeys();

    // The page is being left: the check warns but stops nothing.
    void OnPageLeft();

    ShortcutInts keyCodes{};
    ShortcutInts ctrlFlags{};
    std::array<std::string, kShortcutCount> keyNames;

    QCheckBox* ctrlBox(int i) const { return ctrlBoxes_[static_cast<std::size_t>(i)]; }
    QComboBox* keyCombo(int i) const { return keyBoxes_[static_cast<std::size_t>(i)]; }

private:
    std::array<QCheckBox*, kShortcutCount> ctrlBoxes_{};
    std::array<QComboBox*, kShortcutCount> keyBoxes_{};
};

}  // namespace cw
