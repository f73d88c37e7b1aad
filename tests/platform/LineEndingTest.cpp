/*
 * Runs a table of texts through detection, conversion to the edit buffer's CR LF form and
 * conversion back, so a row passes only if its text survives the round trip. Texts with no LF, or
 * with some CR, come out of the take step unchanged.
 */
#include "platform/LineEnding.h"

#include <gtest/gtest.h>

#include <string>

namespace cw {
namespace {

TEST(LineEndingTest, OnlyLfWithoutAnyCrIsAnLfText) {
    struct Case {
        std::string text;
        LineEnding ending;
        std::string held;  // as the edit buffer holds it
    } cases[] = {
        {"", LineEnding::CrLf, ""},
        {"no line end", LineEnding::CrLf, "no line end"},
        {"a\nb\n", LineEnding::Lf, "a\r\nb\r\n"},
        {"\n\n", LineEnding::Lf, "\r\n\r\n"},
        {"한\n글", LineEnding::Lf, "한\r\n글"},
        {"a\r\nb\r\n", LineEnding::CrLf, "a\r\nb\r\n"},
        {"a\nb\r\nc\n", LineEnding::CrLf, "a\nb\r\nc\n"},  // one CR LF: kept as it is
        {"a\nb\rc\n", LineEnding::CrLf, "a\nb\rc\n"},      // a lone CR, too
        {"a\rb", LineEnding::CrLf, "a\rb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DetectLineEnding(c.text), c.ending);
        std::string text = c.text;
        // This rewrites its argument in place, so it gets a copy and c.text stays as the expected
        // result of the way back.
        EXPECT_EQ(TakeLineEnding(text), c.ending);
        EXPECT_EQ(text, c.held);
        EXPECT_EQ(GiveLineEnding(text, c.ending), c.text);
    }
}

TEST(LineEndingTest, LfTextGivesEveryCrLfBackAsLfAndKeepsALoneCr) {
    // After b come CR, CR, LF: only the second CR stands right before the LF and goes with it.
    EXPECT_EQ(GiveLineEnding("a\r\n\r\nb\r\r\nc\r", LineEnding::Lf), "a\n\nb\r\nc\r");
    EXPECT_EQ(GiveLineEnding("\r\n", LineEnding::Lf), "\n");
    EXPECT_EQ(GiveLineEnding("a\r\nb", LineEnding::CrLf), "a\r\nb");
}

}  // namespace
}  // namespace cw
