/*
 * Follows an export from SAMI text to files on disk and checks each stage by itself. Sync and
 * Timings look at the cues alone, while MakeCue and Span hand ready cues to the writers, so that
 * timing and formatting fail apart from each other. ExportSami covers the way from a document to
 * one set of bytes per class, and WriteExportedFiles puts those bytes beside a base name. Writers
 * are looked up by name or taken from the shared list, so the checks that loop over the list cover
 * a new format too.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Codec.h"
#include "sami/Export.h"
#include "sami/export/AssWriter.h"
#include "sami/export/ExportWriter.h"
#include "tests/common/TempDir.h"

namespace cw {
namespace {

// An unknown name throws, so a caller never gets a reference made from a null pointer.
const ExportWriter& Writer(std::string_view name) {
    const ExportWriter* writer = FindExportWriter(name);
    if (!writer) throw std::logic_error("no export writer " + std::string(name));
    return *writer;
}

// The start is text and not a number, so that a case can write an unreadable one such as "x".
std::string Sync(const std::string& start, const std::string& text, const std::string& cls = "KRCC") {
    return "<SYNC Start=" + start + "><P Class=" + cls + ">" + text + "\r\n";
}

// "start-end:line|line" for each cue.
std::vector<std::string> Timings(const std::string& text, const std::string& cls = "KRCC",
                                 const ExportOptions& options = {}) {
    std::vector<std::string> out;
    for (const Cue& cue : ExportCues(text, cls, options)) {
        std::string shown;
        for (const CaptionLine& line : cue.lines) shown += (shown.empty() ? "" : "|") + PlainLine(line);
        out.push_back(std::to_string(cue.start) + "-" + std::to_string(cue.end) + ":" + shown);
    }
    return out;
}

using Rows = std::vector<std::string>;

// Both classes have a blank, so each passes over the other's syncs: "a" runs past 1500 to 3000,
// and "A" past 3000 to 4000. The lower-case "encc" must still find ENCC.
TEST(Export, CaptionsEndAtTheNextSyncOfTheirClass) {
    const std::string text =
        Sync("1000", "a") + Sync("1500", "A", "ENCC") + Sync("3000", "&nbsp;") + Sync("4000", "&nbsp;", "ENCC");
    EXPECT_EQ(Timings(text, "KRCC"), Rows{"1000-3000:a"});
    EXPECT_EQ(Timings(text, "encc"), Rows{"1500-4000:A"});
}

TEST(Export, TimingRules) {
    // With no later sync a caption lasts 5000 ms, so 1000 gives 6000. Near the top of int the sum
    // 2147480000 + 5000 would overflow, and the end is held at 2147483647. Times below zero are
    // raised to zero: -500 to 500 becomes 0-500, while -1000 to -500 shrinks to nothing and is
    // dropped. The sync at "x" has no usable time, so "b" vanishes and "a" still ends at 2000.
    const std::vector<std::pair<std::string, Rows>> cases = {
        {Sync("1000", "a") + Sync("2000", "&nbsp;") + Sync("3000", "b<BR>c") + Sync("4000", " &nbsp; "),
         {"1000-2000:a", "3000-4000:b|c"}},
        {Sync("1000", "a"), {"1000-6000:a"}},                                         // no sync after it
        {Sync("1000", "a") + Sync("1000", "b") + Sync("2000", ""), {"1000-2000:b"}},  // zero length goes
        {Sync("3000", "c") + Sync("1000", "a") + Sync("2000", "b") + Sync("4000", "&nbsp;"),
         {"1000-2000:a", "2000-3000:b", "3000-4000:c"}},
        {Sync("-500", "a") + Sync("500", "&nbsp;"), {"0-500:a"}},
        {Sync("-1000", "a") + Sync("-500", "&nbsp;"), {}},
        {Sync("1000", "a") + Sync("x", "b") + Sync("2000", "&nbsp;"), {"1000-2000:a"}},
        {Sync("2147480000", "a"), {"2147480000-2147483647:a"}},
        // A sync with nothing at all ends the captions of every class.
        {Sync("1000", "a") + Sync("1000", "A", "ENCC") + "<SYNC Start=2000>\r\n" + Sync("9000", "&nbsp;"),
         {"1000-2000:a"}},
    };
    for (const auto& [text, rows] : cases) EXPECT_EQ(Timings(text), rows) << text;
    // The length of a caption without an end comes from the options: 1000 + 2000 gives 3000.
    ExportOptions shortLast;
    shortLast.lastCueMs = 2000;
    EXPECT_EQ(Timings(Sync("1000", "a"), "KRCC", shortLast), Rows{"1000-3000:a"});
}

TEST(Export, TextWithoutClassBelongsToTheFirstClass) {
    const std::string text = "<SYNC Start=1000>lead<P Class=KRCC>ko\r\n" + Sync("1000", "en", "ENCC") +
                             "<SYNC Start=2000>plain\r\n<SYNC Start=3000><P>&nbsp;\r\n";
    // "lead" stands before the first paragraph and joins "ko" as a line of its own. The paragraph
    // without a class at 3000 counts as a KRCC blank and ends "plain".
    EXPECT_EQ(Timings(text, "KRCC"), (Rows{"1000-2000:lead|ko", "2000-3000:plain"}));
    // The plain text is the first class's; English writes no blank of its
    // own, so it ends at the file's next moment.
    EXPECT_EQ(Timings(text, "ENCC"), (Rows{"1000-2000:en"}));
    // A body without classes is one class with no name.
    const std::vector<ExportClass> none = ExportClasses("<SYNC Start=1>a");
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].name, "");
    EXPECT_EQ(none[0].suffix, "");
    EXPECT_EQ(Timings("<SYNC Start=1>a<SYNC Start=2>&nbsp;", ""), Rows{"1-2:a"});
}

// The suffix is the primary language of the class, or its own name in lower case if it has no
// language or an earlier class took that suffix. Classes come in the order of the body, and names
// that differ only in case are one class.
TEST(Export, ClassesAreNamedAfterTheirLanguages) {
    const std::string style =
        "<SAMI><HEAD><STYLE><!--\r\n.KRCC {Name:Korean; lang:kr-KR;}\r\n.ENCC {lang: en-US}\r\n"
        ".KOCC {lang:ko}\r\n.JPCC {Name:Japanese;}\r\n--></STYLE></HEAD><BODY>\r\n";
    const std::string body =
        "<SYNC Start=1><P Class=ENCC>a<P Class=KRCC>b<P class=krcc>c<P Class=KOCC>d"
        "<P Class=JPCC>e<P Class=SubCC>f";
    std::vector<std::string> names;
    for (const ExportClass& c : ExportClasses(style + body)) names.push_back(c.name + "=" + c.suffix);
    // KRCC comes first in the style but second in the body, and takes "ko". KOCC has the same
    // language and so falls back to "kocc". JPCC has no lang and SubCC no rule at all.
    EXPECT_EQ(names, (std::vector<std::string>{"ENCC=en", "KRCC=ko", "KOCC=kocc", "JPCC=jpcc", "SubCC=subcc"}));
}

// The text names the classes, and so the files: no name reaches another
// folder or ends the path early (a zero byte would make "x.SMI\0" write over
// x.smi), and two names made alike stay two files.
TEST(Export, ClassNamesMakeOnlyFileNamesInTheBaseFolder) {
    using namespace std::string_literals;
    // The s at the end makes the joined literals a std::string that keeps the zero byte; as a
    // plain C string the body would stop there.
    const std::string body =
        "<SYNC Start=1><P Class=\"../../etc/x\">a<P Class=a/b>b<P Class=a_b>c"
        "<P Class=\"SMI\0\">d<P Class=\"\x01\x7F\">e"s;
    std::vector<std::string> files;
    for (const ExportClass& c : ExportClasses(body))
        files.push_back(ExportFileName("dir/x.smi", c.suffix, Writer("srt")));
    // Slashes and control characters become underscores, so the dots of "../" stay but no longer
    // form a path step. "a/b" turns into "a_b", which the third class already bears, so that one
    // gets "-2".
    EXPECT_EQ(files, (std::vector<std::string>{"dir/x..._.._etc_x.srt", "dir/x.a_b.srt", "dir/x.a_b-2.srt",
                                               "dir/x.smi_.srt", "dir/x.__.srt"}));
}

Cue MakeCue(int start, int end, std::vector<CaptionLine> lines) {
    Cue cue;
    cue.start = start;
    cue.end = end;
    cue.lines = std::move(lines);
    return cue;
}

// The colour is 0xRRGGBB, and an empty rgb leaves the text in the reader's default colour.
CaptionSpan Span(const std::string& text, std::optional<std::uint32_t> rgb = {}, bool bold = false,
                 bool italic = false) {
    CaptionSpan span;
    span.text = text;
    span.rgb = rgb;
    span.bold = bold;
    span.italic = italic;
    return span;
}

// The values are picked for the edges: 1005 and 2004 ms round up and down to centiseconds, and
// 360000000 ms is exactly 100 hours, which needs a third hour digit. The spans add one style at a
// time, and the second line goes back to none.
const std::vector<Cue> kCues = {
    MakeCue(1005, 2004, {{Span("a "), Span("b", 0xFF8000, true), Span("c", 0xFF8000, true, true)}, {Span("<&>")}}),
    MakeCue(360000000, 360061234, {{Span("late")}}),
};

// Each span closes its tags before the next one opens, so "b" and "c" each have their own bold
// pair. The "<" before "&" cannot start a tag and is written as it is.
TEST(Export, SrtKeepsStylesButNotColours) {
    EXPECT_EQ(Writer("srt").Write(kCues, {}),
              "\xEF\xBB\xBF"
              "1\r\n00:00:01,005 --> 00:00:02,004\r\na <b>b</b><b><i>c</i></b>\r\n<&>\r\n\r\n"
              "2\r\n100:00:00,000 --> 100:01:01,234\r\nlate\r\n\r\n");
}

// 0xFF8000 is no WebVTT colour class. Its green, 128, lies 127 from yellow's 255 and 128 from
// red's 0, so yellow wins by one.
TEST(Export, VttEscapesAndUsesTheNearestColourClass) {
    EXPECT_EQ(Writer("vtt").Write(kCues, {}),
              "WEBVTT\r\n\r\n"
              "00:00:01.005 --> 00:00:02.004\r\na <c.yellow><b>b</b></c><c.yellow><b><i>c</i></b></c>\r\n"
              "&lt;&amp;&gt;\r\n\r\n"
              "100:00:00.000 --> 100:01:01.234\r\nlate\r\n\r\n");
}

TEST(Export, AssCarriesEverythingInOverrideTagsAtCentiseconds) {
    const std::string ass = Writer("ass").Write(kCues, "Nanum, Gothic");
    EXPECT_EQ(ass.rfind("\xEF\xBB\xBF[Script Info]\r\n", 0), 0u);
    // Commas part the fields of a Style line, so the one in the font name becomes a space, next to
    // the space already there.
    EXPECT_NE(ass.find("\r\nStyle: Default,Nanum  Gothic,64,&H00FFFFFF,"), std::string::npos);
    const std::string events = ass.substr(ass.find("Format: Layer"));
    // ASS writes colours as blue, green, red, so 0xFF8000 becomes 0080FF. Override tags hold until
    // changed: "c" needs only \i1, and the second line must reset colour, bold and italic.
    EXPECT_EQ(events,
              "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
              "Dialogue: 0,0:00:01.01,0:00:02.00,Default,,0,0,0,,a {\\c&H0080FF&\\b1}b{\\i1}c\\N"
              "{\\c&HFFFFFF&\\b0\\i0}<&>\r\n"
              "Dialogue: 0,100:00:00.00,100:01:01.23,Default,,0,0,0,,late\r\n");
    // A cue shorter than half a centisecond rounds to nothing and is left out.
    EXPECT_EQ(Writer("ass").Write({MakeCue(1000, 1004, {{Span("x")}})}, {}).find("Dialogue"), std::string::npos);
    // A bare brace would open an override block and hide the text in it.
    const std::string braces = Writer("ass").Write({MakeCue(0, 1000, {{Span("{b}")}})}, {});
    EXPECT_NE(braces.find(",,\\{b\\}\r\n"), std::string::npos) << braces;
    // Halves round up: 1004 ms gives 100 and 1005 ms gives 101.
    EXPECT_EQ(AssCentiseconds(1004), 100);
    EXPECT_EQ(AssCentiseconds(1005), 101);
}

// The text of a one-cue file: the line after the times, or the Dialogue
// line's text field.
std::string WrittenText(std::string_view format, const CaptionLine& line) {
    const std::string file = Writer(format).Write({MakeCue(0, 1000, {line})}, {});
    // The 8 skips ",0,0,0,,", the margins and the empty effect before the text; the 2 skips the
    // line break after the times. The search starts at "Dialogue:" so that nothing in the header
    // can match.
    const std::size_t from =
        format == "ass" ? file.find(",0,0,0,,", file.find("Dialogue:")) + 8 : file.find("\r\n", file.find("-->")) + 2;
    return file.substr(from, file.find("\r\n", from) - from);
}

// What readers would take for markup is written so that they show it:
// FFmpeg's SRT reader drops "<name>", and libass reads \N, \n, \h, \{ and \}
// as escapes in every format, as FFmpeg hands the backslashes of SRT and
// WebVTT on (ExportCorpusTest renders these through libass).
TEST(Export, TextThatReadersWouldTakeForMarkupIsWrittenToShow) {
    // U+2060, the word joiner, has no width: it parts a "<" or a backslash from the next character
    // without being seen.
    const std::string wj = "\xE2\x81\xA0";
    const std::string path = R"(C:\New\hello\next \x \\ \{ \})";
    // Only a backslash before N, n, h or a brace gets a joiner; "\x" and the double backslash are
    // no escapes and stay as they are.
    const std::string pathWritten = R"(C:\)" + wj + R"(New\)" + wj + R"(hello\)" + wj + R"(next \x \\ \)" + wj;
    struct Case {
        std::string_view format;
        CaptionLine line;
        std::string written;
    };
    // In SRT a "<" is left alone before a space but gets a joiner before a letter, digit or sign
    // such as "/" or "_". At the end of a span it gets one as well, since "a<" and "b>" would meet
    // as "<b>" once the colour is dropped. WebVTT writes "<" as an entity and needs joiners for
    // backslashes only. In the last case the joiner keeps the backslash from escaping the brace
    // that opens the colour tag.
    const Case cases[] = {
        {"srt",
         {Span("<tag> </i><br> <!-- <?x <3 <_ 1 < 2 > 0 <")},
         "<" + wj + "tag> <" + wj + "/i><" + wj + "br> <" + wj + "!-- <" + wj + "?x <" + wj + "3 <" + wj +
             "_ 1 < 2 > 0 <" + wj},
        // A span's last '<' or backslash: the next span or tag follows it.
        {"srt", {Span("a<", 0xFF0000), Span("b>")}, "a<" + wj + "b>"},
        {"srt", {Span("end\\", {}, false, true), Span("\\")}, "<i>end\\" + wj + "</i>\\" + wj},
        {"vtt", {Span("<tag> & \\h")}, "&lt;tag&gt; &amp; \\" + wj + "h"},
        {"ass", {Span("<tag> {b}")}, "<tag> \\{b\\}"},
        {"srt", {Span(path)}, pathWritten + "{ \\" + wj + "}"},
        {"vtt", {Span(path)}, pathWritten + "{ \\" + wj + "}"},
        {"ass", {Span(path)}, pathWritten + "\\{ \\" + wj + "\\}"},
        {"ass", {Span("a\\", 0xFF0000), Span("b")}, "{\\c&H0000FF&}a\\" + wj + "{\\c&HFFFFFF&}b"},
    };
    for (const Case& c : cases) EXPECT_EQ(WrittenText(c.format, c.line), c.written) << c.format;
}

// CaptionLines drops them, and the writers keep them out of any cue: a zero
// byte would end the file for FFmpeg, a line break the cue.
TEST(Export, NoFormatWritesAControlCharacter) {
    using namespace std::string_literals;
    // C2 80 to C2 9F are the UTF-8 forms of the control characters U+0080 to U+009F; C2 A0 is the
    // no-break space and must stay. The "e" is a literal of its own because a hex escape would
    // take it in as another digit.
    const CaptionLine line = {Span("a\0b\x01\t\r\nc\x1F\x7F"s), Span("d\xC2\x80\xC2\x85\xC2\x9F\xC2\xA0"
                                                                     "e",
                                                                     0xFF0000)};
    for (const ExportWriter* writer : ExportWriters()) {
        const std::string file = writer->Write({MakeCue(0, 1000, {line})}, "Face\0\r\nName"s);
        std::string text = WrittenText(writer->Name(), line);
        // The characters go without a space in their place, so the letters close up to "abc".
        EXPECT_NE(text.find("abc"), std::string::npos) << writer->Name() << ": " << text;
        EXPECT_NE(text.find("d\xC2\xA0"
                            "e"),
                  std::string::npos)
            << writer->Name() << ": " << text;
        for (std::size_t i = 0; i < file.size(); ++i) {
            // A CR LF pair is a line end of the file itself and is stepped over whole; a CR or LF
            // alone would still be reported.
            if (file.compare(i, 2, "\r\n") == 0) {
                ++i;
                continue;
            }
            EXPECT_EQ(ControlCharacterAt(file, i), 0u) << writer->Name() << " at " << i;
        }
    }
    // A line break left in the font name would split the Style line in two.
    EXPECT_NE(Writer("ass").Write({}, "Face\0\r\nName"s).find("Style: Default,FaceName,"), std::string::npos);
}

// Without a given encoding ExportSami detects it, and the output is UTF-8 whichever encoding came
// in.
TEST(Export, Cp949AndUtf8DocumentsExportAlike) {
    const std::string utf8 = Sync("1000", "한글 &amp; <FONT color=red>빨강</FONT>") + Sync("2000", "&nbsp;");
    for (const ExportWriter* writer : ExportWriters()) {
        const std::vector<ExportedFile> a = ExportSami(utf8, *writer);
        const std::vector<ExportedFile> b = ExportSami(Utf8ToCp949(utf8), *writer);
        ASSERT_EQ(a.size(), 1u);
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ(a[0].bytes, b[0].bytes) << writer->Name();
        EXPECT_NE(a[0].bytes.find("한글"), std::string::npos) << writer->Name();
    }
    const std::string ass = ExportSami(utf8, Writer("ass"))[0].bytes;
    EXPECT_NE(ass.find(",,한글 & {\\c&H0000FF&}빨강\r\n"), std::string::npos) << ass;
}

TEST(Export, TakesTheDocumentsEncodingWhereDetectionWouldMisread) {
    // One invalid byte makes the UTF-8 text look like CP949.
    const std::string utf8 = Sync("1000", "한글\xFF") + Sync("2000", "&nbsp;");
    const std::vector<ExportedFile> files = ExportSami(utf8, TextEncoding::Utf8, Writer("srt"));
    ASSERT_EQ(files.size(), 1u);
    // With the encoding given, the stray byte alone turns into U+FFFD and the Korean before it is
    // kept.
    EXPECT_NE(files[0].bytes.find("\r\n한글\xEF\xBF\xBD\r\n"), std::string::npos) << files[0].bytes;
    // Detection takes the same bytes for CP949, and the Korean is lost.
    EXPECT_EQ(ExportSami(utf8, Writer("srt"))[0].bytes.find("한글"), std::string::npos);
}

// A dot counts as the start of an extension only inside the last part of the path: not the one in
// the folder "dir.x", nor the leading one of ".hidden". An empty suffix adds no second dot.
TEST(Export, FileNamesReplaceTheLastExtension) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"dir/name.smi", "ko"}, "dir/name.ko.srt"},
        {{"name.v2.smi", "en"}, "name.v2.en.srt"},
        {{"dir.x/name", "ko"}, "dir.x/name.ko.srt"},
        {{".hidden", ""}, ".hidden.srt"},
        {{"name.SMI", ""}, "name.srt"},
    };
    for (const auto& [args, name] : cases) EXPECT_EQ(ExportFileName(args[0], args[1], Writer("srt")), name);
    EXPECT_EQ(ExportFileName("dir/name.smi", "ko", Writer("vtt")), "dir/name.ko.vtt");
}

// One row per format: what the dialog and the tool show of it. A format
// added to the list needs its row here.
TEST(Export, EveryFormatIsListedOnceAndFoundByNameInAnyCase) {
    struct Row {
        std::string_view name;
        std::string_view extension;
        std::string_view label;
        std::string_view filter;
    };
    const std::vector<Row> rows = {
        {"srt", "srt", "SRT", "SubRip 자막 (*.srt)"},
        {"vtt", "vtt", "WebVTT", "WebVTT 자막 (*.vtt)"},
        {"ass", "ass", "ASS", "ASS 자막 (*.ass)"},
    };
    const std::span<const ExportWriter* const> writers = ExportWriters();
    // The rows are compared by position, so the order of the list matters too, and unequal sizes
    // must stop the test before the loop reads past an end.
    ASSERT_EQ(writers.size(), rows.size()) << "a format without its row here, or a row without its format";
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const ExportWriter& writer = *writers[k];
        EXPECT_EQ(writer.Name(), rows[k].name);
        EXPECT_EQ(writer.Extension(), rows[k].extension);
        EXPECT_EQ(writer.Label(), rows[k].label);
        EXPECT_EQ(writer.Filter(), rows[k].filter);
        // Comparing addresses shows that the lookup returns the listed writer itself and not an
        // equal one.
        EXPECT_EQ(FindExportWriter(writer.Name()), &writer);
        std::string upper(writer.Name());
        // toupper is undefined for negative values, which a plain char may hold, hence the cast to
        // unsigned char first.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(FindExportWriter(upper), &writer) << upper;
    }
    EXPECT_EQ(FindExportWriter("ssa"), nullptr);
    EXPECT_EQ(FindExportWriter(""), nullptr);
}

TEST(Export, WritesEachClassBesideTheBaseNameAndStopsAtTheFirstFailure) {
    const test::TempDir dir;
    const std::string text = Sync("1000", "ko") + Sync("1000", "en", "ENCC") + Sync("2000", "&nbsp;");
    const std::vector<ExportedFile> files = ExportSami(text, Writer("srt"));
    // Receives the paths that were written, in order, so a caller can tell what is on disk after a
    // failure.
    std::vector<std::string> written;
    // Without a style the classes name the files.
    ASSERT_TRUE(WriteExportedFiles(files, dir / "movie.srt", Writer("srt"), written));
    EXPECT_EQ(written, (std::vector<std::string>{dir / "movie.krcc.srt", dir / "movie.encc.srt"}));
    EXPECT_EQ(test::ReadAll(dir / "movie.encc.srt"), files[1].bytes);

    // A folder where the second file goes: the failure names it.
    written.clear();
    dir.MakeDir("next.encc.vtt");
    // The bytes were already made by ExportSami, so the vtt writer shows here only in the file
    // names. The first file is written before the folder blocks the second, and it stays in the
    // list.
    const FileResult failed = WriteExportedFiles(files, dir / "next.smi", Writer("vtt"), written);
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.message.find(dir / "next.encc.vtt"), std::string::npos) << failed.message;
    EXPECT_EQ(written, std::vector<std::string>{dir / "next.krcc.vtt"});
}

}  // namespace
}  // namespace cw
