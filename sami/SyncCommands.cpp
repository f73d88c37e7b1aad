/*
 * Turns the player's position into a stamp and writes it into the text at the caret. The insert
 * and re-time commands work out the stamp first, through CorrectedPosition or UncorrectedPosition,
 * and only then change the editor. Re-timing and nudging both go through FindLineSync, which
 * selects the line's number so that ReplaceSel overwrites just that.
 */
#include "sami/SyncCommands.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/EditBuffer.h"
#include "player/PlayerLogic.h"
#include "player/PositionSource.h"
#include "sami/SamiFormat.h"
#include "sami/SyncNumbers.h"

namespace cw {

double PositionAtPress(const PositionReading& reading, std::chrono::steady_clock::duration sincePress) {
    // At rate 1.5, a press 80 ms before the read takes 120 ms off.
    if (!reading.running || sincePress <= std::chrono::steady_clock::duration::zero()) return reading.ms;
    return reading.ms - std::chrono::duration<double, std::milli>(sincePress).count() * reading.rate;
}

namespace {

// Truncated toward zero, moved where the player has stamps go, never below 0.
int Stamp(const IPositionSource& player, double ms) { return std::max(0, player.SnapStamp(TruncateMs(ms))); }

double MsAtPress(const PositionReading& reading, EventTime pressed) {
    if (!pressed) return reading.ms;
    // The clock is read after the position, so the elapsed time covers the whole way from press to
    // read.
    return PositionAtPress(reading, std::chrono::steady_clock::now() - *pressed);
}

}  // namespace

int CorrectedPosition(const IPositionSource& player, int syncGap, EventTime pressed) {
    if (!player.WindowExists()) return 0;
    const PositionReading reading = player.ReadPosition();
    // With a reading of 10000 ms at rate 2, a press 50 ms earlier and a syncGap of 200, this is
    // 10000 - 100 - 400 = 9500 before snapping.
    return Stamp(player, MsAtPress(reading, pressed) - syncGap * reading.rate);
}

int UncorrectedPosition(const IPositionSource& player, EventTime pressed) {
    if (!player.WindowExists()) return 0;
    return Stamp(player, MsAtPress(player.ReadPosition(), pressed));
}

void ShiftLineSync(IEditBuffer& edit, int delta, int line) {
    const int v = FindLineSync(edit, line);
    if (v == -1) return;
    edit.ReplaceSel(FormatInt(AddSaturated(v, delta)), true);
}

void MoveCaretToNextLine(IEditBuffer& edit) {
    const int l = edit.LineFromChar(-1);
    const int q = edit.LineIndex(l + 1);
    if (q >= 0) edit.SetSel(q, q);
    edit.ScrollCaret();
}

void OnInsertSync(IEditBuffer& edit, const IPositionSource& player, int syncGap, EventTime pressed) {
    // Without a player window v is 0, and the tag is inserted all the same.
    const int v = CorrectedPosition(player, syncGap, pressed);
    edit.ReplaceSel(SyncLineText(v), true);
    MoveCaretToNextLine(edit);
}

void OnInsertBlankSync(IEditBuffer& edit, const IPositionSource& player, EventTime pressed) {
    const int v = UncorrectedPosition(player, pressed);
    edit.ReplaceSel(BlankSyncLineText(v), true);
}

namespace {
void RetimeLineSync(IEditBuffer& edit, int v) {
    // A line without a sync stays as it is: re-timing never inserts a tag.
    if (FindLineSync(edit, -1) == -1) return;
    edit.ReplaceSel(FormatInt(v), true);
}
}  // namespace

void OnRetimeSync(IEditBuffer& edit, const IPositionSource& player, int syncGap, EventTime pressed) {
    RetimeLineSync(edit, CorrectedPosition(player, syncGap, pressed));
}

void OnRetimeSyncNoGap(IEditBuffer& edit, const IPositionSource& player, EventTime pressed) {
    RetimeLineSync(edit, UncorrectedPosition(player, pressed));
}

void OnSyncMinus100(IEditBuffer& edit) { ShiftLineSync(edit, -100, -1); }

void OnSyncPlus100(IEditBuffer& edit) { ShiftLineSync(edit, +100, -1); }

}  // namespace cw
