// The readers of other formats: the awkward shapes real files come in, each
// encoding the editor opens, and malformed input refused with the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Codec.h"
#include "sami/export/AssWriter.h"
#include "sami/export/ExportWriter.h"
#include "sami/import/SubtitleReader.h"

namespace cw {
namespace {

// "start-end:line|line" per cue, looks as b/i/u/#rgb marks around spans.
std::vector<std::string> Read(std::string_view extension, const std::string& bytes) {
    // Readers are looked up by file name, so a made-up name carries the extension.
    const SubtitleReader* reader = FindSubtitleReader("x." + std::string(extension));
    EXPECT_NE(reader, nullptr) << extension;
    // EXPECT records a failure and carries on, so the null reader has to be left here before it is
    // used. The check on the result below returns early for the same reason.
    if (!reader) return {};
    const ImportResult result = reader->Read(bytes);
    EXPECT_TRUE(result.Ok()) << result.error;
    std::vector<std::string> out;
    if (!result.Ok()) return out;
    // Only files with a single track fit this helper; a SAMI file with several classes is read
    // directly in its own test.
    EXPECT_EQ(result.tracks.size(), 1u);
    for (const Cue& cue : result.tracks.front().cues) {
        std::string s = std::to_string(cue.start) + "-" + std::to_string(cue.end) + ":";
        for (std::size_t i = 0; i < cue.lines.size(); ++i) {
            if (i > 0) s += "|";
            for (const CaptionSpan& span : cue.lines[i]) {
                // The marks come in a fixed order, b, i, u, then the colour, so a bold red span
                // reads "[b#FF0000]text[/]" whatever the order of its tags in the file.
                std::string marks;
                if (span.bold) marks += "b";
                if (span.italic) marks += "i";
                if (span.underline) marks += "u";
                if (span.rgb) {
                    char buf[16];
                    std::snprintf(buf, sizeof buf, "#%06X", *span.rgb);
                    marks += buf;
                }
                // Spans without a look are joined bare, so the expected strings don't depend on
                // how a reader splits plain text into spans.
                s += marks.empty() ? span.text : "[" + marks + "]" + span.text + "[/]";
            }
        }
        out.push_back(s);
    }
    return out;
}

std::string ErrorOf(std::string_view extension, const std::string& bytes) {
    // Takes only extensions that have a reader, since the lookup is used directly.
    const ImportResult result = FindSubtitleReader("x." + std::string(extension))->Read(bytes);
    // A refused file must give no tracks, not the cues read before the bad line.
    EXPECT_TRUE(result.tracks.empty());
    return result.error;
}

using Cues = std::vector<std::string>;

TEST(SubtitleReaders, ByExtensionInAnyCase) {
    // Only the part behind the last dot counts, so ".en" is passed over. A name without a dot has
    // no extension, even if it is "srt" itself.
    EXPECT_EQ(FindSubtitleReader("/a/movie.en.SRT")->Label(), "SRT");
    EXPECT_EQ(FindSubtitleReader("m.vtt")->Label(), "WebVTT");
    EXPECT_EQ(FindSubtitleReader("m.ssa")->Label(), "ASS");
    EXPECT_EQ(FindSubtitleReader("m.smi")->Label(), "SAMI");
    EXPECT_EQ(FindSubtitleReader("m.txt"), nullptr);
    EXPECT_EQ(FindSubtitleReader("srt"), nullptr);
}

TEST(SrtReader, AwkwardShapesReadAsMeant) {
    // CR LF, a BOM, no final blank line, a cue without its number, a lost
    // blank line before the next number, tags and an ASS position block.
    const std::string srt =
        "\xEF\xBB\xBF"
        "1\r\n00:00:01,000 --> 00:00:02,500\r\n<i>Hello</i> & <b>world</b>\r\nsecond line\r\n\r\n"
        "00:00:03,000 --> 00:00:04,000 X1:10 X2:20\r\n{\\an8}<font color=\"#ff0000\">Red</font> 1 < 2\r\n"
        "3\r\n01:02:03,004 --> 01:02:04,5\r\n<u>last</u>";
    // The fraction is read as a decimal: ",5" is 500 ms and ",004" is 4 ms, so the last cue runs
    // from 3723004 to 3724500. The "3" directly under a caption line is taken as the next cue's
    // number and not as text. A bare '&' or '<' that starts no tag stays in the caption.
    EXPECT_EQ(Read("srt", srt), (Cues{"1000-2500:[i]Hello[/] & [b]world[/]|second line",
                                      "3000-4000:[#FF0000]Red[/] 1 < 2", "3723004-3724500:[u]last[/]"}));
}

TEST(SrtReader, EveryEncodingTheEditorOpens) {
    const std::string utf8 = "1\n00:00:01,000 --> 00:00:02,000\n안녕하세요\n";
    const Cues expected{"1000-2000:안녕하세요"};
    EXPECT_EQ(Read("srt", utf8), expected);
    // These bytes carry no mark and the reader is told nothing about them, so it has to recognise
    // CP949 from the content alone.
    EXPECT_EQ(Read("srt", Cp949Encode(Utf8ToUtf16(utf8))), expected);
    std::string utf16le = "\xFF\xFE";
    for (const char16_t u : Utf8ToUtf16(utf8)) {
        utf16le += static_cast<char>(u & 0xFF);
        utf16le += static_cast<char>(u >> 8);
    }
    EXPECT_EQ(Read("srt", utf16le), expected);
    // Lone CRs end lines too.
    EXPECT_EQ(Read("srt", "1\r00:00:01,000 --> 00:00:02,000\r안녕하세요\r"), expected);
}

TEST(SrtReader, MalformedInputIsRefusedWithItsLine) {
    EXPECT_EQ(ErrorOf("srt", "1\n00:00:01,000 --> 00:00:02,000\nok\n\nstray text\n"),
              "5번째 줄: 시간 줄(00:00:01,000 --> 00:00:02,000)이 있어야 합니다.");
    EXPECT_EQ(ErrorOf("srt", "1\n00:00:01,000 --> 00:0x:02,000\nok\n"),
              "2번째 줄: 시간을 읽을 수 없습니다: 00:00:01,000 --> 00:0x:02,000");
    EXPECT_EQ(ErrorOf("srt", "1\n00:00:05,000 --> 00:00:02,000\nok\n"),
              "2번째 줄: 끝나는 시간이 시작하는 시간보다 앞섭니다.");
    // Minutes stop at 59, so 00:61 is refused and not carried over into the hours. The cue has no
    // number line, which makes its time line the first.
    EXPECT_EQ(ErrorOf("srt", "00:61:00,000 --> 00:62:00,000\nok\n"),
              "1번째 줄: 시간을 읽을 수 없습니다: 00:61:00,000 --> 00:62:00,000");
    // With nothing but blank lines there is no line to blame, so the message has no number.
    EXPECT_EQ(ErrorOf("srt", "\r\n \r\n"), "읽을 자막이 없습니다.");
}

TEST(VttReader, SettingsNotesStylesAndTags) {
    const std::string vtt =
        "WEBVTT - a title\n"
        "Kind: captions\n\n"
        "NOTE this is\na comment\n\n"
        "STYLE\n::cue { color: red }\n\n"
        "intro\n"
        "00:01.000 --> 00:02.000 align:start position:10%\n"
        "<v Bob>Hi &amp; <c.yellow.bg_blue>bye</c></v>\n"
        "<b.loud>two</b> <00:00:01.500>lines\n\n"
        "01:00:00.000 --> 01:00:01.250\n"
        "&lt;tag&gt; <ruby>漢<rt>kan</rt></ruby>";
    // The header lines, NOTE and STYLE blocks, the cue's name "intro" and the settings behind the
    // times leave no trace. Of the classes only yellow gives a look; bg_blue and loud are dropped.
    // "&lt;tag&gt;" has to be decoded after the tags are taken out, or its result would be removed
    // as a tag. Ruby readings end up in brackets behind their base.
    EXPECT_EQ(Read("vtt", vtt),
              (Cues{"1000-2000:Hi & [#FFFF00]bye[/]|[b]two[/] lines", "3600000-3601250:<tag> 漢(kan)"}));
}

TEST(VttReader, RefusesWhatIsNoWebVtt) {
    EXPECT_EQ(ErrorOf("vtt", "1\n00:00:01,000 --> 00:00:02,000\nok\n"), "WebVTT 파일은 WEBVTT 줄로 시작해야 합니다.");
    EXPECT_EQ(ErrorOf("vtt", "WEBVTT\n\n00:01.000 --> 00:02.000\nok\n\nloose\ntext\n"),
              "7번째 줄: 시간 줄(00:01.000 --> 00:02.000)이 있어야 합니다.");
}

TEST(AssReader, OverrideTagsLineBreaksAndFieldOrder) {
    // Text is the last field, so its commas belong to the caption and don't split it. ASS writes
    // colours as blue, green, red, which makes &H0000FF& the red FF0000. \r ends the colour, \N
    // starts a new line and \h becomes a space.
    const std::string ass =
        "[Script Info]\nScriptType: v4.00+\n\n"
        "[V4+ Styles]\nFormat: Name, Fontname\nStyle: Default,Arial\n\n"
        "[Events]\n"
        "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
        "Comment: 0,0:00:00.00,0:00:09.00,Default,,0,0,0,,not shown\n"
        "Dialogue: 0,0:00:05.00,0:00:06.50,Default,,0,0,0,,{\\an8\\b1}Bold{\\b0}, plain\\Nnext{\\i1}, it\n"
        "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\c&H0000FF&}red{\\r} back\\hhere\n"
        "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,{\\p1}m 0 0 l 10 10{\\p0}\n";
    // By start time; the drawing shows nothing and is no cue.
    EXPECT_EQ(Read("ass", ass),
              (Cues{"1000-2000:[#FF0000]red[/] back here", "5000-6500:[b]Bold[/], plain|next[i], it[/]"}));

    // Fields in another order, an SSA file's section name.
    const std::string ssa =
        "[Events]\nFormat: Start, End, Marked, Text\nDialogue: 0:00:01.50,0:00:02.00,Marked=0,a, b\n";
    // The Format line decides which field is which: Start comes first here and no Layer exists.
    // "a, b" stays whole because Text is last.
    EXPECT_EQ(Read("ssa", ssa), (Cues{"1500-2000:a, b"}));
}

TEST(AssReader, MalformedInputIsRefusedWithItsLine) {
    EXPECT_EQ(ErrorOf("ass", "[Script Info]\nTitle: x\n"), "ASS 파일에 [Events] 부분이 없습니다.");
    EXPECT_EQ(ErrorOf("ass",
                      "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                      "Dialogue: 0,0:00:0x.00,0:00:02.00,Default,,0,0,0,,x\n"),
              "3번째 줄: 시간을 읽을 수 없습니다: 0:00:0x.00, 0:00:02.00");
    EXPECT_EQ(ErrorOf("ass", "[Events]\nFormat: Start, End, Text\nDialogue: 0:00:01.00\n"),
              "3번째 줄: Dialogue 줄의 칸이 Format 줄보다 적습니다.");
    // Text has to be last because a caption may hold commas; with End behind it there would be no
    // telling where the text stops.
    EXPECT_EQ(ErrorOf("ass", "[Events]\nFormat: Start, Text, End\n"),
              "2번째 줄: Format 줄에 Start, End와 마지막 Text가 있어야 합니다.");
}

TEST(SamiReader, EachClassWithItsLanguage) {
    const std::string smi =
        "<SAMI><HEAD><STYLE><!--\n.KRCC {Name:Korean; lang:ko-KR;}\n.ENCC {Name:English; lang:en-US;}\n--></STYLE>"
        "</HEAD><BODY>\n<SYNC Start=1000><P Class=KRCC>하나<P Class=ENCC>one\n<SYNC Start=2000><P Class=KRCC>&nbsp;"
        "<P Class=ENCC>&nbsp;\n</BODY></SAMI>";
    // Converted to CP949 first, so the detection of the encoding is covered for SAMI as well.
    const ImportResult result = FindSubtitleReader("a.smi")->Read(Cp949Encode(Utf8ToUtf16(smi)));
    ASSERT_TRUE(result.Ok()) << result.error;
    ASSERT_EQ(result.tracks.size(), 2u);
    EXPECT_EQ(result.tracks[0].className, "KRCC");
    EXPECT_EQ(result.tracks[0].lang, "ko-KR");
    EXPECT_EQ(result.tracks[1].className, "ENCC");
    EXPECT_EQ(result.tracks[1].lang, "en-US");
    // The &nbsp; caption at 2000 clears the screen. It ends the cue before it and makes none of
    // its own, so each class has one cue that ends at 2000.
    ASSERT_EQ(result.tracks[0].cues.size(), 1u);
    EXPECT_EQ(PlainLine(result.tracks[0].cues[0].lines.at(0)), "하나");
    EXPECT_EQ(result.tracks[1].cues[0].end, 2000);
    EXPECT_EQ(ErrorOf("smi", "<SAMI><BODY></BODY></SAMI>"), "읽을 자막이 없습니다.");
}

// What the export writers write of the corpus, each read back by the reader
// of its format: the same times (ASS's at the centisecond) and the same text,
// line by line.
TEST(SubtitleReaders, ReadBackWhatTheExportsWriteOfTheCorpus) {
    namespace fs = std::filesystem;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(CUEWRIGHT_TEST_DATA) / "sami-corpus")) {
        if (entry.path().extension() != ".smi") continue;
        ++files;
        // Binary mode keeps the CR LF pairs and the bytes of each encoding as they are in the
        // file.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string text = bytes.str();
        for (const ExportClass& c : ExportClasses(text)) {
            const std::vector<Cue> cues = ExportCues(text, c.name);
            for (const ExportWriter* writer : ExportWriters()) {
                SCOPED_TRACE(entry.path().filename().string() + " " + c.name + " " + std::string(writer->Name()));
                // ASS times have two decimals, so 1234 ms can't come back exactly. The expected
                // value goes through the writer's own conversion and back to milliseconds.
                const bool ass = writer->Name() == "ass";
                const SubtitleReader* reader = FindSubtitleReader("x." + std::string(writer->Extension()));
                ASSERT_NE(reader, nullptr);
                const ImportResult read = reader->Read(writer->Write(cues, "Arial"));
                ASSERT_TRUE(read.Ok()) << read.error;
                const std::vector<Cue>& back = read.tracks.at(0).cues;
                // ASSERT and not EXPECT, because the loop below indexes both lists with the same
                // i; the line counts are held to this too.
                ASSERT_EQ(back.size(), cues.size());
                for (std::size_t i = 0; i < cues.size(); ++i) {
                    EXPECT_EQ(back[i].start, ass ? AssCentiseconds(cues[i].start) * 10 : cues[i].start);
                    EXPECT_EQ(back[i].end, ass ? AssCentiseconds(cues[i].end) * 10 : cues[i].end);
                    ASSERT_EQ(back[i].lines.size(), cues[i].lines.size());
                    // Only the plain text is compared, since not every format can carry each look
                    // of a span.
                    for (std::size_t k = 0; k < cues[i].lines.size(); ++k)
                        EXPECT_EQ(PlainLine(back[i].lines[k]), PlainLine(cues[i].lines[k]));
                }
            }
        }
    }
    // Without a lower bound on the count, an empty folder would let the test pass with nothing
    // checked.
    EXPECT_GE(files, 6);
}

TEST(ClockTimes, FormsAndLimits) {
    struct Case {
        std::string_view text;
        int ms;  // -1: not a time
    } const cases[] = {
        {"00:00:01,000", 1000},
        {"1:02:03.4", 3723400},
        {"02:03.04", 123040},
        {"0:00:00.1234", 123},
        {"596:31:23.647", 2147483647},
        {"596:31:23.648", -1},
        {"1:60.000", -1},
        {"1", -1},
        {"1:2:3:4", -1},
        {"00:01,", -1},
        {"00:01 ", -1},
        {"-0:01", -1},
    };
    // A short fraction is filled up, so ".4" is 400 ms, and a long one is cut, so ".1234" is 123.
    // 596:31:23.647 is 2147483647 ms, the largest int; one millisecond more is refused and doesn't
    // overflow. A lone number, a fourth part, an empty fraction, a trailing space and a minus are
    // no times.
    for (const Case& c : cases) {
        int ms = -1;
        // On failure ms is not looked at; -1 stands for the refusal, as in the table.
        const bool ok = ParseClockTime(c.text, ms);
        EXPECT_EQ(ok ? ms : -1, c.ms) << c.text;
    }
}

TEST(LanguageGuess, FromTheFilesName) {
    struct Case {
        std::string_view path;
        LanguageGuess guess;
    } const cases[] = {
        {"/v/movie.en.srt", {"ENCC", "en-US"}},
        {"movie.ko.smi", {"KRCC", "ko-KR"}},
        {"movie.kr.vtt", {"KRCC", "ko-KR"}},
        {"movie.en-GB.srt", {"ENCC", "en-GB"}},
        {"movie.eng.ass", {"ENCC", "en-US"}},
        {"movie.ja.srt", {"JPCC", "ja-JP"}},
        {"movie.nl.srt", {"NLCC", "nl"}},
        {"movie.srt", {}},
        {"the.end.srt", {}},
        {"movie.2020.srt", {}},
        {"/dir.en/movie", {}},
        {"movie.en-1.srt", {}},
    };
    // The guess comes from the part just before the extension, and dots in folder names don't
    // count. A region in the name is kept, as in en-GB, while plain "en" gets US and "nl" stays
    // without one. Words like "end", numbers and a malformed region like "en-1" give an empty
    // guess.
    for (const Case& c : cases) EXPECT_EQ(GuessLanguage(c.path), c.guess) << c.path;
}

}  // namespace
}  // namespace cw
