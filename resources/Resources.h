#pragma once
// The program's resources as data: the commands, the main menu, the
// accelerators, the toolbar, the strings and the fixed dialog texts. The
// windows build themselves from these tables; no handler carries its own copy
// of a text or a key.
// Keys are written in Qt's portable key-sequence syntax, parsed where they are
// turned into shortcuts.
#include <string_view>

namespace cw::res {

// Command numbers.
enum Command : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_MRU_FILE1 = 57616,
    ID_FILE_MRU_FILE2 = 57617,
    ID_FILE_MRU_FILE3 = 57618,
    ID_FILE_MRU_FILE4 = 57619,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_SELECT_ALL = 57642,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,

    ID_OPEN_MEDIA = 32807,
    ID_PLAY_PAUSE = 32772,
    ID_REPLAY = 32774,
    ID_HALF_SPEED = 32775,
    ID_SKIP = 32776,
    ID_PLAY_EDITED = 32777,
    ID_FRAME_FORWARD = 59136,
    ID_FRAME_BACK = 32848,

    ID_INSERT_SYNC = 32778,
    ID_INSERT_BLANK_SYNC = 32779,
    ID_INSERT_FONT_TAG = 32780,
    ID_INSERT_LINE_BREAK = 32781,
    ID_SYNC_MINUS_100 = 32782,
    ID_SYNC_PLUS_100 = 32802,
    ID_RETIME_SYNC = 32783,
    ID_RETIME_SYNC_NO_GAP = 32784,
    ID_INSERT_FONT_END = 32785,
    ID_INSERT_RUBY = 32786,
    ID_INSERT_EXTERNAL = 32787,
    ID_LAYOUT_INSERT = 32788,
    ID_LAYOUT_REMOVE = 32789,
    ID_LAYOUT_SETUP = 32790,
    ID_LAYOUT_VIEW = 32791,
    ID_BATCH_SYNC = 32792,
    ID_DEBUG_SYNC_CHECK = 32821,
    ID_DEBUG_TAG_REORDER = 32822,
    ID_DEBUG_TAG_ERRORS = 32794,
    ID_SETTINGS = 32795,

    // Consecutive: the reserved sentence k is ID_INSERT_RESERVED_0 + k.
    ID_INSERT_RESERVED_0 = 3000,
    ID_INSERT_RESERVED_1 = 3001,
    ID_INSERT_RESERVED_2 = 3002,
    ID_INSERT_RESERVED_3 = 3003,
    ID_INSERT_RESERVED_4 = 3004,
    ID_INSERT_RESERVED_5 = 3005,
    ID_INSERT_RESERVED_6 = 3006,
    ID_INSERT_RESERVED_7 = 3007,
    ID_INSERT_RESERVED_8 = 3008,
    ID_INSERT_RESERVED_9 = 3009,
    ID_INSERT_TAB = 32836,
    ID_SELECT_REST_OF_LINE = 4444,
    ID_FILE_EXPORT = 32860,

    // Playback at other speeds, the pitch kept.
    ID_SPEED_075 = 32900,
    ID_SPEED_125 = 32901,
    ID_SPEED_150 = 32902,
    ID_SPEED_200 = 32903,

    ID_FILE_SAVE_ENCODING = 32950,
};

constexpr int kRecentFileCount = 4;

// One row per command: everything shown for it. The menu, the toolbar, the
// accelerators and the user shortcuts below and in settings/ name commands by
// id only, and the handler maps key on the same ids.
struct CommandInfo {
    int id = 0;
    // The menu item; a command outside the menu names its action with it.
    std::string_view menuText = {};
    // Beside the command's entry on the shortcut page.
    std::string_view shortcutLabel = {};
    // The status-bar prompt while the command is highlighted.
    std::string_view statusText = {};
    // The toolbar button's tip; without one the button shows its text.
    std::string_view toolTip = {};
    // The toolbar picture ":/toolbar/<icon>.png", 16 x 15, with "<icon>@2x.png"
    // beside it at 32 x 30.
    std::string_view icon = {};
};

// Id, menu text, shortcut label, status text, tooltip, icon.
inline constexpr CommandInfo kCommands[] = {
    {ID_OPEN_MEDIA, "동영상 열기\tCtrl+M(&M)"},
    {ID_PLAY_PAUSE, "재생 / 일시정지", "동영상 재생 / 정지"},
    {ID_REPLAY, "다시보기", "동영상 5초 당기기"},
    {ID_HALF_SPEED, "1/2배속 재생", "동영상 1/2 배속 재생"},
    {ID_SKIP, "건너뛰기", "동영상 5초 밀기"},
    {ID_PLAY_EDITED, "편집중인 자막 재생", "편집중인 자막으로재생"},
    {ID_FRAME_FORWARD},
    {ID_FRAME_BACK},

    {ID_INSERT_SYNC, "싱크태그 넣기", "SYNC 태그 삽입"},
    {ID_INSERT_BLANK_SYNC, "공백태그 넣기", "nbsp 태그 삽입"},
    {ID_INSERT_FONT_TAG, "폰트태그 넣기", "<FONT> 삽입"},
    {ID_INSERT_LINE_BREAK, "줄바꿈 태그 넣기", "줄바꿈 태그 삽입"},
    {ID_SYNC_MINUS_100, "현재싱크 -100ms", "싱크 100ms 당기기"},
    {ID_SYNC_PLUS_100, "현재싱크 +100ms", "싱크 100ms 밀기"},
    {ID_RETIME_SYNC, "보정있는 싱크 수정", "보정있는 싱크 수정"},
    {ID_RETIME_SYNC_NO_GAP, "보정없는 싱크 수정", "보정 없는 싱크 수정"},
    {ID_INSERT_FONT_END, "폰트태그 해제", "</FONT> 삽입"},
    {ID_INSERT_RUBY, "루비태그 삽입"},
    {ID_INSERT_EXTERNAL, "외부자막 삽입\t^I"},
    {ID_LAYOUT_INSERT, "삽입"},
    {ID_LAYOUT_REMOVE, "제거"},
    {ID_LAYOUT_SETUP, "설정"},
    {ID_LAYOUT_VIEW, "코드보기"},
    {ID_BATCH_SYNC, "일괄 싱크 수정"},
    {ID_DEBUG_SYNC_CHECK, "싱크 체커"},
    {ID_DEBUG_TAG_REORDER, "태그 재정렬"},
    {ID_DEBUG_TAG_ERRORS, "태그 오류 검색"},

    {ID_FILE_NEW, "새로 만들기\tCtrl+N(&N)", {}, "새 문서를 만듭니다.", "새로 만들기", "document-new"},
    {ID_FILE_OPEN, "열기...\tCtrl+O(&O)", {}, "기존 문서를 엽니다.", "열기", "document-open"},
    {ID_FILE_SAVE, "저장\tCtrl+S(&S)", {}, "액티브 문서를 저장합니다.", "저장", "document-save"},
    {ID_FILE_SAVE_AS, "다른 이름으로 저장(&A)...", {}, "액티브 문서를 새 이름으로 저장합니다.", "다른 이름으로 저장"},
    // The first is the menu's stand-in while the list is empty.
    {ID_FILE_MRU_FILE1, "최근에 사용한 파일", {}, "현재 문서를 엽니다."},
    {ID_FILE_MRU_FILE2, {}, {}, "현재 문서를 엽니다."},
    {ID_FILE_MRU_FILE3, {}, {}, "현재 문서를 엽니다."},
    {ID_FILE_MRU_FILE4, {}, {}, "현재 문서를 엽니다."},
    {ID_EDIT_UNDO, "실행 취소\tCtrl+Z(&U)", {}, "마지막 작업 실행을 취소합니다.", "실행 취소"},
    {ID_EDIT_CUT, "잘라내기\tCtrl+X(&T)", {}, "선택 영역을 잘라내어 클립보드에 넣습니다.", "잘라내기", "edit-cut"},
    {ID_EDIT_COPY, "복사\tCtrl+C(&C)", {}, "선택 영역을 복사하여 클립보드에 넣습니다.", "복사", "edit-copy"},
    {ID_EDIT_PASTE, "붙여넣기\tCtrl+V(&P)", {}, "클립보드 내용을 삽입합니다.", "붙여넣기", "edit-paste"},
    {ID_EDIT_SELECT_ALL, "전체선택\tCtrl+A(&A)", {}, "전체 문서를 선택합니다.", "모두 선택"},
    {ID_APP_EXIT, "끝내기(&X)"},

    {ID_SETTINGS, "환경설정(&O)"},
    {ID_APP_ABOUT, "Cuewright 란?", {}, "프로그램 정보, 버전 번호, 저작권을 표시합니다.", "정보", "help-about"},

    {ID_INSERT_RESERVED_0},
    {ID_INSERT_RESERVED_1},
    {ID_INSERT_RESERVED_2},
    {ID_INSERT_RESERVED_3},
    {ID_INSERT_RESERVED_4},
    {ID_INSERT_RESERVED_5},
    {ID_INSERT_RESERVED_6},
    {ID_INSERT_RESERVED_7},
    {ID_INSERT_RESERVED_8},
    {ID_INSERT_RESERVED_9},
    {ID_INSERT_TAB},
    {ID_SELECT_REST_OF_LINE, "한줄 지우기", {}, "한줄 지우기"},
    {ID_FILE_EXPORT, "다른 형식으로 내보내기…", {}, "자막을 SRT, WebVTT 또는 ASS 파일로 내보냅니다."},
    {ID_EDIT_REDO, "다시 실행\tCtrl+Y(&R)", {}, "실행 취소한 작업을 다시 실행합니다.", "다시 실행"},

    {ID_SPEED_075, "0.75배속 재생"},
    {ID_SPEED_125, "1.25배속 재생"},
    {ID_SPEED_150, "1.5배속 재생"},
    {ID_SPEED_200, "2배속 재생"},

    {ID_FILE_SAVE_ENCODING, "인코딩 바꾸어 저장", {}, "액티브 문서를 다른 인코딩으로 저장합니다."},
};

// The rate each speed command plays at; choosing it again plays at normal speed.
struct SpeedCommand {
    int id;
    double rate;
};
inline constexpr SpeedCommand kSpeedCommands[] = {
    {ID_SPEED_075, 0.75},
    {ID_SPEED_125, 1.25},
    {ID_SPEED_150, 1.5},
    {ID_SPEED_200, 2.0},
};

inline constexpr CommandInfo kNoCommand{};

// The row of that command; kNoCommand, with id 0 and no texts, when there is none.
constexpr const CommandInfo& FindCommand(int id) {
    for (const CommandInfo& command : kCommands) {
        if (command.id == id) {
            return command;
        }
    }
    return kNoCommand;
}

// The main menu, in order. A command stands for its item, which shows the
// command's menu text; a popup opens a (sub-)menu that runs up to its End.
enum class MenuKind { Popup, End, Item, Separator };

struct MenuEntry {
    constexpr MenuEntry(Command command) : kind(MenuKind::Item), id(command) {}
    constexpr MenuEntry(MenuKind other, std::string_view text = {}) : kind(other), popupText(text) {}

    MenuKind kind;
    int id = 0;
    std::string_view popupText;
};

inline constexpr MenuEntry kMenu[] = {
    {MenuKind::Popup, "동영상(&M)"},
    ID_OPEN_MEDIA,
    ID_PLAY_PAUSE,
    ID_REPLAY,
    ID_HALF_SPEED,
    ID_SPEED_075,
    ID_SPEED_125,
    ID_SPEED_150,
    ID_SPEED_200,
    ID_SKIP,
    ID_PLAY_EDITED,
    {MenuKind::End},

    {MenuKind::Popup, "자막편집(&S)"},
    ID_INSERT_SYNC,
    ID_INSERT_BLANK_SYNC,
    ID_INSERT_FONT_TAG,
    ID_INSERT_LINE_BREAK,
    ID_SYNC_MINUS_100,
    ID_SYNC_PLUS_100,
    {MenuKind::Separator},
    ID_RETIME_SYNC,
    ID_RETIME_SYNC_NO_GAP,
    ID_INSERT_FONT_END,
    ID_INSERT_RUBY,
    {MenuKind::Separator},
    ID_INSERT_EXTERNAL,
    {MenuKind::Popup, "레이아웃 코드"},
    ID_LAYOUT_INSERT,
    ID_LAYOUT_REMOVE,
    ID_LAYOUT_SETUP,
    ID_LAYOUT_VIEW,
    {MenuKind::End},
    ID_BATCH_SYNC,
    {MenuKind::Popup, "디버깅"},
    ID_DEBUG_SYNC_CHECK,
    ID_DEBUG_TAG_REORDER,
    ID_DEBUG_TAG_ERRORS,
    {MenuKind::End},
    {MenuKind::End},

    {MenuKind::Popup, "파일 / 편집(&F)"},
    ID_FILE_NEW,
    ID_FILE_OPEN,
    ID_FILE_SAVE,
    ID_FILE_SAVE_AS,
    ID_FILE_EXPORT,
    ID_FILE_SAVE_ENCODING,
    {MenuKind::Separator},
    ID_FILE_MRU_FILE1,
    {MenuKind::Separator},
    ID_EDIT_UNDO,
    ID_EDIT_REDO,
    ID_EDIT_CUT,
    ID_EDIT_COPY,
    ID_EDIT_PASTE,
    ID_EDIT_SELECT_ALL,
    {MenuKind::Separator},
    ID_APP_EXIT,
    {MenuKind::End},

    ID_SETTINGS,

    {MenuKind::Popup, "도움말(&H)"},
    ID_APP_ABOUT,
    {MenuKind::End},
};

// Whether the command has an item in the main menu.
constexpr bool IsMenuCommand(int id) {
    for (const MenuEntry& entry : kMenu) {
        if (entry.kind == MenuKind::Item && entry.id == id) {
            return true;
        }
    }
    return false;
}

// The accelerators. Each fires only with exactly its modifiers.
struct Accelerator {
    std::string_view keys;
    int id;
};

inline constexpr Accelerator kAccelerators[] = {
    {"Ctrl+C", ID_EDIT_COPY},          {"Ctrl+Ins", ID_EDIT_COPY},       {"Shift+Del", ID_EDIT_CUT},
    {"Ctrl+X", ID_EDIT_CUT},           {"Ctrl+V", ID_EDIT_PASTE},        {"Shift+Ins", ID_EDIT_PASTE},
    {"Ctrl+A", ID_EDIT_SELECT_ALL},    {"Alt+Backspace", ID_EDIT_UNDO},  {"Ctrl+Z", ID_EDIT_UNDO},
    {"Ctrl+N", ID_FILE_NEW},           {"Ctrl+O", ID_FILE_OPEN},         {"Ctrl+S", ID_FILE_SAVE},
    {"Ctrl+Shift+S", ID_FILE_SAVE_AS}, {"Ctrl+Q", ID_APP_EXIT},          {"Ctrl+Left", ID_FRAME_BACK},
    {"Ctrl+Right", ID_FRAME_FORWARD},  {"Ctrl+I", ID_INSERT_EXTERNAL},   {"Ctrl+M", ID_OPEN_MEDIA},
    {"Ctrl+1", ID_INSERT_RESERVED_0},  {"Ctrl+2", ID_INSERT_RESERVED_1}, {"Ctrl+3", ID_INSERT_RESERVED_2},
    {"Ctrl+4", ID_INSERT_RESERVED_3},  {"Ctrl+5", ID_INSERT_RESERVED_4}, {"Ctrl+6", ID_INSERT_RESERVED_5},
    {"Ctrl+7", ID_INSERT_RESERVED_6},  {"Ctrl+8", ID_INSERT_RESERVED_7}, {"Ctrl+9", ID_INSERT_RESERVED_8},
    {"Ctrl+0", ID_INSERT_RESERVED_9},  {"Tab", ID_INSERT_TAB},           {"Shift+End", ID_SELECT_REST_OF_LINE},
    {"Ctrl+Y", ID_EDIT_REDO},          {"Ctrl+Shift+Z", ID_EDIT_REDO},
};

// The toolbar, left to right: 0 is a separator; a button shows its command's icon.
inline constexpr int kToolbar[] = {
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_APP_ABOUT,
};

// The strings that belong to no command.
struct StringEntry {
    int id;
    std::string_view text;
};

constexpr int IDS_APP_TITLE = 57344;
constexpr int IDS_IDLE_MESSAGE = 57345;

inline constexpr StringEntry kStrings[] = {
    {IDS_APP_TITLE, "Cuewright"},
    {IDS_IDLE_MESSAGE, "준비"},
};

// The string of that number; empty when the table has none.
constexpr std::string_view LoadString(int id) {
    for (const StringEntry& entry : kStrings) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    return {};
}

// The document's names: window title, untitled name, filters and dialog captions.
inline constexpr std::string_view kWindowTitle = "Lantree / Cuewright";
inline constexpr std::string_view kDefaultTitle = "Untitled";
inline constexpr std::string_view kFilterName = "Cuewright Files (*.smi)";
inline constexpr std::string_view kAllFilesFilter = "All Files (*.*)";
inline constexpr std::string_view kOpenCaption = "Open";
inline constexpr std::string_view kSaveAsCaption = "Save As";
inline constexpr std::string_view kDefaultExtension = "smi";

// The main view: the nudge buttons and the text-limit message.
inline constexpr std::string_view kNudgeBackText = "<<-100ms";
inline constexpr std::string_view kNudgeForwardText = "+100ms>>";
inline constexpr std::string_view kMaxTextMessage = "키키로씨 자막 보다 더 큰 자막이라니!!!";

// The external subtitle's open dialog: "자막 화일(SMI)|*.smi|모든 화일 (*.*)|*.*||"
// in Qt's form, where the last parenthesised group holds the patterns.
inline constexpr std::string_view kExternalFilterSmi = "자막 화일(SMI) (*.smi)";
inline constexpr std::string_view kExternalFilterAll = "모든 화일 (*.*) (*.*)";
inline constexpr std::string_view kExternalInitialName = "자막 화일(SMI)";

// The save question.
inline constexpr std::string_view kModifiedQuestion = "자막이 수정되었습니다. 저장하시겠습니까?";
inline constexpr std::string_view kModifiedYes = "예";
inline constexpr std::string_view kModifiedNo = "아니오";
inline constexpr std::string_view kModifiedCancel = "취소";

// Asked at start when the last run did not end normally and left an autosave
// copy unlike its file; the copy's time and file follow.
inline constexpr std::string_view kRecoveryQuestion = "자동 저장된 자막이 있습니다. 불러올까요?";

// The about box; the about text is followed by the web address.
inline constexpr std::string_view kAboutCaption = "Cuewright 정보";
inline constexpr std::string_view kAboutLinkText = "바로가기";
inline constexpr std::string_view kWebAddress = "https://lantree.github.io/cuewright/";
inline constexpr std::string_view kAboutText =
    "Cuewright\n"
    "SAMI 자막 싱크 편집기\n"
    "\n"
    "동영상을 보면서 F1 키로 자막의 싱크를 맞춥니다.\n"
    "\n"
    "이 프로그램은 자유롭게 사용하고 배포할 수 있습니다. "
    "프로그램을 사용하여 생긴 어떤 손해에 대해서도 만든 이는 책임지지 않습니다.\n"
    "\n"
    "(c) Lantree";

// What the debugging tools, the layout items and the export tell the user.
inline constexpr std::string_view kTagErrorAtLine = "%1번 줄: %2";
inline constexpr std::string_view kBlocksMoved = "싱크 블록 %1개를 시간 순서로 옮겼습니다.";
inline constexpr std::string_view kBlocksInOrder = "싱크 블록이 이미 시간 순서대로입니다.";
inline constexpr std::string_view kNoLayoutCode = "지울 레이아웃 코드가 없습니다.";
inline constexpr std::string_view kExportReplaceQuestion = "다음 파일이 이미 있습니다. 바꾸시겠습니까?";
inline constexpr std::string_view kExportNoTarget = "내보낼 파일의 이름을 정하십시오.";
inline constexpr std::string_view kExported = "내보냈습니다: %1";

// The encoding choice of "인코딩 바꾸어 저장" and its warning for text that
// CP949 cannot hold; %1 is the number of characters.
inline constexpr std::string_view kEncodingPrompt = "저장할 인코딩:";
inline constexpr std::string_view kReferencesWarning =
    "CP949로 나타낼 수 없는 글자 %1개는 &#NNN; 꼴의 문자 참조로 저장됩니다. 이대로 저장할까요?";

// Status-bar indicator panes.
inline constexpr std::string_view kIndicatorCaps = "CAP";
inline constexpr std::string_view kIndicatorNum = "NUM";
inline constexpr std::string_view kIndicatorScroll = "SCRL";

}  // namespace cw::res
