#pragma once
// cuewright-sami shots and snap --shots: the shot changes of a medium's
// video, from the user's cache where the editor kept them, else worked out
// (and kept there).
#include <string>

#include "sami/ShotRules.h"

namespace cw {

struct ShotsRead {
    ShotTimes shots;
    std::string error;  // why there are none; empty when read
};
ShotsRead ShotsOfMedium(const std::string& path);

// One cut a line, the time in ms of the first frame after it.
std::string ListShots(const ShotTimes& shots);

}  // namespace cw
