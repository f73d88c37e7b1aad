/*
 * Writes small SAMI texts and checks when the captions of each class begin and end, once through
 * the cues that an export would show and once through the streams of ReadCaptionTimeline. Sync
 * builds one block for two classes, and joined blocks form a body whose order in the text may
 * differ from its order in time. Cues turns the exported cues into short strings, so that a whole
 * layout compares as one list. The last test checks the list of classes taken from the style rules
 * and the body.
 */
#include "sami/CaptionTimeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sami/DocumentClasses.h"
#include "sami/Export.h"

namespace cw {
namespace {

// A "-" leaves the paragraph of that class out, which differs from kBlank: a blank is a sync of
// the class and can end its caption, while a missing paragraph says nothing about the class.
std::string Sync(int start, const std::string& krcc, const std::string& encc = "-") {
    std::string s = "<SYNC Start=" + std::to_string(start) + ">";
    if (krcc != "-") s += "<P Class=KRCC>" + krcc + "\r\n";
    if (encc != "-") s += "<P Class=ENCC>" + encc + "\r\n";
    return s;
}
const std::string kBlank = "&nbsp;";

// "start-end:text" for each cue of a class.
std::vector<std::string> Cues(const std::string& text, const std::string& cls) {
    std::vector<std::string> out;
    for (const Cue& cue : ExportCues(text, cls)) {
        std::string shown;
        // The bar depends on the text gathered so far, so an empty first line would leave no trace
        // in the result.
        for (const CaptionLine& line : cue.lines) shown += (shown.empty() ? "" : "|") + PlainLine(line);
        out.push_back(std::to_string(cue.start) + "-" + std::to_string(cue.end) + ":" + shown);
    }
    return out;
}

using Rows = std::vector<std::string>;

// A class that writes blanks runs each caption to its own next sync, and a class without them ends
// at the next moment of either class. In the fourth layout English has no blank, so "a" stops at
// 2000, where only Korean changes. In the fifth it has one at 3000, so "a" runs past 2000 to 3000.
TEST(CaptionTimeline, EachClassEndsItsCaptionsByWhetherItWritesBlanksOfItsOwn) {
    const struct {
        const char* layout;
        std::string text;
        Rows krcc;
        Rows encc;
    } cases[] = {
        {"one class writes the blanks for both: English follows the moments",
         Sync(1000, "가", "a") + Sync(3000, kBlank) + Sync(4000, "나", "b") + Sync(9000, kBlank),
         {"1000-3000:가", "4000-9000:나"},
         {"1000-3000:a", "4000-9000:b"}},
        {"interleaved, each class with its own blanks",
         Sync(1000, "가", "a") + Sync(2000, kBlank) + Sync(2500, "-", kBlank) + Sync(3000, "나", "b") +
             Sync(4000, kBlank, kBlank),
         {"1000-2000:가", "3000-4000:나"},
         {"1000-2500:a", "3000-4000:b"}},
        {"class runs: all Korean, then all English from the start again",
         Sync(1601, "가") + Sync(2000, kBlank) + Sync(5000, "나") + Sync(6000, kBlank) + Sync(1601, "-", "a") +
             Sync(2100, "-", kBlank) + Sync(4900, "-", "b") + Sync(6100, "-", kBlank),
         {"1601-2000:가", "5000-6000:나"},
         {"1601-2100:a", "4900-6100:b"}},
        {"a class missing from one moment ends there when it has no blanks",
         Sync(1000, "가", "a") + Sync(2000, "나") + Sync(3000, "다", "c") + Sync(4000, kBlank),
         {"1000-2000:가", "2000-3000:나", "3000-4000:다"},
         {"1000-2000:a", "3000-4000:c"}},
        {"a class with blanks keeps its caption over a moment it is missing from",
         Sync(1000, "가", "a") + Sync(2000, "나") + Sync(3000, kBlank, kBlank),
         {"1000-2000:가", "2000-3000:나"},
         {"1000-3000:a"}},
        {"unordered syncs are put in time order within each class",
         Sync(3000, "다", "c") + Sync(1000, "가", "a") + Sync(2000, "나", "b") + Sync(4000, kBlank),
         {"1000-2000:가", "2000-3000:나", "3000-4000:다"},
         {"1000-2000:a", "2000-3000:b", "3000-4000:c"}},
        {"a caption written again where the other class changes is one cue",
         Sync(1000, "가", "a") + Sync(2000, "가", "b") + Sync(3000, kBlank, kBlank),
         {"1000-3000:가"},
         {"1000-2000:a", "2000-3000:b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cues(c.text, "KRCC"), c.krcc) << c.layout;
        EXPECT_EQ(Cues(c.text, "ENCC"), c.encc) << c.layout;
    }
}

TEST(CaptionTimeline, MomentsAreTheDistinctTimesAndEachSyncKnowsWhatEndsIt) {
    // The blank at 2000 is written first, so it is block 0 although it comes later in time than
    // "a" and "b".
    const std::string text = "<SAMI><BODY>\r\n" + Sync(2000, kBlank) + Sync(1000, "가", "a") + Sync(1000, "-", "b") +
                             "<SYNC Start=x><P Class=ENCC>z\r\n" + Sync(3000, "-", "c") + "</BODY></SAMI>";
    const CaptionTimeline timeline = ReadCaptionTimeline(text);
    EXPECT_EQ(timeline.moments, (std::vector<int>{1000, 2000, 3000}));
    ASSERT_EQ(timeline.classes.size(), 2u);
    const ClassStream& ko = timeline.classes[0];
    // The text writes ENCC, so Find has to match without regard to case.
    const ClassStream& en = *timeline.Find("encc");
    EXPECT_EQ(ko.name, "KRCC");
    EXPECT_TRUE(ko.ownBlanks);
    EXPECT_FALSE(en.ownBlanks);
    // Korean: 1000 (ended by its blank, the first block), then the blank.
    ASSERT_EQ(ko.syncs.size(), 2u);
    EXPECT_EQ(ko.syncs[0].start, 1000);
    EXPECT_EQ(ko.syncs[0].end, 2000);
    EXPECT_EQ(ko.syncs[0].endBlock, 0u);
    EXPECT_TRUE(ko.syncs[1].Blank());
    // The English sync at 3000 does not end this one, since Korean has blanks of its own.
    EXPECT_FALSE(ko.syncs[1].end.has_value());
    // English: "a" is replaced at once by "b" at the same time; "b" ends at
    // the next moment of any class; the unreadable sync is no part of it.
    ASSERT_EQ(en.syncs.size(), 3u);
    EXPECT_EQ(en.syncs[0].end, 1000);
    EXPECT_EQ(en.syncs[1].end, 2000);
    // Block 0 is the Korean blank, so endBlock counts the blocks of the whole text and not the
    // syncs of this class.
    EXPECT_EQ(en.syncs[1].endBlock, 0u);
    EXPECT_FALSE(en.syncs[2].end.has_value());
    // Parts point at the caption's bytes.
    const CaptionPart& part = en.syncs[2].parts.at(0);
    // The range is half open and keeps the line break, but stops before "</BODY>".
    EXPECT_EQ(text.substr(part.begin, part.end - part.begin), "c\r\n");
}

TEST(CaptionTimeline, ABodyWithoutClassesIsOneNamelessClass) {
    const CaptionTimeline timeline = ReadCaptionTimeline("<SYNC Start=1>a<SYNC Start=2><P>&nbsp;<SYNC Start=3>b");
    ASSERT_EQ(timeline.classes.size(), 1u);
    EXPECT_EQ(timeline.classes[0].name, "");
    ASSERT_EQ(timeline.classes[0].syncs.size(), 3u);
    EXPECT_EQ(timeline.classes[0].syncs[0].end, 2);
    EXPECT_TRUE(timeline.classes[0].syncs[1].Blank());
    EXPECT_FALSE(timeline.classes[0].syncs[2].end.has_value());
}

// The style rules set the order: the first body names KRCC before ENCC, yet ENCC stays first. JPCC
// has no rule and follows with an empty language. With no class named anywhere, the list falls
// back to KRCC with ko-KR.
TEST(DocumentClasses, HeaderRulesFirstThenClassesOnlyTheBodyNames) {
    const std::string header =
        "<SAMI><HEAD><STYLE><!--\r\n.ENCC {Name:English; lang:en-US;}\r\n.KRCC {lang:kr-KR}\r\n--></STYLE>"
        "</HEAD><BODY>\r\n";
    const std::vector<DocumentClass> both{{"ENCC", "en-US"}, {"KRCC", "kr-KR"}};
    const std::vector<DocumentClass> defaultOnly{{"KRCC", "ko-KR"}};
    EXPECT_EQ(DocumentClasses(header + Sync(1, "가", "a"), TextEncoding::Utf8), both);
    EXPECT_EQ(DocumentClasses(header + Sync(1, "-", "a") + "<SYNC Start=2><P Class=JPCC>x", TextEncoding::Utf8),
              (std::vector<DocumentClass>{{"ENCC", "en-US"}, {"KRCC", "kr-KR"}, {"JPCC", ""}}));
    EXPECT_EQ(DocumentClasses("", TextEncoding::Utf8), defaultOnly);
    EXPECT_EQ(DocumentClasses("<SYNC Start=1><P>a", TextEncoding::Utf8), defaultOnly);
    // The tag "kr" is read as Korean and becomes "ko"; other tags here keep the part before the
    // hyphen, in lower case.
    EXPECT_EQ(PrimaryLanguage("kr-KR"), "ko");
    EXPECT_EQ(PrimaryLanguage("EN-us"), "en");
    EXPECT_EQ(PrimaryLanguage(""), "");
}

}  // namespace
}  // namespace cw
