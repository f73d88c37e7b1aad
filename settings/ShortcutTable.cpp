#include "settings/ShortcutTable.h"

namespace cw {

const std::array<ShortcutInfo, kShortcutCount> kShortcutTable{{
    {ShortcutAction::InsertSync, "SYNC 태그 삽입", 32778, "싱크태그 넣기"},
    {ShortcutAction::InsertBlankSync, "nbsp 태그 삽입", 32779, "공백태그 넣기"},
    {ShortcutAction::RetimeCorrected, "보정있는 싱크 수정", 32783, "보정있는 싱크 수정"},
    {ShortcutAction::RetimeUncorrected, "보정 없는 싱크 수정", 32784, "보정없는 싱크 수정"},
    {ShortcutAction::InsertLineBreak, "줄바꿈 태그 삽입", 32781, "줄바꿈 태그 넣기"},
    {ShortcutAction::SyncPlus100, "싱크 100ms 밀기", 32802, "현재싱크 +100ms"},
    {ShortcutAction::SyncMinus100, "싱크 100ms 당기기", 32782, "현재싱크 -100ms"},
    {ShortcutAction::InsertFontTag, "<FONT> 삽입", 32780, "폰트태그 넣기"},
    {ShortcutAction::InsertFontEnd, "</FONT> 삽입", 32785, "폰트태그 해제"},
    {ShortcutAction::PlayPause, "동영상 재생 / 정지", 32772, "재생 / 일시정지"},
    {ShortcutAction::JumpForward, "동영상 5초 밀기", 32776, "건너뛰기"},
    {ShortcutAction::JumpBack, "동영상 5초 당기기", 32774, "다시보기"},
    {ShortcutAction::HalfSpeed, "동영상 1/2 배속 재생", 32775, "1/2배속 재생"},
    {ShortcutAction::PlayEdited, "편집중인 자막으로재생", 32777, "편집중인 자막 재생"},
}};

int FindShortcutAction(const EditorSettings& settings, int virtualKey, bool ctrlHeld) {
    if (virtualKey == 0) return -1;
    const int c = ctrlHeld ? 1 : 0;
    for (int i = 0; i < kShortcutCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (settings.shortcutKeys[at] == virtualKey && settings.shortcutCtrl[at] == c) return i;
    }
    return -1;
}

}  // namespace cw
