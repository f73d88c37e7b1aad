#pragma once
// The program's fixed texts that more than one window shows or that the tests
// compare: names, filters, questions and messages. The commands' own texts
// (menu, status bar, tooltip, shortcut page) live in their records
// (editor/ui/commands, app/ui/commands); a dialog's labels live beside its
// layout.
#include <string_view>

#include "resources/TextMark.h"

namespace cw::res {

constexpr int kRecentFileCount = 4;

// The message boxes' title and the status bar's idle text.
inline constexpr std::string_view kAppTitle = "Cuewright";
inline constexpr std::string_view kIdleMessage = CW_TR_NOOP("Resources", "준비");

// The document's names: window title, untitled name, filters and dialog captions.
inline constexpr std::string_view kWindowTitle = "Lantree / Cuewright";
inline constexpr std::string_view kDefaultTitle = CW_TR_NOOP("Resources", "제목 없음");
inline constexpr std::string_view kFilterName = CW_TR_NOOP("Resources", "Cuewright 파일 (*.smi)");
inline constexpr std::string_view kAllFilesFilter = CW_TR_NOOP("Resources", "모든 파일 (*.*)");
inline constexpr std::string_view kOpenCaption = CW_TR_NOOP("Resources", "열기");
inline constexpr std::string_view kSaveAsCaption = CW_TR_NOOP("Resources", "다른 이름으로 저장");
inline constexpr std::string_view kDefaultExtension = "smi";

// The main view: the nudge buttons and the text-limit message.
inline constexpr std::string_view kNudgeBackText = "<<-100ms";
inline constexpr std::string_view kNudgeForwardText = "+100ms>>";
inline constexpr std::string_view kMaxTextMessage = CW_TR_NOOP("Resources", "키키로씨 자막 보다 더 큰 자막이라니!!!");

// The external subtitle's open dialog: "자막 파일(SMI)|*.smi|모든 파일 (*.*)|*.*||"
// in Qt's form, where the last parenthesised group holds the patterns.
inline constexpr std::string_view kExternalFilterSmi = CW_TR_NOOP("Resources", "자막 파일(SMI) (*.smi)");
inline constexpr std::string_view kExternalFilterAll = CW_TR_NOOP("Resources", "모든 파일 (*.*)");

// The save question.
inline constexpr std::string_view kModifiedQuestion =
    CW_TR_NOOP("Resources", "자막이 수정되었습니다. 저장하시겠습니까?");
inline constexpr std::string_view kModifiedYes = CW_TR_NOOP("Resources", "예");
inline constexpr std::string_view kModifiedNo = CW_TR_NOOP("Resources", "아니오");
inline constexpr std::string_view kModifiedCancel = CW_TR_NOOP("Resources", "취소");

// Asked at start when the last run did not end normally and left an autosave
// copy unlike its file; the copy's time and file follow.
inline constexpr std::string_view kRecoveryQuestion =
    CW_TR_NOOP("Resources", "자동 저장된 자막이 있습니다. 불러올까요?");
// Asked at start for each save written in place that was cut off, with the
// time of its recovery copy and the file that may be left incomplete.
inline constexpr std::string_view kInterruptedSaveQuestion = CW_TR_NOOP(
    "Resources", "저장 중에 끊긴 파일이 있습니다. 파일이 온전하지 않을 수 있습니다. 저장하려던 내용을 불러올까요?");

// A save in place first puts the new bytes in a recovery copy: %1 is the
// copy's folder and %2 the file when no copy can be written (the file is not
// touched), %1 the copy when the write in place failed after it.
inline constexpr std::string_view kRecoveryCopyNotWritten =
    CW_TR_NOOP("Resources", "복구용 사본을 %1에 쓸 수 없어서 %2을(를) 저장하지 않았습니다.");
inline constexpr std::string_view kRecoveryCopyKept = CW_TR_NOOP("Resources", "저장하려던 내용은 %1에 있습니다.");

// The about box; the about text is followed by the web address.
inline constexpr std::string_view kAboutCaption = CW_TR_NOOP("Resources", "Cuewright 정보");
inline constexpr std::string_view kAboutLinkText = CW_TR_NOOP("Resources", "바로가기");
inline constexpr std::string_view kWebAddress = CUEWRIGHT_HOMEPAGE;
inline constexpr std::string_view kAboutText =
    CW_TR_NOOP("Resources",
               "Cuewright\n"
               "SAMI 자막 싱크 편집기\n"
               "\n"
               "동영상을 보면서 F1 키로 자막의 싱크를 맞춥니다.\n"
               "\n"
               "이 프로그램은 자유롭게 사용하고 배포할 수 있습니다. "
               "프로그램을 사용하여 생긴 어떤 손해에 대해서도 만든 이는 책임지지 않습니다.\n"
               "\n"
               "(c) Lantree");

// What the debugging tools, the layout items and the export tell the user.
inline constexpr std::string_view kTagErrorAtLine = CW_TR_NOOP("Resources", "%1번 줄: %2");
inline constexpr std::string_view kBlocksMoved = CW_TR_NOOP("Resources", "싱크 블록 %1개를 시간 순서로 옮겼습니다.");
inline constexpr std::string_view kBlocksInOrder = CW_TR_NOOP("Resources", "싱크 블록이 이미 시간 순서대로입니다.");
inline constexpr std::string_view kNoLayoutCode = CW_TR_NOOP("Resources", "지울 레이아웃 코드가 없습니다.");
inline constexpr std::string_view kExportReplaceQuestion =
    CW_TR_NOOP("Resources", "다음 파일이 이미 있습니다. 바꾸시겠습니까?");
inline constexpr std::string_view kExportNoTarget = CW_TR_NOOP("Resources", "내보낼 파일의 이름을 정하십시오.");
inline constexpr std::string_view kExported = CW_TR_NOOP("Resources", "내보냈습니다: %1");

// The encoding choice of "인코딩 바꾸어 저장" and its warning for text that
// CP949 cannot hold; %1 is the number of characters.
inline constexpr std::string_view kEncodingPrompt = CW_TR_NOOP("Resources", "저장할 인코딩:");
inline constexpr std::string_view kReferencesWarning = CW_TR_NOOP(
    "Resources", "CP949로 나타낼 수 없는 글자 %1개는 &#NNN; 꼴의 문자 참조로 저장됩니다. 이대로 저장할까요?");

// Status-bar indicator panes.
inline constexpr std::string_view kIndicatorCaps = "CAP";
inline constexpr std::string_view kIndicatorNum = "NUM";
inline constexpr std::string_view kIndicatorScroll = "SCRL";

}  // namespace cw::res
