#pragma once
// What the dialogs' fields need without a display: how an edit's text becomes
// an integer, how a combo picks the entry for a stored value, and the fixed
// lists the combos offer.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cw {

// The two refusals of the dialogs' integer fields.
inline constexpr std::string_view kMsgEnterInteger = "Please enter an integer.";
inline constexpr std::string_view kMsgEnterByte = "Please enter an integer between 0 and 255.";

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
