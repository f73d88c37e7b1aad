#pragma once
// The stamp a timing command writes, read from the player.
//
// A stamp names the moment the key went down, not the moment its command ran:
// while playing, the wall time between the press and the read, times the
// rate, is taken off the position read. The reaction-time correction syncGap
// is wall-clock time too, so it counts rate times as much media time.
#include <chrono>

#include "platform/EventClock.h"
#include "player/PositionSource.h"

namespace cw {

// The position at the press, in ms (not truncated): the reading less the time
// since the press at the rate while running; the reading itself while
// standing, or when the press lies after the read.
double PositionAtPress(const PositionReading& reading, std::chrono::steady_clock::duration sincePress);

// Position at the press less syncGap x rate, truncated, put where the player
// has stamps go (SnapStamp), never below 0; 0 without a player window.
int CorrectedPosition(const IPositionSource& player, int syncGap, EventTime pressed = {});
// The same without the correction.
int UncorrectedPosition(const IPositionSource& player, EventTime pressed = {});

}  // namespace cw
