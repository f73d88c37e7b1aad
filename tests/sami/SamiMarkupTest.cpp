/*
 * Checks the reading of SAMI text from the smallest piece up: tokens, attributes and entities
 * first, then sync times, sync blocks, the parts of each class, and last the lines and looks a
 * caption shows. The later steps build on offsets: FindSyncBlocks gives ranges in the whole text,
 * AppendCaptionParts splits such a range by paragraph, and CaptionLines turns the bytes of one
 * part into UTF-8 spans. Most tests are tables of input and expected result, many of them
 * malformed on purpose, since broken markup must still give a defined answer.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "sami/SamiCaptions.h"
#include "sami/SamiMarkup.h"

namespace cw {
namespace {

// The same two syllables in both encodings: the first goes in as document bytes, the second is
// what the readers must give back.
const std::string kHanCp949 = "\xC7\xD1\xB1\xDB";  // 한글
const std::string kHanUtf8 = "한글";

// Writes tokens as "kind(bytes)" in a row, with "!" after the kind when the token is not closed,
// so that one string checks kinds, borders and order together.
std::string Kinds(std::string_view text) {
    std::string kinds;
    // The loop moves on only by t.end, so each token has to take at least one byte or it would not
    // finish.
    for (std::size_t pos = 0; pos < text.size();) {
        const MarkupToken t = NextMarkupToken(text, pos);
        // Indexed by the value of the token's kind, so the names must stand in the order of that
        // enum.
        const char* names[] = {"text", "tag", "comment", "stray"};
        kinds += std::string(names[static_cast<int>(t.kind)]) + (t.unterminated ? "!" : "") + "(" +
                 std::string(text.substr(t.begin, t.end - t.begin)) + ")";
        pos = t.end;
    }
    return kinds;
}

// In "<FONT color=red<BR>" a new bracket comes before the first one closes, so the first is stray
// by itself and the <BR> still counts as a tag. Only an open comment runs to the end of the text,
// marked unterminated.
TEST(SamiMarkup, TokensSplitTagsCommentsAndStrayBrackets) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<SYNC Start=1>a", "tag(<SYNC Start=1>)text(a)"},
        {"a<!-- <b> -->c", "text(a)comment(<!-- <b> -->)text(c)"},
        {"a<!-- x", "text(a)comment!(<!-- x)"},
        {"1 <2> 3", "text(1 )text(<)text(2> 3)"},  // no tag: a digit follows the bracket
        {"a < b\r\n<BR>", "text(a )stray(<)text( b\r\n)tag(<BR>)"},
        {"<FONT color=red<BR>", "stray(<)text(FONT color=red)tag(<BR>)"},
        {"</FONT>", "tag(</FONT>)"},
    };
    for (const auto& [text, kinds] : cases) EXPECT_EQ(Kinds(text), kinds) << text;
}

TEST(SamiMarkup, AttributesAreFoundWithoutRegardToCaseQuotedOrNot) {
    // Holds each form at once: spaces around "=", both kinds of quotes, no quotes, a name without
    // a value and a "=" with nothing behind it.
    const std::string tag = "<font COLOR = \"#FF0000\" face='" + kHanCp949 + "' size=3 hidden Empty=>";
    EXPECT_EQ(TagAttribute(tag, "color"), "#FF0000");
    // The value comes back in the document's bytes; nothing is decoded at this level.
    EXPECT_EQ(TagAttribute(tag, "FACE"), kHanCp949);
    EXPECT_EQ(TagAttribute(tag, "size"), "3");
    // An attribute that is there without a value gives an empty string, while one that is missing
    // gives nullopt, as "font" does below.
    EXPECT_EQ(TagAttribute(tag, "hidden"), "");
    EXPECT_EQ(TagAttribute(tag, "empty"), "");
    EXPECT_EQ(TagAttribute(tag, "font"), std::nullopt);  // the tag's name is no attribute
    EXPECT_EQ(TagAttribute("<P Class=KRCC>", "class"), "KRCC");
    EXPECT_TRUE(TagNameIs("<sync start=1>", "SYNC"));
    // The third argument asks for the closing tag. Without it </Body> does not match, so an
    // opening tag and its end are not mixed up.
    EXPECT_TRUE(TagNameIs("</Body>", "BODY", true));
    EXPECT_FALSE(TagNameIs("</Body>", "BODY"));
    EXPECT_FALSE(TagNameIs("<SYNCX>", "SYNC"));
}

TEST(SamiMarkup, EntitiesDecodeOrSayWhyNot) {
    // The length is the number of bytes the reference takes, so a reader can skip it; for
    // NotEntity it is 1, the ampersand alone, and what follows is read as text.
    struct Case {
        std::string text;
        EntityStatus status;
        std::size_t length;
        char32_t codePoint;
    };
    // A missing semicolon still gives the character: "&nbsp x" takes 5 bytes and yields 0xA0.
    // Zero, surrogates such as 0xD800 and numbers too large for a character are Unknown with code
    // point 0, but keep their full length.
    const std::vector<Case> cases = {
        {"&amp;x", EntityStatus::Decoded, 5, U'&'},
        {"&nbsp;", EntityStatus::Decoded, 6, 0xA0},
        {"&NBSP;", EntityStatus::Decoded, 6, 0xA0},
        {"&hellip;", EntityStatus::Decoded, 8, 0x2026},
        {"&#8212;", EntityStatus::Decoded, 7, 0x2014},
        {"&#x2014;", EntityStatus::Decoded, 8, 0x2014},
        {"&nbsp x", EntityStatus::Unterminated, 5, 0xA0},
        {"&#39", EntityStatus::Unterminated, 4, U'\''},
        {"&bogus;", EntityStatus::Unknown, 7, 0},
        {"&#0;", EntityStatus::Unknown, 4, 0},
        {"&#xD800;", EntityStatus::Unknown, 8, 0},
        {"&#99999999999;", EntityStatus::Unknown, 14, 0},
        {"&T", EntityStatus::NotEntity, 1, 0},  // AT&T
        {"& b", EntityStatus::NotEntity, 1, 0},
        {"&#;", EntityStatus::NotEntity, 1, 0},
    };
    for (const Case& c : cases) {
        const EntityRef ref = ReadEntity(c.text, 0);
        EXPECT_EQ(ref.status, c.status) << c.text;
        EXPECT_EQ(ref.length, c.length) << c.text;
        EXPECT_EQ(ref.codePoint, c.codePoint) << c.text;
    }
}

// The value is usable in each form: digits before other characters count, so "1,500" gives 1, too
// large a number stops at the limit of int, and a missing one gives 0. The form tells a caller
// which of these happened.
TEST(SamiCaptions, SyncStartForms) {
    struct Case {
        std::string tag;
        SyncStartForm form;
        int value;
    };
    const std::vector<Case> cases = {
        {"<SYNC Start=1000>", SyncStartForm::Plain, 1000},
        {"<sync start=\"-500\" end=9>", SyncStartForm::Plain, -500},
        {"<SYNC Start=0002147483647>", SyncStartForm::Plain, INT_MAX},
        {"<SYNC Start=1000ms>", SyncStartForm::Trailing, 1000},
        {"<SYNC Start=1,500>", SyncStartForm::Trailing, 1},
        {"<SYNC Start=99999999999>", SyncStartForm::TooLarge, INT_MAX},
        {"<SYNC Start=-2147483649>", SyncStartForm::TooLarge, INT_MIN},
        {"<SYNC Start=>", SyncStartForm::Missing, 0},
        {"<SYNC Start=->", SyncStartForm::Missing, 0},
        {"<SYNC Start=x1>", SyncStartForm::Missing, 0},
        {"<SYNC End=1000>", SyncStartForm::Missing, 0},
    };
    for (const Case& c : cases) {
        const SyncStart start = ReadSyncStart(c.tag);
        EXPECT_EQ(start.form, c.form) << c.tag;
        EXPECT_EQ(start.value, c.value) << c.tag;
    }
}

TEST(SamiCaptions, BlocksRunFromSyncToSyncAndStopAtTheFooter) {
    // The sync at 2 stands in a comment and starts no block; the one at 4 comes after </BODY> and
    // belongs to the footer.
    const std::string text =
        "<SAMI><BODY>\r\n<SYNC Start=1>a\r\n<!-- <SYNC Start=2>b -->\r\n<sync start=3>c</BODY>\r\n<SYNC Start=4>";
    const SamiBody body = FindSyncBlocks(text);
    // Must stop the test on failure, as the lines below index both blocks.
    ASSERT_EQ(body.blocks.size(), 2u);
    // A block's end is exclusive and is where the next one begins, so line breaks and comments
    // between two syncs belong to the earlier block.
    EXPECT_EQ(text.substr(body.blocks[0].begin, body.blocks[0].end - body.blocks[0].begin),
              "<SYNC Start=1>a\r\n<!-- <SYNC Start=2>b -->\r\n");
    EXPECT_EQ(text.substr(body.blocks[1].begin, body.blocks[1].end - body.blocks[1].begin), "<sync start=3>c");
    // The footer is an offset, and everything from there to the end of the text belongs to it,
    // later syncs included.
    EXPECT_EQ(text.substr(body.footer), "</BODY>\r\n<SYNC Start=4>");
    EXPECT_EQ(body.blocks[1].start.value, 3);
    // A footer tag before any sync is no footer.
    EXPECT_EQ(FindSyncBlocks("</BODY><SYNC Start=1>x").blocks.size(), 1u);
}

TEST(SamiCaptions, PartsFollowEachParagraphWithItsClass) {
    // Text ahead of the first <P> is a part without a class. The last <P> names none and gets an
    // empty name too; it does not take over ENCC from the paragraph before.
    const std::string text = "<SYNC Start=1>lead<P Class=KRCC>ko<p class=\"ENCC\">en<P>none";
    const SamiBody body = FindSyncBlocks(text);
    std::vector<CaptionPart> parts;
    AppendCaptionParts(text, body.blocks[0], parts);
    ASSERT_EQ(parts.size(), 4u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"", "lead"}, {"KRCC", "ko"}, {"ENCC", "en"}, {"", "none"}};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].className, expected[i].first);
        // Parts hold offsets into the whole text, not into their block.
        EXPECT_EQ(text.substr(parts[i].begin, parts[i].end - parts[i].begin), expected[i].second);
    }
}

// Joins the lines by "|" and drops the looks, which a later test checks. The result is UTF-8
// whatever the encoding of the part.
std::string Shown(const std::string& part, TextEncoding encoding = TextEncoding::Cp949) {
    std::string out;
    for (const CaptionLine& line : CaptionLines(part, encoding)) out += (out.empty() ? "" : "|") + PlainLine(line);
    return out;
}

TEST(SamiCaptions, TextShownAsABrowserLaysItOut) {
    // Runs of spaces, tabs and line breaks shrink to one space, while no-break spaces between
    // letters stay as many as they are. Ruby text goes in brackets, and <RP> brackets already
    // written are not doubled. The strings holding a zero byte are given their length, 20 and 12,
    // since a plain literal would end at that byte; literals are split after an escape so that a
    // following "c" or "b" is not read as a hex digit.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\r\n  a \t b\r\n", "a b"},
        {"a<BR>b<br/>c", "a|b|c"},
        {"<BR><BR>a<BR>&nbsp;<BR>", "a"},  // lines that show nothing go
        {"&nbsp;", ""},
        {" &nbsp; &nbsp; ", ""},
        {"a&nbsp;&nbsp;b",
         "a\xC2\xA0\xC2\xA0"
         "b"},
        {"&lt;&amp;&gt; &quot;&#39;&hellip; &bogus; AT&T", "<&> \"'\xE2\x80\xA6 &bogus; AT&T"},
        {"a <!-- note --> b", "a b"},
        {"a<span class=x>b</span><unknown>c", "abc"},
        {"1 < 2", "1 < 2"},
        {"<RUBY>" + kHanCp949 + "<RT>hangeul</RT></RUBY>", kHanUtf8 + "(hangeul)"},
        {"<RUBY>x<RP>(</RP><RT>y</RT><RP>)</RP></RUBY>", "x(y)"},
        {kHanCp949 + "\xFF", kHanUtf8 + "\xEF\xBF\xBD"},
        // Control characters show nothing, written or as references.
        {std::string("a\0b\x01"
                     "c\x1B\x7F"
                     "d &#1;e&#x1F;",
                     20),
         "abcd e"},
        {std::string("x<BR>\0\x02<BR>y", 12), "x|y"},
    };
    for (const auto& [part, shown] : cases) EXPECT_EQ(Shown(part), shown) << part;
    EXPECT_EQ(Shown(kHanUtf8 + " a", TextEncoding::Utf8), kHanUtf8 + " a");
    // U+0085 and U+009F are control characters and go, while U+00A0, the first code after that
    // range, stays.
    EXPECT_EQ(Shown("a\xC2\x85"
                    "b\xC2\x9F"
                    "c\xC2\xA0"
                    "d",
                    TextEncoding::Utf8),
              "abc\xC2\xA0"
              "d");
}

TEST(SamiCaptions, FontAndStyleTagsGiveTheLookAndRestoreIt) {
    // The outer <FONT> sets red, italic and bold. The inner one changes only the colour, so "b" is
    // blue and still bold and italic, and each </FONT> goes back to the look before its own tag,
    // leaving " c" plain.
    const std::string part =
        "<FONT color=\"red\" style=\"font-size: 12pt; font-style: italic; font-weight: Bold;\">a"
        "<font color=#00F>b</font></FONT> c<B>d<I>e</I></B><U>f</U></FONT>g";
    const std::vector<CaptionLine> lines = CaptionLines(part, TextEncoding::Cp949);
    ASSERT_EQ(lines.size(), 1u);
    struct Look {
        std::string text;
        std::optional<std::uint32_t> rgb;
        bool bold, italic, underline;
    };
    const std::vector<Look> expected = {
        {"a", 0xFF0000, true, true, false},        {"b", 0x0000FF, true, true, false},
        {" c", std::nullopt, false, false, false}, {"d", std::nullopt, true, false, false},
        {"e", std::nullopt, true, true, false},    {"f", std::nullopt, false, false, true},
        {"g", std::nullopt, false, false, false},  // a stray </FONT> changes nothing
    };
    // A new span begins wherever the look changes; the count has to fit before the loop indexes
    // the spans.
    ASSERT_EQ(lines[0].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const CaptionSpan& span = lines[0][i];
        EXPECT_EQ(span.text, expected[i].text) << i;
        EXPECT_EQ(span.rgb, expected[i].rgb) << i;
        EXPECT_EQ(span.bold, expected[i].bold) << i;
        EXPECT_EQ(span.italic, expected[i].italic) << i;
        EXPECT_EQ(span.underline, expected[i].underline) << i;
    }
}

TEST(SamiCaptions, ColoursAsFontTagsWriteThem) {
    // Six hex digits work without "#", three do not: "f80" is refused while "#f80" doubles each
    // digit to FF8800. Spaces around the value and the case of names do not matter.
    const std::vector<std::pair<std::string, std::optional<std::uint32_t>>> cases = {
        {"#FF8000", 0xFF8000}, {"ff8000", 0xFF8000},  {" #f80 ", 0xFF8800},      {"Yellow", 0xFFFF00},
        {"GRAY", 0x808080},    {"f80", std::nullopt}, {"#GG0000", std::nullopt}, {"nocolor", std::nullopt},
    };
    for (const auto& [value, rgb] : cases) EXPECT_EQ(ParseColor(value), rgb) << value;
}

TEST(SamiCaptions, StyleGivesClassesAndTheParagraphFace) {
    // The HTML comment marks around the rules do not hide them, but a CSS comment does, so OLD is
    // no class. ENCC has its entries in another case, with spaces around the colon.
    const std::string text =
        "<SAMI><HEAD><STYLE TYPE=\"text/css\">\r\n<!--\r\nP { margin:0; font-family: '" + kHanCp949 +
        "', sans-serif; }\r\n/* .OLD {lang:xx;} */\r\n.KRCC {Name:Korean; lang:kr-KR; SAMIType:CC;}\r\n"
        ".ENCC { name: English; LANG : en-US }\r\n-->\r\n</STYLE></HEAD><BODY>";
    const SamiStyle style = ReadSamiStyle(text, TextEncoding::Cp949);
    EXPECT_TRUE(style.present);
    ASSERT_EQ(style.classes.size(), 2u);
    EXPECT_EQ(style.classes[0].name, "KRCC");
    // The language is passed on as written, without a check that it is a known one.
    EXPECT_EQ(style.classes[0].lang, "kr-KR");
    EXPECT_EQ(style.classes[1].lang, "en-US");
    ASSERT_NE(style.Find("encc"), nullptr);
    EXPECT_EQ(style.Find("OLD"), nullptr);
    // Only the first family of the list is taken, without its quotes and turned from CP949 into
    // UTF-8.
    EXPECT_EQ(style.fontFamily, kHanUtf8);
    // A <STYLE> after the first sync is part of a caption, not of the header.
    EXPECT_FALSE(ReadSamiStyle("<SYNC Start=1><STYLE>.X{}</STYLE>", TextEncoding::Cp949).present);
}

}  // namespace
}  // namespace cw
