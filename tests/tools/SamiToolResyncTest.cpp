// stretch and fps, and every command over several files into -o DIR.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/SamiToolFixture.h"

namespace {

using cw::test::ReadFile;
using cw::test::Result;
using cw::test::SamiTool;
namespace fs = std::filesystem;

// Runs the built tool on captions written into the fixture's folder and compares the exit status,
// both output streams and the result files with what is expected. Captions builds inputs and
// expected results alike, so an exact comparison also covers the bytes around the numbers. Each
// test writes its inputs first and hands their paths to Run, whose Result carries everything that
// came back. Status 0 stands for success, 1 for a file that failed or a check that found
// something, and 2 for refused arguments.
std::string Captions(const std::vector<std::string>& times, const std::string& end = "\r\n") {
    std::string text;
    for (const std::string& t : times) text += "<SYNC Start=" + t + "><P Class=KRCC>" + end + "\xC7\xD1\xB1\xDB" + end;
    return text;
}

// Two pairs fix a line: (107300 - 3300) / (101000 - 1000) is 1.04, so 2000 becomes 3300 + 1000 *
// 1.04 = 4340. The pairs may come in either order, and --from 1500 leaves 1000 alone. fps
// multiplies by the first rate over the second and rounds: 1000 * 25 / 23.976 = 1042.7 gives 1043,
// while --to 1000 still includes 1000 itself.
TEST_F(SamiTool, StretchAndFpsMapEveryNumberOnOneLine) {
    const std::string file = Write("a.smi", "\xEF\xBB\xBF" + Captions({"1000", "2000", "101000"}, "\n"));
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> out;
    } cases[] = {
        {{"stretch", "--map", "1000=3300,101000=107300"}, {"3300", "4340", "107300"}},
        {{"stretch", "--map=101000=107300,1000=3300", "--from", "1500"}, {"1000", "4340", "107300"}},
        {{"fps", "23.976", "25"}, {"959", "1918", "96863"}},
        {{"fps", "25", "23.976", "--to", "1000"}, {"1043", "2000", "101000"}},
        {{"fps", "25", "25"}, {"1000", "2000", "101000"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(file);
        const Result r = Run(args);
        SCOPED_TRACE(args.front() + " " + args[1]);
        EXPECT_EQ(r.code, 0) << r.err;
        // Byte order mark and LF line ends as the file has them.
        EXPECT_EQ(r.out, "\xEF\xBB\xBF" + Captions(c.out, "\n"));
        EXPECT_EQ(r.err, "");
    }
}

// No missing.smi exists, so trying to read it would end in status 1. Status 2 with the usage line
// shows that the values were judged first. Two pairs with the same source time are refused because
// their slope would divide by 1000 - 1000 = 0.
TEST_F(SamiTool, StretchAndFpsRefuseBadValuesBeforeReadingAnything) {
    const std::vector<std::vector<std::string>> bad = {
        {"stretch", "missing.smi"},
        {"stretch", "--map", "1000=2000", "missing.smi"},
        {"stretch", "--map", "1000=2000,1000=3000", "missing.smi"},
        {"stretch", "--map", "a=1,2=3", "missing.smi"},
        {"fps", "0", "25", "missing.smi"},
        {"fps", "25", "fast", "missing.smi"},
        {"fps", "25", "missing.smi"},
        {"fps", "25", "24", "--from", "9", "--to", "5", "missing.smi"},
    };
    for (const auto& args : bad) {
        const Result r = Run(args);
        EXPECT_EQ(r.code, 2) << args[1];
        EXPECT_NE(r.err.find("usage: cuewright-sami"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(SamiTool, SeveralFilesAndFoldersGoIntoTheOutputFolderWithALineEachAndTheWorstStatus) {
    fs::create_directory(dir / "in");
    const std::string a = Write("in/a.smi", Captions({"1000", "2000"}));
    Write("in/b.SMI", Captions({"5000"}));
    Write("in/notes.txt", "not a subtitle");
    const std::string c = Write("c.smi", Captions({"3000"}));
    const std::string bad = Write("bad.smi", std::string(64, '\0'));
    const std::string out = Path("out");

    // The output folder is not made beforehand; the tool has to create it. The bad file comes
    // last, and its failure sets the status without undoing the files already written.
    const Result r = Run({"shift", "500", Path("in"), c, bad, "-o", out});
    EXPECT_EQ(r.code, 1);
    // Lines follow the order of the arguments, with a folder's files in its place. A failed file
    // has no third column, since nothing was written for it.
    EXPECT_EQ(r.out, "ok\t" + a + "\t" + out + "/a.smi\n" + "ok\t" + Path("in/b.SMI") + "\t" + out + "/b.SMI\n" +
                         "ok\t" + c + "\t" + out + "/c.smi\n" + "failed\t" + bad + "\n");
    EXPECT_NE(r.err.find(bad + " is not SAMI text"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(out + "/a.smi"), Captions({"1500", "2500"}));
    EXPECT_EQ(ReadFile(out + "/b.SMI"), Captions({"5500"}));
    EXPECT_EQ(ReadFile(out + "/c.smi"), Captions({"3500"}));
    EXPECT_FALSE(fs::exists(out + "/bad.smi"));
    EXPECT_FALSE(fs::exists(out + "/notes.txt"));

    // check: its findings per file, "found" and status 1; clean files 0.
    const std::string clean = Write(
        "clean.smi", "<SAMI><BODY>" + Captions({"1000"}) + "<SYNC Start=3000><P Class=KRCC>&nbsp;\r\n</BODY></SAMI>");
    const std::string twice = Write("twice.smi", "<SAMI><BODY>" + Captions({"1000", "1000"}) + "</BODY></SAMI>");
    const Result checked = Run({"check", clean, twice, "-o", Path("report")});
    EXPECT_EQ(checked.code, 1) << checked.err;
    // check appends .check to the full input name, whereas export below replaces the extension, so
    // a.smi becomes a.srt.
    EXPECT_EQ(checked.out, "ok\t" + clean + "\t" + Path("report/clean.smi.check") + "\n" + "found\t" + twice + "\t" +
                               Path("report/twice.smi.check") + "\n");
    EXPECT_NE(ReadFile(Path("report/twice.smi.check")).find("same-time"), std::string::npos);
    // The same name twice: the second would overwrite the first.
    const Result sameName = Run({"check", clean, clean, "-o", Path("report2")});
    EXPECT_EQ(sameName.code, 1);
    EXPECT_EQ(sameName.out, "ok\t" + clean + "\t" + Path("report2/clean.smi.check") + "\nfailed\t" + clean + "\n");
    EXPECT_NE(sameName.err.find("written for " + clean + " already"), std::string::npos) << sameName.err;

    // export: the format's file name in the folder, every path listed.
    const Result exported = Run({"export", "--to", "srt", a, c, "-o", Path("subs")});
    EXPECT_EQ(exported.code, 0) << exported.err;
    EXPECT_EQ(exported.out,
              "ok\t" + a + "\t" + Path("subs/a.srt") + "\n" + "ok\t" + c + "\t" + Path("subs/c.srt") + "\n");
    EXPECT_TRUE(fs::exists(Path("subs/a.srt")));
}

TEST_F(SamiTool, SeveralFilesNeedAnOutputFolderAndNoStandardInput) {
    const std::string a = Write("a.smi", Captions({"1000"}));
    const std::string b = Write("b.smi", Captions({"2000"}));
    const std::string plain = Write("plain", "x");
    fs::create_directory(dir / "empty");
    // In turn: two inputs without -o, standard input among several, -o naming a regular file, and
    // a folder with nothing to read. The input is read back after each run to show it was not
    // touched.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"fps", "25", "24", a, b},
                                               {"syncs", a, "-", "-o", Path("o")},
                                               {"reorder", a, b, "-o", plain},
                                               {"check", Path("empty"), "-o", Path("o")}}) {
        const Result r = Run(args);
        EXPECT_EQ(r.code, 2) << args.front();
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(ReadFile(a), Captions({"1000"}));
    }
    // One file in stays as it was: the result on standard output, no status line.
    const Result one = Run({"fps", "25", "25", a});
    EXPECT_EQ(one.code, 0);
    EXPECT_EQ(one.out, Captions({"1000"}));
}

}  // namespace
