/*
 * Parses and formats the integers of dialog fields, finds a list entry by its prefix, and supplies
 * the fixed combo lists. The lists are compile-time arrays handed out as spans, so they stay valid
 * for the whole run and can be passed straight to FindPrefixItem. No state is kept between calls.
 */
#include "platform/DialogData.h"

#include <array>
#include <cstdint>
#include <limits>

namespace cw {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr std::array<std::string_view, 6> kFaces{"돋움", "바탕", "굴림", "명조", "신명조", "견명조"};
constexpr std::array<std::string_view, 27> kSizes{"06", "07", "08", "09", "10", "11", "12", "13", "14",
                                                  "15", "16", "17", "18", "19", "20", "21", "22", "23",
                                                  "24", "25", "26", "27", "28", "29", "30", "31", "32"};
// The blanks belong to the values: they go into the tag as color=" blue".
constexpr std::array<std::string_view, 4> kTagColors{"white", " blue", " red", " black"};
constexpr std::array<std::string_view, 4> kLayoutColors{"white", "blue", "red", "black"};
constexpr std::array<std::string_view, 2> kLayoutStyles{"normal", "BOLD"};

}  // namespace

std::optional<int> ParseDialogInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t digitsStart = i;
    std::int64_t value = 0;
    // One above the largest int, so that the digits of -2147483648 get through the loop; the range
    // check at the end then refuses 2147483648 without a minus. Stopping at this limit also keeps
    // the 64-bit value from overflowing on long input.
    constexpr std::int64_t kLimit = static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        if (value > kLimit) {
            return std::nullopt;
        }
        ++i;
    }
    // Catches empty text, a lone sign, and a blank between sign and digits, as in "- 5".
    if (i == digitsStart) {
        return std::nullopt;
    }
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    if (negative) {
        value = -value;
    }
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::string FormatDialogInt(int value) { return std::to_string(value); }

// List order decides between several matches: "1" among the font sizes gives index 4, "10". Blanks
// count, so "blue" does not find the tag color " blue". Bytes outside ASCII letters must be equal.
int FindPrefixItem(std::span<const std::string_view> items, std::string_view text) {
    if (text.empty()) {
        return -1;
    }
    for (std::size_t k = 0; k < items.size(); ++k) {
        const std::string_view item = items[k];
        if (item.size() < text.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t c = 0; c < text.size() && same; ++c) {
            same = AsciiLower(item[c]) == AsciiLower(text[c]);
        }
        if (same) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

std::span<const std::string_view> FontFaceItems() { return kFaces; }
std::span<const std::string_view> FontSizeItems() { return kSizes; }
std::span<const std::string_view> FontTagColorItems() { return kTagColors; }
std::span<const std::string_view> LayoutColorItems() { return kLayoutColors; }
std::span<const std::string_view> LayoutStyleItems() { return kLayoutStyles; }

}  // namespace cw
