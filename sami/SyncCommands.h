#pragma once
// The authoring loop: insert, re-time and nudge sync tags at the caret. The
// playback position is read once, before the editor is touched, and every
// command's change is one step the user can undo.
//
// A stamp names the moment the key went down, not the moment its command ran:
// while playing, the wall time between the press and the read, times the
// rate, is taken off the position read. The reaction-time correction syncGap
// is wall-clock time too, so it counts rate times as much media time.
#include <chrono>

#include "platform/EventClock.h"
#include "player/PositionSource.h"

namespace cw {

class IEditBuffer;

// The position at the press, in ms (not truncated): the reading less the time
// since the press at the rate while running; the reading itself while
// standing, or when the press lies after the read.
double PositionAtPress(const PositionReading& reading, std::chrono::steady_clock::duration sincePress);

// Position at the press less syncGap x rate, truncated, put where the player
// has stamps go (SnapStamp), never below 0; 0 without a player window.
int CorrectedPosition(const IPositionSource& player, int syncGap, EventTime pressed = {});
// The same without the correction.
int UncorrectedPosition(const IPositionSource& player, EventTime pressed = {});

// Adds delta to the sync number of the line (-1: the caret's line); nothing
// when the line has none. The result may become negative.
void ShiftLineSync(IEditBuffer& edit, int delta, int line = -1);
// Caret to the start of the line after the caret's line; stays on the last.
void MoveCaretToNextLine(IEditBuffer& edit);

// pressed: when the key that runs the command went down (none from the menu).
void OnInsertSync(IEditBuffer& edit, const IPositionSource& player, int syncGap, EventTime pressed = {});
void OnInsertBlankSync(IEditBuffer& edit, const IPositionSource& player, EventTime pressed = {});
void OnRetimeSync(IEditBuffer& edit, const IPositionSource& player, int syncGap, EventTime pressed = {});
void OnRetimeSyncNoGap(IEditBuffer& edit, const IPositionSource& player, EventTime pressed = {});
// Also the logic of the two nudge buttons, which then give the focus back.
void OnSyncMinus100(IEditBuffer& edit);
void OnSyncPlus100(IEditBuffer& edit);

}  // namespace cw
