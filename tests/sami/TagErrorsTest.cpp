/*
 * Checks the search for markup errors in SAMI text and the command that steps through them.
 * FindTagErrors returns findings with a kind and a byte range, NextTagError picks one from an
 * offset, and OnFindTagError joins the two and selects the result in the edit buffer. Errors
 * flattens the findings to strings, so a table row states both the kind and the exact bytes
 * selected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MemoryEditBuffer.h"
#include "sami/TagErrors.h"

namespace cw {
namespace {

const std::string kHeader =
    "<SAMI>\r\n<HEAD>\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\n.KRCC {Name:Korean; lang:kr-KR;}\r\n-->\r\n"
    "</STYLE>\r\n</HEAD>\r\n<BODY>\r\n";

// Each error as its kind and the bytes it selects.
std::vector<std::string> Errors(const std::string& text) {
    std::vector<std::string> errors;
    for (const Finding& f : FindTagErrors(text))
        errors.push_back(std::string(f.kind) + " " + text.substr(f.begin, f.end - f.begin));
    return errors;
}

TEST(TagErrors, EachErrorSelectsWhatIsWrong) {
    // Fonts are matched within one sync block, so a font closed in the next block gives two
    // errors, and a closing tag pairs with the innermost open one. An undefined class is reported
    // at its first use, with letter case ignored. A bare fragment raises no missing sami or body
    // error; those rows have part of the frame in place. Cutting 8 bytes off the header removes
    // the sami tag and its CR LF.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"<SYNC Start=x><P>a", {"sync-start <SYNC Start=x>"}},
        {"<SYNC><P>a", {"sync-start <SYNC>"}},
        {"<P Class=KRCC>a<SYNC Start=1>b", {"p-outside-sync <P Class=KRCC>"}},
        {"<SYNC Start=1><FONT color=red>a<SYNC Start=2>b</FONT>",
         {"font-unclosed <FONT color=red>", "font-unopened </FONT>"}},
        {"<SYNC Start=1><font><FONT>a</font>", {"font-unclosed <font>"}},
        {"<SYNC Start=1>a < b\r\nc", {"open-bracket < b"}},
        {"<SYNC Start=1>&bogus; &amp x &nbsp; AT&T", {"entity &bogus;", "entity &amp"}},
        {"<SYNC Start=1>a<!-- <sync start=2>b -->", {"sync-in-comment <sync start=2>"}},
        {"<SYNC Start=1>a<!-- b", {"open-comment <!--"}},
        {"x\r\n" + kHeader + "<SYNC Start=1>a", {"before-sami x\r\n"}},
        {"\xEF\xBB\xBF" + kHeader + "<SYNC Start=1>a", {}},  // a byte order mark is no text
        {kHeader.substr(8) + "<SYNC Start=1>a", {"no-sami <"}},
        {"<SAMI><HEAD></HEAD>\r\n<SYNC Start=1>a</SAMI>", {"no-body <"}},
        {kHeader + "<SYNC Start=1><P Class=ENCC>a<SYNC Start=2><P Class=encc>b<P Class=krcc>",
         {"undefined-class <P Class=ENCC>"}},
        {"<SYNC Start=1><P Class=ENCC>a<FONT>", {"font-unclosed <FONT>"}},  // no style: classes unchecked
        {kHeader + "<SYNC Start=1><P Class=KRCC>a<BR>b</BODY>\r\n</SAMI>", {}},
    };
    for (const auto& [text, errors] : cases) EXPECT_EQ(Errors(text), errors) << text;
}

TEST(TagErrors, NextErrorFromAnOffsetWrapsOnce) {
    // The errors begin at bytes 0, 8 and 12. An error starting exactly at the offset still counts,
    // so 12 gives the third, and 13 is past the last one and wraps to the first.
    const std::vector<Finding> errors = FindTagErrors("<SYNC>a &x; <SYNC>b");
    ASSERT_EQ(errors.size(), 3u);
    // The result points into the vector passed in, so that vector must outlive it.
    EXPECT_EQ(NextTagError(errors, 0), &errors[0]);
    EXPECT_EQ(NextTagError(errors, 1), &errors[1]);
    EXPECT_EQ(NextTagError(errors, 12), &errors[2]);
    EXPECT_EQ(NextTagError(errors, 13), &errors[0]);
    EXPECT_EQ(NextTagError({}, 0), nullptr);
}

TEST(TagErrors, CommandSelectsTheNextErrorFromTheCaret) {
    MemoryEditBuffer edit("<SYNC Start=1>&x;\r\n<SYNC Start=2>a < b\r\n");
    edit.SetSel(3, 3);
    std::optional<Finding> found = OnFindTagError(edit);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->kind, kTagErrorEntity);
    // Finding lines count from 1, unlike the line argument of FindLineSync, which counts from 0.
    EXPECT_EQ(found->line, 1);
    EXPECT_EQ(found->text, "알 수 없는 엔티티입니다 (&x;)");
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(edit.GetRange(start, end), "&x;");
    // The first error is still selected here, so the search has to go on behind it; otherwise
    // repeating the command would stay on the same error.
    found = OnFindTagError(edit);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->line, 2);
    edit.GetSel(start, end);
    EXPECT_EQ(edit.GetRange(start, end), "< b");
    found = OnFindTagError(edit);  // wraps to the first again
    ASSERT_TRUE(found);
    EXPECT_EQ(found->kind, kTagErrorEntity);

    MemoryEditBuffer clean("<SYNC Start=1>a\r\n");
    // With nothing found, the user's selection has to survive the command.
    clean.SetSel(2, 4);
    EXPECT_FALSE(OnFindTagError(clean));
    clean.GetSel(start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 4);
}

}  // namespace
}  // namespace cw
