#pragma once
// What the ASS writer shows of itself beyond ExportWriter.

namespace cw {

// ASS times: the nearest centisecond, halves up.
int AssCentiseconds(int ms);

}  // namespace cw
