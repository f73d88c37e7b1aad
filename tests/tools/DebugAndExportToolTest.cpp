// The debugging and export commands of cuewright-sami, run as a script would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/SamiToolFixture.h"

namespace {

using cw::test::ReadFile;
using cw::test::Result;
using cw::test::SamiTool;
namespace fs = std::filesystem;

const fs::path kData = CUEWRIGHT_TEST_DATA;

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
    std::sort(fixtures.begin(), fixtures.end());
    ASSERT_EQ(fixtures.size(), 22u);
    for (const fs::path& fixture : fixtures) {
        const std::string kind = fixture.stem().string();
        const Result r = Run({"check", fixture.string()});
        if (kind == "clean") {
            EXPECT_EQ(r.code, 0) << r.out;
            EXPECT_EQ(r.out, "");
            continue;
        }
        EXPECT_EQ(r.code, 1) << kind;
        const std::vector<std::string> lines = Lines(r.out);
        EXPECT_FALSE(lines.empty()) << kind;
        for (const std::string& line : lines) {
            std::istringstream fields(line);
            std::string number, found, text;
            std::getline(fields, number, '\t');
            std::getline(fields, found, '\t');
            std::getline(fields, text);
            EXPECT_GT(std::stoi(number), 0) << line;
            EXPECT_EQ(found, kind) << line;
            EXPECT_FALSE(text.empty()) << line;
        }
    }
    // The header the layout command writes passes too.
    const Result ours = Run({"check", (kData / "sami-corpus" / "drama-ko.smi").string()});
    EXPECT_EQ(ours.code, 0) << ours.out;
}

TEST_F(SamiTool, ExportOneClassToStandardOutputOrOut) {
    const std::string file = Write("a.smi", "<SYNC START=1000><P CLASS=KRCC>\r\n\xC7\xD1\xB1\xDB<BR>b\r\n");
    const std::string srt =
        "\xEF\xBB\xBF"
        "1\r\n00:00:01,000 --> 00:00:06,000\r\n\xED\x95\x9C\xEA\xB8\x80\r\nb\r\n\r\n";
    Result r = Run({"export", "--to", "srt", file});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, srt);
    r = Run({"export", "--to=VTT", "-o", Path("a.vtt"), "-"}, ReadFile(file));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadFile(Path("a.vtt")),
              "WEBVTT\r\n\r\n00:00:01.000 --> 00:00:06.000\r\n\xED\x95\x9C\xEA\xB8\x80\r\nb\r\n\r\n");
}

TEST_F(SamiTool, ExportSeveralClassesWritesOneFilePerLanguage) {
    const std::string file = Write("movie.smi", ReadFile((kData / "sami-corpus" / "movie-ko-en.smi").string()));
    Result r = Run({"export", "--to", "ass", file});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, Path("movie.ko.ass") + "\n" + Path("movie.en.ass") + "\n");
    EXPECT_NE(ReadFile(Path("movie.en.ass")).find(",,Tom & Jerry\r\n"), std::string::npos);

    r = Run({"export", "--to", "srt", "-o", Path("out/x.srt"), file});
    EXPECT_EQ(r.code, 1);  // no such folder: the file error
    fs::create_directory(Path("out"));
    r = Run({"export", "--to", "srt", "-o", Path("out/x.srt"), file});
    EXPECT_EQ(r.out, Path("out/x.ko.srt") + "\n" + Path("out/x.en.srt") + "\n");

    r = Run({"export", "--to", "srt", "--class", "encc", file});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Tom & Jerry"), std::string::npos);
    EXPECT_EQ(r.out.find("\xED\x86\xB0"), std::string::npos);  // no Korean

    r = Run({"export", "--to", "srt", "--class", "JPCC", file});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no class JPCC in " + file + " (it has: KRCC, ENCC)"), std::string::npos) << r.err;
}

TEST_F(SamiTool, ExportUsageErrorsExitTwo) {
    const std::string two = ReadFile((kData / "sami-corpus" / "movie-ko-en.smi").string());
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
    Result r = Run({"reorder", "-"}, c + a + b);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, a + b + c);
    EXPECT_EQ(r.err, "cuewright-sami: 1 sync block moved\n");
    r = Run({"reorder", "-o", Path("same.smi"), "-"}, a + b + c);
    EXPECT_EQ(ReadFile(Path("same.smi")), a + b + c);
    EXPECT_EQ(r.err, "cuewright-sami: 0 sync blocks moved\n");
}

TEST_F(SamiTool, StripLayoutUndoesLayout) {
    const std::string body = "<SYNC START=1000><P CLASS=KRCC>\r\n\xC7\xD1\xB1\xDB\r\n";
    const Result withLayout = Run({"layout", "--title", "제목", "-"}, body);
    ASSERT_EQ(withLayout.code, 0);
    ASSERT_NE(withLayout.out, body);
    const Result r = Run({"strip-layout", "-"}, withLayout.out);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, body);
}

}  // namespace
