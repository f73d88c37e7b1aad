#include "platform/EventClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace cw {
namespace {

using Ms = std::chrono::duration<double, std::milli>;

// A moment well into the steady clock's run, as on a machine up for a while.
SteadyTime At(double ms) {
    return SteadyTime{} + std::chrono::hours(30) + std::chrono::duration_cast<SteadyTime::duration>(Ms(ms));
}

double MsOf(SteadyTime t) { return Ms(t - At(0)).count(); }

// What an X server stamps an event with: the monotonic clock in whole ms,
// 32 bits.
std::uint64_t ServerStamp(SteadyTime t) {
    return static_cast<std::uint64_t>(std::floor(Ms(t.time_since_epoch()).count())) % (1ULL << 32);
}

TEST(EventClock, NoStamp_GivesNoTime) {
    EventClock clock;
    EXPECT_FALSE(clock.Place(0, At(0)));
}

TEST(EventClock, StampOnTheMonotonicClock_GivesThePressWithinAMillisecondWhateverTheDelay) {
    for (const double delay : {0.0, 0.3, 4.0, 37.3, 480.0, 9000.0}) {
        EventClock clock;
        const double press = 1000.25;
        const EventTime placed = clock.Place(ServerStamp(At(press)), At(press + delay));
        ASSERT_TRUE(placed) << delay;
        EXPECT_NEAR(MsOf(*placed), press, 0.75) << delay;
        EXPECT_LE(*placed, At(press + delay)) << "never after the handling";
    }
}

TEST(EventClock, StampFurtherBackThanBelievable_CountsAsHandledAtOnce) {
    EventClock clock;
    const SteadyTime now = At(50000);
    const EventTime placed = clock.Place(ServerStamp(now - EventClock::kLongestDelay - std::chrono::seconds(1)), now);
    ASSERT_TRUE(placed);
    EXPECT_EQ(*placed, now);
}

// A clock of another origin, which also wraps at 2^32 on the way.
std::uint64_t ForeignStamp(double ms) {
    const double origin = 4294967296.0 - 700.0;  // wraps 700 ms into the run
    return static_cast<std::uint64_t>(std::floor(origin + ms)) % (1ULL << 32);
}

TEST(EventClock, ForeignClock_IsTiedToOursByThePromptestRecentEvent) {
    EventClock clock;
    // The first event has nothing to be measured against: handled at once.
    EXPECT_EQ(*clock.Place(ForeignStamp(100), At(160)), At(160));
    // A promptly handled one ties the clocks, across the wrap.
    EXPECT_NEAR(MsOf(*clock.Place(ForeignStamp(400), At(400.2))), 400.2, 0.01);
    EXPECT_NEAR(MsOf(*clock.Place(ForeignStamp(900), At(945))), 900.2, 0.01) << "45 ms late";
    EXPECT_NEAR(MsOf(*clock.Place(ForeignStamp(1300), At(1300.1))), 1300.1, 0.01);
    EXPECT_NEAR(MsOf(*clock.Place(ForeignStamp(2000), At(2120))), 2000.1, 0.01) << "the tie moved to the better one";
}

TEST(EventClock, ForeignClockThatJumps_StartsAfresh) {
    EventClock clock;
    clock.Place(ForeignStamp(100), At(100));
    // The window system restarted: its stamps now run a minute behind.
    EXPECT_EQ(*clock.Place(ForeignStamp(200 - 60000), At(200)), At(200));
    EXPECT_NEAR(MsOf(*clock.Place(ForeignStamp(300 - 60000), At(330))), 300, 0.01);
}

TEST(EventClock, ForeignClockThatDrifts_FollowsIt) {
    EventClock clock;
    clock.Place(ForeignStamp(0), At(0));
    // Two minutes on, the foreign clock has lost 30 ms; the old tie is gone.
    clock.Place(ForeignStamp(120000 - 30), At(120000));
    EXPECT_NEAR(MsOf(*clock.Place(ForeignStamp(121000 - 30), At(121020))), 121000, 0.01);
}

}  // namespace
}  // namespace cw
