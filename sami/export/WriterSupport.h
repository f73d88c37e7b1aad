#pragma once
// What the export writers share: line ends, the byte order mark, clock
// times, and the HTML-like tags of SRT and WebVTT.
#include <cstdint>
#include <string>
#include <string_view>

#include "sami/SamiCaptions.h"

namespace cw {

inline constexpr std::string_view kExportBom = "\xEF\xBB\xBF";
inline constexpr std::string_view kExportLineEnd = "\r\n";

// The last two digits of v.
void AppendTwoDigits(std::string& out, long long v);

// HH:MM:SS,mmm with the given separator before the milliseconds; hours past
// 99 take more digits.
void AppendCueClock(std::string& out, int ms, char separator);

// U+2060 WORD JOINER: invisible, and no line break at it.
inline constexpr std::string_view kWordJoiner = "\xE2\x81\xA0";

// How a format's caption text is written.
enum class TextSyntax {
    Srt,  // no escapes at all
    Vtt,  // '&', '<' and '>' as entities
    Ass,  // override blocks in braces
};

// Caption text written so that its readers show it as it is: no control
// characters, and whatever a reader would take for markup broken up or
// escaped (see AppendCaptionText in the .cpp for each case).
void AppendCaptionText(std::string& out, std::string_view text, TextSyntax syntax);

// One line in <b>, <i> and <u> tags: each change of look closes what is open
// and opens the new look, so tags always nest. With colourClass a colour
// opens <c.NAME> too.
void AppendTaggedLine(std::string& out, const CaptionLine& line, std::string_view (*colourClass)(std::uint32_t rgb),
                      TextSyntax syntax);

}  // namespace cw
