/*
 * Resolves keys to commands and commands to the key text a menu shows. Two sources are consulted:
 * the accelerators in the command records and the user's shortcut table. UserShortcutKey checks
 * its candidates against both lookups, so a menu item does not advertise a key that would run
 * something else.
 */
#include "editor/ui/commands/CommandKeys.h"

#include <QKeySequence>

#include "editor/ui/KeyDispatch.h"
#include "editor/ui/commands/CommandRunner.h"
#include "platform/ui/QtText.h"
#include "settings/ShortcutTable.h"

namespace cw {

namespace {

// The key of a code the profile stores, where the menu can name it: the
// function keys, letters and digits of the main keyboard.
std::optional<Qt::Key> KeyOfCode(int code) {
    // Qt numbers its function keys consecutively, so code 116 gives Key_F1 + 4, which is F5.
    // Letters and digits have the same values in Qt as in ASCII and need only the cast.
    if (code >= 112 && code <= 135) return static_cast<Qt::Key>(Qt::Key_F1 + (code - 112));
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return static_cast<Qt::Key>(code);
    return std::nullopt;
}

}  // namespace

QKeyCombination RecordKey(std::string_view key) {
    const QKeySequence sequence = QKeySequence::fromString(ToQString(key), QKeySequence::PortableText);
    // Only the first chord of a sequence counts; an empty text gives a default combination, which
    // is why callers test for an empty record first.
    return sequence.isEmpty() ? QKeyCombination() : sequence[0];
}

const Command* AcceleratorCommand(const CommandRunner& commands, QKeyCombination pressed) {
    const Qt::KeyboardModifiers modifiers = pressed.keyboardModifiers();
    const Qt::Key key = pressed.key();
    if (modifiers.testFlag(Qt::KeypadModifier) && key >= Qt::Key_0 && key <= Qt::Key_9) return nullptr;
    // The keypad flag has to go before comparing, since equality covers the modifiers too and a
    // record's key carries no such flag.
    const QKeyCombination main(modifiers & ~Qt::KeypadModifier, key);
    for (const Command* command : commands.All()) {
        for (std::string_view record : command->keys) {
            if (!record.empty() && RecordKey(record) == main) return command;
        }
    }
    return nullptr;
}

const Command* ShortcutCommand(const CommandRunner& commands, const EditorSettings& settings, int keyCode,
                               bool ctrlHeld) {
    const int action = FindShortcutAction(settings, keyCode, ctrlHeld);
    // A negative action means no entry matched and must not reach the table as an index.
    return action < 0 ? nullptr : commands.Find(kShortcutTable[static_cast<std::size_t>(action)].command);
}

std::optional<QKeyCombination> UserShortcutKey(const CommandRunner& commands, const EditorSettings& settings,
                                               const Command& command) {
    for (std::size_t i = 0; i < kShortcutTable.size(); ++i) {
        if (kShortcutTable[i].command != command.name) continue;
        const int code = settings.shortcutKeys[i];
        const int ctrl = settings.shortcutCtrl[i];
        const std::optional<Qt::Key> key = KeyOfCode(code);
        // The lookup has to come back to this very entry. If entries 2 and 5 hold the same key and
        // Ctrl state, the search for 5 returns 2, so 5 is passed over. A Ctrl value other than 0
        // or 1 is passed over as well.
        if (!key || (ctrl != 0 && ctrl != 1) || FindShortcutAction(settings, code, ctrl == 1) != static_cast<int>(i))
            continue;
        const QKeyCombination combination(ctrl == 1 ? Qt::ControlModifier : Qt::NoModifier, *key);
        // A key claimed by an accelerator does not end the search; a later entry for the same
        // command may still have a free one.
        if (AcceleratorCommand(commands, combination) == nullptr) return combination;
    }
    return std::nullopt;
}

QString ShownKeyText(const CommandRunner& commands, const EditorSettings& settings, const Command& command) {
    QKeyCombination key;
    if (!command.keys[0].empty()) {
        key = RecordKey(command.keys[0]);
    } else if (const std::optional<QKeyCombination> user = UserShortcutKey(commands, settings, command)) {
        key = *user;
    } else {
        return {};
    }
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

QString MenuItemText(const CommandRunner& commands, const EditorSettings& settings, const Command& command) {
    QString text = TrText("Command", command.menuText);
    // The tab is added only when both parts exist. Qt menus set what follows it apart as the
    // shortcut column.
    if (const QString key = ShownKeyText(commands, settings, command); !text.isEmpty() && !key.isEmpty())
        text += QLatin1Char('\t') + key;
    return text;
}

}  // namespace cw
