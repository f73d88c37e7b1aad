// The debugging and export commands of cuewright-sami, run as a script would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "sami/SyncChecker.h"
#include "sami/export/ExportWriter.h"
#include "tests/tools/SamiToolFixture.h"

namespace {

using cw::test::ReadFile;
using cw::test::Result;
using cw::test::SamiTool;
namespace fs = std::filesystem;

const fs::path kData = CUEWRIGHT_TEST_DATA;

// Splits at line feeds only, so a carriage return would stay at the end of its line. A final line
// feed does not produce an extra empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// tests/data/sami-check holds one small file per kind of finding, named after
// the kind, and clean.smi, which has none.
TEST_F(SamiTool, CheckFindsEachKindInItsOwnFixtureAndNothingInACleanFile) {
    std::vector<fs::path> fixtures;
    for (const auto& entry : fs::directory_iterator(kData / "sami-check")) fixtures.push_back(entry.path());
    // The order of a directory listing is unspecified; sorting makes the failures appear in the
    // same order on each run.
    std::sort(fixtures.begin(), fixtures.end());
    // 22 kinds and clean.smi. The count also catches a data folder that is incomplete, where the
    // loop would otherwise pass over fewer files.
    ASSERT_EQ(fixtures.size(), 23u);
    for (const fs::path& fixture : fixtures) {
        const std::string kind = fixture.stem().string();
        const Result r = Run({"check", fixture.string()});
        if (kind == "clean") {
            EXPECT_EQ(r.code, 0) << r.out;
            EXPECT_EQ(r.out, "");
            continue;
        }
        EXPECT_EQ(r.code, 1) << kind;
        // A finding is one line of three fields split by tabs: a number above zero, the kind and
        // the message. The kind must equal the fixture's file name, so a fixture that also sets
        // off another check fails.
        const std::vector<std::string> lines = Lines(r.out);
        EXPECT_FALSE(lines.empty()) << kind;
        for (const std::string& line : lines) {
            std::istringstream fields(line);
            std::string number, found, text;
            std::getline(fields, number, '\t');
            std::getline(fields, found, '\t');
            // Without a separator the rest of the line is taken, so a tab inside the message would
            // not cut it short.
            std::getline(fields, text);
            EXPECT_GT(std::stoi(number), 0) << line;
            EXPECT_EQ(found, kind) << line;
            EXPECT_FALSE(text.empty()) << line;
        }
    }
    // A check added to the sync checker comes with its fixture.
    for (const cw::SyncCheckRule& rule : cw::SyncCheckRules())
        EXPECT_TRUE(fs::exists(kData / "sami-check" / (std::string(rule.kind) + ".smi"))) << rule.kind;
    // The header the layout command writes passes too.
    const Result ours = Run({"check", (kData / "sami-corpus" / "drama-ko.smi").string()});
    EXPECT_EQ(ours.code, 0) << ours.out;
}

TEST_F(SamiTool, CheckSpellAddsTheWordsNoDictionaryKnows) {
    if (!std::filesystem::exists("/usr/share/hunspell/ko.dic")) GTEST_SKIP() << "hunspell-ko is not installed";
    // The misspelt word stands both in the face attribute and in the caption, but one finding is
    // expected: words inside a tag are not checked.
    const std::string text =
        "<SYNC START=1000><P><FONT face=\"됬어\">됬어</FONT> 괜찮아\r\n<SYNC START=3000><P>&nbsp;\r\n";
    // Spelling is checked only on request, so the same text gives no finding without the option.
    EXPECT_EQ(Run({"check", "-"}, text).out, "");
    const Result r = Run({"check", "--spell", "-"}, text);
    EXPECT_EQ(r.out, "1\tspelling\t사전에 없는 낱말: 됬어\n");
    EXPECT_EQ(r.code, 1) << r.err;
}

TEST_F(SamiTool, CheckTakesTheSyncCheckersLimitsAsOptions) {
    // Three characters for 400 ms, then half a character for 3 s: nothing at the defaults.
    const std::string text = "<SYNC START=1000><P>abcdef\r\n<SYNC START=1400><P>a\r\n<SYNC START=4400><P>&nbsp;\r\n";
    // Each row moves a limit just far enough to be crossed, and both ways of giving a value, after
    // a space and after an equals sign, are used. The last row loosens the other limits to show
    // that they stay silent while the maximum time is reported.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, ""},
        {{"--min-ms", "500"}, "1\tshort\t자막이 400ms 동안만 표시됩니다 (최소 500ms)\n"},
        {{"--max-ms=2000"}, "2\tlong\t빈 싱크 없이 3초 동안 표시됩니다 (최대 2초)\n"},
        {{"--line-chars", "2"}, "1\tline-width\t한 줄이 3자입니다 (최대 2자)\n"},
        {{"--cps", "7"}, "1\tspeed\t읽기 속도가 초당 7.5자입니다 (최대 7자)\n"},
        {{"--min-ms", "0", "--max-ms", "1000", "--line-chars", "200", "--cps", "100"},
         "2\tlong\t빈 싱크 없이 3초 동안 표시됩니다 (최대 1초)\n"},
    };
    for (const auto& [options, out] : cases) {
        std::vector<std::string> args = {"check"};
        // The options go between the command and the file name, and the dash makes the tool read
        // the text from standard input.
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("-");
        const Result r = Run(args, text);
        EXPECT_EQ(r.out, out);
        EXPECT_EQ(r.code, out.empty() ? 0 : 1) << r.err;
    }

    // An English class has limits of its own: 24 characters for 2 s.
    const std::string english =
        "<SAMI><HEAD><STYLE><!--\r\n.ENCC {Name:English; lang:en-US;}\r\n--></STYLE></HEAD><BODY>\r\n"
        "<SYNC START=1000><P CLASS=ENCC>abcdefghijklmnopqrstuvwx\r\n<SYNC START=3000><P CLASS=ENCC>&nbsp;\r\n";
    // The first row sets the general limits far too low and still expects nothing, because they do
    // not apply to the English class.
    const std::vector<std::pair<std::vector<std::string>, std::string>> englishCases = {
        {{"--line-chars", "2", "--cps", "1"}, ""},
        {{"--en-line-chars", "23"}, "4\tline-width\t한 줄이 24자입니다 (최대 23자)\n"},
        {{"--en-cps", "11"}, "4\tspeed\t읽기 속도가 초당 12자입니다 (최대 11자)\n"},
    };
    for (const auto& [options, out] : englishCases) {
        std::vector<std::string> args = {"check"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("-");
        const Result r = Run(args, english);
        EXPECT_EQ(r.out, out);
        EXPECT_EQ(r.code, out.empty() ? 0 : 1) << r.err;
    }

    // Refused before the file is read: the usage error, not the missing file.
    const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
        {{"--min-ms", "x"}, "--min-ms needs a whole number from 0 to 60000, not 'x'"},
        {{"--min-ms", "-1"}, "--min-ms needs a whole number from 0 to 60000, not '-1'"},
        {{"--max-ms", "999"}, "--max-ms needs a whole number from 1000 to 600000, not '999'"},
        {{"--line-chars", "201"}, "--line-chars needs a whole number from 1 to 200, not '201'"},
        {{"--cps", "0"}, "--cps needs a whole number from 1 to 100, not '0'"},
        {{"--en-line-chars", "0"}, "--en-line-chars needs a whole number from 1 to 200, not '0'"},
        {{"--en-cps", "101"}, "--en-cps needs a whole number from 1 to 100, not '101'"},
        {{"--min-ms", "20000"}, "--min-ms 20000 is greater than --max-ms 10000"},
        {{"--min-ms", "3000", "--max-ms", "2000"}, "--min-ms 3000 is greater than --max-ms 2000"},
    };
    for (const auto& [options, message] : refused) {
        std::vector<std::string> args = {"check"};
        args.insert(args.end(), options.begin(), options.end());
        // The file does not exist, so reading it first would give a file error in place of exit
        // code 2.
        args.push_back(Path("missing.smi"));
        const Result r = Run(args);
        EXPECT_EQ(r.code, 2) << message;
        EXPECT_NE(r.err.find("cuewright-sami: " + message + "\n"), std::string::npos) << r.err;
    }
}

TEST_F(SamiTool, ExportOneClassToStandardOutputOrOut) {
    // No sync follows this caption, so nothing in the file ends it. The export gives it 5 s, from
    // 1000 to 6000.
    const std::string file = Write("a.smi", "<SYNC START=1000><P CLASS=KRCC>\r\n\xC7\xD1\xB1\xDB<BR>b\r\n");
    // The CP949 input comes out as UTF-8. The SubRip output opens with a byte order mark, while
    // the WebVTT output below starts directly with its header.
    const std::string srt =
        "\xEF\xBB\xBF"
        "1\r\n00:00:01,000 --> 00:00:06,000\r\n\xED\x95\x9C\xEA\xB8\x80\r\nb\r\n\r\n";
    Result r = Run({"export", "--to", "srt", file});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, srt);
    // With -o the text goes to the file and standard output stays empty. The format's name is
    // accepted in capitals.
    r = Run({"export", "--to=VTT", "-o", Path("a.vtt"), "-"}, ReadFile(file));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadFile(Path("a.vtt")),
              "WEBVTT\r\n\r\n00:00:01.000 --> 00:00:06.000\r\n\xED\x95\x9C\xEA\xB8\x80\r\nb\r\n\r\n");
}

TEST_F(SamiTool, ExportSeveralClassesWritesOneFilePerLanguage) {
    // The file is copied into the test's own folder because the exports are written beside their
    // input, and the data folder must stay as it is.
    const std::string file = Write("movie.smi", ReadFile((kData / "sami-corpus" / "movie-ko-en.smi").string()));
    Result r = Run({"export", "--to", "ass", file});
    EXPECT_EQ(r.code, 0) << r.err;
    // With more than one class, standard output carries the names of the written files, not their
    // text. The language goes before the extension: movie.smi becomes movie.ko.ass and
    // movie.en.ass.
    EXPECT_EQ(r.out, Path("movie.ko.ass") + "\n" + Path("movie.en.ass") + "\n");
    EXPECT_NE(ReadFile(Path("movie.en.ass")).find(",,Tom & Jerry\r\n"), std::string::npos);

    r = Run({"export", "--to", "srt", "-o", Path("out/x.srt"), file});
    EXPECT_EQ(r.code, 1);  // no such folder: the file error
    fs::create_directory(Path("out"));
    // The given name serves as a pattern: out/x.srt itself is not listed, but x.ko.srt and
    // x.en.srt are. The folder must exist already, since the tool does not create it.
    r = Run({"export", "--to", "srt", "-o", Path("out/x.srt"), file});
    EXPECT_EQ(r.out, Path("out/x.ko.srt") + "\n" + Path("out/x.en.srt") + "\n");

    // Choosing one class brings the text back to standard output. The name matches whatever its
    // case, so encc finds ENCC.
    r = Run({"export", "--to", "srt", "--class", "encc", file});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Tom & Jerry"), std::string::npos);
    EXPECT_EQ(r.out.find("\xED\x86\xB0"), std::string::npos);  // no Korean

    r = Run({"export", "--to", "srt", "--class", "JPCC", file});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no class JPCC in " + file + " (it has: KRCC, ENCC)"), std::string::npos) << r.err;
}

// Every format of the export list: named in the usage and the help, and
// taken by --to in any case, writing what the library writes.
TEST_F(SamiTool, ExportTakesEachListedFormatByNameAndTheUsageNamesThem) {
    const std::string file = Write("a.smi", "<SYNC START=1000><P CLASS=KRCC>\r\n<B>a</B> & b\r\n");
    const Result help = Run({"--help"});
    const Result refused = Run({"export", "-"});
    std::string names;
    for (const cw::ExportWriter* writer : cw::ExportWriters()) {
        const std::string name(writer->Name());
        // Joins the names in the library's order, with a bar between them, to match the list in
        // the usage exactly. A format that is added to the library but not to the usage makes the
        // test fail.
        names += (names.empty() ? "" : "|") + name;
        EXPECT_NE(help.out.find(std::string(writer->Label())), std::string::npos) << name;
        std::string upper = name;
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const Result r = Run({"export", "--to", upper, file});
        EXPECT_EQ(r.code, 0) << name << ": " << r.err;
        // The file has one class, so the library returns its text as the first result, and the
        // tool must print the same bytes.
        EXPECT_EQ(r.out, cw::ExportSami(ReadFile(file), *writer).front().bytes) << name;
    }
    const std::string usage = "cuewright-sami export --to " + names + " [--class NAME]";
    EXPECT_NE(help.out.find(usage), std::string::npos) << help.out;
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.err.find(usage), std::string::npos) << refused.err;
}

TEST_F(SamiTool, ExportUsageErrorsExitTwo) {
    const std::string two = ReadFile((kData / "sami-corpus" / "movie-ko-en.smi").string());
    // Wrong command lines give the usage, exit code 2 and nothing on standard output. In the row
    // with several classes, the input comes from standard input, so there is no file name to
    // derive the output names from.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"export", "-"}, ""},
        {{"export", "--to", "txt", "-"}, ""},
        {{"export", "--to", "srt", "--bogus", "x", "-"}, ""},
        {{"export", "--to", "srt", "-"}, two},  // several classes and nowhere to name them
        {{"check", "a", "b"}, ""},
    };
    for (const auto& [args, input] : cases) {
        const Result r = Run(args, input);
        EXPECT_EQ(r.code, 2) << args[1];
        EXPECT_NE(r.err.find("usage: cuewright-sami"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(SamiTool, ReorderWritesTheSortedTextAndSaysHowManyMoved) {
    const std::string a = "<SYNC START=1000><P CLASS=KRCC>\r\na\r\n";
    const std::string b = "<SYNC START=2000><P CLASS=KRCC>\r\nb\r\n";
    const std::string c = "<SYNC START=3000><P CLASS=KRCC>&nbsp;\r\n";
    // The blocks arrive as 3000, 1000, 2000. Only the first is out of place, so one move is
    // reported although all three change position.
    Result r = Run({"reorder", "-"}, c + a + b);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, a + b + c);
    EXPECT_EQ(r.err, "cuewright-sami: 1 sync block moved\n");
    r = Run({"reorder", "-o", Path("same.smi"), "-"}, a + b + c);
    EXPECT_EQ(ReadFile(Path("same.smi")), a + b + c);
    // A file already in order is still written to the -o path, and the count uses the plural for
    // 0.
    EXPECT_EQ(r.err, "cuewright-sami: 0 sync blocks moved\n");
}

TEST_F(SamiTool, StripLayoutUndoesLayout) {
    const std::string body = "<SYNC START=1000><P CLASS=KRCC>\r\n\xC7\xD1\xB1\xDB\r\n";
    const Result withLayout = Run({"layout", "--title", "제목", "-"}, body);
    ASSERT_EQ(withLayout.code, 0);
    // Without this check the test would pass even if layout added nothing, since there would be
    // nothing to undo.
    ASSERT_NE(withLayout.out, body);
    const Result r = Run({"strip-layout", "-"}, withLayout.out);
    EXPECT_EQ(r.code, 0) << r.err;
    // The comparison is by bytes, so the CP949 text has to survive both commands unconverted.
    EXPECT_EQ(r.out, body);
}

}  // namespace
