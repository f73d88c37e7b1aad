#pragma once
// The shot changes of the player's medium as the checker and the shot
// command take them.
#include <optional>

#include "player/audio/AudioPeaks.h"
#include "sami/ShotRules.h"
#include "sami/SyncChecker.h"
#include "settings/EditorSettings.h"

namespace cw {

// Nothing while no medium is open or its shots are not known yet.
inline std::optional<ShotCheck> ShotCheckOf(const AudioPeaks* peaks, const EditorSettings& settings) {
    if (!peaks || !peaks->ShotsKnown()) return std::nullopt;
    return ShotCheck{{peaks->AllShots(), peaks->FrameUs()}, ShotRuleFramesOf(settings)};
}

}  // namespace cw
