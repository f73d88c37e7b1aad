/*
 * Converts between function-key names, combo positions and key codes, and checks a whole shortcut
 * table. Names and codes meet in the position within kNames, so both directions of the conversion
 * go through an index. ValidateKeys turns the page's texts into codes and passes them to
 * ShortcutTableValid, where an unknown name shows up as code 0 and fails the table.
 */
#include "settings/ShortcutPage.h"

namespace cw {

namespace {

// The position is the offset from kFirstFunctionKeyCode, so the order is fixed: "F6" stands at 5
// and gives 112 + 5 = 117.
constexpr std::array<std::string_view, kFunctionKeyCount> kNames{"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                                 "F7", "F8", "F9", "F10", "F11", "F12"};

}  // namespace

std::span<const std::string_view> FunctionKeyNames() { return kNames; }

int FunctionKeyCode(int index) { return (index >= 0 && index < kFunctionKeyCount) ? kFirstFunctionKeyCode + index : 0; }

int FunctionKeyIndex(int code) {
    // Compare before subtracting: a code is whatever the profile held.
    if (code < kFirstFunctionKeyCode || code >= kFirstFunctionKeyCode + kFunctionKeyCount) {
        return -1;
    }
    return code - kFirstFunctionKeyCode;
}

int KeyNameToCode(std::string_view name) {
    for (int k = 0; k < kFunctionKeyCount; ++k) {
        if (kNames[static_cast<std::size_t>(k)] == name) {
            return FunctionKeyCode(k);
        }
    }
    return 0;
}

std::string KeyCodeToName(int code) {
    const int index = FunctionKeyIndex(code);
    return index < 0 ? std::string() : std::string(kNames[static_cast<std::size_t>(index)]);
}

bool ShortcutTableValid(const ShortcutInts& keyCodes, const ShortcutInts& ctrlFlags) {
    for (std::size_t j = 0; j < keyCodes.size(); ++j) {
        if (keyCodes[j] == 0) {
            return false;
        }
        // Starting after j compares each pair once. A key may appear twice if the Ctrl flags
        // differ: 112 with 0 and 112 with 1 pass together, as in the default settings.
        for (std::size_t n = j + 1; n < keyCodes.size(); ++n) {
            if (keyCodes[n] == keyCodes[j] && ctrlFlags[n] == ctrlFlags[j]) {
                return false;
            }
        }
    }
    return true;
}

bool ValidateKeys(const std::array<std::string, kShortcutCount>& keyNames,
                  const std::array<bool, kShortcutCount>& ctrlTicked, ShortcutInts& keyCodes, ShortcutInts& ctrlFlags) {
    for (std::size_t i = 0; i < keyNames.size(); ++i) {
        ctrlFlags[i] = ctrlTicked[i] ? 1 : 0;
        keyCodes[i] = KeyNameToCode(keyNames[i]);
    }
    return ShortcutTableValid(keyCodes, ctrlFlags);
}

}  // namespace cw
