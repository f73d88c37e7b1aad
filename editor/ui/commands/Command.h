#pragma once
// One command of the program: its stable name, what the menu, the status bar,
// the toolbar and the shortcut page show for it, its default keys, and what
// it does. Menus, the toolbar, accelerators, the user's shortcut keys and the
// tests name a command by `name` ("timing/insert-sync"); nothing else knows it.
//
// A command is given what it works on (CommandContext) each time it runs;
// it keeps nothing between runs and never looks a window up.
#include <array>
#include <string_view>

#include "platform/EventClock.h"

class CCuewrightApp;
class CCuewrightDoc;
class CCuewrightView;
class CPlayer;

namespace cw {

class IEditBuffer;
class SettingsStore;

struct CommandContext {
    // The dialogs' owner, the view's own windows (the sync checker).
    CCuewrightView& view;
    IEditBuffer& edit;
    CPlayer& player;
    SettingsStore& settings;
    // Both null where the view runs without the application (its tests).
    CCuewrightApp* app = nullptr;
    CCuewrightDoc* document = nullptr;
    // When the key that runs the command went down; none from the menu.
    EventTime pressed = {};
};

// The texts a user sees are Korean, each marked CW_TR_NOOP("Command", …) and
// translated where it is shown.
struct Command {
    std::string_view name;
    // The menu item, its mnemonic marked with '&' (unique within its menu);
    // the menu adds the key that runs the command (CommandKeys.h). A command
    // outside the menu names its action with it.
    std::string_view menuText = {};
    // The status-bar prompt while the item is highlighted.
    std::string_view statusText = {};
    // The toolbar button's tip; without one the button shows its text.
    std::string_view toolTip = {};
    // The toolbar picture ":/toolbar/<icon>.png", 16 x 15, with "<icon>@2x.png"
    // beside it at 32 x 30.
    std::string_view icon = {};
    // Beside the command's entry on the shortcut page.
    std::string_view shortcutLabel = {};
    // The window's accelerators, in Qt's portable syntax; each fires only
    // with exactly its modifiers. The menu shows the first.
    std::array<std::string_view, 2> keys = {};
    void (*run)(CommandContext&) = nullptr;
    // Null: always.
    bool (*enabled)(const CommandContext&) = nullptr;
    // An item that shows a state with its check mark; null: no check mark.
    bool (*checked)(const CommandContext&) = nullptr;
};

}  // namespace cw
