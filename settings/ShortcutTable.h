#pragma once
// The fourteen user shortcut actions: their order (the index into the
// settings' shortcutKeys/shortcutCtrl) and the menu command each one performs,
// whose row gives the label of the shortcut page.
#include <array>
#include <string_view>

#include "resources/Resources.h"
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
    int commandId;  // the menu command whose handler the action runs

    // Beside the entry on the shortcut page.
    constexpr std::string_view label() const { return res::FindCommand(commandId).shortcutLabel; }
};

// Indexed by the action's value.
extern const std::array<ShortcutInfo, kShortcutCount> kShortcutTable;

// The entry that a key-down of virtualKey fires, 0..13, or -1. Entries are
// tried in index order and the first match wins; a stored key 0 or a Ctrl flag
// other than 0 and 1 never matches. Only Ctrl takes part: the caller passes
// whether it was held and ignores Shift and the others.
int FindShortcutAction(const EditorSettings& settings, int virtualKey, bool ctrlHeld);

}  // namespace cw
