/*
 * Checks the line break commands on captions: a toggle that splits one caption into two even lines
 * or joins a broken one, and a pass that breaks just the lines too wide for their class. Both
 * return a list of edits and change nothing themselves. Most tests apply that list to a plain
 * string with a helper; the last one runs it through the buffer to check undo.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Codec.h"
#include "platform/MemoryEditBuffer.h"
#include "platform/TextCodec.h"
#include "sami/LineBreak.h"

namespace cw {
namespace {

const std::string kHeader =
    "<SAMI>\r\n<HEAD>\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\n.KRCC { Name:Korean; lang:ko-KR; }\r\n"
    ".ENCC { Name:English; lang:en-US; }\r\n-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n";
const std::string kFooter = "</BODY>\r\n</SAMI>\r\n";

std::string Caption(const std::string& line, const std::string& cls = "KRCC") {
    return "<SYNC Start=1000><P Class=" + cls + ">\r\n" + line + "\r\n";
}

std::string Applied(std::string text, const std::vector<TextEdit>& edits) {
    // Works from the last edit to the first, because a replacement moves the bytes behind it and
    // would make later offsets wrong. The edits must therefore come in ascending order without
    // overlap.
    for (auto it = edits.rbegin(); it != edits.rend(); ++it) text.replace(it->begin, it->end - it->begin, it->bytes);
    return text;
}

std::string Toggled(const std::string& line, const std::string& cls = "KRCC") {
    const std::string text = kHeader + Caption(line, cls) + kFooter;
    // The position handed over is the end of the <P> tag's line, so the toggle has to find the
    // caption from a point before its text.
    const std::string after =
        Applied(text, ToggleLineBreakAt(text, TextEncoding::Utf8, text.find("\r\n", text.find("<P Class"))));
    const std::size_t begin = after.find("<P Class");
    const std::size_t lineBegin = after.find("\r\n", begin) + 2;
    // Cuts out the caption's one line for the comparison. A break is written as <BR> without CR
    // LF, so the line still ends at the next CR LF.
    return after.substr(lineBegin, after.find("\r\n", lineBegin) - lineBegin);
}

TEST(LineBreak, BreaksAtTheWordBoundaryThatEvensTheTwoLines) {
    // In the first case a break after the first word would leave 4 halves against 16, far worse
    // than 9 and 11. The chosen space is replaced by <BR>, not kept beside it. Spaces at the ends
    // of a line separate no words, so " 하나 " stays whole.
    const std::vector<std::pair<std::string, std::string>> cases = {
        // 9 and 11 halves: one unit apart, the best the words allow.
        {"나는 오늘 학교에 갔다", "나는 오늘<BR>학교에 갔다"},
        {"그 사람이 누구인지 정말 모르겠어", "그 사람이 누구인지<BR>정말 모르겠어"},
        // Latin letters count half: "OK" is one unit.
        {"OK 알았어 내일 봐", "OK 알았어<BR>내일 봐"},
        // Neither inside a tag nor at a no-break space.
        {"<FONT color=\"red\" face=\"굴림\">나는 오늘</FONT> 학교에&nbsp;갔다",
         "<FONT color=\"red\" face=\"굴림\">나는 오늘</FONT><BR>학교에&nbsp;갔다"},
        {"나는&nbsp;오늘 학교에&nbsp;갔다", "나는&nbsp;오늘<BR>학교에&nbsp;갔다"},
        // One long word has nowhere to break.
        {"가나다라마바사아자차카타파하가나다라", "가나다라마바사아자차카타파하가나다라"},
        {" 하나 ", " 하나 "},
    };
    for (const auto& [line, broken] : cases) EXPECT_EQ(Toggled(line), broken) << line;
    // 14 characters against 12; one word earlier it would be 10 against 16.
    EXPECT_EQ(Toggled("I told you not to come here", "ENCC"), "I told you not<BR>to come here");
}

TEST(LineBreak, ABrokenCaptionIsJoinedBack) {
    EXPECT_EQ(Toggled("나는 오늘<BR>학교에 갔다"), "나는 오늘 학교에 갔다");
    // One break is enough for the caption to be joined, and then the breaks all go. Spaces around
    // them shrink to a single one.
    EXPECT_EQ(Toggled("하나 <br> 둘<BR>셋"), "하나 둘 셋");
    // Here the break stands on a line of its own, so the CR LFs on both sides have to become part
    // of the one space.
    const std::string text = kHeader + Caption("나는 오늘\r\n<br>\r\n학교에 갔다") + kFooter;
    const std::string joined = Applied(text, ToggleLineBreakAt(text, TextEncoding::Utf8, text.find("오늘")));
    EXPECT_NE(joined.find("나는 오늘 학교에 갔다"), std::string::npos) << joined;
    // Outside any caption there is nothing to do.
    EXPECT_TRUE(ToggleLineBreakAt(text, TextEncoding::Utf8, 3).empty());
}

TEST(LineBreak, OnlyLinesWiderThanTheirClassesLimitAreBrokenOverARange) {
    const std::string fits = "가나다라마 바사아자차카";                   // 11 units
    const std::string wide = "가나다라마바사아 자차카타파하가나다 라마";  // 19 units
    const std::string english = "This line is well under forty-two.";
    const std::string longEnglish = "This English line is long enough to be over forty-two characters.";
    // The third caption already has a break; only its wide second line may be split, and the
    // existing <BR> stays.
    const std::string text = Utf8ToCp949(kHeader + Caption(fits) + Caption(wide) + Caption(fits + "<BR>" + wide) +
                                         Caption(english, "ENCC") + Caption(longEnglish, "ENCC") + kFooter);
    const std::string after = Cp949ToUtf8(Applied(text, BreakWideLines(text, TextEncoding::Cp949, SyncCheckLimits{})));
    const std::string expect =
        kHeader + Caption(fits) + Caption("가나다라마바사아<BR>자차카타파하가나다 라마") +
        Caption(fits + "<BR>가나다라마바사아<BR>자차카타파하가나다 라마") + Caption(english, "ENCC") +
        Caption("This English line is long enough<BR>to be over forty-two characters.", "ENCC") + kFooter;
    EXPECT_EQ(after, expect);
    // A range takes the captions it touches only.
    const std::size_t second = text.find("<SYNC", text.find("<SYNC") + 1);
    EXPECT_EQ(BreakWideLines(text, TextEncoding::Cp949, SyncCheckLimits{}, 0, second).size(), 0u);
    EXPECT_EQ(BreakWideLines(text, TextEncoding::Cp949, SyncCheckLimits{}, 0, second + 1).size(), 1u);
}

TEST(LineBreak, TheEditsAreOneUndoStep) {
    MemoryEditBuffer edit;
    edit.SetCodec(Utf8Codec());
    const std::string text = kHeader + Caption("하나 <br> 둘<BR>셋") + kFooter;
    edit.SetText(text);
    // Joining two breaks can take more than one edit, yet a single Undo has to bring back the
    // whole text.
    ApplyTextEdits(edit, ToggleLineBreakAt(text, TextEncoding::Utf8, text.find("셋")));
    EXPECT_NE(edit.GetText().find("하나 둘 셋"), std::string::npos);
    edit.Undo();
    EXPECT_EQ(edit.GetText(), text);
}

}  // namespace
}  // namespace cw
