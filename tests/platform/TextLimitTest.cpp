#include "platform/TextLimit.h"

#include <gtest/gtest.h>

#include <string>

namespace cw {
namespace {

const std::string kGa = "\xB0\xA1";  // 가, one double-byte character

TEST(RoomUnderLimit, WhatTheLimitLeavesOnceTheSelectionIsGone) {
    EXPECT_EQ(RoomUnderLimit(10, 8, 0), 2u);
    EXPECT_EQ(RoomUnderLimit(10, 8, 3), 5u);
    EXPECT_EQ(RoomUnderLimit(10, 10, 0), 0u);
    EXPECT_EQ(RoomUnderLimit(5, 9, 2), 0u);  // a text set above the limit leaves no room
    EXPECT_EQ(RoomUnderLimit(0, 9, 0), kUnlimitedRoom);
    EXPECT_EQ(RoomUnderLimit(-1, 9, 0), kUnlimitedRoom);
}

TEST(Cp949FitLength, CutsOnlyBetweenCharacters) {
    struct Case {
        std::string bytes;
        std::size_t room;
        std::size_t fit;
    };
    const Case cases[] = {
        {"ab" + kGa, 3, 2},  // half of 가 does not fit
        {"ab" + kGa, 4, 4}, {"ab" + kGa, kUnlimitedRoom, 4},
        {kGa + kGa, 1, 0},  {"\xB0 x", 1, 1},  // a lead byte without its trail is a character of its own
        {"a\xB0", 1, 1},    {"a\r\nb", 2, 2},  // a line break is two characters: it may be cut between CR and LF
        {"", 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Cp949FitLength(c.bytes, c.room), c.fit) << c.bytes << " room " << c.room;
}

TEST(Utf16FitLength, MeasuresEachCharacterAsItWillBeEncoded) {
    struct Case {
        std::u16string text;
        std::size_t room;
        std::size_t fit;
    };
    const Case cases[] = {
        {u"a\nb", 2, 1},  // the line break is CR LF
        {u"a\nb", 3, 2},
        {u"x\uAC00y", 2, 1},  // 가 takes two bytes
        {u"x\uAC00y", 3, 2},
        {u"\uF70Dx", 1, 1},      // a stand-in is its one byte
        {u"a\U0001F600", 9, 1},  // the emoji is written as "&#128512;", nine bytes, and stays whole
        {u"a\U0001F600", 10, 3},
        {u"\xD83D"
         u"a",
         8, 1},  // a lone surrogate is "&#55357;"
        {u"\xD83D"
         u"a",
         7, 0},
        {u"abc", kUnlimitedRoom, 3},
        {u"abc", 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf16FitLength(c.text, c.room), c.fit) << "room " << c.room;
}

}  // namespace
}  // namespace cw
