// The file half of the 파일 / 편집 menu: documents, the recent files, the
// export and the end.
#include "app/ui/CCuewrightApp.h"
#include "app/ui/CCuewrightDoc.h"
#include "app/ui/commands/AppCommands.h"
#include "resources/TextMark.h"

namespace cw {
namespace {

// The guard shared by the records of both tables below. Their run functions dereference c.app or
// c.document with no check of their own, so they rely on this having held first. Both pointers are
// tested even where a command uses one: file/new touches only the application, yet is disabled
// without a document too.
bool HasApplication(const CommandContext& c) { return c.app != nullptr && c.document != nullptr; }

// Index counts from zero while the command names count from one, so file/recent-4 runs
// OpenRecent<3>. As a template argument, the index gives each record a function of its own that
// needs nothing but the context.
template <int Index>
void OpenRecent(CommandContext& c) {
    c.app->OnOpenRecentFile(Index);
}

// The names are the keys by which the main menu and the toolbar refer to these records, so
// renaming one means changing MainMenu.h as well. New, open, the recent files and exit go to the
// application; saving, exporting and merging go to the document. The second to fourth recent files
// carry no menu text, since only file/recent-1 has an item in the menu. The designated
// initialisers must keep the order in which Command declares its members, and a field left out
// takes its default.
constexpr Command kCommands[] = {
    {.name = "file/new",
     .menuText = CW_TR_NOOP("Command", "새로 만들기(&N)"),
     .statusText = CW_TR_NOOP("Command", "새 문서를 만듭니다."),
     .toolTip = CW_TR_NOOP("Command", "새로 만들기"),
     .icon = "document-new",
     .keys = {"Ctrl+N"},
     .run = [](CommandContext& c) { c.app->OnFileNew(); },
     .enabled = HasApplication},
    {.name = "file/open",
     .menuText = CW_TR_NOOP("Command", "열기(&O)..."),
     .statusText = CW_TR_NOOP("Command", "기존 문서를 엽니다."),
     .toolTip = CW_TR_NOOP("Command", "열기"),
     .icon = "document-open",
     .keys = {"Ctrl+O"},
     .run = [](CommandContext& c) { c.app->OnFileOpen(); },
     .enabled = HasApplication},
    {.name = "file/save",
     .menuText = CW_TR_NOOP("Command", "저장(&S)"),
     .statusText = CW_TR_NOOP("Command", "액티브 문서를 저장합니다."),
     .toolTip = CW_TR_NOOP("Command", "저장"),
     .icon = "document-save",
     .keys = {"Ctrl+S"},
     .run = [](CommandContext& c) { c.document->OnFileSave(); },
     .enabled = HasApplication},
    {.name = "file/save-as",
     .menuText = CW_TR_NOOP("Command", "다른 이름으로 저장(&A)..."),
     .statusText = CW_TR_NOOP("Command", "액티브 문서를 새 이름으로 저장합니다."),
     .toolTip = CW_TR_NOOP("Command", "다른 이름으로 저장"),
     .keys = {"Ctrl+Shift+S"},
     .run = [](CommandContext& c) { c.document->OnFileSaveAs(); },
     .enabled = HasApplication},
    {.name = "file/export",
     .menuText = CW_TR_NOOP("Command", "다른 형식으로 내보내기…"),
     .statusText = CW_TR_NOOP("Command", "자막을 SRT, WebVTT 또는 ASS 파일로 내보냅니다."),
     .run = [](CommandContext& c) { c.document->OnFileExport(); },
     .enabled = HasApplication},
    {.name = "file/merge-language",
     .menuText = CW_TR_NOOP("Command", "다른 언어 자막 합치기…"),
     .statusText = CW_TR_NOOP("Command", "SRT, WebVTT, ASS 또는 SAMI 파일의 자막을 다른 언어 클래스로 합칩니다."),
     .run = [](CommandContext& c) { c.document->OnFileMergeLanguage(); },
     .enabled = HasApplication},
    {.name = "file/save-class",
     .menuText = CW_TR_NOOP("Command", "이 언어만 SAMI로 저장…"),
     .statusText = CW_TR_NOOP("Command", "한 언어 클래스의 자막만 따로 SAMI 파일로 저장합니다."),
     .run = [](CommandContext& c) { c.document->OnFileSaveClass(); },
     .enabled = HasApplication},
    {.name = "file/save-with-encoding",
     .menuText = CW_TR_NOOP("Command", "인코딩 바꾸어 저장"),
     .statusText = CW_TR_NOOP("Command", "액티브 문서를 다른 인코딩으로 저장합니다."),
     .run = [](CommandContext& c) { c.document->OnFileSaveWithEncoding(); },
     .enabled = HasApplication},
    // The first is also the menu's stand-in while the list is empty.
    {.name = "file/recent-1",
     .menuText = CW_TR_NOOP("Command", "최근에 사용한 파일"),
     .statusText = CW_TR_NOOP("Command", "현재 문서를 엽니다."),
     .run = OpenRecent<0>,
     .enabled = HasApplication},
    {.name = "file/recent-2",
     .statusText = CW_TR_NOOP("Command", "현재 문서를 엽니다."),
     .run = OpenRecent<1>,
     .enabled = HasApplication},
    {.name = "file/recent-3",
     .statusText = CW_TR_NOOP("Command", "현재 문서를 엽니다."),
     .run = OpenRecent<2>,
     .enabled = HasApplication},
    {.name = "file/recent-4",
     .statusText = CW_TR_NOOP("Command", "현재 문서를 엽니다."),
     .run = OpenRecent<3>,
     .enabled = HasApplication},
    {.name = "app/exit",
     .menuText = CW_TR_NOOP("Command", "끝내기(&X)"),
     .keys = {"Ctrl+Q"},
     .run = [](CommandContext& c) { c.app->OnAppExit(); },
     .enabled = HasApplication},
};

// Needs an icon because the toolbar's last button shows this command.
constexpr Command kHelpCommands[] = {
    {.name = "app/about",
     .menuText = CW_TR_NOOP("Command", "Cuewright 란?"),
     .statusText = CW_TR_NOOP("Command", "프로그램 정보, 버전 번호, 저작권을 표시합니다."),
     .toolTip = CW_TR_NOOP("Command", "정보"),
     .icon = "help-about",
     .run = [](CommandContext& c) { c.app->OnAppAbout(); },
     .enabled = HasApplication},
};

}  // namespace

// The span points into a constexpr array with static storage, so it stays valid for the whole run
// and can be used even during static initialisation. Its length comes from the array, so a new
// record needs no count changed.
std::span<const Command> FileCommands() { return kCommands; }
// Holds to the same lifetime as the file commands, over a table of its own.
std::span<const Command> HelpCommands() { return kHelpCommands; }

}  // namespace cw
