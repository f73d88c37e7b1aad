#pragma once
// The registry of commands and what runs them: the view's own commands
// (media, timing, markup, debugging, editing, settings) and those the
// application adds (the file menu, help). A command runs with a context made
// for that run.
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "editor/ui/commands/Command.h"

namespace cw {

// The records of each menu, in menu order (editor/ui/commands/*.cpp).
std::span<const Command> MediaCommands();
std::span<const Command> TimingCommands();
std::span<const Command> MarkupCommands();
std::span<const Command> DebugCommands();
std::span<const Command> EditingCommands();
std::span<const Command> SettingsCommands();
std::span<const Command> CaptionPaneCommands();

class CommandRunner {
public:
    // With the view's own commands.
    explicit CommandRunner(CCuewrightView& view);

    // More records (the application's); a name already taken is a bug the
    // registry test catches.
    void Add(std::span<const Command> commands);
    // Where the application's commands find it.
    void SetApplication(CCuewrightApp* app, CCuewrightDoc* document);

    const std::vector<const Command*>& All() const { return commands_; }
    // Null when no command has the name.
    const Command* Find(std::string_view name) const;

    CommandContext Context(EventTime pressed = {}) const;
    bool Enabled(const Command& command) const;
    // False, and nothing runs, for an unknown or disabled command.
    bool Run(std::string_view name, EventTime pressed = {});
    bool Run(const Command& command, EventTime pressed = {});

    // Told of each enabled command about to run, with its key's press time;
    // false keeps it from running. The tests see which command a key runs.
    using Watcher = std::function<bool(const Command&, EventTime pressed)>;
    void SetWatcher(Watcher watcher) { watcher_ = std::move(watcher); }

private:
    CCuewrightView& view_;
    CCuewrightApp* app_ = nullptr;
    CCuewrightDoc* document_ = nullptr;
    std::vector<const Command*> commands_;
    Watcher watcher_;
};

}  // namespace cw
