#pragma once
// Where the preview of the edited subtitle starts playing.
namespace cw {

class IEditBuffer;

// Seconds: one second before the sync of the caret's line (that number ends
// up selected), or -1.0 when the line has no sync or a negative one.
double PreviewStartPoint(IEditBuffer& edit);

}  // namespace cw
