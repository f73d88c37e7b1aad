/*
 * Checks how a player position becomes the number in a sync line, and where the timing commands
 * put that line and the caret. Fake position sources hand fixed readings to the stamp functions,
 * first directly and then through commands working on an in-memory buffer. A corrected stamp takes
 * off the reaction gap scaled by the playback rate, and an uncorrected one does not. With a press
 * time given, the time since the press also comes off at that rate, but only while the player
 * runs. Negative results end up as 0.
 */
#include "editor/TimingCommands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "editor/Stamp.h"
#include "platform/MemoryEditBuffer.h"
#include "player/KeyframeSnap.h"
#include "player/PositionSource.h"
#include "sami/SyncCommands.h"
#include "sami/SyncNumbers.h"
#include "tests/common/PaintLockProbe.h"

namespace cw {
namespace {

// The player window as the commands see it; counts reads so tests can tell
// that the position is taken once.
class FakePosition final : public IPositionSource {
public:
    FakePosition(bool exists, int ms) : exists_(exists), ms_(ms) {}
    bool WindowExists() const override { return exists_; }
    int GetPositionMs() const override {
        ++reads;
        return ms_;
    }
    // Mutable because GetPositionMs is const in the interface but still has to count its calls.
    mutable int reads = 0;

private:
    bool exists_;
    int ms_;
};

std::pair<int, int> Sel(const IEditBuffer& edit) {
    int s = 0, e = 0;
    edit.GetSel(s, e);
    return {s, e};
}

TEST(Stamp, PositionRulesFromPlayer) {
    struct Case {
        bool exists;
        int ms;
        int gap;
        int corrected;
        int uncorrected;
    };
    // The columns are window, position, gap, then the corrected and uncorrected stamps. 300 - 500
    // would be -200 and becomes 0. The two extreme positions would overflow an int when the gap is
    // taken off, so the result must stop at 0 or INT_MAX instead of wrapping round.
    const std::vector<Case> cases = {
        {true, 12345, 500, 11845, 12345},  // 12.3456 s truncated to 12345 ms
        {true, 300, 500, 0, 300},
        {true, -40, 500, 0, 0},
        {false, 12345, 500, 0, 0},
        {true, INT_MIN, 500, 0, 0},
        {true, INT_MAX, -500, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        const FakePosition player(c.exists, c.ms);
        EXPECT_EQ(CorrectedPosition(player, c.gap), c.corrected) << c.ms;
        EXPECT_EQ(UncorrectedPosition(player), c.uncorrected) << c.ms;
    }
}

// A player with a position that may be running, at a given rate.
class RunningPosition final : public IPositionSource {
public:
    explicit RunningPosition(PositionReading reading) : reading_(reading) {}
    bool WindowExists() const override { return true; }
    int GetPositionMs() const override { return static_cast<int>(reading_.ms); }
    // Carries the fraction, the rate and the running flag, which the whole milliseconds of
    // GetPositionMs cannot express.
    PositionReading ReadPosition() const override { return reading_; }

private:
    PositionReading reading_;
};

TEST(Stamp, PositionAtPress_TakesTheTimeSinceThePressAtTheRateOnlyWhileRunning) {
    using std::chrono::milliseconds;
    const struct {
        PositionReading reading;
        milliseconds since;
        double atPress;
    } cases[] = {
        {{10000.5, 1.0, true}, milliseconds(40), 9960.5},   {{10000.5, 0.5, true}, milliseconds(40), 9980.5},
        {{10000.5, 0.5, false}, milliseconds(40), 10000.5},  // paused: the frame on screen
        {{10000.5, 1.0, true}, milliseconds(-3), 10000.5},   // a press after the read
        {{10000.5, 1.0, true}, milliseconds(0), 10000.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(PositionAtPress(c.reading, c.since), c.atPress) << c.reading.rate << " " << c.since.count();
}

TEST(Stamp, Stamps_CountTheCorrectionAtTheRateAndGoBackToThePress) {
    const auto now = std::chrono::steady_clock::now();
    // Half speed and paused: 12345.9 - 500 * 0.5 = 12095.9, and the fraction is cut off, not
    // rounded, to give 12095.
    const RunningPosition half({12345.9, 0.5, false});
    EXPECT_EQ(CorrectedPosition(half, 500), 12095) << "500 ms of reaction are 250 ms of media";
    EXPECT_EQ(UncorrectedPosition(half), 12345);
    EXPECT_EQ(CorrectedPosition(half, 500, now - std::chrono::milliseconds(200)), 12095) << "paused";

    const RunningPosition playing({10000.0, 0.5, true});
    // The press was 200 ms ago, which is 100 ms of media at half speed: 10000 - 100 - 250 = 9650.
    // The tolerance of 1 is for the real time that passes between taking now and the call.
    EXPECT_NEAR(CorrectedPosition(playing, 500, now - std::chrono::milliseconds(200)), 9650, 1);
    EXPECT_NEAR(UncorrectedPosition(playing, now - std::chrono::milliseconds(200)), 9900, 1);
    EXPECT_EQ(UncorrectedPosition(playing), 10000) << "no press time: the position read";
    // 30 s at half speed is 15000 ms, more than the 10000 ms played, so the stamp stops at 0.
    EXPECT_EQ(UncorrectedPosition(playing, now - std::chrono::seconds(30)), 0) << "never before the start";

    MemoryEditBuffer edit("AAA\r\n<SYNC START=1><P CLASS=KRCC>\r\n");
    OnInsertSync(edit, playing, 0, now - std::chrono::milliseconds(2000));
    OnRetimeSyncNoGap(edit, playing, now - std::chrono::milliseconds(4000));
    EXPECT_NEAR(FindLineSync(edit, 0), 9000, 1);
    EXPECT_NEAR(FindLineSync(edit, 2), 8000, 1);
}

TEST(Stamp, KeyframeSnapping_MovesTheStampAsWrittenAtTheRate) {
    const RunningPosition half({4560.0, 0.5, false});
    const auto keyframes = [](int from, int to) {
        std::vector<int> in;
        for (const int k : {4000, 4300, 4500})
            if (k >= from && k < to) in.push_back(k);
        return in;
    };
    // Snapping must act on the number that gets written. Moving 4560 onto 4500 first and then
    // taking off 250 would give 4250, which is no keyframe.
    const SnappedPosition snapped(half, keyframes, 150, 500);
    EXPECT_EQ(CorrectedPosition(snapped, 500), 4300) << "4560 - 250 = 4310, onto 4300";
    EXPECT_EQ(UncorrectedPosition(snapped), 4500);
    EXPECT_EQ(CorrectedPosition(SnappedPosition(half, keyframes, 0, 500), 500), 4310) << "snapping off";
}

TEST(TimingCommands, InsertSync_WalksThroughThreeLines) {
    MemoryEditBuffer edit("AAA\r\nBBB\r\nCCC");
    const FakePosition player(true, 1500);
    const std::string sync = "<SYNC START=1000><P CLASS=KRCC>\r\n";
    const int n = static_cast<int>(sync.size());

    OnInsertSync(edit, player, 500);
    EXPECT_EQ(edit.GetText(), sync + "AAA\r\nBBB\r\nCCC");
    // The caret goes past the new line (n) and past AAA with its CR LF (5), so that pressing the
    // key again stamps the next caption.
    EXPECT_EQ(Sel(edit), std::make_pair(n + 5, n + 5));  // start of BBB
    EXPECT_EQ(edit.ScrollCount(), 1);                    // the caret is kept in view

    OnInsertSync(edit, player, 500);
    EXPECT_EQ(edit.GetText(), sync + "AAA\r\n" + sync + "BBB\r\nCCC");
    EXPECT_EQ(Sel(edit), std::make_pair(2 * n + 10, 2 * n + 10));  // start of CCC

    OnInsertSync(edit, player, 500);
    EXPECT_EQ(edit.GetText(), sync + "AAA\r\n" + sync + "BBB\r\n" + sync + "CCC");
    EXPECT_EQ(Sel(edit), std::make_pair(3 * n + 10, 3 * n + 10));  // on the last line: stays before CCC
    EXPECT_EQ(edit.ScrollCount(), 3);
    EXPECT_EQ(player.reads, 3);
    EXPECT_TRUE(edit.GetModify());
}

TEST(TimingCommands, InsertSync_SplitsLineOrReplacesSelection) {
    const FakePosition none(false, 0);
    MemoryEditBuffer edit("AB\r\nC");
    // The caret is between A and B. The line break that ends the sync tag puts B on a line of its
    // own, and the caret then moves on to C.
    edit.SetSel(1, 1);
    OnInsertSync(edit, none, 500);
    EXPECT_EQ(edit.GetText(), "A<SYNC START=0><P CLASS=KRCC>\r\nB\r\nC");
    EXPECT_EQ(edit.GetCaret(), static_cast<int>(edit.GetText().size()) - 1);  // start of C

    edit.SetText("xyz\r\n");
    edit.SetSel(0, 3);
    OnInsertSync(edit, none, 500);
    // The selection covers xyz without its line break, so that break stays and follows the one of
    // the sync line.
    EXPECT_EQ(edit.GetText(), "<SYNC START=0><P CLASS=KRCC>\r\n\r\n");
}

TEST(TimingCommands, BlankSync_UsesUncorrectedPositionAndLeavesCaretAfterIt) {
    MemoryEditBuffer edit("AAA\r\nBBB");
    const FakePosition player(true, 12345);
    OnInsertBlankSync(edit, player);
    const std::string blank = "<SYNC START=12345><P CLASS=KRCC>&nbsp;\r\n";
    EXPECT_EQ(edit.GetText(), blank + "AAA\r\nBBB");
    // Unlike OnInsertSync, the blank sync does not step over the caption below it.
    EXPECT_EQ(edit.GetCaret(), static_cast<int>(blank.size()));
    // A following sync goes in front of that same line.
    OnInsertSync(edit, player, 500);
    EXPECT_EQ(edit.GetText(), blank + "<SYNC START=11845><P CLASS=KRCC>\r\nAAA\r\nBBB");
}

TEST(TimingCommands, Retime_WritesTheCorrectedOrTheUncorrectedStamp) {
    const struct {
        const char* name;
        // Both commands have to fit this one signature, so the lambdas fix the gap at 500 and
        // leave the press time to its default.
        void (*command)(IEditBuffer&, const IPositionSource&);
        std::string after;
    } cases[] = {
        {"retime with correction", [](IEditBuffer& e, const IPositionSource& p) { OnRetimeSync(e, p, 500); },
         "<SYNC START=1500><P>"},
        {"retime without", [](IEditBuffer& e, const IPositionSource& p) { OnRetimeSyncNoGap(e, p); },
         "<SYNC START=2000><P>"},
    };
    const FakePosition player(true, 2000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryEditBuffer edit("<SYNC START=1><P>\r\nnext");
        c.command(edit, player);
        EXPECT_EQ(edit.GetText(), c.after + "\r\nnext");
    }
}

TEST(TimingCommands, Retime_LeavesCaretAfterNewNumber) {
    MemoryEditBuffer edit("x\r\n<SYNC START=1000><P CLASS=KRCC>");
    edit.SetSel(3, 3);
    const FakePosition player(true, 123456);
    OnRetimeSyncNoGap(edit, player);
    // 3 for the x and its CR LF, 12 for the text up to the equals sign, and 6 for the digits of
    // 123456. The old number had four digits, so an offset kept from before the change would fall
    // short.
    EXPECT_EQ(edit.GetCaret(), 3 + 12 + 6);
    EXPECT_EQ(player.reads, 1);
}

TEST(TimingCommands, KeyedCommandsNeverReadTheWholeText) {
    testing::PaintLockProbe edit("<SYNC START=1000><P CLASS=KRCC>\r\nAAA\r\nBBB");
    const FakePosition player(true, 5000);
    OnRetimeSync(edit, player, 500);
    OnSyncPlus100(edit);
    OnSyncMinus100(edit);
    OnRetimeSyncNoGap(edit, player);
    // Up to here the one sync line went to 4500, up and down by 100, then to 5000. The insertion
    // at offset 0 now puts a 4500 line above it and leaves the caret at AAA, where the blank sync
    // goes in.
    edit.SetSel(0, 0);
    OnInsertSync(edit, player, 500);
    OnInsertBlankSync(edit, player);
    EXPECT_EQ(edit.wholeTextReads, 0);
    EXPECT_EQ(edit.inner.GetText(),
              "<SYNC START=4500><P CLASS=KRCC>\r\n<SYNC START=5000><P CLASS=KRCC>\r\n"
              "<SYNC START=5000><P CLASS=KRCC>&nbsp;\r\nAAA\r\nBBB");
}

TEST(TimingCommands, ExternalInsertion_FirstSyncFallsOnThePlaybackPosition) {
    const struct {
        const char* name;
        bool window;
        int position;
        std::string inserted;
    } cases[] = {
        {"paused at 63000", true, 63000, "<SYNC START=63000>a\r\n<SYNC START=64500>b\r\n"},
        {"no player window", false, 63000, "<SYNC START=0>a\r\n<SYNC START=1500>b\r\n"},
        {"negative position counts as 0", true, -20, "<SYNC START=0>a\r\n<SYNC START=1500>b\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FakePosition player(c.window, c.position);
        MemoryEditBuffer edit("AB");
        edit.SetSel(1, 1);
        // The whole block is shifted by one amount, so its spacing stays: at 63000 the first sync
        // moves by 62000, which takes 2500 to 64500. Without a window the shift is -1000.
        InsertExternalSubtitle(edit, player, "<SYNC START=1000>a\r\n<SYNC START=2500>b\r\n");
        EXPECT_EQ(edit.GetText(), "A" + c.inserted + "B");
        // Without a window the position is not asked for at all; otherwise one read has to serve
        // every sync in the block.
        EXPECT_EQ(player.reads, c.window ? 1 : 0);
    }
}

}  // namespace
}  // namespace cw
