#pragma once
// The authoring loop: insert, re-time and nudge sync tags at the caret. The
// playback position is read once, before the editor is touched, and every
// command's change is one step the user can undo.
namespace cw {

class IEditBuffer;
class IPositionSource;

// Position less the reaction-time correction, never below 0; 0 without a
// player window.
int CorrectedPosition(const IPositionSource& player, int syncGap);
// Position never below 0; 0 without a player window.
int UncorrectedPosition(const IPositionSource& player);

// Adds delta to the sync number of the line (-1: the caret's line); nothing
// when the line has none. The result may become negative.
void ShiftLineSync(IEditBuffer& edit, int delta, int line = -1);
// Caret to the start of the line after the caret's line; stays on the last.
void MoveCaretToNextLine(IEditBuffer& edit);

void OnInsertSync(IEditBuffer& edit, const IPositionSource& player, int syncGap);
void OnInsertBlankSync(IEditBuffer& edit, const IPositionSource& player);
void OnRetimeSync(IEditBuffer& edit, const IPositionSource& player, int syncGap);
void OnRetimeSyncNoGap(IEditBuffer& edit, const IPositionSource& player);
// Also the logic of the two nudge buttons, which then give the focus back.
void OnSyncMinus100(IEditBuffer& edit);
void OnSyncPlus100(IEditBuffer& edit);

}  // namespace cw
