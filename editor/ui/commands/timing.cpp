// The sync commands of the 자막편집 menu: stamps, re-timing, nudges, another
// file's syncs, the batch correction and the shot-change rules.
#include <QCoreApplication>

#include "editor/ShotSnap.h"
#include "editor/TimingCommands.h"
#include "editor/ui/CCuewrightView.h"
#include "editor/ui/MediumShots.h"
#include "editor/ui/commands/CommandRunner.h"
#include "platform/FileIO.h"
#include "platform/ui/AppMessage.h"
#include "player/audio/AudioPeaks.h"
#include "player/audio/SpeechMask.h"
#include "player/ui/CPlayer.h"
#include "resources/TextMark.h"
#include "sami/BatchCorrection.h"
#include "sami/SyncCommands.h"
#include "sami/ui/BatchCorrectionDialog.h"

namespace cw {
namespace {

// With keyframe snapping chosen, each stamp lands on a shot change nearby.
SnappedPosition Stamp(const CommandContext& c, int correctionMs) {
    // The reach comes from the settings on each call. Callers pass the sync gap as the correction,
    // or 0 for a stamp at the position without it.
    return c.player.StampPosition(KeyframeSnapReach(c.settings.values), correctionMs);
}

void InsertExternalSubtitle(CommandContext& c) {
    // A playing medium pauses first and stays paused, whatever follows.
    if (c.player.WindowExists() && c.player.PlayState() == PlaybackState::Playing) {
        // The window is asked for first, so PlayState is not called without one. A medium that is
        // not playing is left alone, since this call toggles.
        c.player.PlayPauseOrOpen();
    }
    const std::optional<std::string> path = c.view.PromptExternalSubtitle();
    if (!path) {
        return;
    }
    std::string bytes;
    // On a failed read the message is shown and the text stays untouched, but the medium remains
    // paused.
    if (FileResult read = ReadWholeFile(*path, bytes); !read) {
        ShowWarning(&c.view, read.message);
        return;
    }
    // The cw:: is needed: a plain name would first find this handler in the unnamed namespace. The
    // bytes go on just as they were read.
    cw::InsertExternalSubtitle(c.edit, c.player, bytes);
}

// The rules over the selection or the whole text, shown before they are
// written: how many syncs move, the first of them before and after.
void SnapToShotChanges(CommandContext& c) {
    // No result here means the shot changes are not known yet, which gets its own message, apart
    // from the one for a text with nothing to move.
    const std::optional<ShotCheck> shots = ShotCheckOf(c.player.Peaks().get(), c.settings.values);
    if (!shots) {
        ShowInformation(&c.view,
                        QCoreApplication::translate("TimingCommands", "열린 동영상의 장면 전환을 아직 모릅니다."));
        return;
    }
    // Planning writes nothing. The moves hold positions in the present text, so the buffer must
    // stay unchanged until the plan is applied.
    const ShotSnapPlan plan = PlanShotSnap(c.edit, shots->shots, shots->frames);
    if (plan.moves.empty()) {
        ShowInformation(&c.view, QCoreApplication::translate("TimingCommands", "장면 전환에 맞출 싱크가 없습니다."));
        return;
    }
    constexpr std::size_t kRowsShown = 5;
    QString text =
        QCoreApplication::translate("TimingCommands", "싱크 %1개를 장면 전환에 맞춥니다.").arg(plan.moves.size());
    // With 8 moves, five rows and an ellipsis are shown; with exactly 5, five rows and no
    // ellipsis.
    for (std::size_t k = 0; k < std::min(plan.moves.size(), kRowsShown); ++k) {
        const ShotMove& move = plan.moves[k];
        const int line = c.edit.LineFromChar(static_cast<int>(move.begin)) + 1;
        text +=
            "\n" +
            QCoreApplication::translate("TimingCommands", "%1행: %2 → %3").arg(line).arg(move.before).arg(move.after);
    }
    if (plan.moves.size() > kRowsShown) text += "\n…";
    // Flagged captions are counted for the user but are not among the moves, so saying yes leaves
    // them as they are.
    if (!plan.flags.empty())
        text += "\n\n" + QCoreApplication::translate("TimingCommands",
                                                     "장면 전환을 몇 프레임 넘겨 보이는 자막 %1개는 그대로 둡니다.")
                             .arg(plan.flags.size());
    // The text changes only after a yes, and by the very plan whose rows were shown.
    if (AskWarning(&c.view, text)) ApplyShotSnap(c.edit, plan);
}

// The stamping records hand on the press time from the context, so that the handler knows when the
// key went down and not just when the command ran. A run started without one passes a default
// EventTime.
constexpr Command kCommands[] = {
    {.name = "timing/insert-sync",
     .menuText = CW_TR_NOOP("Command", "싱크태그 넣기"),
     .shortcutLabel = CW_TR_NOOP("Command", "SYNC 태그 삽입"),
     .run =
         [](CommandContext& c) {
             // Read once, so the stamp and the handler work with the same gap: a syncGap of 200
             // reaches both as 200.
             const int gap = c.settings.values.syncGap;
             OnInsertSync(c.edit, Stamp(c, gap), gap, c.view.TimingClasses(), c.pressed);
         }},
    {.name = "timing/insert-blank-sync",
     .menuText = CW_TR_NOOP("Command", "공백태그 넣기"),
     .shortcutLabel = CW_TR_NOOP("Command", "nbsp 태그 삽입"),
     .run = [](CommandContext& c) { OnInsertBlankSync(c.edit, Stamp(c, 0), c.view.TimingClasses(), c.pressed); }},
    {.name = "timing/minus-100",
     .menuText = CW_TR_NOOP("Command", "현재싱크 -100ms"),
     .shortcutLabel = CW_TR_NOOP("Command", "싱크 100ms 당기기"),
     .run = [](CommandContext& c) { OnShiftSync(c.edit, -100, c.view.TimingClasses()); }},
    {.name = "timing/plus-100",
     .menuText = CW_TR_NOOP("Command", "현재싱크 +100ms"),
     .shortcutLabel = CW_TR_NOOP("Command", "싱크 100ms 밀기"),
     .run = [](CommandContext& c) { OnShiftSync(c.edit, +100, c.view.TimingClasses()); }},
    {.name = "timing/retime",
     .menuText = CW_TR_NOOP("Command", "보정있는 싱크 수정"),
     .shortcutLabel = CW_TR_NOOP("Command", "보정있는 싱크 수정"),
     .run =
         [](CommandContext& c) {
             // The same pairing as for inserting. The record without a gap stamps with 0 and calls
             // a handler that takes no gap at all.
             const int gap = c.settings.values.syncGap;
             OnRetimeSync(c.edit, Stamp(c, gap), gap, c.view.TimingClasses(), c.pressed);
         }},
    {.name = "timing/retime-no-gap",
     .menuText = CW_TR_NOOP("Command", "보정없는 싱크 수정"),
     .shortcutLabel = CW_TR_NOOP("Command", "보정 없는 싱크 수정"),
     .run = [](CommandContext& c) { OnRetimeSyncNoGap(c.edit, Stamp(c, 0), c.view.TimingClasses(), c.pressed); }},
    {.name = "timing/next-class",
     .menuText = CW_TR_NOOP("Command", "싱크 언어 바꾸기"),
     .statusText = CW_TR_NOOP("Command", "싱크 키가 쓰는 언어를 다음 언어로 바꿉니다"),
     .keys = {"F10"},
     .run = [](CommandContext& c) { c.view.ChooseNextClass(); }},
    {.name = "timing/insert-external",
     .menuText = CW_TR_NOOP("Command", "외부자막 삽입"),
     .keys = {"Ctrl+I"},
     .run = InsertExternalSubtitle},
    {.name = "timing/batch-correction",
     .menuText = CW_TR_NOOP("Command", "일괄 싱크 수정"),
     .run =
         [](CommandContext& c) {
             // A copy for the dialog to work on. The buffer itself is changed only at the end,
             // from the fields the dialog returns.
             const std::string text = c.edit.GetText();
             // The callback holds the context by reference, so it may be called only while this
             // handler runs, which covers the whole of the dialog's Run.
             BatchCorrectionDocument document{text, c.edit.Codec(), [&c](const std::vector<SyncMark>& ghosts) {
                                                  std::vector<LaneMark> lane;
                                                  lane.reserve(ghosts.size());
                                                  for (const SyncMark& mark : ghosts)
                                                      lane.push_back({mark.number.value, mark.blank});
                                                  // Each call hands over a complete new list, so marks
                                                  // from an earlier preview do not pile up, and an
                                                  // empty list leaves no marks.
                                                  c.player.SetGhostMarks(std::move(lane));
                                              }};
             // With a medium open, its speech once the peaks are read.
             if (c.player.Peaks()) {
                 // Set only if there are peaks at all; otherwise speech stays as the document was
                 // built with it.
                 document.speech = [&c] {
                     std::vector<TimeSpan> spans;
                     const auto peaks = c.player.Peaks();
                     // The peaks are fetched again on each call because reading them may finish
                     // while the dialog is open. Until they are done the answer is an empty list,
                     // so a later call can bring spans that an earlier one lacked.
                     if (!peaks || peaks->State() != PeakState::Done) return spans;
                     for (const SpeechSpan& speech : FindSpeech(*peaks)) spans.push_back({speech.onset, speech.end});
                     return spans;
                 };
             }
             if (auto fields = BatchCorrectionDialog::Run(&c.view, &document)) {
                 // Reached only when the dialog returned fields; after a cancel the text is as it
                 // was.
                 OnBatchSyncCorrection(c.edit, *fields);
             }
         }},
    {.name = "timing/snap-to-shots",
     .menuText = CW_TR_NOOP("Command", "장면 전환에 맞추기"),
     .statusText = CW_TR_NOOP("Command", "선택한 곳이나 파일 전체의 싱크를 동영상의 장면 전환에 맞춥니다"),
     .run = SnapToShotChanges},
};

}  // namespace

// The order of the table is the order of the menu, and its elements are what the runner points to.
std::span<const Command> TimingCommands() { return kCommands; }

}  // namespace cw
