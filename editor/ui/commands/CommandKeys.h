#pragma once
// Which command a key runs and which key a menu item shows. The records'
// keys are the window's accelerators, which take a key before the editor's
// own handling sees it; the user's shortcut table (settings/ShortcutTable.h)
// gives the keys the editor runs itself. A window without a text of its own
// (the player) runs the same commands for the same keys from here.
#include <QKeyCombination>
#include <QString>
#include <optional>
#include <string_view>

#include "editor/ui/commands/Command.h"

namespace cw {

class CommandRunner;
struct EditorSettings;

// A record's key, in Qt's portable syntax.
QKeyCombination RecordKey(std::string_view key);

// The command whose record claims the key as pressed. Keypad keys count as
// their main keyboard's twins, except digits: Ctrl with keypad 1 is no Ctrl+1.
// Null for none.
const Command* AcceleratorCommand(const CommandRunner& commands, QKeyCombination pressed);

// The command the user's shortcut table runs for a key-down (the code the
// profile stores, settings/ShortcutTable.h); null for none.
const Command* ShortcutCommand(const CommandRunner& commands, const EditorSettings& settings, int keyCode,
                               bool ctrlHeld);

// The key of the user's shortcut table that runs the command: none where no
// entry names it, its code names no key, an earlier entry has the same key
// and Ctrl, or an accelerator takes the key first.
std::optional<QKeyCombination> UserShortcutKey(const CommandRunner& commands, const EditorSettings& settings,
                                               const Command& command);

// The key beside a menu item, in Qt's portable notation ("Ctrl+I", "F1"): the
// record's first key, else the user's shortcut key; empty for none.
QString ShownKeyText(const CommandRunner& commands, const EditorSettings& settings, const Command& command);

// The item as the menu shows it: the record's text with its mnemonic, and
// the shown key after a tab.
QString MenuItemText(const CommandRunner& commands, const EditorSettings& settings, const Command& command);

}  // namespace cw
