/*
 * Turns the player's position into a stamp in milliseconds and hands it to the functions that edit
 * sync tags in the buffer. Non-blank inserts and the plain re-timings use the corrected position,
 * while blank syncs and the NoGap re-timings use the uncorrected one. With a ClassChoice, inserts
 * pass on the classes to write and re-timings choose between the moment and the line.
 */
#include "editor/TimingCommands.h"

#include "editor/ClassChoice.h"
#include "editor/ClassTiming.h"
#include "editor/Stamp.h"
#include "sami/ExternalInsertion.h"
#include "sami/SyncCommands.h"

namespace cw {

void OnInsertSync(IEditBuffer& edit, const IPositionSource& player, int syncGap, EventTime pressed) {
    InsertSyncLine(edit, CorrectedPosition(player, syncGap, pressed));
}

void OnInsertBlankSync(IEditBuffer& edit, const IPositionSource& player, EventTime pressed) {
    InsertBlankSyncLine(edit, UncorrectedPosition(player, pressed));
}

void OnRetimeSync(IEditBuffer& edit, const IPositionSource& player, int syncGap, EventTime pressed) {
    RetimeLineSync(edit, CorrectedPosition(player, syncGap, pressed));
}

void OnRetimeSyncNoGap(IEditBuffer& edit, const IPositionSource& player, EventTime pressed) {
    RetimeLineSync(edit, UncorrectedPosition(player, pressed));
}

void OnInsertSync(IEditBuffer& edit, const IPositionSource& player, int syncGap, const ClassChoice& choice,
                  EventTime pressed) {
    InsertClassSyncLines(edit, CorrectedPosition(player, syncGap, pressed), choice.Written());
}

void OnInsertBlankSync(IEditBuffer& edit, const IPositionSource& player, const ClassChoice& choice, EventTime pressed) {
    InsertClassBlankSyncLine(edit, UncorrectedPosition(player, pressed), choice.Written());
}

void OnRetimeSync(IEditBuffer& edit, const IPositionSource& player, int syncGap, const ClassChoice& choice,
                  EventTime pressed) {
    // The stamp is read once, ahead of the choice, so either branch writes the same position.
    const int ms = CorrectedPosition(player, syncGap, pressed);
    choice.All() ? RetimeMoment(edit, ms) : RetimeLineSync(edit, ms);
}

void OnRetimeSyncNoGap(IEditBuffer& edit, const IPositionSource& player, const ClassChoice& choice, EventTime pressed) {
    const int ms = UncorrectedPosition(player, pressed);
    choice.All() ? RetimeMoment(edit, ms) : RetimeLineSync(edit, ms);
}

void OnShiftSync(IEditBuffer& edit, int delta, const ClassChoice& choice) {
    choice.All() ? ShiftMoment(edit, delta) : ShiftLineSync(edit, delta, -1);
}

// No press time is passed, so the reading is taken as it stands, and the whole milliseconds widen
// to double without loss.
double ExternalAnchor(const IPositionSource& player) { return UncorrectedPosition(player); }

void InsertExternalSubtitle(IEditBuffer& edit, const IPositionSource& player, std::string_view fileBytes) {
    // The anchor is an argument, so it is read before the insertion starts to change the text.
    InsertExternalSubtitleAt(edit, ExternalAnchor(player), fileBytes);
}

}  // namespace cw
