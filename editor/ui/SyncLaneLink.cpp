/*
 * Couples the text and the player's lane in both directions. Text changes start a timer whose
 * Rescan fills marks_ and hands the lane its copy in the same order, so an index the player
 * reports is an index into marks_. Clicks and drags go through Fresh before the text is touched.
 */
#include "editor/ui/SyncLaneLink.h"

#include "editor/ClassChoice.h"
#include "editor/ClassTiming.h"
#include "editor/ui/SubtitleEdit.h"
#include "player/ui/CPlayer.h"
#include "sami/SamiFormat.h"

namespace {
// Typing runs on while this passes between keys: no scan per key.
constexpr int kRescanDelayMs = 150;
}  // namespace

SyncLaneLink::SyncLaneLink(SubtitleEdit& edit, CPlayer& player, const cw::ClassChoice& choice, QObject* parent)
    : QObject(parent), edit_(edit), player_(player), choice_(choice) {
    pending_.setSingleShot(true);
    connect(&pending_, &QTimer::timeout, this, &SyncLaneLink::Rescan);
    // Each change restarts the timer: edits at 0, 100 and 200 ms give one scan, at 350 ms.
    connect(&edit_, &QPlainTextEdit::textChanged, this, [this] { pending_.start(kRescanDelayMs); });
    connect(&player_, &CPlayer::syncMarkClicked, this, &SyncLaneLink::OnMarkClicked);
    connect(&player_, &CPlayer::syncMarkMoved, this, &SyncLaneLink::OnMarkMoved);
    Rescan();
}

void SyncLaneLink::Rescan() {
    // Stopped here so that an inactive timer means marks_ matches the text, which Fresh relies on.
    pending_.stop();
    marks_ = cw::FindSyncMarks(edit_.Buffer().GetText());
    std::vector<cw::LaneMark> lane;
    lane.reserve(marks_.size());
    for (const cw::SyncMark& mark : marks_) lane.push_back({mark.number.value, mark.blank});
    player_.SetSyncMarks(std::move(lane));
}

const cw::SyncMark* SyncLaneLink::Fresh(int index) {
    if (pending_.isActive()) {
        const std::size_t shown = marks_.size();
        Rescan();
        // The index was chosen on the old lane, so it is kept only while the count holds: 5 marks
        // shown and 6 found drops the action.
        if (marks_.size() != shown) return nullptr;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= marks_.size()) return nullptr;
    return &marks_[static_cast<std::size_t>(index)];
}

void SyncLaneLink::CaretToLineOf(const cw::SyncMark& mark) {
    cw::IEditBuffer& text = edit_.Buffer();
    const int start = text.LineIndex(text.LineFromChar(static_cast<int>(mark.number.begin)));
    text.SetSel(start, start);
    text.ScrollCaret();
}

void SyncLaneLink::OnMarkClicked(int index) {
    if (const cw::SyncMark* mark = Fresh(index)) CaretToLineOf(*mark);
}

void SyncLaneLink::OnMarkMoved(int index, int ms) {
    const cw::SyncMark* mark = Fresh(index);
    if (!mark) return;
    const cw::SyncMark moved = *mark;
    cw::IEditBuffer& text = edit_.Buffer();
    if (choice_.All()) {
        cw::RetimeMomentAt(text, moved.number, ms);
    } else {
        // Only the digits are replaced. Changing 1000 to 12500 pushes all later offsets on by one,
        // which is why marks_ is rebuilt at the end.
        text.SetSel(static_cast<int>(moved.number.begin), static_cast<int>(moved.number.end));
        text.ReplaceSel(cw::FormatInt(ms), true);
    }
    CaretToLineOf(moved);
    Rescan();
}
