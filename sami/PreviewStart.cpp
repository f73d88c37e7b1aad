/*
 * Turns the caret line's sync from milliseconds into a starting second.
 */
#include "sami/PreviewStart.h"

#include "sami/SyncNumbers.h"

namespace cw {

double PreviewStartPoint(IEditBuffer& edit) {
    int s = FindLineSync(edit, -1);
    if (s < 0) s = 0;
    return s * 0.001 - 1.0;
}

}  // namespace cw
