/*
 * Checks how dialog text is turned into values: a strict number parser, a prefix search over a
 * list's items, and the exact contents and order of the lists. Both lookups have an explicit
 * result for unusable text, nullopt or -1, instead of a default value.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/DialogData.h"

namespace cw {
namespace {

// A nullopt value means that the text must be refused.
struct IntCase {
    std::string text;
    std::optional<int> value;
};

TEST(ParseDialogInt, AcceptsOnlyAWholeSignedDecimalThatFitsInThirtyTwoBits) {
    // Blanks may surround the number but not split it, and leading zeros don't make it octal. One
    // step past either limit is refused rather than wrapped or clamped, as is a value too big even
    // for 64 bits.
    const std::vector<IntCase> cases = {
        {"0", 0},
        {"255", 255},
        {"007", 7},
        {"-500", -500},
        {"+12", 12},
        {" \t42 ", 42},
        {"2147483647", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"abc", std::nullopt},
        {"0x10", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(ParseDialogInt(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(FindPrefixItem, TakesTheFirstItemThatBeginsWithTheTextIgnoringLetterCase) {
    const std::vector<std::string_view> colours = {" black", " blue", " red", "white"};
    EXPECT_EQ(FindPrefixItem(colours, " blue"), 1);
    EXPECT_EQ(FindPrefixItem(colours, " BL"), 0);  // " black" comes first
    EXPECT_EQ(FindPrefixItem(colours, "WHITE"), 3);
    EXPECT_EQ(FindPrefixItem(colours, "blue"), -1);  // the list's blank is part of the item
    // The item must begin with the text, not the reverse, so typing more than the item holds finds
    // nothing.
    EXPECT_EQ(FindPrefixItem(colours, "whitest"), -1);

    const std::vector<std::string_view> faces = {"견명조", "굴림", "돋움", "명조", "바탕", "신명조"};
    EXPECT_EQ(FindPrefixItem(faces, "굴"), 1);
    EXPECT_EQ(FindPrefixItem(faces, "돋움체"), -1);  // the default face is not an item

    // Sizes are zero-padded from "06", so "10" is at index 4, and "9" matches nothing because nine
    // is "09".
    EXPECT_EQ(FindPrefixItem(FontSizeItems(), "1"), 4);  // "10"
    EXPECT_EQ(FindPrefixItem(FontSizeItems(), "9"), -1);
}

// An empty text is a prefix of any item, so without this rule it would pick the first.
TEST(FindPrefixItem, EmptyTextSelectsNothing) { EXPECT_EQ(FindPrefixItem(FontSizeItems(), ""), -1); }

TEST(DialogLists, HoldExactlyTheOfferedItems) {
    using V = std::vector<std::string_view>;
    // Spans have no equality operator, so the items are copied into a vector to compare.
    const auto list = [](std::span<const std::string_view> items) { return V(items.begin(), items.end()); };
    EXPECT_EQ(list(FontFaceItems()), (V{"돋움", "바탕", "굴림", "명조", "신명조", "견명조"}));
    EXPECT_EQ(list(FontTagColorItems()), (V{"white", " blue", " red", " black"}));
    EXPECT_EQ(list(LayoutColorItems()), (V{"white", "blue", "red", "black"}));
    EXPECT_EQ(list(LayoutStyleItems()), (V{"normal", "BOLD"}));
    // Owns the strings that the views in V point to, so it must outlive the comparison.
    std::vector<std::string> texts;
    for (int n = 6; n <= 32; ++n) {
        texts.push_back((n < 10 ? "0" : "") + std::to_string(n));
    }
    EXPECT_EQ(list(FontSizeItems()), V(texts.begin(), texts.end()));
}

}  // namespace
}  // namespace cw
