/*
 * Checks the plain calculations behind a media player window: turning a position in seconds into
 * milliseconds and clock text, laying out the controls for a client size, storing and first
 * choosing the window's place, and splitting file filter strings. The tests compare returned
 * values with fixed numbers, so they need no window. Placement goes through IProfile, which lets
 * the same checks run on a store in memory and on a real ini file.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/IniProfile.h"
#include "player/PlaybackCommands.h"
#include "player/PlayerLogic.h"
#include "tests/common/TempDir.h"
#include "tests/player/MapProfile.h"

namespace cw {
namespace {

struct ReadoutCase {
    double seconds;
    const char* ms;
    const char* clock;
};

TEST(PlayerReadout, FormatsPositionInMsAndAsClock) {
    // The clock cuts to hundredths instead of rounding: 3723456 ms is 1 h, 2 min and 3.456 s,
    // shown as 03.45. Hours neither wrap at 24 nor stop at two digits. The last row is INT_MAX ms,
    // the largest position an int can hold.
    const ReadoutCase cases[] = {
        {3723.456, "3723456", "01 : 02 : 03.45"},
        {0.009, "9", "00 : 00 : 00.00"},
        {0.0, "0", "00 : 00 : 00.00"},
        {59.999, "59999", "00 : 00 : 59.99"},
        {360000.0, "360000000", "100 : 00 : 00.00"},
        {2147483.647, "2147483647", "596 : 31 : 23.64"},
    };
    for (const auto& c : cases) {
        const int ms = SecondsToMs(c.seconds);
        EXPECT_EQ(FormatPositionMs(ms), c.ms) << c.seconds;
        EXPECT_EQ(FormatPositionClock(ms), c.clock) << c.seconds;
    }
}

TEST(PlayerReadout, SecondsToMs_TruncatesTowardZeroAndSaturatesWildValues) {
    EXPECT_EQ(SecondsToMs(1.0019), 1001);
    EXPECT_EQ(SecondsToMs(-0.0019), -1);
    EXPECT_EQ(SecondsToMs(1e12), INT_MAX);
    EXPECT_EQ(SecondsToMs(-1e12), INT_MIN);
    EXPECT_EQ(SecondsToMs(std::nan("")), 0);
    EXPECT_EQ(SecondsToMs(HUGE_VAL), INT_MAX);
    // Frame starts that times 1000 fall a rounding error short of their ms.
    EXPECT_EQ(SecondsToMs(201 / 25.0), 8040);
    EXPECT_EQ(SecondsToMs(1001 / 1000.0), 1001);
    EXPECT_EQ(SecondsToMs(-201 / 25.0), -8040);
    EXPECT_EQ(SecondsToMs(30 * 1001 / 30000.0), 1001);
    // 8.0399999 s is 8039.9999 ms, a ten-thousandth short, so the tolerance that lifts 201 / 25.0
    // to 8040 has to be smaller than that.
    EXPECT_EQ(SecondsToMs(8.0399999), 8039) << "a real shortfall is truncated";
}

TEST(PlayerLayout, FillsTheWindowDownToTheStripAndPlacesTheReadouts) {
    // The strip takes the bottom 40 pixels, which leaves 266 - 40 = 226 for the video. The
    // readouts start 25 above the bottom edge, at 241. The clock edit keeps its left at 10; the
    // others are measured from the right edge, such as 392 - 200 = 192.
    const PlayerLayout l = ComputePlayerLayout(392, 266);
    EXPECT_EQ(l.mediaControl, (PlayerRect{0, 0, 392, 226}));
    EXPECT_EQ(l.positionLabel, (PlayerRect{192, 241, 75, 20}));
    EXPECT_EQ(l.msLabel, (PlayerRect{342, 241, 25, 20}));
    EXPECT_EQ(l.positionMsEdit, (PlayerRect{277, 241, 50, 20}));
    EXPECT_EQ(l.positionClockEdit, (PlayerRect{10, 241, 75, 20}));
}

TEST(PlayerLayout, ClientUnderStripHeight_GivesTheVideoANegativeHeightAsComputed) {
    const PlayerLayout l = ComputePlayerLayout(100, 30);
    EXPECT_EQ(l.mediaControl, (PlayerRect{0, 0, 100, -10}));
    EXPECT_EQ(l.positionClockEdit, (PlayerRect{10, 5, 75, 20}));
    // The same 100 - 200 as in a wide window: a narrow client pushes the label off the left edge,
    // as nothing is clamped.
    EXPECT_EQ(l.positionLabel.left, -100);
}

TEST(PlayerPlacement, MissingKeysGiveTopLeft400By300) {
    test::MapProfile profile;
    EXPECT_EQ(ReadPlayerPlacement(profile), (PlayerPlacement{0, 0, 400, 300}));
}

TEST(PlayerPlacement, WritesXYCxCyInOrderAndReadsThemBackUnvalidated) {
    test::MapProfile profile;
    WritePlayerPlacement(profile, {-3000, 25, 640, 10});
    EXPECT_EQ(profile.writes,
              (std::vector<std::string>{"player/x=-3000", "player/y=25", "player/cx=640", "player/cy=10"}));
    EXPECT_EQ(ReadPlayerPlacement(profile), (PlayerPlacement{-3000, 25, 640, 10}));
}

TEST(PlayerPlacement, StoredWhenAnyKeyIsThereWhateverItsValue) {
    test::TempDir dir;
    int made = 0;
    // The store in memory and the profile file answer alike.
    const auto eachStore = [&](const auto& check) {
        test::MapProfile inMemory;
        check(static_cast<IProfile&>(inMemory));
        // Each check gets a new file name, so a key written by one check cannot make the next one
        // find a placement.
        IniProfile file(dir / ("profile" + std::to_string(++made) + ".ini"));
        check(static_cast<IProfile&>(file));
    };
    eachStore([](IProfile& profile) {
        EXPECT_FALSE(HasPlayerPlacement(profile));
        profile.WriteProfileInt("Other", "x", 5);
        profile.WriteProfileString("Player", "x", "5");
        EXPECT_FALSE(HasPlayerPlacement(profile)) << "another section, or not a number";
    });
    for (const char* key : {"x", "y", "cx", "cy"}) {
        // A reader that recognised a missing key by one default value would take a stored value
        // equal to it for missing. Zero and both ends of int are tried for that reason.
        for (const int value : {0, INT_MIN, INT_MAX}) {
            eachStore([&](IProfile& profile) {
                profile.WriteProfileInt("Player", key, value);
                EXPECT_TRUE(HasPlayerPlacement(profile)) << key << "=" << value;
            });
        }
    }
}

TEST(PlayerPlacement, FirstOneBesideTheMainFrameElseInItsScreensCornerElseTheDefault) {
    const std::vector<PixelRect> screen = {{0, 0, 1280, 800}};
    // Beside means left + width at the same top: 10 + 800 = 810, and 810 + 400 still fits in 1280.
    // A main frame that fills the screen leaves no room there, so the player goes to the bottom
    // right corner, 1280 - 400 and 800 - 300.
    EXPECT_EQ(FirstPlayerPlacement({10, 10, 800, 600}, screen), (PlayerPlacement{810, 10, 400, 300}));
    EXPECT_EQ(FirstPlayerPlacement({0, 0, 1280, 800}, screen), (PlayerPlacement{880, 500, 400, 300}));
    // A 1920x1080 screen at twice the scale, less a panel.
    EXPECT_EQ(FirstPlayerPlacement({0, 0, 960, 520}, {{0, 0, 960, 520}}), (PlayerPlacement{560, 220, 400, 300}));
    // A main frame that lies on none of the screens, or an empty screen list, gives the default
    // placement.
    EXPECT_EQ(FirstPlayerPlacement({5000, 0, 800, 600}, screen), PlayerPlacement{});
    EXPECT_EQ(FirstPlayerPlacement({10, 10, 800, 600}, {}), PlayerPlacement{});
}

TEST(MediaFilter, SplitsBothListsKeepingDescriptionsExactly) {
    const auto a = ParseMediaFilter(kMediaFilterOpen);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0], (MediaFilterEntry{"동영상 파일(AVI, MPEG, MPG, MP4, MKV, WEBM, MOV, M4V, TS, WMV, FLV)",
                                      {"*.avi", "*.mpg", "*.mpeg", "*.mp4", "*.mkv", "*.webm", "*.mov", "*.m4v", "*.ts",
                                       "*.wmv", "*.flv"}}));
    EXPECT_EQ(a[1],
              (MediaFilterEntry{"음악 파일(MP3, MP2, WAV, WMA, FLAC, OGG, OPUS, M4A, AAC)",
                                {"*.mp3", "*.mp2", "*.wav", "*.wma", "*.flac", "*.ogg", "*.opus", "*.m4a", "*.aac"}}));
    EXPECT_EQ(a[2], (MediaFilterEntry{"모든 파일(*.*)", {"*.*"}}));
    const auto b = ParseMediaFilter(kMediaFilterPlay);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0], a[0]);
    // The patterns come from the filter's own list, not from its description: WMA is second in the
    // text here but fifth among the patterns.
    EXPECT_EQ(b[1], (MediaFilterEntry{
                        "음악 파일(WAV, ,WMA, MID, MP3, MP2, FLAC, OGG, OPUS, M4A, AAC)",
                        {"*.wav", "*.mid", "*.mp3", "*.mp2", "*.wma", "*.flac", "*.ogg", "*.opus", "*.m4a", "*.aac"}}));
    EXPECT_EQ(b[2], (MediaFilterEntry{" 모든 파일 (*.*) ", {"*.*"}}));
}

}  // namespace
}  // namespace cw
