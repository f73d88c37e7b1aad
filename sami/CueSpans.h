#pragma once
// When the cues of a subtitle file are on screen, whatever its format: SAMI
// (by the caption timeline's rule), SubRip, WebVTT or ASS/SSA. Only the times
// are read; a reference for alignment needs no more.
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextEncoding.h"
#include "sami/AutoAlign.h"

namespace cw {

enum class CueFormat { Sami, SubRip, WebVtt, Ass, Unknown };

// By content: a <SYNC tag, an ASS [Events] or Dialogue line, a WEBVTT
// header, a "-->" time line.
CueFormat DetectCueFormat(std::string_view text);

struct CueSpansRead {
    std::vector<TimeSpan> spans;  // as CaptionSpans gives them: sorted, overlaps joined
    std::string error;            // why nothing could be read; empty when read
};

// className picks one SAMI class (case-blind; empty: all of them) and is an
// error for the other formats, which have none. text is in the encoding
// given (SAMI) or any ASCII-compatible one.
CueSpansRead ReadCueSpans(std::string_view text, TextEncoding encoding, std::string_view className = {});

}  // namespace cw
