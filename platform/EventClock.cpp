#include "platform/EventClock.h"

#include <algorithm>
#include <cmath>

namespace cw {

namespace {

constexpr double kWrap = 4294967296.0;  // the stamps' 32 bits
constexpr std::size_t kKept = 64;
// Long enough to meet a promptly handled event, short enough to follow a
// clock that drifts against ours.
constexpr std::chrono::seconds kKeptFor{60};
// A stamp the window system rounded rather than truncated may lie this far
// after the moment of handling.
constexpr double kAheadMs = 2.0;

// A difference of two stamps, modulo 2^32, as a signed number of ms.
double Signed(double ms) {
    ms = std::fmod(ms, kWrap);
    if (ms < 0) ms += kWrap;
    if (ms >= kWrap / 2) ms -= kWrap;
    return ms;
}

}  // namespace

EventTime EventClock::Place(std::uint64_t stampMs, SteadyTime now) {
    if (stampMs == 0) return std::nullopt;
    using Ms = std::chrono::duration<double, std::milli>;
    const double longest = Ms(kLongestDelay).count();
    const double lag = Signed(Ms(now.time_since_epoch()).count() - static_cast<double>(stampMs % (1ULL << 32)));
    double delay = 0.0;
    if (lag >= -kAheadMs && lag <= longest) {
        // Our own clock, cut to whole ms: the event lies within the ms after its stamp.
        delay = std::max(0.0, lag - 0.5);
    } else {
        while (!seen_.empty() && (seen_.size() >= kKept || now - seen_.front().at > kKeptFor)) seen_.pop_front();
        seen_.push_back({lag, now});
        double least = lag;
        for (const Seen& s : seen_)
            if (Signed(s.lagMs - least) < 0) least = s.lagMs;
        delay = Signed(lag - least);
        if (delay > longest) {
            // The window system's clock jumped (a new server): start afresh.
            seen_.assign(1, {lag, now});
            delay = 0.0;
        }
    }
    return now - std::chrono::duration_cast<SteadyTime::duration>(Ms(delay));
}

}  // namespace cw
