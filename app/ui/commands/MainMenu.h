#pragma once
// The main menu and the toolbar, by command name. The main frame builds both
// from here and the command records; the user's shortcut keys and the
// accelerators reach the commands that have no item.
#include <string_view>

#include "resources/TextMark.h"

namespace cw {

// A command stands for its item, which shows the command's menu text; a popup
// opens a (sub-)menu that runs up to its End.
enum class MenuKind { Popup, End, Item, Separator };

struct MenuEntry {
    constexpr MenuEntry(const char* command) : kind(MenuKind::Item), text(command) {}
    constexpr MenuEntry(MenuKind other, std::string_view popupText = {}) : kind(other), text(popupText) {}

    MenuKind kind;
    // An item's command, a popup's caption.
    std::string_view text;
};

// The recent files are listed in place of this item, which stands in for
// them while the list is empty.
inline constexpr std::string_view kRecentFilesItem = "file/recent-1";

inline constexpr MenuEntry kMainMenu[] = {
    {MenuKind::Popup, CW_TR_NOOP("Command", "동영상(&M)")},
    "media/open",
    "media/play-pause",
    "media/jump-back",
    "media/half-speed",
    "media/speed-0.75",
    "media/speed-1.25",
    "media/speed-1.5",
    "media/speed-2",
    "media/jump-forward",
    "media/play-edited",
    {MenuKind::End},

    {MenuKind::Popup, CW_TR_NOOP("Command", "자막편집(&S)")},
    "timing/insert-sync",
    "timing/insert-blank-sync",
    "markup/font-tag",
    "markup/line-break",
    "timing/minus-100",
    "timing/plus-100",
    "timing/next-class",
    {MenuKind::Separator},
    "timing/retime",
    "timing/retime-no-gap",
    "markup/font-end",
    "markup/break-line",
    "markup/break-wide-lines",
    "markup/ruby",
    {MenuKind::Separator},
    "timing/insert-external",
    {MenuKind::Popup, CW_TR_NOOP("Command", "레이아웃 코드")},
    "markup/layout-insert",
    "markup/layout-remove",
    "markup/layout-setup",
    "markup/layout-view",
    {MenuKind::End},
    "timing/batch-correction",
    {MenuKind::Popup, CW_TR_NOOP("Command", "디버깅")},
    "debug/sync-check",
    "debug/reorder-tags",
    "debug/find-tag-error",
    {MenuKind::End},
    {MenuKind::Separator},
    "pane/captions",
    "pane/previous-moment",
    "pane/next-moment",
    {MenuKind::End},

    {MenuKind::Popup, CW_TR_NOOP("Command", "파일 / 편집(&F)")},
    "file/new",
    "file/open",
    "file/save",
    "file/save-as",
    "file/export",
    "file/merge-language",
    "file/save-class",
    "file/save-with-encoding",
    {MenuKind::Separator},
    "file/recent-1",
    {MenuKind::Separator},
    "edit/undo",
    "edit/redo",
    "edit/cut",
    "edit/copy",
    "edit/paste",
    "edit/select-all",
    {MenuKind::Separator},
    "app/exit",
    {MenuKind::End},

    "app/settings",

    {MenuKind::Popup, CW_TR_NOOP("Command", "도움말(&H)")},
    "app/about",
    {MenuKind::End},
};

// Left to right; an empty name is a separator. A button shows its command's
// icon.
inline constexpr std::string_view kToolbar[] = {
    "file/new", "file/open", "file/save", {}, "edit/cut", "edit/copy", "edit/paste", {}, "app/about",
};

}  // namespace cw
