#pragma once
// Captions against the shot changes of the video, as broadcast style guides
// time them:
//
// - a caption that starts within startWithin frames of a cut (either side)
//   starts on the cut;
// - one that ends within endWithin frames before a cut ends endGap frames
//   before it;
// - one that goes on past a cut by crossBy frames or fewer is flagged: it
//   flashes into the next shot. Moving it is a matter of its text, not of
//   the rules.
//
// A moment of the file (its syncs of one time, every class together) that
// starts a caption of some class follows the start rule; one that only ends
// captions follows the end rule. A move never reaches or passes another
// moment, so every caption keeps its order and its length above 0.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextEncoding.h"
#include "sami/SamiMarkup.h"
#include "settings/EditorSettings.h"

namespace cw {

struct ShotRuleFrames {
    int startWithin = 12;
    int endWithin = 12;
    int endGap = 2;
    int crossBy = 6;
    bool operator==(const ShotRuleFrames&) const = default;
};
// Each count 0 to kMostShotRuleFrames (settings/EditorSettings.h).
ShotRuleFrames ShotRuleFramesOf(const EditorSettings& settings);

// The shot changes of a medium: the first frame after each cut in ms, in
// order, and one frame's length (0: unknown, taken as 25 frames a second).
struct ShotTimes {
    std::vector<int> cuts;
    int frameUs = 0;
};

// One sync number the rules move: bytes [begin, end) of the text.
struct ShotMove {
    std::size_t begin = 0;
    std::size_t end = 0;
    int before = 0;
    int after = 0;
    bool start = false;  // the start rule; else the end rule
};

struct ShotSnapPlan {
    std::vector<ShotMove> moves;  // in text order
    // The syncs the rules find, moves and flags, for the checker: over each
    // <SYNC> tag, "장면 전환 근처: ..." (kind kFindingShotChange).
    std::vector<Finding> findings;
    // Of those, the captions the rules flag and leave alone.
    std::vector<Finding> flags;
};

inline constexpr std::string_view kFindingShotChange = "shot-change";
inline constexpr std::string_view kShotChangeText = "장면 전환 근처";

// The rules over the syncs whose tags begin in [from, to) of text.
ShotSnapPlan PlanShotSnap(std::string_view text, TextEncoding encoding, const ShotTimes& shots,
                          const ShotRuleFrames& frames = {}, std::size_t from = 0,
                          std::size_t to = std::string_view::npos);
// The text with the plan's moves written.
std::string ApplyShotSnap(std::string_view text, const ShotSnapPlan& plan);

}  // namespace cw
