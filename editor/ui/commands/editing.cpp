// The editing half of the 파일 / 편집 menu and the keys that edit outside
// the menu: the reserved sentences, Tab and Shift+End.
#include "editor/EditCommands.h"
#include "editor/ui/CCuewrightView.h"
#include "editor/ui/commands/CommandRunner.h"
#include "resources/TextMark.h"

namespace cw {
namespace {

// The sentence's index is a template argument because a record's function receives nothing but the
// context. Each K makes a separate function that a constexpr record can hold without any captured
// state.
template <int K>
void InsertReserved(CommandContext& c) {
    // The sentences are read from the settings on each press, so a changed sentence is used from
    // the next press on. K counts from zero and is not checked here; the records below use 0 to 9,
    // so Ctrl+1 passes 0 and Ctrl+0 passes 9.
    OnInsertReserved(c.edit, c.settings.values, K);
}

// The records keep menu order. A name must be unique among all the files' records, since Find
// returns the first match and a second record of that name would not be reached by name. None of
// these sets an enabled function, so Enabled lets them through whatever the selection is, and a
// case with nothing to do is left to the called edit function. The lambdas capture nothing, which
// lets the table be constexpr.
constexpr Command kCommands[] = {
    {.name = "edit/undo",
     .menuText = CW_TR_NOOP("Command", "실행 취소(&U)"),
     .statusText = CW_TR_NOOP("Command", "마지막 작업 실행을 취소합니다."),
     .toolTip = CW_TR_NOOP("Command", "실행 취소"),
     .keys = {"Ctrl+Z", "Alt+Backspace"},
     .run = [](CommandContext& c) { OnEditUndo(c.edit); }},
    {.name = "edit/redo",
     .menuText = CW_TR_NOOP("Command", "다시 실행(&R)"),
     .statusText = CW_TR_NOOP("Command", "실행 취소한 작업을 다시 실행합니다."),
     .toolTip = CW_TR_NOOP("Command", "다시 실행"),
     .keys = {"Ctrl+Y", "Ctrl+Shift+Z"},
     .run = [](CommandContext& c) { OnEditRedo(c.edit); }},
    {.name = "edit/cut",
     .menuText = CW_TR_NOOP("Command", "잘라내기(&T)"),
     .statusText = CW_TR_NOOP("Command", "선택 영역을 잘라내어 클립보드에 넣습니다."),
     .toolTip = CW_TR_NOOP("Command", "잘라내기"),
     .icon = "edit-cut",
     .keys = {"Ctrl+X", "Shift+Del"},
     .run = [](CommandContext& c) { OnEditCut(c.edit); }},
    {.name = "edit/copy",
     .menuText = CW_TR_NOOP("Command", "복사(&C)"),
     .statusText = CW_TR_NOOP("Command", "선택 영역을 복사하여 클립보드에 넣습니다."),
     .toolTip = CW_TR_NOOP("Command", "복사"),
     .icon = "edit-copy",
     .keys = {"Ctrl+C", "Ctrl+Ins"},
     .run = [](CommandContext& c) { OnEditCopy(c.edit); }},
    {.name = "edit/paste",
     .menuText = CW_TR_NOOP("Command", "붙여넣기(&P)"),
     .statusText = CW_TR_NOOP("Command", "클립보드 내용을 삽입합니다."),
     .toolTip = CW_TR_NOOP("Command", "붙여넣기"),
     .icon = "edit-paste",
     .keys = {"Ctrl+V", "Shift+Ins"},
     .run = [](CommandContext& c) { OnEditPaste(c.edit); }},
    {.name = "edit/select-all",
     .menuText = CW_TR_NOOP("Command", "전체선택(&L)"),
     .statusText = CW_TR_NOOP("Command", "전체 문서를 선택합니다."),
     .toolTip = CW_TR_NOOP("Command", "모두 선택"),
     .keys = {"Ctrl+A"},
     .run = [](CommandContext& c) { OnEditSelectAll(c.edit); }},
    // Ctrl+1 .. Ctrl+9 are sentences 1 .. 9, Ctrl+0 is the tenth.
    {.name = "edit/reserved-1", .keys = {"Ctrl+1"}, .run = InsertReserved<0>},
    {.name = "edit/reserved-2", .keys = {"Ctrl+2"}, .run = InsertReserved<1>},
    {.name = "edit/reserved-3", .keys = {"Ctrl+3"}, .run = InsertReserved<2>},
    {.name = "edit/reserved-4", .keys = {"Ctrl+4"}, .run = InsertReserved<3>},
    {.name = "edit/reserved-5", .keys = {"Ctrl+5"}, .run = InsertReserved<4>},
    {.name = "edit/reserved-6", .keys = {"Ctrl+6"}, .run = InsertReserved<5>},
    {.name = "edit/reserved-7", .keys = {"Ctrl+7"}, .run = InsertReserved<6>},
    {.name = "edit/reserved-8", .keys = {"Ctrl+8"}, .run = InsertReserved<7>},
    {.name = "edit/reserved-9", .keys = {"Ctrl+9"}, .run = InsertReserved<8>},
    {.name = "edit/reserved-10", .keys = {"Ctrl+0"}, .run = InsertReserved<9>},
    {.name = "edit/tab", .keys = {"Tab"}, .run = [](CommandContext& c) { OnInsertTab(c.edit); }},
    {.name = "edit/select-rest-of-line",
     .menuText = CW_TR_NOOP("Command", "한줄 지우기"),
     .statusText = CW_TR_NOOP("Command", "한줄 지우기"),
     .keys = {"Shift+End"},
     .run = [](CommandContext& c) { OnSelectRestOfLine(c.edit); }},
};

}  // namespace

// Hands out a view of the table, not a copy. The runner stores addresses of its elements, so the
// table has to stay an object of static storage.
std::span<const Command> EditingCommands() { return kCommands; }

}  // namespace cw
