/*
 * Checks how ReadUtf8 decodes one sequence at a byte position: the code point, how many bytes it
 * spans and whether they were well formed. In the ill-formed cases the code point is U+FFFD and
 * the length is at least 1, so a loop that advances by the length still moves on.
 */
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace cw {
namespace {

TEST(ReadUtf8, TakesOneSequenceOrTheMaximalIllFormedPart) {
    // For bad input the length decides where the next read starts. E2 82 before z gives 2, so z is
    // read next as itself; E0 80 gives 1, because 80 may not follow E0.
    const struct {
        std::string text;
        char32_t codePoint;
        std::size_t length;
        bool wellFormed;
    } cases[] = {
        {"a", U'a', 1, true},
        {"\xC3\xA9x", U'\u00E9', 2, true},
        {"\xEA\xB5\xB4", U'\uAD74', 3, true},  // 굴
        {"\xF0\x9F\x98\x80", U'\U0001F600', 4, true},
        {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4, true},  // the last code point
        {"\x80", U'\uFFFD', 1, false},                 // stray continuation
        {"\xC0\xAF", U'\uFFFD', 1, false},             // overlong lead
        {"\xE0\x80\x80", U'\uFFFD', 1, false},         // overlong three bytes
        {"\xED\xA0\x80", U'\uFFFD', 1, false},         // encoded surrogate
        {"\xF4\x90\x80\x80", U'\uFFFD', 1, false},     // above U+10FFFF
        {"\xFF", U'\uFFFD', 1, false},
        {"\xE2\x82z", U'\uFFFD', 2, false},     // cut short inside
        {"\xF0\x9F\x98", U'\uFFFD', 3, false},  // cut short by the end
    };
    for (const auto& c : cases) {
        const Utf8Sequence sequence = ReadUtf8(c.text, 0);
        EXPECT_EQ(sequence.codePoint, c.codePoint) << c.text;
        EXPECT_EQ(sequence.length, c.length) << c.text;
        EXPECT_EQ(sequence.wellFormed, c.wellFormed) << c.text;
    }
}

TEST(ReadUtf8, ReadsFromTheGivenPositionWithinTheText) {
    // The offsets are x at 0, the three bytes of U+AD74 at 1 to 3, and a lone lead byte at 4.
    const std::string text = "x\xEA\xB5\xB4\xC3";
    EXPECT_EQ(ReadUtf8(text, 1).codePoint, U'\uAD74');
    EXPECT_EQ(ReadUtf8(text, 1).length, 3u);
    EXPECT_FALSE(ReadUtf8(text, 4).wellFormed) << "a lead at the very end";
    EXPECT_EQ(ReadUtf8(text, 4).length, 1u);
}

}  // namespace
}  // namespace cw
