// Runs the built cuewright-sami on small fixture files in a temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sami/SamiFormat.h"
#include "tools/SamiToolFixture.h"

namespace {

using cw::test::Result;
using cw::test::SamiTool;
namespace fs = std::filesystem;

const std::string kHan = "\xC7\xD1\xB1\xDB";  // 한글

std::string Captions(const std::vector<std::string>& times) {
    std::string text;
    for (const std::string& t : times) text += "<SYNC START=" + t + "><P CLASS=KRCC>\r\n" + kHan + "\r\n";
    return text;
}

TEST_F(SamiTool, ShiftNegativeAmountOverEverySync) {
    const std::string file = Write("a.smi", Captions({"300", "1000"}));
    const Result r = Run({"shift", "-500", file});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, Captions({"-200", "500"}));
    EXPECT_EQ(r.err, "");
}

TEST_F(SamiTool, ShiftRangeBothEndsInclusiveAndToZeroOpen) {
    const std::string file = Write("a.smi", Captions({"500", "1000", "1500", "2000", "2500"}));
    Result r = Run({"shift", "100", "--from", "1000", "--to", "2000", file});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, Captions({"500", "1100", "1600", "2100", "2500"}));
    r = Run({"shift", "100", "--from=1000", "--to=0", file});
    EXPECT_EQ(r.out, Captions({"500", "1100", "1600", "2100", "2600"}));
}

TEST_F(SamiTool, InsertMovesFirstSyncToTheAnchor) {
    const std::string file = Write("a.smi", Captions({"1000", "2500", "4000"}) + std::string("\0tail", 5));
    const Result r = Run({"insert", "--at", "63000", file});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, Captions({"63000", "64500", "66000"}));  // the zero byte ends the text
}

TEST_F(SamiTool, LayoutWritesUtf8OptionsAsCp949) {
    const std::string file = Write("a.smi", Captions({"1000"}));
    const Result r = Run(
        {"layout", "--title", "제목", "--face", "바탕", "--size", "7", "--color", " blue", "--style", "BOLD", file});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, cw::FillHeader("\xC1\xA6\xB8\xF1", "7", "\xB9\xD9\xC5\xC1", "BOLD", " blue") + Captions({"1000"}) +
                         std::string(cw::kFooter));
    // Left out, the options are the dialog's opening values.
    const Result d = Run({"layout", "-"}, "");
    EXPECT_EQ(d.out, cw::FillHeader("", "09", "\xB1\xBC\xB8\xB2", "normal", "white") + std::string(cw::kFooter));
}

TEST_F(SamiTool, SyncsListsOffsetAndValueFromStandardInput) {
    const Result r = Run({"syncs", "-"}, "<SYNC START=300><P CLASS=KRCC>\r\n" + kHan + "<sync start=-5>");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "12\t300\n48\t-5\n");
}

TEST_F(SamiTool, OutputFileIsWrittenAndNoTextLimitApplies) {
    std::vector<std::string> times;
    for (int t = 0; t < 30000; ++t) times.push_back(std::to_string(1000 + t));
    const std::string input = Captions(times);
    ASSERT_GT(input.size(), 1000000u);
    const std::string file = Write("big.smi", input);
    const Result r = Run({"shift", "1", "-o", Path("out.smi"), file});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    for (auto& t : times) t = std::to_string(std::stoi(t) + 1);
    EXPECT_EQ(Read(Path("out.smi")), Captions(times));
}

TEST_F(SamiTool, FileErrorsExitOneWithMessageAndLeaveNoOutput) {
    const std::string missing = Path("missing.smi");
    Result r = Run({"shift", "5", "-o", Path("out.smi"), missing});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(missing + " was not found."), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(Path("out.smi")));

    // An output that cannot be written leaves the old file as it was.
    const std::string file = Write("a.smi", Captions({"1"}));
    const std::string out = Write("keep.smi", "old");
    ::chmod(dir.c_str(), 0500);
    r = Run({"shift", "5", "-o", out, file});
    ::chmod(dir.c_str(), 0700);
    if (::geteuid() != 0) {  // root writes anyway
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("Access to " + out + " was denied."), std::string::npos) << r.err;
        EXPECT_EQ(Read(out), "old");
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".tmp") != std::string::npos) left.push_back(entry.path());
    EXPECT_TRUE(left.empty());
}

TEST_F(SamiTool, UsageErrorsExitTwoWithUsageLine) {
    const std::string file = Write("a.smi", Captions({"1"}));
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate", file},
        {"shift", file},
        {"shift", "ten", file},
        {"shift", "5", "--bogus", file},
        {"shift", "5", "--from", "3000", "--to", "2000", file},
        {"shift", "5", "--from", "-1", file},
        {"insert", file},
        {"insert", "--at", "x", file},
        {"syncs"},
        {"syncs", file, file},
        {"layout", "--title"},
        {"shift", "5", "--from", "3000", "--to", "2000", "-o", Path("never.smi"), file},
    };
    for (const auto& args : cases) {
        const Result r = Run(args);
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_EQ(r.code, 2) << joined;
        EXPECT_NE(r.err.find("usage: cuewright-sami"), std::string::npos) << joined;
        EXPECT_EQ(r.out, "") << joined;
    }
    EXPECT_FALSE(fs::exists(Path("never.smi")));
}

TEST_F(SamiTool, HelpAndVersion) {
    Result r = Run({"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("usage: cuewright-sami", 0), 0u);
    r = Run({"--version"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, std::string("cuewright-sami ") + CUEWRIGHT_VERSION + "\n");
}

}  // namespace
