// cuewright-sami shots, snap --shots and check --shots over the 720p clip of
// tests/audio/ShotMedia.h.
#include <gtest/gtest.h>

#include "tests/audio/ShotMedia.h"
#include "tests/tools/SamiToolFixture.h"

namespace cw::test {
namespace {

// Syncs near the cuts at 1708 (start 2 frames early), 4083 (a blank 3 frames
// before) and 8375 (a start 4 frames early), one that goes on 2 frames
// past the cut at 14416, and one far from any.
const std::string kText =
    "<SAMI><BODY>\r\n"
    "<SYNC Start=1650><P Class=KRCC>one\r\n"
    "<SYNC Start=3960><P Class=KRCC>&nbsp;\r\n"
    "<SYNC Start=8200><P Class=KRCC>two\r\n"
    "<SYNC Start=11000><P Class=KRCC>&nbsp;\r\n"
    "<SYNC Start=13400><P Class=KRCC>three\r\n"
    "<SYNC Start=14500><P Class=KRCC>&nbsp;\r\n"
    "</BODY></SAMI>\r\n";

// Runs the batch tool's shot commands on the generated clip, with the tool's cache directory moved
// under the fixture's own path so that a test can count what lands in it. Every run goes through
// RunCached; a build of the tool without the needed support is skipped, not failed.
class ShotTool : public SamiTool {
protected:
    void SetUp() override {
        SamiTool::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test passes the tool an
        // empty clip path.
        ASSERT_FALSE(ShotMedia::Path().empty()) << "FFmpeg could not make the clip";
    }
    Result RunCached(const std::vector<std::string>& args) const {
        // The assignment goes in front of the command line, so the closing space must stay to part
        // it from the program's name.
        return Run(args, "", "XDG_CACHE_HOME=" + Quote(Path("cache")) + " ");
    }
};

TEST_F(ShotTool, ShotsListsTheCutsAndKeepsThemInTheCache) {
    const Result r = RunCached({"shots", ShotMedia::Path()});
    // Looked at before the exit code, so that a build lacking the feature skips instead of failing
    // on the next line.
    if (r.err.find("built without") != std::string::npos) GTEST_SKIP() << r.err;
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<int> cuts;
    // stoi stops at the line break, so each substring yields just its first number; the last
    // newline puts `at` at the end and stops the loop.
    for (std::size_t at = 0; at < r.out.size(); at = r.out.find('\n', at) + 1)
        cuts.push_back(std::stoi(r.out.substr(at)));
    const std::vector<int> truth = ShotMedia::CutsMs();
    EXPECT_GE(cuts.size(), 10u) << r.out;
    // Cuts may be missed, down to ten found, but each one listed must equal a true cut to the
    // millisecond.
    for (const int cut : cuts) EXPECT_TRUE(std::find(truth.begin(), truth.end(), cut) != truth.end()) << cut;
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(List("cache/Cuewright").size(), 1u);
    EXPECT_TRUE(List("cache/Cuewright")[0].ends_with(".shots"));
    EXPECT_EQ(RunCached({"shots", ShotMedia::Path()}).out, r.out) << "read back from the cache";

    const Result none = RunCached({"shots", Write("x.mp4", "no media")});
    EXPECT_EQ(none.code, 1);
    EXPECT_NE(none.err.find("x.mp4"), std::string::npos) << none.err;
}

TEST_F(ShotTool, SnapMovesTheSyncsByTheRulesAndCheckReportsThem) {
    const std::string file = Write("a.smi", kText);
    const Result r = RunCached({"snap", "--shots", ShotMedia::Path(), file});
    if (r.err.find("built without") != std::string::npos) GTEST_SKIP() << r.err;
    ASSERT_EQ(r.code, 0) << r.err;
    std::string moved = kText;
    // The two starts land on their cuts, 1708 and 8375; the blank stops at 4000, 83 ms ahead of
    // its cut at 4083. Old and new times all have four digits, so the fixed length of 4 fits.
    for (const auto& [from, to] : {std::pair{"1650", "1708"}, {"3960", "4000"}, {"8200", "8375"}})
        moved.replace(moved.find(from), 4, to);
    EXPECT_EQ(r.out, moved);
    EXPECT_EQ(r.err,
              "cuewright-sami: 3 syncs moved to the shot changes\n"
              "cuewright-sami: line 6: 장면 전환 근처: 전환 뒤 2프레임 더 보입니다\n");

    // snap wrote its result to standard output and left the file as it was, so check still finds
    // all four places, the three that snap would move among them.
    const Result check = RunCached({"check", "--shots", ShotMedia::Path(), file});
    EXPECT_EQ(check.code, 1);
    EXPECT_EQ(check.out,
              "2\tshot-change\t장면 전환 근처: 전환 1프레임 앞에 시작합니다\n"
              "3\tshot-change\t장면 전환 근처: 전환 3프레임 앞에 끝납니다\n"
              "4\tshot-change\t장면 전환 근처: 전환 4프레임 앞에 시작합니다\n"
              "6\tshot-change\t장면 전환 근처: 전환 뒤 2프레임 더 보입니다\n");
    EXPECT_EQ(RunCached({"check", file}).code, 0) << "without --shots nothing is near a cut";
    EXPECT_EQ(RunCached({"snap", file}).code, 2);
}

}  // namespace
}  // namespace cw::test
