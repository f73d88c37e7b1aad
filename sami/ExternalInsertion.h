#pragma once
// Inserting another SAMI file at the caret with its syncs moved so that the
// first one falls on the playback position.
#include <string>
#include <string_view>

namespace cw {

class IEditBuffer;
class IPositionSource;
class ITextCodec;

// The file's text in the codec's encoding: the file's own encoding is
// detected as at open, the text ends at its first zero character, and it is
// converted as platform/TextCodec.h's ConvertText does. Any length is taken
// whole; nothing is cut at a buffer size.
std::string ExternalText(std::string_view fileBytes, const ITextCodec& codec);

// The scan over the external text: the first number becomes anchorMs, every
// later one keeps its distance from the first. Written as "%.0f".
std::string ShiftExternalSyncs(std::string_view external, double anchorMs);

// The anchor: the playback position, 0 when negative or without a window.
double ExternalAnchor(const IPositionSource& player);

// After the file has been chosen and read (and a playing medium paused):
// replaces the selection with the shifted text, in the editor's encoding.
// The anchor is read here.
void InsertExternalSubtitle(IEditBuffer& edit, const IPositionSource& player, std::string_view fileBytes);

}  // namespace cw
