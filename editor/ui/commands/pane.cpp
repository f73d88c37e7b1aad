// The caption pane beside the text, and going by moments in the text and the
// pane alike.
#include "editor/ui/CCuewrightView.h"
#include "editor/ui/commands/CommandRunner.h"
#include "resources/TextMark.h"

namespace cw {
namespace {

// Asks the view for the present state and sets the opposite, so no second flag can drift from it.
void ToggleCaptionPane(CommandContext& c) { c.view.ShowCaptionPane(!c.view.CaptionPaneShown()); }
bool CaptionPaneShown(const CommandContext& c) { return c.view.CaptionPaneShown(); }
// The sign is the direction: -1 steps to the moment before, 1 to the one after.
void PreviousMoment(CommandContext& c) { c.view.StepMoment(-1); }
void NextMoment(CommandContext& c) { c.view.StepMoment(1); }

// The toggle's checked function reads the same view state that its run function inverts, so the
// mark follows the pane even when something else opens or closes it.
constexpr Command kCommands[] = {
    {.name = "pane/captions",
     .menuText = CW_TR_NOOP("Command", "자막 목록 창"),
     .statusText = CW_TR_NOOP("Command", "싱크마다 언어별 자막을 나란히 보여 주는 창을 열거나 닫습니다"),
     .run = ToggleCaptionPane,
     .checked = CaptionPaneShown},
    {.name = "pane/previous-moment",
     .menuText = CW_TR_NOOP("Command", "이전 싱크로"),
     .keys = {"Alt+Up"},
     .run = PreviousMoment},
    {.name = "pane/next-moment",
     .menuText = CW_TR_NOOP("Command", "다음 싱크로"),
     .keys = {"Alt+Down"},
     .run = NextMoment},
};

}  // namespace

std::span<const Command> CaptionPaneCommands() { return kCommands; }

}  // namespace cw
