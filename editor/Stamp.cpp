/*
 * Works out the stamp for a key press from where the player is now. The time since the press is
 * taken off the reading first, then the sync gap where one applies, and Stamp makes the result a
 * whole number of at least 0. Without a player window both position functions return 0.
 */
#include "editor/Stamp.h"

#include <algorithm>

#include "player/PlayerLogic.h"

namespace cw {

double PositionAtPress(const PositionReading& reading, std::chrono::steady_clock::duration sincePress) {
    if (!reading.running || sincePress <= std::chrono::steady_clock::duration::zero()) return reading.ms;
    // At 10000 ms and rate 2, a press 50 ms ago gives 10000 - 50 * 2 = 9900.
    return reading.ms - std::chrono::duration<double, std::milli>(sincePress).count() * reading.rate;
}

namespace {

// Truncated toward zero, moved where the player has stamps go, never below 0.
int Stamp(const IPositionSource& player, double ms) { return std::max(0, player.SnapStamp(TruncateMs(ms))); }

double MsAtPress(const PositionReading& reading, EventTime pressed) {
    if (!pressed) return reading.ms;
    return PositionAtPress(reading, std::chrono::steady_clock::now() - *pressed);
}

}  // namespace

int CorrectedPosition(const IPositionSource& player, int syncGap, EventTime pressed) {
    if (!player.WindowExists()) return 0;
    const PositionReading reading = player.ReadPosition();
    // The gap is scaled by the rate like the time since the press: 200 at rate 1.5 takes off 300.
    return Stamp(player, MsAtPress(reading, pressed) - syncGap * reading.rate);
}

int UncorrectedPosition(const IPositionSource& player, EventTime pressed) {
    if (!player.WindowExists()) return 0;
    return Stamp(player, MsAtPress(player.ReadPosition(), pressed));
}

}  // namespace cw
