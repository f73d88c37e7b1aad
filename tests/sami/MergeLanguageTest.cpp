// Merging another language into a document, a document made from one
// language's cues, and one class saved alone: what each class shows after,
// read back through the exports' own rule, and the bytes kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Codec.h"
#include "platform/MemoryEditBuffer.h"
#include "platform/TextCodec.h"
#include "sami/CaptionTimeline.h"
#include "sami/DocumentClasses.h"
#include "sami/Export.h"
#include "sami/MergeLanguage.h"

namespace cw {
namespace {

// The header stops right after the <BODY> line, so header, syncs and kFooterText joined make a
// whole document. Its one class rule, KRCC, stands last before "-->": the expected texts below are
// cut at ".KRCC" or at "-->" and would no longer fit if another rule came after it. It is plain
// ASCII, so its bytes are the same in CP949 and UTF-8.
const std::string kHeader =
    "<SAMI>\r\n<HEAD>\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\nP {color:white;}\r\n"
    ".KRCC {Name:Korean; lang:ko-KR; SAMIType:CC;}\r\n-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n";
const std::string kFooterText = "</BODY>\r\n</SAMI>\r\n";

// Writes "Start" and "Class" in mixed case on purpose of the comparisons: the merge writes its own
// tags as START and CLASS, so an expected text shows which bytes were kept and which were added.
std::string Sync(int ms, const std::string& text) {
    return "<SYNC Start=" + std::to_string(ms) + "><P Class=KRCC>" + text + "\r\n";
}

// No rgb means the span names no colour, which is not the same as black.
CaptionSpan Span(const std::string& text, std::optional<std::uint32_t> rgb = std::nullopt, bool bold = false,
                 bool italic = false, bool underline = false) {
    CaptionSpan span;
    span.text = text;
    span.rgb = rgb;
    span.bold = bold;
    span.italic = italic;
    span.underline = underline;
    return span;
}

// One line of one plain span. Times are taken as given, so a cue of no length such as 5 to 5 can
// be made for the refusal test.
Cue MakeCue(int start, int end, const std::string& text) { return Cue{start, end, {CaptionLine{Span(text)}}}; }

// "start-end:text" per cue of the class.
std::vector<std::string> CuesOf(const std::string& text, const std::string& cls) {
    // ExportCues gets only the text and the class, so what comes back is what an export would
    // show, ends included, whatever tags the merge wrote to get there.
    std::vector<std::string> out;
    for (const Cue& cue : ExportCues(text, cls)) {
        std::string s = std::to_string(cue.start) + "-" + std::to_string(cue.end) + ":";
        // Lines are joined by "|", put before each line but the first, so a two-line cue reads
        // "1000-2000:a|b".
        for (std::size_t i = 0; i < cue.lines.size(); ++i) s += (i ? "|" : "") + PlainLine(cue.lines[i]);
        out.push_back(s);
    }
    return out;
}

using Rows = std::vector<std::string>;

// Merges as ENCC, en-US, so that a test varies only the text, the cues, the tolerance or the
// encoding. With the default of 300 ms, a cue starting at 1250 may join a moment at 1000, and one
// starting at 1500 may not.
MergeResult Merge(const std::string& text, const std::vector<Cue>& cues, int tolerance = 300,
                  TextEncoding encoding = TextEncoding::Utf8) {
    MergeOptions options;
    options.className = "ENCC";
    options.lang = "en-US";
    options.toleranceMs = tolerance;
    return MergeLanguage(text, encoding, cues, options);
}

// Every sync block of the text before appears in the text after, byte for
// byte and in order: the merge only adds.
void ExpectBlocksKept(const std::string& before, const std::string& after) {
    // Blocks are cut by the same FindSyncBlocks that SamiMarkupTest.cpp checks. Header and footer
    // are not compared here, as the header gains a rule for the new class.
    const SamiBody body = FindSyncBlocks(before);
    std::size_t from = 0;
    for (const SyncBlock& block : body.blocks) {
        const std::string bytes = before.substr(block.begin, block.end - block.begin);
        const std::size_t at = after.find(bytes, from);
        // ASSERT in a helper leaves the helper only; the calling test is marked failed and goes on
        // with its next check.
        ASSERT_NE(at, std::string::npos) << bytes << "\nnot kept in\n" << after;
        // The search goes on after the block just found. Two equal blocks therefore need two
        // copies in the merged text, and a block moved ahead of an earlier one is not found.
        from = at + bytes.size();
    }
}

// Every sync of the merged text carries a <P> of each class.
void ExpectEveryClassInEverySync(const std::string& text) {
    // The timeline is read from the merged text itself, so its moments include the syncs the merge
    // put in as well as the document's own.
    const CaptionTimeline timeline = ReadCaptionTimeline(text);
    for (const ClassStream& stream : timeline.classes) {
        // Each class must end its captions by itself. A Korean class without blanks before the
        // merge would otherwise be cut short by the syncs added for English.
        EXPECT_TRUE(stream.ownBlanks) << stream.name;
        for (const int moment : timeline.moments) {
            // A sync listed for the class counts only with a part in it; an entry with no parts
            // means that the class wrote no <P> there.
            const bool has = std::any_of(stream.syncs.begin(), stream.syncs.end(),
                                         [&](const ClassSync& s) { return s.start == moment && !s.parts.empty(); });
            EXPECT_TRUE(has) << stream.name << " has no <P> at " << moment << " in\n" << text;
        }
    }
}

// One row of the table below. The body holds the syncs alone, as the loop adds header and footer,
// and "what" may be a view because the rows give it string literals.
struct MergeCase {
    std::string_view what;
    std::string body;
    std::vector<Cue> cues;
    Rows korean;   // the Korean cues after the merge
    Rows english;  // the merged class's
};

// Only starts join a moment, and the distance may equal the tolerance: 4700 joins 5000, exactly
// 300 away. Ends stay where the cue has them, so in the first row "one" ends at 2800 although the
// Korean blank at 3000 is just 200 away.
TEST(MergeLanguage, CuesJoinMomentsOrMakeTheirOwnAndEndInBlanks) {
    // Where rules meet, order decides. With cues at 900 and 1100 near the moment 1000, the first
    // takes it and the second stays at 1100. With cues at 1000 and 1100 near the moment 1200, the
    // first may not jump over the second: it stays at 1000, the second joins 1200, and the first
    // is cut from 2000 to 1200. A last Korean caption lasts 5000 ms in the exports, so 1000 must
    // still end at 6000 after English syncs follow it.
    const MergeCase cases[] = {
        {"a start within the tolerance joins the moment, before or after it",
         Sync(1000, "하나") + Sync(3000, "&nbsp;") + Sync(5000, "둘") + Sync(7000, "&nbsp;"),
         {MakeCue(1250, 2800, "one"), MakeCue(4700, 6000, "two")},
         {"1000-3000:하나", "5000-7000:둘"},
         {"1000-2800:one", "5000-6000:two"}},
        {"a start outside it is a moment of its own; the Korean caption goes on across it",
         Sync(1000, "하나") + Sync(3000, "&nbsp;"),
         {MakeCue(1500, 2500, "one")},
         {"1000-3000:하나"},
         {"1500-2500:one"}},
        {"a cue starting where the one before ends needs no blank; a gap does",
         Sync(1000, "하나") + Sync(9000, "&nbsp;"),
         {MakeCue(2000, 3000, "one"), MakeCue(3000, 4000, "two"), MakeCue(6000, 7000, "three")},
         {"1000-9000:하나"},
         {"2000-3000:one", "3000-4000:two", "6000-7000:three"}},
        {"a cue running past the next one's start ends there",
         Sync(1000, "하나") + Sync(9000, "&nbsp;"),
         {MakeCue(2000, 5000, "one"), MakeCue(4000, 6000, "two")},
         {"1000-9000:하나"},
         {"2000-4000:one", "4000-6000:two"}},
        {"two starts near one moment: the second keeps its own time",
         Sync(1000, "하나") + Sync(3000, "&nbsp;"),
         {MakeCue(900, 1050, "one"), MakeCue(1100, 2000, "two")},
         {"1000-3000:하나"},
         {"1000-1050:one", "1100-2000:two"}},
        {"a Korean caption that follows the moments, with no blanks of its own, keeps its times",
         Sync(1000, "하나") + Sync(4000, "둘"),
         {MakeCue(2000, 3000, "one"), MakeCue(4000, 4500, "two")},
         {"1000-4000:하나", "4000-9000:둘"},
         {"2000-3000:one", "4000-4500:two"}},
        {"the last caption, with no sync after it, still lasts as the exports gave it",
         Sync(1000, "하나"),
         {MakeCue(2000, 8000, "one")},
         {"1000-6000:하나"},
         {"2000-8000:one"}},
        {"a start never joins a moment past the next cue's own start",
         Sync(1200, "하나") + Sync(3000, "&nbsp;"),
         {MakeCue(1000, 2000, "one"), MakeCue(1100, 2500, "two")},
         {"1200-3000:하나"},
         {"1000-1200:one", "1200-2500:two"}},
        {"last captions with other classes' syncs after them keep the ends the exports gave them",
         Sync(1000, "하나") + Sync(2000, "&nbsp;") + Sync(3000, "둘") + "<SYNC Start=6000><P Class=JPCC>ichi\r\n",
         {MakeCue(1500, 1800, "one")},
         {"1000-2000:하나", "3000-8000:둘"},
         {"1500-1800:one"}},
        {"cues before the first moment and after the last",
         Sync(5000, "하나") + Sync(6000, "&nbsp;"),
         {MakeCue(100, 900, "early"), MakeCue(7000, 7100, "late")},
         {"5000-6000:하나"},
         {"100-900:early", "7000-7100:late"}},
    };
    // Each row is read back per class and then checked for kept bytes and for full syncs. The two
    // kinds of check cover each other: right cues could come from rewritten blocks, and kept
    // blocks could show wrong cues.
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = kHeader + c.body + kFooterText;
        // The rows expect the default tolerance of 300; another value would change which starts
        // join.
        const MergeResult merged = Merge(text, c.cues);
        // A refused merge has no text worth reading, so the test stops here instead of failing
        // again in the checks below.
        ASSERT_TRUE(merged.Ok()) << merged.error;
        EXPECT_EQ(CuesOf(merged.text, "KRCC"), c.korean) << merged.text;
        EXPECT_EQ(CuesOf(merged.text, "ENCC"), c.english) << merged.text;
        // No class of the document shows anything else than it did.
        for (const ExportClass& own : ExportClasses(text))
            EXPECT_EQ(CuesOf(merged.text, own.name), CuesOf(text, own.name)) << own.name << "\n" << merged.text;
        // Holds for these rows because each of their paragraphs names its class; a <P> without one
        // is rewritten, as a later test shows.
        ExpectBlocksKept(text, merged.text);
        ExpectEveryClassInEverySync(merged.text);
    }
}

// Compares the whole text, so the place of each added byte counts. Merge sets only the class name
// and the language, yet the rule expected carries Name:English as well.
TEST(MergeLanguage, WritesTheRuleAndRepeatsTheGoingOnCaptionForOneTimelinePlayers) {
    const std::string text = kHeader + Sync(1000, "하나") + Sync(3000, "&nbsp;") + kFooterText;
    // Cue text is plain text, not markup: "&" and "<two>" must come out as entities, or a reader
    // would take <two> for a tag and show nothing of it.
    const MergeResult merged = Merge(text, {MakeCue(1500, 2500, "one & <two>")});
    ASSERT_TRUE(merged.Ok()) << merged.error;
    // The cue's start and end become syncs at 1500 and 2500. Korean runs from 1000 to 3000, so
    // both repeat its caption, since a player with one timeline drops it at the next sync. The
    // document's own syncs at 1000 and 3000 keep their bytes and gain an English blank behind
    // them.
    EXPECT_EQ(merged.text,
              kHeader.substr(0, kHeader.find("-->")) +
                  ".ENCC {Name:English; lang:en-US; SAMIType:CC;}\r\n-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n"
                  "<SYNC Start=1000><P Class=KRCC>하나\r\n<P CLASS=ENCC>&nbsp;\r\n"
                  "<SYNC START=1500><P CLASS=KRCC>하나\r\n<P CLASS=ENCC>one &amp; &lt;two&gt;\r\n"
                  "<SYNC START=2500><P CLASS=KRCC>하나\r\n<P CLASS=ENCC>&nbsp;\r\n"
                  "<SYNC Start=3000><P Class=KRCC>&nbsp;\r\n<P CLASS=ENCC>&nbsp;\r\n" +
                  kFooterText);
    // The document's class stays first and the merged one comes after it, in the order of their
    // rules.
    EXPECT_EQ(DocumentClasses(merged.text, TextEncoding::Utf8),
              (std::vector<DocumentClass>{{"KRCC", "ko-KR"}, {"ENCC", "en-US"}}));
}

TEST(MergeLanguage, RefusesAClassTheDocumentHasAndNamesThatAreNoClass) {
    const std::string text = kHeader + Sync(1000, "하나") + kFooterText;
    MergeOptions options;
    // Class names compare without regard to case. The message names KRCC as the document spells
    // it, not as it was asked for.
    options.className = "krcc";
    EXPECT_EQ(MergeLanguage(text, TextEncoding::Utf8, {MakeCue(0, 1, "x")}, options).error,
              "이 문서에는 이미 KRCC 자막이 있습니다.");
    // Named only by the body, without a rule, counts too.
    const std::string bodyOnly = kHeader + "<SYNC Start=1><P Class=ENCC>x\r\n" + kFooterText;
    EXPECT_EQ(Merge(bodyOnly, {MakeCue(0, 1, "x")}).error, "이 문서에는 이미 ENCC 자막이 있습니다.");
    // Nothing at all, a space, a digit in front, a bracket that would end the tag, and letters
    // outside ASCII.
    for (const std::string bad : {"", "EN CC", "1ENCC", "EN>CC", "영어"}) {
        options.className = bad;
        EXPECT_FALSE(MergeLanguage(text, TextEncoding::Utf8, {MakeCue(0, 1, "x")}, options).Ok()) << bad;
    }
    // A valid name again, so that only the language can be refused: a ";" in it would end the lang
    // entry of the rule early.
    options.className = "ENCC";
    options.lang = "en US;";
    EXPECT_FALSE(MergeLanguage(text, TextEncoding::Utf8, {MakeCue(0, 1, "x")}, options).Ok());
    // The first cue lasts no time and the second has no lines. Neither shows anything, so the
    // merge is refused instead of adding a class without captions.
    EXPECT_EQ(Merge(text, {MakeCue(5, 5, "empty"), Cue{1, 9, {}}}).error, "합칠 자막이 없습니다.");
}

TEST(MergeLanguage, WritesInTheDocumentsEncoding) {
    const std::string utf8 = kHeader + Sync(1000, "하나") + Sync(3000, "&nbsp;") + kFooterText;
    // The document's bytes are CP949 here while the cues stay UTF-8, so the merge has to convert
    // what it adds.
    const std::string cp949 = Cp949Encode(Utf8ToUtf16(utf8));
    // Hangul goes as CP949 bytes, a character CP949 lacks as a reference.
    const std::vector<Cue> cues{MakeCue(1500, 2500, "안녕 \xF0\x9F\x98\x80")};
    const MergeResult merged = Merge(cp949, cues, 300, TextEncoding::Cp949);
    ASSERT_TRUE(merged.Ok()) << merged.error;
    // UTF-8 bytes put among CP949 ones would leave a text that reads right in neither encoding.
    EXPECT_EQ(DetectTextEncoding(merged.text), TextEncoding::Cp949);
    // The character is U+1F600, which is 128512 in decimal.
    EXPECT_NE(merged.text.find(Cp949Encode(u"<P CLASS=ENCC>안녕 &#128512;\r\n")), std::string::npos);
    // Reading back turns the reference into the same four UTF-8 bytes the cue had, so the detour
    // through CP949 loses nothing.
    EXPECT_EQ(CuesOf(merged.text, "ENCC"), (Rows{"1500-2500:안녕 \xF0\x9F\x98\x80"}));
    ExpectBlocksKept(cp949, merged.text);

    // The same cues in a UTF-8 document: the encoding can hold the character, so it is written as
    // it is, without a reference.
    const MergeResult inUtf8 = Merge(utf8, cues);
    ASSERT_TRUE(inUtf8.Ok());
    EXPECT_NE(inUtf8.text.find("<P CLASS=ENCC>안녕 \xF0\x9F\x98\x80\r\n"), std::string::npos);
    EXPECT_EQ(CuesOf(inUtf8.text, "KRCC"), (Rows{"1000-3000:하나"}));
}

TEST(MergeLanguage, LooksAndLinesOfTheCuesGoOnAsMarkup) {
    Cue cue{1000, 2000, {}};
    // Spaces stand on both sides of " and ", next to tags, where a careless writer or reader would
    // lose them. The third span mixes colour, italic and underline without bold, so a look carried
    // over from the first span would show.
    cue.lines.push_back({Span("bold", std::nullopt, true), Span(" and "), Span("red", 0xFF0000u, false, true, true)});
    cue.lines.push_back({Span("second")});
    const std::string text = kHeader + Sync(500, "하나") + kFooterText;
    const MergeResult merged = Merge(text, {cue});
    ASSERT_TRUE(merged.Ok()) << merged.error;
    // Compares spans, not tags, so the merge is free in how it writes the markup as long as it
    // reads back the same. The call at(0) throws when there is no cue, where [0] would read past
    // the end.
    EXPECT_EQ(ExportCues(merged.text, "ENCC").at(0).lines, cue.lines);
}

TEST(MergeLanguage, ABodyWithoutClassesAndATextWithoutHeader) {
    // The body's paragraphs name no class: they become the document's first.
    const std::string unnamed =
        kHeader + "<SYNC Start=1000><P>하나\r\n<SYNC Start=2000>둘\r\n<SYNC Start=3000>\r\n" + kFooterText;
    // The blocks are not checked as kept here, since the <P> of the first sync has to change to
    // carry a class. The second sync has no <P> at all, and the third is empty and so ends the
    // caption at 3000.
    const MergeResult merged = Merge(unnamed, {MakeCue(1500, 2500, "one")});
    ASSERT_TRUE(merged.Ok()) << merged.error;
    EXPECT_EQ(CuesOf(merged.text, "KRCC"), (Rows{"1000-2000:하나", "2000-3000:둘"})) << merged.text;
    EXPECT_EQ(CuesOf(merged.text, "ENCC"), (Rows{"1500-2500:one"}));
    // KRCC comes from the header's rule. Left without a name, the paragraph could not be told
    // apart from the new class's.
    EXPECT_NE(merged.text.find("<SYNC Start=1000><P CLASS=KRCC>하나"), std::string::npos) << merged.text;
    ExpectEveryClassInEverySync(merged.text);

    // No header: the layout code's goes on, with the class's rule, and the footer.
    MergeOptions options;
    options.className = "ENCC";
    options.lang = "en-US";
    // Used only because the text below has no header of its own.
    options.header = kHeader;
    const std::string bare = "<SYNC Start=1000><P Class=KRCC>하나\r\n<SYNC Start=3000><P Class=KRCC>&nbsp;\r\n";
    const MergeResult withHeader = MergeLanguage(bare, TextEncoding::Utf8, {MakeCue(1500, 2500, "one")}, options);
    ASSERT_TRUE(withHeader.Ok()) << withHeader.error;
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the header given in the options, up to its class rules.
    EXPECT_EQ(withHeader.text.rfind(kHeader.substr(0, kHeader.find(".KRCC")), 0), 0u) << withHeader.text;
    EXPECT_NE(withHeader.text.find(".ENCC {Name:English; lang:en-US; SAMIType:CC;}"), std::string::npos);
    // 18 is the length of the expected ending: 2 for each line break and 7 for each tag. Nothing
    // follows </SAMI>, unlike in kFooterText.
    EXPECT_EQ(withHeader.text.substr(withHeader.text.size() - 18), "\r\n</BODY>\r\n</SAMI>");
    EXPECT_EQ(CuesOf(withHeader.text, "KRCC"), (Rows{"1000-3000:하나"}));
    EXPECT_EQ(CuesOf(withHeader.text, "ENCC"), (Rows{"1500-2500:one"}));

    // An empty document: every cue is a moment of its own.
    const MergeResult empty = MergeLanguage("", TextEncoding::Cp949, {MakeCue(1500, 2500, "one")}, options);
    ASSERT_TRUE(empty.Ok()) << empty.error;
    EXPECT_EQ(CuesOf(empty.text, "ENCC"), (Rows{"1500-2500:one"})) << empty.text;
}

// The merge as an edit of the open document. OnMergeLanguage takes no encoding, so it has to get
// CP949 from the buffer; the result is compared with MergeLanguage given CP949 outright.
TEST(OnMergeLanguage, OneUndoStepOverTheChangedBytesOnly) {
    const std::string text =
        Cp949Encode(Utf8ToUtf16(kHeader + Sync(1000, "하나") + Sync(3000, "&nbsp;") + kFooterText));
    MemoryEditBuffer edit;
    edit.SetCodec(Cp949Codec());
    edit.SetText(text);
    // Position 5 lies inside the opening <SAMI> tag, ahead of the first changed byte, so the caret
    // must not move. Replacing the whole text would put that at risk.
    edit.SetSel(5, 5);
    MergeOptions options;
    options.className = "ENCC";
    options.lang = "en-US";
    const std::vector<Cue> cues{MakeCue(1500, 2500, "one")};
    const MergeResult merged = OnMergeLanguage(edit, cues, options);
    ASSERT_TRUE(merged.Ok()) << merged.error;
    EXPECT_EQ(merged.text, MergeLanguage(text, TextEncoding::Cp949, cues, options).text);
    EXPECT_EQ(edit.GetText(), merged.text);
    EXPECT_EQ(edit.GetCaret(), 5);
    // One Undo takes back both the rule in the header and the syncs in the body, and nothing is
    // left to undo after it.
    edit.Undo();
    EXPECT_EQ(edit.GetText(), text);
    EXPECT_FALSE(edit.CanUndo());

    // Refused: nothing touched, no step to undo.
    edit.SetText(merged.text);
    // The buffer now holds the merged text, so ENCC is already there and the same call is refused.
    EXPECT_FALSE(OnMergeLanguage(edit, cues, options).Ok());
    EXPECT_EQ(edit.GetText(), merged.text);
    EXPECT_FALSE(edit.CanUndo());
}

TEST(NewSamiDocument, OneClassFromCuesWithTheLayoutHeader) {
    // Given out of order on purpose: the document has to be written by start time.
    const std::vector<Cue> cues{MakeCue(2000, 3000, "two"), MakeCue(1000, 2000, "one"), MakeCue(5000, 6000, "three")};
    const std::string text = NewSamiDocument(cues, "ENCC", "en-US", kHeader, TextEncoding::Cp949);
    // The cue "one" ends at 2000, where "two" starts, so no blank goes between them. "two" ends at
    // 3000 and "three" starts at 5000, so a blank is needed at 3000, and one more at 6000 closes
    // the last cue. The header's KRCC rule gives way to the rule for ENCC.
    EXPECT_EQ(text, kHeader.substr(0, kHeader.find(".KRCC")) +
                        ".ENCC {Name:English; lang:en-US; SAMIType:CC;}\r\n-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n"
                        "<SYNC START=1000><P CLASS=ENCC>one\r\n"
                        "<SYNC START=2000><P CLASS=ENCC>two\r\n"
                        "<SYNC START=3000><P CLASS=ENCC>&nbsp;\r\n"
                        "<SYNC START=5000><P CLASS=ENCC>three\r\n"
                        "<SYNC START=6000><P CLASS=ENCC>&nbsp;\r\n"
                        "</BODY>\r\n</SAMI>");
    // The layout code's own class keeps its rule as written.
    const std::string korean = NewSamiDocument({MakeCue(0, 10, "하나")}, "KRCC", "ko-KR",
                                               Cp949Encode(Utf8ToUtf16(kHeader)), TextEncoding::Cp949);
    EXPECT_NE(korean.find(".KRCC {Name:Korean; lang:ko-KR; SAMIType:CC;}"), std::string::npos);
    EXPECT_EQ(CuesOf(korean, "KRCC"), (Rows{"0-10:하나"}));
}

TEST(SingleClassSami, OneClassWithItsOwnBlanksAndRule) {
    const std::string header =
        "<SAMI>\r\n<HEAD>\r\n<STYLE><!--\r\n.KRCC {Name:Korean; lang:ko-KR;}\r\n.ENCC {Name:English; lang:en-US;}\r\n"
        "--></STYLE>\r\n</HEAD>\r\n<BODY>\r\n";
    // Laid out as a merge leaves it: Korean repeated at the English moments 1500 and 2500, and
    // English blanks where only Korean changes. The last two syncs carry one class each.
    const std::string text = header +
                             "<SYNC Start=1000><P Class=KRCC>하나\r\n<P Class=ENCC>&nbsp;\r\n"
                             "<SYNC Start=1500><P Class=KRCC>하나\r\n<P Class=ENCC>one\r\n"
                             "<SYNC Start=2500><P Class=KRCC>하나\r\n<P Class=ENCC>&nbsp;\r\n"
                             "<SYNC Start=3000><P Class=KRCC>&nbsp;\r\n<P Class=ENCC>&nbsp;\r\n"
                             "<SYNC Start=4000><P Class=KRCC>둘\r\n"
                             "<SYNC Start=5000><P Class=ENCC>two\r\n" +
                             kFooterText;
    // Asked for in lower case; the tags still carry the name as the rule spells it.
    const std::string korean = SingleClassSami(text, TextEncoding::Utf8, "krcc");
    // The repeats at 1500 and 2500 are gone, as the caption from 1000 simply goes on to the blank
    // at 3000. The English rule leaves the header, and the sync at 5000, which holds English
    // alone, is not written.
    EXPECT_EQ(korean,
              "<SAMI>\r\n<HEAD>\r\n<STYLE><!--\r\n.KRCC {Name:Korean; lang:ko-KR;}\r\n--></STYLE>\r\n</HEAD>\r\n"
              "<BODY>\r\n<SYNC START=1000><P CLASS=KRCC>하나\r\n<SYNC START=3000><P CLASS=KRCC>&nbsp;\r\n"
              "<SYNC START=4000><P CLASS=KRCC>둘\r\n" +
                  kFooterText);
    // Fewer syncs must still show the same cues with the same times, the last one without a blank
    // included.
    EXPECT_EQ(CuesOf(korean, "KRCC"), CuesOf(text, "KRCC"));
    const std::string english = SingleClassSami(text, TextEncoding::Utf8, "ENCC");
    EXPECT_EQ(CuesOf(english, "ENCC"), CuesOf(text, "ENCC"));
    // Neither the rule nor a paragraph of the other class may be left behind.
    EXPECT_EQ(english.find("KRCC"), std::string::npos) << english;
    // A class the document lacks gives an empty string, not a header without captions, so a caller
    // can tell that there is nothing to save.
    EXPECT_EQ(SingleClassSami(text, TextEncoding::Utf8, "JPCC"), "");
}

}  // namespace
}  // namespace cw
