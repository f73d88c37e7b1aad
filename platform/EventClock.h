#pragma once
// When an input event really happened, on the steady clock. The window system
// stamps each event in milliseconds on a clock of its own, 32 bits wide, that
// wraps; the event is handled later, by as much as the user-interface thread
// was busy. The X server's clock is the system's monotonic clock, which the
// steady clock is too: a stamp that lies a little before the moment of
// handling on that clock is read as such. Any other clock is tied to ours by
// the least delayed recent event, taken to have been handled at once.
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

namespace cw {

using SteadyTime = std::chrono::steady_clock::time_point;
// When the key that runs a command went down; empty when the command came from
// the menu or the window system gave no usable stamp.
using EventTime = std::optional<SteadyTime>;

class EventClock {
public:
    // Stamps that would put the event further back than this are not believed.
    static constexpr std::chrono::seconds kLongestDelay{10};

    // The moment of the event stamped `stampMs`, handled at `now`; never after
    // `now`. Empty for a stamp of 0 (none given) or one that cannot be placed.
    EventTime Place(std::uint64_t stampMs, SteadyTime now);

private:
    struct Seen {
        double lagMs;  // now - stamp, modulo 2^32, of one event
        SteadyTime at;
    };
    std::deque<Seen> seen_;
};

}  // namespace cw
