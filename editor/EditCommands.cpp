/*
 * Carries out each editing command directly on the buffer passed in and keeps no state of its own,
 * so a command works on the selection as it is at that moment.
 */
#include "editor/EditCommands.h"

#include "platform/EditBuffer.h"
#include "platform/TextCodec.h"
#include "settings/EditorSettings.h"

namespace cw {

void OnEditUndo(IEditBuffer& edit) { edit.Undo(); }
void OnEditRedo(IEditBuffer& edit) { edit.Redo(); }
void OnEditCut(IEditBuffer& edit) { edit.Cut(); }
void OnEditCopy(IEditBuffer& edit) { edit.Copy(); }
void OnEditPaste(IEditBuffer& edit) { edit.Paste(); }

void OnEditSelectAll(IEditBuffer& edit) {
    edit.SetSel(0, -1);
    edit.ScrollCaret();
}

void OnInsertReserved(IEditBuffer& edit, const EditorSettings& settings, int k) {
    // Checked before the cast below, which would turn a negative k into a huge index.
    if (k < 0 || k >= kReservedSentenceCount) return;
    edit.ReplaceSel(FromUtf8(settings.reservedSentences[static_cast<std::size_t>(k)], edit.Codec()), true);
}

void OnInsertTab(IEditBuffer& edit) { edit.ReplaceSel("\t", true); }

void OnSelectRestOfLine(IEditBuffer& edit) {
    int start = 0, end = 0;
    edit.GetSel(start, end);
    const int line = edit.LineFromChar(-1);
    // -1 past the last line selects to the end of the text.
    edit.SetSel(end, edit.LineIndex(line + 1));
    edit.ScrollCaret();
}

}  // namespace cw
