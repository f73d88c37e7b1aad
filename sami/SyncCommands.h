#pragma once
// Sync lines written at the caret and sync numbers moved, given the time in
// ms: the text side of the authoring loop. Where the time comes from (the
// player, the moment of a key press) is the editor's business
// (editor/TimingCommands.h). Every change is one step the user can undo.
namespace cw {

class IEditBuffer;

// Adds delta to the sync number of the line (-1: the caret's line); nothing
// when the line has none. The result may become negative.
void ShiftLineSync(IEditBuffer& edit, int delta, int line = -1);
// Caret to the start of the line after the caret's line; stays on the last.
void MoveCaretToNextLine(IEditBuffer& edit);

// A sync line for ms in place of the selection, then the caret on to the
// start of the next line.
void InsertSyncLine(IEditBuffer& edit, int ms);
// A blank sync line for ms in place of the selection; the caret ends after it.
void InsertBlankSyncLine(IEditBuffer& edit, int ms);
// The caret line's sync number becomes ms; nothing when the line has none.
void RetimeLineSync(IEditBuffer& edit, int ms);

// Also the logic of the two nudge buttons, which then give the focus back.
void OnSyncMinus100(IEditBuffer& edit);
void OnSyncPlus100(IEditBuffer& edit);

}  // namespace cw
