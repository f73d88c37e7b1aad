/*
 * Keeps one list of pointers to command records, finds a record by name and runs it with a context
 * built for that run. The constructor gathers the view's own records; the application's join later
 * through Add and SetApplication. A run passes two gates, Enabled and then the watcher, before the
 * record's function is called.
 */
#include "editor/ui/commands/CommandRunner.h"

#include "editor/ui/CCuewrightView.h"

namespace cw {

CommandRunner::CommandRunner(CCuewrightView& view) : view_(view) {
    for (auto list : {MediaCommands(), TimingCommands(), MarkupCommands(), DebugCommands(), EditingCommands(),
                      SettingsCommands(), CaptionPaneCommands()}) {
        Add(list);
    }
}

void CommandRunner::Add(std::span<const Command> commands) {
    for (const Command& command : commands) {
        // Stores the address, not a copy, so the array behind the span must outlive the runner.
        commands_.push_back(&command);
    }
}

void CommandRunner::SetApplication(CCuewrightApp* app, CCuewrightDoc* document) {
    app_ = app;
    document_ = document;
}

const Command* CommandRunner::Find(std::string_view name) const {
    for (const Command* command : commands_) {
        if (command->name == name) {
            return command;
        }
    }
    return nullptr;
}

CommandContext CommandRunner::Context(EventTime pressed) const {
    return {view_, view_.subtitleEdit.Buffer(), view_.player, view_.settingsStore, app_, document_, pressed};
}

bool CommandRunner::Enabled(const Command& command) const {
    return command.run && (!command.enabled || command.enabled(Context()));
}

bool CommandRunner::Run(std::string_view name, EventTime pressed) {
    const Command* command = Find(name);
    return command && Run(*command, pressed);
}

bool CommandRunner::Run(const Command& command, EventTime pressed) {
    if (!Enabled(command)) {
        return false;
    }
    if (watcher_ && !watcher_(command, pressed)) {
        // True although nothing ran: the command was found and enabled, and the watcher held it
        // back.
        return true;
    }
    CommandContext context = Context(pressed);
    command.run(context);
    return true;
}

}  // namespace cw
