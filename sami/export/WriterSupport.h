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

// One line in <b>, <i> and <u> tags: each change of look closes what is open
// and opens the new look, so tags always nest. With colourClass a colour
// opens <c.NAME> too; with escape, the text's '&', '<' and '>' go as
// entities.
void AppendTaggedLine(std::string& out, const CaptionLine& line, std::string_view (*colourClass)(std::uint32_t rgb),
                      bool escape);

}  // namespace cw
