/*
 * Connects the shot rules, which work on strings and byte offsets, to the edit buffer. Planning
 * only reads the text; applying takes the finished plan and rewrites one range. The plan holds
 * offsets into the text it was made from, so the text must not change between the two calls.
 */
#include "editor/ShotSnap.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/EditBuffer.h"
#include "platform/TextCodec.h"

namespace cw {

ShotSnapPlan PlanShotSnap(const IEditBuffer& edit, const ShotTimes& shots, const ShotRuleFrames& frames) {
    int start = 0, end = 0;
    edit.GetSel(start, end);
    const std::string text = edit.GetText();
    if (start == end) return PlanShotSnap(text, edit.Codec().Encoding(), shots, frames);
    return PlanShotSnap(text, edit.Codec().Encoding(), shots, frames, static_cast<std::size_t>(start),
                        static_cast<std::size_t>(end));
}

void ApplyShotSnap(IEditBuffer& edit, const ShotSnapPlan& plan) {
    if (plan.moves.empty()) return;
    // Front and back bound the range only while the moves are in text order.
    const std::size_t from = plan.moves.front().begin, to = plan.moves.back().end;
    const std::string text = edit.GetText();
    if (to > text.size()) return;
    ShotSnapPlan part = plan;
    // The rewrite sees just the cut-out part: with from at 200, a move at 250 becomes 50.
    for (ShotMove& move : part.moves) {
        move.begin -= from;
        move.end -= from;
    }
    const std::string rewritten = ApplyShotSnap(std::string_view(text).substr(from, to - from), part);
    edit.SetRedraw(false);
    edit.SetSel(static_cast<int>(from), static_cast<int>(to));
    const int limit = edit.GetLimitText();
    const long long length = static_cast<long long>(text.size()) - static_cast<long long>(to - from) +
                             static_cast<long long>(rewritten.size());
    // A text of 1000 bytes whose 40-byte range becomes 43 grows to 1003; a limit below that is
    // raised for this one replacement and then put back.
    const bool raise = limit > 0 && length > limit;
    if (raise) edit.SetLimitText(static_cast<int>(std::min<long long>(length, std::numeric_limits<int>::max())));
    edit.ReplaceSel(rewritten, true);
    if (raise) edit.SetLimitText(limit);
    edit.SetSel(static_cast<int>(from), static_cast<int>(from));
    edit.ScrollCaret();
    edit.SetRedraw(true);
}

}  // namespace cw
