#include "sami/SyncCommands.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/EditBuffer.h"
#include "player/PositionSource.h"
#include "sami/SamiFormat.h"
#include "sami/SyncNumbers.h"

namespace cw {

int CorrectedPosition(const IPositionSource& player, int syncGap) {
    if (!player.WindowExists()) return 0;
    const std::int64_t p = std::int64_t{player.GetPositionMs()} - syncGap;
    return static_cast<int>(std::clamp<std::int64_t>(p, 0, std::numeric_limits<int>::max()));
}

int UncorrectedPosition(const IPositionSource& player) {
    if (!player.WindowExists()) return 0;
    return std::max(0, player.GetPositionMs());
}

void ShiftLineSync(IEditBuffer& edit, int delta, int line) {
    const int v = FindLineSync(edit, line);
    if (v == -1) return;
    edit.ReplaceSel(FormatInt(AddSaturated(v, delta)), true);
}

void MoveCaretToNextLine(IEditBuffer& edit) {
    const int l = edit.LineFromChar(-1);
    const int q = edit.LineIndex(l + 1);
    if (q >= 0) edit.SetSel(q, q);
    edit.ScrollCaret();
}

void OnInsertSync(IEditBuffer& edit, const IPositionSource& player, int syncGap) {
    const int v = CorrectedPosition(player, syncGap);
    edit.ReplaceSel(SyncLineText(v), true);
    MoveCaretToNextLine(edit);
}

void OnInsertBlankSync(IEditBuffer& edit, const IPositionSource& player) {
    const int v = UncorrectedPosition(player);
    edit.ReplaceSel(BlankSyncLineText(v), true);
}

namespace {
void RetimeLineSync(IEditBuffer& edit, int v) {
    if (FindLineSync(edit, -1) == -1) return;
    edit.ReplaceSel(FormatInt(v), true);
}
}  // namespace

void OnRetimeSync(IEditBuffer& edit, const IPositionSource& player, int syncGap) {
    RetimeLineSync(edit, CorrectedPosition(player, syncGap));
}

void OnRetimeSyncNoGap(IEditBuffer& edit, const IPositionSource& player) {
    RetimeLineSync(edit, UncorrectedPosition(player));
}

void OnSyncMinus100(IEditBuffer& edit) { ShiftLineSync(edit, -100, -1); }

void OnSyncPlus100(IEditBuffer& edit) { ShiftLineSync(edit, +100, -1); }

}  // namespace cw
