#pragma once
// Inserting another SAMI file at the caret with its syncs moved so that the
// first one falls on a given time (the editor passes the playback position).
#include <string>
#include <string_view>

#include "platform/LineEnding.h"
#include "platform/TextEncoding.h"

namespace cw {

class IEditBuffer;
class ITextCodec;

// The file's text in the codec's encoding: the file's own encoding is
// detected as at open, the text ends at its first zero character, and it is
// converted as platform/TextCodec.h's ConvertText does. A file whose lines
// end in LF alone comes with CR LF lines, as an LF document opens, and
// lineEnding (when given) gets the one the text had. Any length is taken
// whole; nothing is cut at a buffer size.
std::string ExternalText(std::string_view fileBytes, const ITextCodec& codec, LineEnding* lineEnding = nullptr);

// The scan over the external text: the first number becomes anchorMs, every
// later one keeps its distance from the first. Written as "%.0f".
std::string ShiftExternalSyncs(std::string_view external, double anchorMs, TextEncoding encoding);

// Replaces the selection with the file's text, in the editor's encoding, its
// syncs shifted so that the first one is anchorMs.
void InsertExternalSubtitleAt(IEditBuffer& edit, double anchorMs, std::string_view fileBytes);

}  // namespace cw
