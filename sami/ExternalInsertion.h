#pragma once
// Inserting another SAMI file at the caret with its syncs moved so that the
// first one falls on the playback position.
#include <string>
#include <string_view>

namespace cw {

class IEditBuffer;
class IPositionSource;

// The file's text: its bytes up to the first zero byte. Any length is taken
// whole; nothing is cut at a buffer size.
std::string_view ExternalText(std::string_view fileBytes);

// The scan over the external text: the first number becomes anchorMs, every
// later one keeps its distance from the first. Written as "%.0f".
std::string ShiftExternalSyncs(std::string_view external, double anchorMs);

// The anchor: the playback position, 0 when negative or without a window.
double ExternalAnchor(const IPositionSource& player);

// After the file has been chosen and read (and a playing medium paused):
// replaces the selection with the shifted text. The anchor is read here.
void InsertExternalSubtitle(IEditBuffer& edit, const IPositionSource& player, std::string_view fileBytes);

}  // namespace cw
