#pragma once
// What the dialogs' fields need without a display: how an edit's text becomes
// an integer, how a combo picks the entry for a stored value, and the fixed
// lists the combos offer.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "resources/TextMark.h"

namespace cw {

// The two refusals of the dialogs' integer fields, translated where shown.
inline constexpr std::string_view kMsgEnterInteger = CW_TR_NOOP("DialogData", "정수를 입력하십시오.");
inline constexpr std::string_view kMsgEnterByte = CW_TR_NOOP("DialogData", "0에서 255 사이의 정수를 입력하십시오.");

// A signed decimal integer, blanks or tabs allowed around it. Anything else
// (empty text, trailing letters, a lone sign) is refused, and so is a number
// that does not fit in 32 bits rather than being silently cut.
std::optional<int> ParseDialogInt(std::string_view text);

// The text an integer field shows: plain "%d".
std::string FormatDialogInt(int value);

// Index of the first item that begins with `text`, ASCII letters compared
// without case; -1 when none does. The empty text matches nothing, so an
// empty stored value is shown empty rather than as the first item.
int FindPrefixItem(std::span<const std::string_view> items, std::string_view text);

// Combo lists, in the order they are listed; the combos sort them for display.
std::span<const std::string_view> FontFaceItems();      // "돋움", "바탕", ... six faces
std::span<const std::string_view> FontSizeItems();      // "06" ... "32"
std::span<const std::string_view> FontTagColorItems();  // "white", " blue", " red", " black"
std::span<const std::string_view> LayoutColorItems();   // "white", "blue", "red", "black"
std::span<const std::string_view> LayoutStyleItems();   // "normal", "BOLD"

}  // namespace cw
