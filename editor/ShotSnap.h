#pragma once
// The shot-change rules (sami/ShotRules.h) over the editor's text: planned
// for the whole text or the selection, shown, then written as one edit.
#include <optional>

#include "sami/ShotRules.h"

namespace cw {

class IEditBuffer;

// The rules over the syncs of the selection, or of the whole text when
// nothing is selected.
ShotSnapPlan PlanShotSnap(const IEditBuffer& edit, const ShotTimes& shots, const ShotRuleFrames& frames);

// The plan's moves written as one undoable step: the bytes from the first
// moved number to the end of the last replaced at once (like a rewrite of
// the text already there, they may go past the text limit). The caret goes
// to the first. Nothing for a plan without moves.
void ApplyShotSnap(IEditBuffer& edit, const ShotSnapPlan& plan);

}  // namespace cw
