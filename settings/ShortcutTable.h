#pragma once
// The fourteen user shortcut actions: their order (the index into the
// settings' shortcutKeys/shortcutCtrl) and the name of the command each one
// runs, whose record gives the label of the shortcut page.
#include <array>
#include <string_view>

#include "settings/EditorSettings.h"

namespace cw {

enum class ShortcutAction {
    InsertSync,
    InsertBlankSync,
    RetimeCorrected,
    RetimeUncorrected,
    InsertLineBreak,
    SyncPlus100,
    SyncMinus100,
    InsertFontTag,
    InsertFontEnd,
    PlayPause,
    JumpForward,
    JumpBack,
    HalfSpeed,
    PlayEdited,
};

struct ShortcutInfo {
    ShortcutAction action;
    std::string_view command;
};

// Indexed by the action's value.
inline constexpr std::array<ShortcutInfo, kShortcutCount> kShortcutTable{{
    {ShortcutAction::InsertSync, "timing/insert-sync"},
    {ShortcutAction::InsertBlankSync, "timing/insert-blank-sync"},
    {ShortcutAction::RetimeCorrected, "timing/retime"},
    {ShortcutAction::RetimeUncorrected, "timing/retime-no-gap"},
    {ShortcutAction::InsertLineBreak, "markup/line-break"},
    {ShortcutAction::SyncPlus100, "timing/plus-100"},
    {ShortcutAction::SyncMinus100, "timing/minus-100"},
    {ShortcutAction::InsertFontTag, "markup/font-tag"},
    {ShortcutAction::InsertFontEnd, "markup/font-end"},
    {ShortcutAction::PlayPause, "media/play-pause"},
    {ShortcutAction::JumpForward, "media/jump-forward"},
    {ShortcutAction::JumpBack, "media/jump-back"},
    {ShortcutAction::HalfSpeed, "media/half-speed"},
    {ShortcutAction::PlayEdited, "media/play-edited"},
}};

// The shortcut page's label of each action, indexed as the table; the
// commands' records give them.
using ShortcutLabels = std::array<std::string_view, kShortcutCount>;

// The entry that a key-down of virtualKey fires, 0..13, or -1. Entries are
// tried in index order and the first match wins; a stored key 0 or a Ctrl flag
// other than 0 and 1 never matches. Only Ctrl takes part: the caller passes
// whether it was held and ignores Shift and the others.
int FindShortcutAction(const EditorSettings& settings, int virtualKey, bool ctrlHeld);

}  // namespace cw
