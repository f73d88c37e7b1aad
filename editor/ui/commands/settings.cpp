// 환경설정: the settings dialog, its shortcut page labelled from the
// commands the actions run.
#include "editor/ui/CCuewrightView.h"
#include "editor/ui/commands/CommandRunner.h"
#include "resources/TextMark.h"
#include "settings/ShortcutTable.h"
#include "settings/ui/SettingsDialog.h"

namespace cw {
namespace {

void OpenSettings(CommandContext& c) {
    ShortcutLabels labels;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (const Command* command = c.view.Commands().Find(kShortcutTable[i].command)) {
            labels[i] = command->shortcutLabel;
        }
    }
    if (SettingsDialog::Run(&c.view, c.settings.values, labels)) {
        // Stored at once: the next New or Open reads the settings again.
        c.settings.Store();
        c.view.ApplyEditorFont();
    }
}

constexpr Command kCommands[] = {
    {.name = "app/settings", .menuText = CW_TR_NOOP("Command", "환경설정(&O)"), .run = OpenSettings},
};

}  // namespace

std::span<const Command> SettingsCommands() { return kCommands; }

}  // namespace cw
