#include "editor/TimingCommands.h"

#include "editor/Stamp.h"
#include "sami/ExternalInsertion.h"
#include "sami/SyncCommands.h"

namespace cw {

void OnInsertSync(IEditBuffer& edit, const IPositionSource& player, int syncGap, EventTime pressed) {
    InsertSyncLine(edit, CorrectedPosition(player, syncGap, pressed));
}

void OnInsertBlankSync(IEditBuffer& edit, const IPositionSource& player, EventTime pressed) {
    InsertBlankSyncLine(edit, UncorrectedPosition(player, pressed));
}

void OnRetimeSync(IEditBuffer& edit, const IPositionSource& player, int syncGap, EventTime pressed) {
    RetimeLineSync(edit, CorrectedPosition(player, syncGap, pressed));
}

void OnRetimeSyncNoGap(IEditBuffer& edit, const IPositionSource& player, EventTime pressed) {
    RetimeLineSync(edit, UncorrectedPosition(player, pressed));
}

double ExternalAnchor(const IPositionSource& player) { return UncorrectedPosition(player); }

void InsertExternalSubtitle(IEditBuffer& edit, const IPositionSource& player, std::string_view fileBytes) {
    InsertExternalSubtitleAt(edit, ExternalAnchor(player), fileBytes);
}

}  // namespace cw
