#include "platform/TextLimit.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/TextCodec.h"

namespace cw {
namespace {

const std::string kGa = "\xB0\xA1";          // 가, one double-byte character
const std::string kGaUtf8 = "\xEA\xB0\x80";  // 가 in UTF-8

TEST(RoomUnderLimit, WhatTheLimitLeavesOnceTheSelectionIsGone) {
    EXPECT_EQ(RoomUnderLimit(10, 8, 0), 2u);
    EXPECT_EQ(RoomUnderLimit(10, 8, 3), 5u);
    EXPECT_EQ(RoomUnderLimit(10, 10, 0), 0u);
    EXPECT_EQ(RoomUnderLimit(5, 9, 2), 0u);  // a text set above the limit leaves no room
    EXPECT_EQ(RoomUnderLimit(0, 9, 0), kUnlimitedRoom);
    EXPECT_EQ(RoomUnderLimit(-1, 9, 0), kUnlimitedRoom);
}

TEST(FitLength, CutsOnlyBetweenCharactersOfTheEncoding) {
    struct Case {
        TextEncoding encoding;
        std::string bytes;
        std::size_t room;
        std::size_t fit;
    };
    const TextEncoding cp949 = TextEncoding::Cp949, utf8 = TextEncoding::Utf8;
    const Case cases[] = {
        {cp949, "ab" + kGa, 3, 2},  // half of 가 does not fit
        {cp949, "ab" + kGa, 4, 4},
        {cp949, "ab" + kGa, kUnlimitedRoom, 4},
        {cp949, kGa + kGa, 1, 0},
        {cp949, "\xB0 x", 1, 1},  // a lead byte without its trail is a character of its own
        {cp949, "a\xB0", 1, 1},
        {cp949, "a\r\nb", 2, 2},  // a line break is two characters: it may be cut between CR and LF
        {cp949, "", 0, 0},
        {utf8, "ab" + kGaUtf8, 4, 2},  // 가 takes three bytes
        {utf8, "ab" + kGaUtf8, 5, 5},
        {utf8, kGa + "x", 1, 1},            // CP949 bytes are no UTF-8: each one alone
        {utf8, "\xF0\x9F\x98\x80!", 3, 0},  // the emoji stays whole
        {utf8, "\xF0\x9F\x98!", 2, 2},      // cut short: three single bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitLength(c.bytes, c.room, CodecFor(c.encoding)), c.fit) << c.bytes << " room " << c.room;
}

TEST(Utf16FitLength, MeasuresEachCharacterAsCp949WillEncodeIt) {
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
    for (const Case& c : cases) EXPECT_EQ(Utf16FitLength(c.text, c.room, Cp949Codec()), c.fit) << "room " << c.room;
}

TEST(Utf16FitLength, MeasuresEachCharacterAsUtf8WillEncodeIt) {
    struct Case {
        std::u16string text;
        std::size_t room;
        std::size_t fit;
    };
    const Case cases[] = {
        {u"a\nb", 2, 1},        {u"x\uAC00y", 3, 1},                             // 가 takes three bytes
        {u"x\uAC00y", 4, 2},    {std::u16string{char16_t{0xDC80}, u'x'}, 1, 1},  // a stand-in is its one byte
        {u"a\U0001F600", 4, 1},  // the emoji is itself, four bytes, and stays whole
        {u"a\U0001F600", 5, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf16FitLength(c.text, c.room, Utf8Codec()), c.fit) << "room " << c.room;
}

}  // namespace
}  // namespace cw
