#pragma once
// The shortcut page's rules: function-key names and codes, and the check that
// refuses a table with a missing key or two actions on the same key and Ctrl.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "resources/TextMark.h"
#include "settings/EditorSettings.h"

namespace cw {

inline constexpr int kFirstFunctionKeyCode = 112;  // F1; F12 is 123
inline constexpr int kFunctionKeyCount = 12;
inline constexpr std::string_view kMsgBadShortcuts = CW_TR_NOOP("ShortcutPage", "사용자 단축키 설정이 잘못되었습니다");

// "F1" ... "F12", the key combos' list in this order.
std::span<const std::string_view> FunctionKeyNames();

// Combo index 0..11 <-> virtual-key code 112..123; 0 and -1 outside.
int FunctionKeyCode(int index);
int FunctionKeyIndex(int code);

// Exact names only: "f5", "F 5" and "" are no key (0).
int KeyNameToCode(std::string_view name);
// The empty text for a code outside 112..123.
std::string KeyCodeToName(int code);

using ShortcutInts = std::array<int, kShortcutCount>;

// Every code non-zero and no two entries with the same code and Ctrl flag.
bool ShortcutTableValid(const ShortcutInts& keyCodes, const ShortcutInts& ctrlFlags);

// The page's ValidateKeys without its message: fills keyCodes and ctrlFlags
// from the combo texts and check boxes, valid or not, then checks them.
bool ValidateKeys(const std::array<std::string, kShortcutCount>& keyNames,
                  const std::array<bool, kShortcutCount>& ctrlTicked, ShortcutInts& keyCodes, ShortcutInts& ctrlFlags);

}  // namespace cw
