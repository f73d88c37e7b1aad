#pragma once
// The plain editing commands of the editor view, over its edit buffer. Each
// insertion replaces the selection as one step of the undo history.

namespace cw {

class IEditBuffer;
struct EditorSettings;

void OnEditUndo(IEditBuffer& edit);
void OnEditRedo(IEditBuffer& edit);
void OnEditCut(IEditBuffer& edit);
void OnEditCopy(IEditBuffer& edit);
void OnEditPaste(IEditBuffer& edit);
// Selects the whole text and scrolls its end into view.
void OnEditSelectAll(IEditBuffer& edit);
// Reserved sentence k (0..9, command 3000 + k; Ctrl+1 .. Ctrl+9 are k 0..8 and
// Ctrl+0 is k 9), written in CP949. An empty sentence just deletes the
// selection; k outside 0..9 does nothing.
void OnInsertReserved(IEditBuffer& edit, const EditorSettings& settings, int k);
void OnInsertTab(IEditBuffer& edit);
// Selects from the selection's end to the start of the line after the
// selection's start line, line break included; on the last line, to the end.
void OnSelectRestOfLine(IEditBuffer& edit);

}  // namespace cw
