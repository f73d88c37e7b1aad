#pragma once
// cuewright-sami align: the speech of a medium, or the cues of another
// subtitle, as the reference a SAMI text is aligned to.
#include <string>
#include <string_view>
#include <vector>

#include "sami/AutoAlign.h"

namespace cw {

// False when this build has no audio library (FFmpeg's headers were missing).
bool AlignToolHasAudio();

struct ReferenceRead {
    std::vector<TimeSpan> spans;
    std::string error;  // why there is no reference; empty when read
};

// Where the medium at path holds speech: its peaks worked out (or read from
// the user's peak cache, where they are then kept), then the speech mask.
ReferenceRead SpeechOfMedium(const std::string& path);

// One status line for a file aligned: what moved, by what.
std::string AlignSummary(std::string_view name, const AlignResult& result, int syncsMoved);

}  // namespace cw
