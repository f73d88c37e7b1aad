#pragma once
// Gathers the edits made between BeginUndoStep and EndUndoStep into one step
// of a QTextDocument's undo history. Each edit still opens and closes an edit
// block of its own, so that whatever follows the document's change
// notifications sees it as it ends; inside a step, every edit after the first
// joins the first one's block again.
class QTextCursor;

namespace cw {

class UndoStepGrouper {
public:
    // Pairs may nest; the outermost decides.
    void Begin();
    void End();

    // Opens the edit block of one edit on cursor: a block of its own, or,
    // inside a step that already has an edit, that edit's block joined again.
    // The caller closes it with cursor.endEditBlock().
    void OpenBlock(QTextCursor& cursor);

    // The undo history was dropped: the step's next edit starts a block anew,
    // as there is nothing left to join.
    void Forget() { begun_ = false; }

private:
    int depth_ = 0;       // open Begin calls
    bool begun_ = false;  // the step they gather has its first edit
};

}  // namespace cw
