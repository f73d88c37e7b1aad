/*
 * Finds the action of a key press by linear search; with the default settings 112 gives 0, and 2
 * with Ctrl.
 */
#include "settings/ShortcutTable.h"

namespace cw {

int FindShortcutAction(const EditorSettings& settings, int virtualKey, bool ctrlHeld) {
    // Without this, key 0 would match an entry whose stored key is 0.
    if (virtualKey == 0) return -1;
    const int c = ctrlHeld ? 1 : 0;
    for (int i = 0; i < kShortcutCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (settings.shortcutKeys[at] == virtualKey && settings.shortcutCtrl[at] == c) return i;
    }
    return -1;
}

}  // namespace cw
