// The 디버깅 menu: the sync checker, tag reordering and the tag error search.
#include "editor/ui/CCuewrightView.h"
#include "editor/ui/commands/CommandRunner.h"
#include "platform/ui/AppMessage.h"
#include "platform/ui/QtText.h"
#include "resources/Resources.h"
#include "resources/TextMark.h"
#include "sami/TagErrors.h"
#include "sami/TagReorder.h"
#include "sami/ui/SyncCheckerWindow.h"

namespace cw {
namespace {

// Rechecks on each call, before show, so a window that is already open gets fresh results too.
// Showing a visible window does not bring it forward; raise and activateWindow do.
void OpenSyncChecker(CommandContext& c) {
    SyncCheckerWindow& window = c.view.SyncCheckWindow();
    window.Recheck();
    window.show();
    window.raise();
    window.activateWindow();
}

void ReorderTags(CommandContext& c) {
    const int moved = OnReorderTags(c.edit);
    // News, not a warning: the blocks are in order either way.
    ShowInformation(&c.view, moved == 0 ? cw::TrText("Resources", res::kBlocksInOrder)
                                        : cw::TrText("Resources", res::kBlocksMoved).arg(moved));
}

void FindTagError(CommandContext& c) {
    const std::optional<Finding> found = OnFindTagError(c.edit);
    // The line goes in before the text because each arg call fills the lowest place marker left: a
    // %1 inside the found text then cannot take the line number's place.
    ShowWarning(&c.view,
                found ? cw::TrText("Resources", res::kTagErrorAtLine).arg(found->line).arg(ToQString(found->text))
                      : TrText("TagErrors", kNoTagErrorsText));
}

constexpr Command kCommands[] = {
    {.name = "debug/sync-check", .menuText = CW_TR_NOOP("Command", "싱크 체커"), .run = OpenSyncChecker},
    {.name = "debug/reorder-tags", .menuText = CW_TR_NOOP("Command", "태그 재정렬"), .run = ReorderTags},
    {.name = "debug/find-tag-error", .menuText = CW_TR_NOOP("Command", "태그 오류 검색"), .run = FindTagError},
};

}  // namespace

// The array has static storage, so the pointers the runner keeps into it stay valid.
std::span<const Command> DebugCommands() { return kCommands; }

}  // namespace cw
