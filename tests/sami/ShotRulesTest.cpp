/*
 * Checks how caption times near a shot cut are moved and what is reported about them. The helpers
 * build small SYNC texts, PlanShotSnap works out the moves and findings for a text, and
 * ApplyShotSnap rewrites the same text from that plan. Some tests read the times back out of the
 * rewritten text, others look into the plan itself. Times are in milliseconds, while distances to
 * a cut are counted in frames.
 */
#include "sami/ShotRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/EditorSettings.h"

namespace cw {
namespace {

// 25 frames a second: a frame is 40 ms.
const ShotTimes kCutAt10s{{10000}, 40000};

std::string Sync(int ms, const std::string& text = "a", const std::string& cls = "KRCC") {
    return "<SYNC Start=" + std::to_string(ms) + "><P Class=" + cls + ">" + text + "\r\n";
}
// A sync holding just &nbsp; ends the caption before it, so the rules treat its time as an end and
// not as a start.
std::string Blank(int ms) { return Sync(ms, "&nbsp;"); }

// The sync times of the text as the rules leave it.
std::vector<int> After(const std::string& text, const ShotTimes& shots = kCutAt10s) {
    const std::string moved = ApplyShotSnap(text, PlanShotSnap(text, TextEncoding::Utf8, shots));
    std::vector<int> times;
    // The search steps one byte past each hit, and stoi stops at the bracket that closes the tag,
    // so the number needs no end of its own.
    for (std::size_t at = moved.find("Start="); at != std::string::npos; at = moved.find("Start=", at + 1))
        times.push_back(std::stoi(moved.substr(at + 6)));
    return times;
}

TEST(ShotRules, StartsNearACutGoOntoItAndEndsBeforeOneGoTwoFramesBefore) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> after;
    };
    // At 40 ms a frame, a start is drawn from up to 12 frames away: 10480 is 480 ms off and moves,
    // 10520 is 520 ms off and stays. An end goes to 10000 - 2 * 40 = 9920, which can also mean
    // moving back, as 9960 does. Ends on or after the cut stay.
    const Case cases[] = {
        {"start 10 frames before", Sync(9600) + Blank(12000), {10000, 12000}},
        {"start 12 frames after", Sync(10480) + Blank(12000), {10000, 12000}},
        {"start 13 frames after", Sync(10520) + Blank(12000), {10520, 12000}},
        {"start on the cut", Sync(10000) + Blank(12000), {10000, 12000}},
        {"end 10 frames before", Sync(8000) + Blank(9600), {8000, 9920}},
        {"end 1 frame before", Sync(8000) + Blank(9960), {8000, 9920}},
        {"end 13 frames before", Sync(8000) + Blank(9480), {8000, 9480}},
        {"end on the cut", Sync(8000) + Blank(10000), {8000, 10000}},
        {"end just after", Sync(8000) + Blank(10040), {8000, 10040}},
        // A caption's end that is the next one's start is a start.
        {"back to back", Sync(8000) + Sync(9700, "b") + Blank(12000), {8000, 10000, 12000}},
        // The start would pass its own end: it stays, the end moves.
        {"no crossing", Sync(9800) + Blank(9900), {9800, 9920}},
        // Nor may an end reach the start before it.
        {"end onto its start", Sync(9930) + Blank(9950), {9930, 9950}},
    };
    for (const Case& c : cases) EXPECT_EQ(After(c.text), c.after) << c.what;
}

TEST(ShotRules, ClassesOfOneMomentMoveTogetherAndNothingMovesWithoutCuts) {
    const std::string text = Sync(9700, "가") + Sync(9700, "a", "ENCC") + Blank(12000) + Sync(12000, "&nbsp;", "ENCC");
    EXPECT_EQ(After(text), (std::vector<int>{10000, 10000, 12000, 12000}));
    // Shot times without a cut give an empty plan, even though 9700 would otherwise move.
    EXPECT_TRUE(PlanShotSnap(text, TextEncoding::Utf8, {}).moves.empty());
    // Written as numbers in place; the rest of the text byte for byte.
    const std::string one = "<SAMI><BODY>\r\n" + Sync(9700) + Blank(12000) + "</BODY></SAMI>\r\n";
    // 9700 becomes 10000 and so gains a digit; the closing tags behind it must shift by that byte
    // and stay whole.
    EXPECT_EQ(ApplyShotSnap(one, PlanShotSnap(one, TextEncoding::Utf8, kCutAt10s)),
              "<SAMI><BODY>\r\n" + Sync(10000) + Blank(12000) + "</BODY></SAMI>\r\n");
}

TEST(ShotRules, ARangeMovesOnlyTheSyncsInItAndTheFramesComeFromTheSettings) {
    const ShotTimes shots{{10000, 20000}, 40000};
    const std::string first = Sync(9700) + Blank(12000);
    const std::string text = first + Sync(19700) + Blank(22000);
    // The last argument is the byte where the range begins. The sync at 9700 lies before it and
    // keeps its time although it is near the first cut.
    const ShotSnapPlan plan = PlanShotSnap(text, TextEncoding::Utf8, shots, {}, first.size());
    ASSERT_EQ(plan.moves.size(), 1u);
    EXPECT_EQ(plan.moves[0].before, 19700);
    EXPECT_EQ(plan.moves[0].after, 20000);
    EXPECT_TRUE(plan.moves[0].start);

    EditorSettings settings;
    settings.shotStartFrames = 5;
    settings.shotEndGapFrames = 3;
    settings.shotCrossFrames = 1000;  // out of reason: the most there is
    const ShotRuleFrames frames = ShotRuleFramesOf(settings);
    EXPECT_EQ(frames, (ShotRuleFrames{5, 12, 3, kMostShotRuleFrames}));
    // With 5 frames for starts, 9700 is 7.5 frames from its cut and stays. The end at 19700 is
    // just as far from the next cut but within the 12 frames left for ends, so it moves to 20000 -
    // 3 * 40 = 19880.
    const std::string near = Sync(9700) + Blank(12000) + Sync(15000) + Blank(19700);
    const ShotSnapPlan five = PlanShotSnap(near, TextEncoding::Utf8, shots, frames);
    ASSERT_EQ(five.moves.size(), 1u);
    EXPECT_EQ(five.moves[0].after, 19880);
}

TEST(ShotRules, TheFindingsNameEachMoveAndEachCaptionThatFlashesIntoTheNextShot) {
    // The first start is 300 ms before its cut, 7.5 frames, reported as 8. The second caption ends
    // 100 ms after the cut at 20000, 2.5 frames, reported as 3.
    const std::string text = Sync(9700) + Blank(12000) + Sync(15000) + Blank(20100) + Sync(25000) + Blank(28000);
    const ShotSnapPlan plan = PlanShotSnap(text, TextEncoding::Utf8, {{10000, 20000, 27000}, 40000});
    std::vector<std::string> found;
    for (const Finding& f : plan.findings) found.push_back(std::to_string(f.begin) + " " + f.text);
    // A finding about an end that runs over a cut points to the caption's own SYNC tag, not to the
    // blank that ends it.
    const std::size_t second = (Sync(9700) + Blank(12000)).size();
    EXPECT_EQ(found,
              (std::vector<std::string>{"0 장면 전환 근처: 전환 8프레임 앞에 시작합니다",
                                        std::to_string(second) + " 장면 전환 근처: 전환 뒤 3프레임 더 보입니다"}))
        << "a caption over a cut well inside it (25000 to 28000 over 27000) is no fault";
}

}  // namespace
}  // namespace cw
