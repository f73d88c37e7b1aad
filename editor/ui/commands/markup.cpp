// The tag commands of the 자막편집 menu: font and line-break tags, breaking
// captions at a word, ruby, and the layout code.
#include <QCoreApplication>
#include <QMessageBox>

#include "editor/ui/CCuewrightView.h"
#include "editor/ui/commands/CommandRunner.h"
#include "platform/Codec.h"
#include "platform/TextCodec.h"
#include "platform/ui/AppMessage.h"
#include "resources/Resources.h"
#include "resources/TextMark.h"
#include "sami/FontTags.h"
#include "sami/LayoutCode.h"
#include "sami/LineBreak.h"
#include "sami/RubyTag.h"
#include "sami/SamiMarkup.h"
#include "sami/SyncChecker.h"
#include "sami/ui/FontTagDialog.h"
#include "sami/ui/LayoutCodeDialog.h"
#include "sami/ui/LayoutCodeViewer.h"
#include "sami/ui/RubyReadingDialog.h"

namespace cw {
namespace {

// When the dialog returns no fields, neither the text nor the settings are touched from here.
void InsertFontTag(CommandContext& c) {
    if (auto fields = FontTagDialog::Run(&c.view, c.settings.values)) {
        OnInsertFontTag(c.edit, c.settings.values, *fields);
    }
}

void InsertRubyTag(CommandContext& c) {
    std::string reading;
    // The dialog opens only if the tag lacks a reading; otherwise an empty reading is passed on.
    if (RubyTagNeedsReading(c.edit)) {
        std::optional<std::string> typed = RubyReadingDialog::Run(&c.view);
        if (!typed) {
            // Only a missing value ends the command. An empty string that was entered still goes
            // on to the insertion.
            return;
        }
        // The dialog gives UTF-8, while the buffer holds bytes of its own codec, so the reading is
        // converted before it goes in.
        reading = FromUtf8(*typed, c.edit.Codec());
    }
    OnInsertRubyTag(c.edit, reading);
}

// The lines a preview of the wide-line breaks shows at most.
constexpr int kMostPreviewLines = 30;

// The lines the edits change, before and after, and the question whether to
// make them; true for yes.
bool ConfirmBreaks(CommandContext& c, const std::string& text, const std::vector<TextEdit>& edits) {
    const ITextCodec& codec = c.edit.Codec();
    QStringList shown;
    LineCounter lines(text);
    for (std::size_t i = 0; i < edits.size() && static_cast<int>(i) < kMostPreviewLines; ++i) {
        const TextEdit& edit = edits[i];
        // The line starts after the last newline at or before the edit, or at 0 if there is none.
        // In "ab\ncdef" an edit at 5 finds the newline at 2, so the line begins at 3.
        const std::size_t lineBegin =
            text.rfind('\n', edit.begin) == std::string::npos ? 0 : text.rfind('\n', edit.begin) + 1;
        // Searches from the edit's end, not its start, so an edit that spans a newline gets all
        // its lines into the preview.
        std::size_t lineEnd = text.find('\n', edit.end);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        std::string before = text.substr(lineBegin, lineEnd - lineBegin);
        // In a CRLF text the slice still ends in a carriage return, which would show in the
        // preview. Cutting it at the end leaves the edit's offset from the line's start as it was.
        if (!before.empty() && before.back() == '\r') before.pop_back();
        std::string after = before;
        // Offsets in the text become offsets in the line: with a line begun at 3, an insertion at
        // 5 goes in at 2, and "cdef" becomes "cd", the new bytes, "ef". Just this edit is applied,
        // so two edits in one line make two rows, each with its own change.
        after.replace(edit.begin - lineBegin, edit.end - edit.begin, edit.bytes);
        // Converted to UTF-8 only after the replacement, because the edit's offsets count bytes in
        // the document's encoding.
        shown << QCoreApplication::translate("LineBreakCommands", "%1행: %2")
                     .arg(lines.LineAt(edit.begin))
                     .arg(ToQString(ConvertText(after, codec, Utf8Codec())));
    }
    // With 34 edits the box lists 30 and this row names the other 4.
    if (static_cast<int>(edits.size()) > kMostPreviewLines)
        shown << QCoreApplication::translate("LineBreakCommands", "… 외 %1곳")
                     .arg(static_cast<int>(edits.size()) - kMostPreviewLines);
    QMessageBox box(
        QMessageBox::Question, ToQString(res::kAppTitle),
        QCoreApplication::translate("LineBreakCommands", "긴 줄 %1곳을 나눕니다.").arg(static_cast<int>(edits.size())),
        QMessageBox::Ok | QMessageBox::Cancel, &c.view);
    box.setInformativeText(shown.join(QLatin1Char('\n')));
    // Closing the box or pressing Esc counts as Cancel, so only a plain Ok makes the edits.
    return box.exec() == QMessageBox::Ok;
}

void BreakWideLinesIn(CommandContext& c, int start, int end) {
    // The edits are positions in this copy, so the buffer must not change between here and
    // ApplyTextEdits.
    const std::string text = c.edit.GetText();
    // The width limits are the sync checker's, read from the profile on each call and not from
    // settings.values.
    const std::vector<TextEdit> edits =
        BreakWideLines(text, c.edit.Codec().Encoding(), ReadSyncCheckLimits(c.settings.Profile()),
                       static_cast<std::size_t>(start), static_cast<std::size_t>(end));
    if (edits.empty()) {
        ShowInformation(&c.view, QCoreApplication::translate("LineBreakCommands", "나눌 긴 줄이 없습니다."));
        return;
    }
    if (ConfirmBreaks(c, text, edits)) ApplyTextEdits(c.edit, edits);
}

// The caret's caption broken at its best word, or joined back; with a
// selection, the wide lines of the captions it touches.
void BreakLine(CommandContext& c) {
    int start = 0;
    int end = 0;
    c.edit.GetSel(start, end);
    // An empty selection means only a caret, and then the one caption is toggled without a
    // question.
    if (start != end) {
        BreakWideLinesIn(c, start, end);
        return;
    }
    ApplyTextEdits(c.edit, ToggleLineBreakAt(c.edit.GetText(), c.edit.Codec().Encoding(),
                                             static_cast<std::size_t>(c.edit.GetCaret())));
}

void InsertLayoutCode(CommandContext& c) {
    if (auto fields = LayoutCodeDialog::Run(&c.view)) {
        OnInsertLayoutCode(c.edit, c.settings.values, *fields);
    }
}

void RemoveLayoutCode(CommandContext& c) {
    // False means no layout code was removed, and the user is told so.
    if (!OnRemoveLayoutCode(c.edit)) {
        ShowWarning(&c.view, TrText("Resources", res::kNoLayoutCode));
    }
}

// Stores the fields as the insert command does, and writes nothing into the
// text; into the profile at once, as the settings dialog does, since the next
// New or Open reads the settings again.
void SetUpLayoutCode(CommandContext& c) {
    if (auto fields = LayoutCodeDialog::Run(&c.view, c.settings.values.layout)) {
        // Store takes no argument, so the new fields have to be in the values before it is called.
        c.settings.values.layout = *fields;
        c.settings.Store();
    }
}

void ViewLayoutCode(CommandContext& c) {
    // Built from the settings alone, not from the text. exec returns once the dialog is closed, so
    // a local object lives long enough.
    LayoutCodeViewer dialog(LayoutCodeView(c.settings.values), &c.view);
    dialog.exec();
}

// Where the shortcut table names one of these commands, the settings dialog finds its
// shortcutLabel by that name, so a renamed record needs the table changed with it.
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
    {.name = "markup/break-line",
     .menuText = CW_TR_NOOP("Command", "줄 나누기"),
     .statusText = CW_TR_NOOP("Command", "자막을 어절 사이에서 두 줄로 나누거나, 나뉜 자막을 다시 한 줄로 잇습니다"),
     .keys = {"Ctrl+L"},
     .run = BreakLine},
    {.name = "markup/break-wide-lines",
     .menuText = CW_TR_NOOP("Command", "긴 줄 모두 나누기"),
     .statusText = CW_TR_NOOP("Command", "줄당 글자 수를 넘는 자막을 모두 어절 사이에서 나눕니다"),
     .keys = {"Ctrl+Shift+L"},
     .run = [](CommandContext& c) { BreakWideLinesIn(c, 0, c.edit.GetLength()); }},
    {.name = "markup/ruby", .menuText = CW_TR_NOOP("Command", "루비태그 삽입"), .run = InsertRubyTag},
    {.name = "markup/layout-insert", .menuText = CW_TR_NOOP("Command", "삽입"), .run = InsertLayoutCode},
    {.name = "markup/layout-remove", .menuText = CW_TR_NOOP("Command", "제거"), .run = RemoveLayoutCode},
    {.name = "markup/layout-setup", .menuText = CW_TR_NOOP("Command", "설정"), .run = SetUpLayoutCode},
    {.name = "markup/layout-view", .menuText = CW_TR_NOOP("Command", "코드보기"), .run = ViewLayoutCode},
};

}  // namespace

std::span<const Command> MarkupCommands() { return kCommands; }

}  // namespace cw
