/*
 * Changes sync lines through the edit buffer. FindLineSync leaves the number it finds selected, so
 * the ReplaceSel after it overwrites just that number.
 */
#include "sami/SyncCommands.h"

#include "platform/EditBuffer.h"
#include "sami/SamiFormat.h"
#include "sami/SyncNumbers.h"

namespace cw {

void ShiftLineSync(IEditBuffer& edit, int delta, int line) {
    const int v = FindLineSync(edit, line);
    if (v == -1) return;
    // Saturating keeps a late time from wrapping to a negative one: 2147483600 + 100 is written as
    // 2147483647.
    edit.ReplaceSel(FormatInt(AddSaturated(v, delta)), true);
}

void MoveCaretToNextLine(IEditBuffer& edit) {
    const int l = edit.LineFromChar(-1);
    const int q = edit.LineIndex(l + 1);
    // A negative index means there is no next line.
    if (q >= 0) edit.SetSel(q, q);
    edit.ScrollCaret();
}

void InsertSyncLine(IEditBuffer& edit, int ms) {
    edit.ReplaceSel(SyncLineText(ms), true);
    MoveCaretToNextLine(edit);
}

void InsertBlankSyncLine(IEditBuffer& edit, int ms) { edit.ReplaceSel(BlankSyncLineText(ms), true); }

void RetimeLineSync(IEditBuffer& edit, int ms) {
    if (FindLineSync(edit, -1) == -1) return;
    edit.ReplaceSel(FormatInt(ms), true);
}

void OnSyncMinus100(IEditBuffer& edit) { ShiftLineSync(edit, -100, -1); }

void OnSyncPlus100(IEditBuffer& edit) { ShiftLineSync(edit, +100, -1); }

}  // namespace cw
