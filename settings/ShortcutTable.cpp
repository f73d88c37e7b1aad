/*
 * Ties each shortcut action to its menu command and finds the action a key press fires. The
 * table's rows, the settings' key and Ctrl arrays and the returned index share one numbering, so
 * their orders must change together.
 */
#include "settings/ShortcutTable.h"

namespace cw {

// Rows follow the order of ShortcutAction. Leaving one out would still compile, with a zeroed
// entry at the end.
const std::array<ShortcutInfo, kShortcutCount> kShortcutTable{{
    {ShortcutAction::InsertSync, res::ID_INSERT_SYNC},
    {ShortcutAction::InsertBlankSync, res::ID_INSERT_BLANK_SYNC},
    {ShortcutAction::RetimeCorrected, res::ID_RETIME_SYNC},
    {ShortcutAction::RetimeUncorrected, res::ID_RETIME_SYNC_NO_GAP},
    {ShortcutAction::InsertLineBreak, res::ID_INSERT_LINE_BREAK},
    {ShortcutAction::SyncPlus100, res::ID_SYNC_PLUS_100},
    {ShortcutAction::SyncMinus100, res::ID_SYNC_MINUS_100},
    {ShortcutAction::InsertFontTag, res::ID_INSERT_FONT_TAG},
    {ShortcutAction::InsertFontEnd, res::ID_INSERT_FONT_END},
    {ShortcutAction::PlayPause, res::ID_PLAY_PAUSE},
    {ShortcutAction::JumpForward, res::ID_SKIP},
    {ShortcutAction::JumpBack, res::ID_REPLAY},
    {ShortcutAction::HalfSpeed, res::ID_HALF_SPEED},
    {ShortcutAction::PlayEdited, res::ID_PLAY_EDITED},
}};

int FindShortcutAction(const EditorSettings& settings, int virtualKey, bool ctrlHeld) {
    if (virtualKey == 0) return -1;
    const int c = ctrlHeld ? 1 : 0;
    for (int i = 0; i < kShortcutCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // With the default settings, 112 with Ctrl held passes over entry 0, whose flag is 0, and
        // returns 2.
        if (settings.shortcutKeys[at] == virtualKey && settings.shortcutCtrl[at] == c) return i;
    }
    return -1;
}

}  // namespace cw
