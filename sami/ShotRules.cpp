/*
 * Fits caption times to shot changes in two steps. PlanShotSnap groups the syncs of all classes by
 * time, proposes a new time for starts and ends near a cut, drops proposals that would upset the
 * order, and records byte-range replacements plus findings. ApplyShotSnap then writes those
 * replacements into a copy of the text. The plan holds offsets into the text it was made from, so
 * both calls need the same bytes.
 */
#include "sami/ShotRules.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

#include "sami/CaptionTimeline.h"
#include "sami/SyncNumbers.h"
#include "settings/EditorSettings.h"

namespace cw {

namespace {

enum class Role { None, Start, End };

// What a moment is to the captions of every class.
struct Moment {
    Role role = Role::None;
    // Indexes into the timeline's blocks; several blocks may share one time and then move
    // together.
    std::vector<std::size_t> blocks;
    std::optional<int> after;  // where the rules move it
    std::string why;
};

std::string Frames(int frames) { return std::to_string(frames) + "프레임"; }

}  // namespace

// A count of 0 turns off start moves, end moves or flags respectively, while a gap of 0 puts an
// end on the cut itself. The values are passed by position, so their order matters.
ShotRuleFrames ShotRuleFramesOf(const EditorSettings& settings) {
    // A stored count out of reason reads as the nearest in reason.
    const auto frames = [](int n) { return std::clamp(n, 0, kMostShotRuleFrames); };
    return {frames(settings.shotStartFrames), frames(settings.shotEndFrames), frames(settings.shotEndGapFrames),
            frames(settings.shotCrossFrames)};
}

// The cuts must be in ascending order, since they are binary searched. Without cuts the plan is
// empty, and applying it returns the text unchanged.
ShotSnapPlan PlanShotSnap(std::string_view text, TextEncoding encoding, const ShotTimes& shots,
                          const ShotRuleFrames& frames, std::size_t from, std::size_t to) {
    ShotSnapPlan plan;
    if (shots.cuts.empty()) return plan;
    const CaptionTimeline timeline = ReadCaptionTimeline(text, encoding);
    const std::vector<SyncBlock>& blocks = timeline.body.blocks;
    const std::int64_t frameUs = shots.frameUs > 0 ? shots.frameUs : 40000;
    // Rounds down to whole milliseconds: 3 frames of 41708 µs give 125.
    const auto framesMs = [&](int n) { return static_cast<int>(std::max(0, n) * frameUs / 1000); };
    // Rounds to the nearest frame and drops the sign, for messages only: 100 ms at 40000 µs reads
    // as 3 frames.
    const auto framesOf = [&](long long ms) { return static_cast<int>((std::abs(ms) * 1000 + frameUs / 2) / frameUs); };
    const std::vector<int>& cuts = shots.cuts;

    std::map<int, Moment> moments;
    // Each caption, for the flag: its start block and when it ends.
    struct Shown {
        std::size_t block;
        int start;
        int end;
    };
    std::vector<Shown> shown;
    for (const ClassStream& stream : timeline.classes) {
        for (const ClassSync& sync : stream.syncs) {
            Moment& m = moments[sync.start];
            if (!sync.Blank()) {
                // Start wins over End whatever the order of classes: it overwrites here, while End
                // below only fills None. Where one caption ends as another begins, the start rule
                // applies.
                m.role = Role::Start;
                if (sync.end && sync.endBlock) {
                    shown.push_back({sync.block, sync.start, *sync.end});
                    Moment& end = moments[*sync.end];
                    if (end.role == Role::None) end.role = Role::End;
                }
            }
        }
    }
    // Every readable block joins its moment, even one that no caption starts or ends at, because
    // moments with no role still limit how far their neighbours move.
    for (std::size_t b = 0; b < blocks.size(); ++b)
        if (blocks[b].Readable()) moments[blocks[b].start.value].blocks.push_back(b);

    // One block inside [from, to) is enough to move the whole moment, including its blocks outside
    // the range.
    const auto inRange = [&](const Moment& m) {
        return std::any_of(m.blocks.begin(), m.blocks.end(),
                           [&](std::size_t b) { return blocks[b].begin >= from && blocks[b].begin < to; });
    };
    for (auto& [time, m] : moments) {
        if (m.role == Role::None || !inRange(m)) continue;
        if (m.role == Role::Start) {
            const auto after = std::lower_bound(cuts.begin(), cuts.end(), time);
            std::optional<int> nearest;
            if (after != cuts.end()) nearest = *after;
            // The strict comparison gives a tie to the later cut: 1100 between cuts 1000 and 1200
            // goes to 1200.
            if (after != cuts.begin() && (!nearest || time - *(after - 1) < *nearest - time)) nearest = *(after - 1);
            if (nearest && *nearest != time && std::abs(*nearest - time) <= framesMs(frames.startWithin)) {
                m.after = *nearest;
                m.why =
                    "전환 " + Frames(framesOf(*nearest - time)) + (*nearest > time ? " 앞에" : " 뒤에") + " 시작합니다";
            }
        } else {
            // Looks strictly after the end, so an end already on a cut is measured against the
            // following one.
            const auto next = std::upper_bound(cuts.begin(), cuts.end(), time);
            if (next != cuts.end() && *next - time <= framesMs(frames.endWithin)) {
                // The move can go either way. With 40 ms frames, a gap of 2 and a cut at 5000, the
                // target is 4920: an end at 4960 moves back, one at 4900 moves forward.
                const int target = *next - framesMs(frames.endGap);
                if (target != time) {
                    m.after = target;
                    m.why = "전환 " + Frames(framesOf(*next - time)) + " 앞에 끝납니다";
                }
            }
        }
    }
    // A move stays strictly between the moments either side, as they end up.
    for (bool changed = true; changed;) {
        changed = false;
        int previous = INT32_MIN;
        std::optional<int> previousOld;
        for (auto it = moments.begin(); it != moments.end(); ++it) {
            Moment& m = it->second;
            const int now = m.after.value_or(it->first);
            const auto next = std::next(it);
            const int nextOld = next != moments.end() ? next->first : INT32_MAX;
            // Tested against the original times of both neighbours and the final time of the
            // earlier one. If 1000 and 1040 both aim for a cut at 1020, the first moves and the
            // second stays at 1040. Each repeated pass follows at least one dropped move, so the
            // loop ends.
            if (m.after && (now <= previous || now >= nextOld || (previousOld && now <= *previousOld))) {
                m.after.reset();
                m.why.clear();
                changed = true;
            }
            previous = m.after.value_or(it->first);
            previousOld = it->first;
        }
    }

    for (const auto& [time, m] : moments) {
        if (!m.after) continue;
        for (const std::size_t b : m.blocks) {
            bool marker = false;
            const std::optional<SyncNumber> number = NextSyncNumber(text, blocks[b].begin, marker, encoding);
            // Replaces only a number that lies inside this block's own tag and reads as the
            // moment's time; otherwise a later tag's number could be overwritten.
            if (!number || number->begin >= blocks[b].tagEnd || number->value != time) continue;
            plan.moves.push_back({number->begin, number->end, time, *m.after, m.role == Role::Start});
            plan.findings.push_back({blocks[b].begin, blocks[b].tagEnd, 0, kFindingShotChange,
                                     std::string(kShotChangeText) + ": " + m.why});
        }
    }
    // Runs after the moves are settled, so a caption is judged by its planned times. With 40 ms
    // frames and a limit of 3, a caption from 1000 to 5080 over a cut at 5000 is flagged as 2
    // frames long past it.
    for (const Shown& s : shown) {
        const Moment& end = moments[s.end];
        const int endsAt = end.after.value_or(s.end);
        const int startsAt = moments[s.start].after.value_or(s.start);
        const auto cut = std::lower_bound(cuts.begin(), cuts.end(), endsAt);
        if (cut == cuts.begin()) continue;
        const int crossed = *(cut - 1);
        if (crossed <= startsAt || crossed == endsAt || endsAt - crossed > framesMs(frames.crossBy)) continue;
        const SyncBlock& block = blocks[s.block];
        // Here only the caption's start block decides whether it is in range.
        if (block.begin < from || block.begin >= to) continue;
        plan.flags.push_back(
            {block.begin, block.tagEnd, 0, kFindingShotChange,
             std::string(kShotChangeText) + ": 전환 뒤 " + Frames(framesOf(endsAt - crossed)) + " 더 보입니다"});
        plan.findings.push_back(plan.flags.back());
    }
    // ApplyShotSnap copies front to back and needs this order; the loops above go by time, which
    // need not be text order.
    std::sort(plan.moves.begin(), plan.moves.end(),
              [](const ShotMove& a, const ShotMove& b) { return a.begin < b.begin; });
    const auto byPlace = [](const Finding& a, const Finding& b) { return a.begin < b.begin; };
    std::stable_sort(plan.findings.begin(), plan.findings.end(), byPlace);
    std::stable_sort(plan.flags.begin(), plan.flags.end(), byPlace);
    return plan;
}

std::string ApplyShotSnap(std::string_view text, const ShotSnapPlan& plan) {
    std::string out;
    out.reserve(text.size() + plan.moves.size() * 2);
    std::size_t copied = 0;
    for (const ShotMove& move : plan.moves) {
        // Skips a move that overlaps the previous one or runs past the text, which also keeps the
        // substr calls within bounds.
        if (move.begin < copied || move.end > text.size()) continue;
        out.append(text.substr(copied, move.begin - copied));
        out += std::to_string(move.after);
        copied = move.end;
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace cw
