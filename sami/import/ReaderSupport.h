#pragma once
// What the readers share: lines of the decoded text, and the message a
// reader gives for a line it cannot read.
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// The text split at LF; a last line without one is a line too.
std::vector<std::string_view> SplitLines(std::string_view text);
std::string_view TrimBlanks(std::string_view s);
bool IsBlankLine(std::string_view line);

// "3번째 줄: " + what, in UTF-8.
std::string LineError(std::size_t lineIndex, std::string_view what);

// What a file with nothing to show reads as.
std::string NoCuesMessage();

// The result of a file read as one track: its cues by start time, or the
// message for a file without any.
struct ImportResult;
struct ImportedTrack;
ImportResult OneTrack(ImportedTrack track);

// Whether line[i] starts the word joiner (U+2060) that the exports write
// after a '<' or '\\' so that no reader takes it for markup: it is left out.
bool EscapingJoinerAt(std::string_view line, std::size_t i);

// Appends text as SAMI caption markup: '&', '<' and '>' as entities.
void AppendEscaped(std::string& out, std::string_view text);

}  // namespace cw
