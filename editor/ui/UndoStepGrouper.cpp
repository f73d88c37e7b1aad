/*
 * Tracks nesting depth and a first-edit flag, from which OpenBlock picks a new block or a joined
 * one.
 */
#include "editor/ui/UndoStepGrouper.h"

#include <QTextCursor>

namespace cw {

void UndoStepGrouper::Begin() {
    if (depth_++ == 0) begun_ = false;
}

void UndoStepGrouper::End() {
    if (depth_ > 0) --depth_;
}

void UndoStepGrouper::OpenBlock(QTextCursor& cursor) {
    if (depth_ > 0 && begun_)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    if (depth_ > 0) begun_ = true;
}

}  // namespace cw
