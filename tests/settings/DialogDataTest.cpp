/*
 * Checks the reading of dialog entries before they reach a command. ParseDialogInt turns one text
 * into an int or nothing, and ReadArraign reads the three entries of the batch correction in a
 * fixed order and reports the first one at fault. The list tests pin the items offered in the
 * dialogs and how a stored text is matched to one of them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "settings/CommandDialogs.h"
#include "settings/DialogData.h"

namespace cw {
namespace {

struct IntCase {
    std::string text;
    std::optional<int> value;
};

TEST(ParseDialogInt, AcceptsOnlyAWholeSignedDecimalThatFitsInThirtyTwoBits) {
    // Blanks and tabs around the number and a leading plus are accepted, but anything left over
    // after the digits refuses the whole text. A number outside the 32-bit range is refused too,
    // not saturated as a sync number is.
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
    // The blank before three of the colours is part of the item, so a text without it finds
    // nothing.
    const std::vector<std::string_view> colours = {" black", " blue", " red", "white"};
    EXPECT_EQ(FindPrefixItem(colours, " blue"), 1);
    EXPECT_EQ(FindPrefixItem(colours, " BL"), 0);  // " black" comes first
    EXPECT_EQ(FindPrefixItem(colours, "WHITE"), 3);
    EXPECT_EQ(FindPrefixItem(colours, "blue"), -1);  // the list's blank is part of the item
    // The text has to be a prefix of the item, not the other way round, so a text longer than the
    // item never matches.
    EXPECT_EQ(FindPrefixItem(colours, "whitest"), -1);

    const std::vector<std::string_view> faces = {"견명조", "굴림", "돋움", "명조", "바탕", "신명조"};
    EXPECT_EQ(FindPrefixItem(faces, "굴"), 1);
    EXPECT_EQ(FindPrefixItem(faces, "돋움체"), -1);  // the default face is not an item

    // The sizes start at 06, which puts 10 at index 4 and makes it the first to begin with 1. The
    // text 9 finds nothing because the item reads 09.
    EXPECT_EQ(FindPrefixItem(FontSizeItems(), "1"), 4);  // "10"
    EXPECT_EQ(FindPrefixItem(FontSizeItems(), "9"), -1);
}

TEST(FindPrefixItem, EmptyTextSelectsNothing) {
    // An empty text is formally a prefix of any item, so it needs its own rule; otherwise the
    // first size would be chosen.
    EXPECT_EQ(FindPrefixItem(FontSizeItems(), ""), -1);
}

TEST(DialogLists, HoldExactlyTheOfferedItems) {
    using V = std::vector<std::string_view>;
    const auto list = [](std::span<const std::string_view> items) { return V(items.begin(), items.end()); };
    EXPECT_EQ(list(FontFaceItems()), (V{"돋움", "바탕", "굴림", "명조", "신명조", "견명조"}));
    // The font tag colours carry leading blanks and the layout colours below do not, so the two
    // lists cannot be swapped.
    EXPECT_EQ(list(FontTagColorItems()), (V{"white", " blue", " red", " black"}));
    EXPECT_EQ(list(LayoutColorItems()), (V{"white", "blue", "red", "black"}));
    EXPECT_EQ(list(LayoutStyleItems()), (V{"normal", "BOLD"}));
    // Owns the strings that the comparison below merely views, so it has to be filled completely
    // first and outlive the check. It runs from 06 to 32, padded to two digits below 10.
    std::vector<std::string> texts;
    for (int n = 6; n <= 32; ++n) {
        texts.push_back((n < 10 ? "0" : "") + std::to_string(n));
    }
    EXPECT_EQ(list(FontSizeItems()), V(texts.begin(), texts.end()));
}

struct ArraignCase {
    const char* amount;
    const char* from;
    const char* to;
    ArraignRead::Outcome outcome;
    ArraignControl control;
};

TEST(ReadArraign, RefusesTheFirstNonIntegerInTheOrderAmountFromTo) {
    using O = ArraignRead::Outcome;
    // The first row has three bad entries and must name the amount, which shows the order of
    // reading. In the last row the number is too large for an int, which counts as not an integer.
    const std::vector<ArraignCase> cases = {
        {"", "x", "y", O::NotAnInteger, ArraignControl::Amount},
        {"-", "0", "0", O::NotAnInteger, ArraignControl::Amount},
        {"5", "", "y", O::NotAnInteger, ArraignControl::From},
        {"5", "1", "", O::NotAnInteger, ArraignControl::To},
        {"5", "1", "99999999999", O::NotAnInteger, ArraignControl::To},
    };
    for (const ArraignCase& c : cases) {
        BatchCorrectionFields fields;
        const ArraignRead read = ReadArraign(c.amount, c.from, c.to, fields);
        EXPECT_EQ(read.outcome, c.outcome) << c.amount << '|' << c.from << '|' << c.to;
        EXPECT_EQ(read.control, c.control) << c.amount << '|' << c.from << '|' << c.to;
    }
}

TEST(ReadArraign, ZeroToMeansNoUpperEndAndIsNeverCompared) {
    BatchCorrectionFields fields;
    fields.mode = 2;
    // Comparing the typed values would refuse this entry, since 5000 is above 0. The zero is
    // replaced by the large upper end instead, and mode, which is no part of the three texts,
    // keeps its value.
    const ArraignRead read = ReadArraign("-500", "5000", "0", fields);
    EXPECT_EQ(read.outcome, ArraignRead::Outcome::Accepted);
    EXPECT_EQ(fields.to, 999999999);
    EXPECT_EQ(fields.from, 5000);
    EXPECT_EQ(fields.amount, -500);
    EXPECT_EQ(fields.mode, 2);
}

TEST(ReadArraign, FromAboveToIsRefusedAndEqualEndsAreAccepted) {
    BatchCorrectionFields fields;
    // The fields are filled even when the range is refused, so a caller has to look at the outcome
    // before using them.
    EXPECT_EQ(ReadArraign("100", "2001", "2000", fields).outcome, ArraignRead::Outcome::FromAboveTo);
    EXPECT_EQ(fields.from, 2001);  // the entries stay as typed
    EXPECT_EQ(fields.to, 2000);
    // Both ends belong to the range, so a range of a single time is valid.
    EXPECT_EQ(ReadArraign("100", "2000", "2000", fields).outcome, ArraignRead::Outcome::Accepted);
    EXPECT_EQ(fields.to, 2000);
}

}  // namespace
}  // namespace cw
