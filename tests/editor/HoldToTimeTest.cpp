#include "editor/HoldToTime.h"

#include <gtest/gtest.h>

#include "editor/TimingCommands.h"
#include "platform/MemoryEditBuffer.h"
#include "player/PositionSource.h"

namespace cw {
namespace {

using Press = HoldToTime::Press;

TEST(HoldToTime, OnlyAKeyHeldLongerThanTheThresholdWritesTheBlankSync) {
    const struct {
        std::uint64_t down;
        std::uint64_t up;
        bool blank;
    } cases[] = {
        {1000, 1100, false},                                          // a tap
        {1000, 1300, false},                                          // exactly the threshold
        {1000, 1301, true},  {1000, 9000, true}, {1000, 900, false},  // a clock that went back is no hold
    };
    for (const auto& c : cases) {
        HoldToTime hold;
        EXPECT_EQ(hold.OnPress(false, c.down), Press::Run);
        EXPECT_EQ(hold.OnRelease(false, c.up, 300), c.blank) << c.down << ".." << c.up;
    }
}

TEST(HoldToTime, RepeatsOfAHeldKeyWriteNothingAndDoNotEndTheHold) {
    HoldToTime hold;
    EXPECT_EQ(hold.OnPress(false, 0), Press::Run);
    // As X11 sends them: a release and a press for every repeat.
    for (std::uint64_t t = 500; t < 2000; t += 33) {
        EXPECT_FALSE(hold.OnRelease(true, t, 300));
        EXPECT_EQ(hold.OnPress(true, t), Press::Swallow);
    }
    EXPECT_TRUE(hold.OnRelease(false, 2000, 300));
    // Let go once, the key is up: a second release (focus came back) writes nothing.
    EXPECT_FALSE(hold.OnRelease(false, 2100, 300));
    EXPECT_FALSE(HoldToTime().OnRelease(false, 5000, 300)) << "a release without its press";
}

class AtMs final : public IPositionSource {
public:
    bool WindowExists() const override { return true; }
    int GetPositionMs() const override { return ms; }
    int ms = 0;
};

TEST(HoldToTime, TheKeyDownSyncAndTheKeyUpBlankSyncFrameTheCaption) {
    MemoryEditBuffer edit("first\r\nsecond\r\n");
    AtMs player;
    player.ms = 2500;
    OnInsertSync(edit, player, 500);
    player.ms = 4300;
    OnReleaseHeldSync(edit, player, 500);
    EXPECT_EQ(edit.GetText(),
              "<SYNC START=2000><P CLASS=KRCC>\r\nfirst\r\n<SYNC START=3800><P CLASS=KRCC>&nbsp;\r\nsecond\r\n");
    EXPECT_EQ(edit.GetCaret(), edit.LineIndex(3)) << "the next F1 goes in front of the next caption";
    EXPECT_FALSE(edit.CanUndo()) << "like the sync key's own stamp";
}

}  // namespace
}  // namespace cw
