// The tag commands of the 자막편집 menu: font and line-break tags, ruby, and
// the layout code.
#include "editor/ui/CCuewrightView.h"
#include "editor/ui/commands/CommandRunner.h"
#include "platform/Codec.h"
#include "platform/TextCodec.h"
#include "platform/ui/AppMessage.h"
#include "resources/Resources.h"
#include "resources/TextMark.h"
#include "sami/FontTags.h"
#include "sami/LayoutCode.h"
#include "sami/RubyTag.h"
#include "sami/ui/FontTagDialog.h"
#include "sami/ui/LayoutCodeDialog.h"
#include "sami/ui/LayoutCodeViewer.h"
#include "sami/ui/RubyReadingDialog.h"

namespace cw {
namespace {

void InsertFontTag(CommandContext& c) {
    if (auto fields = FontTagDialog::Run(&c.view, c.settings.values)) {
        OnInsertFontTag(c.edit, c.settings.values, *fields);
    }
}

void InsertRubyTag(CommandContext& c) {
    std::string reading;
    if (RubyTagNeedsReading(c.edit)) {
        std::optional<std::string> typed = RubyReadingDialog::Run(&c.view);
        if (!typed) {
            return;
        }
        reading = FromUtf8(*typed, c.edit.Codec());
    }
    OnInsertRubyTag(c.edit, reading);
}

void InsertLayoutCode(CommandContext& c) {
    if (auto fields = LayoutCodeDialog::Run(&c.view)) {
        OnInsertLayoutCode(c.edit, c.settings.values, *fields);
    }
}

void RemoveLayoutCode(CommandContext& c) {
    if (!OnRemoveLayoutCode(c.edit)) {
        ShowWarning(&c.view, TrText("Resources", res::kNoLayoutCode));
    }
}

// Stores the fields as the insert command does, and writes nothing into the
// text; into the profile at once, as the settings dialog does, since the next
// New or Open reads the settings again.
void SetUpLayoutCode(CommandContext& c) {
    if (auto fields = LayoutCodeDialog::Run(&c.view, c.settings.values.layout)) {
        c.settings.values.layout = *fields;
        c.settings.Store();
    }
}

void ViewLayoutCode(CommandContext& c) {
    LayoutCodeViewer dialog(LayoutCodeView(c.settings.values), &c.view);
    dialog.exec();
}

constexpr Command kCommands[] = {
    {.name = "markup/font-tag",
     .menuText = CW_TR_NOOP("Command", "폰트태그 넣기"),
     .shortcutLabel = CW_TR_NOOP("Command", "<FONT> 삽입"),
     .run = InsertFontTag},
    {.name = "markup/line-break",
     .menuText = CW_TR_NOOP("Command", "줄바꿈 태그 넣기"),
     .shortcutLabel = CW_TR_NOOP("Command", "줄바꿈 태그 삽입"),
     .run = [](CommandContext& c) { OnInsertLineBreak(c.edit); }},
    {.name = "markup/font-end",
     .menuText = CW_TR_NOOP("Command", "폰트태그 해제"),
     .shortcutLabel = CW_TR_NOOP("Command", "</FONT> 삽입"),
     .run = [](CommandContext& c) { OnInsertFontEnd(c.edit); }},
    {.name = "markup/ruby", .menuText = CW_TR_NOOP("Command", "루비태그 삽입"), .run = InsertRubyTag},
    {.name = "markup/layout-insert", .menuText = CW_TR_NOOP("Command", "삽입"), .run = InsertLayoutCode},
    {.name = "markup/layout-remove", .menuText = CW_TR_NOOP("Command", "제거"), .run = RemoveLayoutCode},
    {.name = "markup/layout-setup", .menuText = CW_TR_NOOP("Command", "설정"), .run = SetUpLayoutCode},
    {.name = "markup/layout-view", .menuText = CW_TR_NOOP("Command", "코드보기"), .run = ViewLayoutCode},
};

}  // namespace

std::span<const Command> MarkupCommands() { return kCommands; }

}  // namespace cw
