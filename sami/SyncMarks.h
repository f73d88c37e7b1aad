#pragma once
// The document's syncs for the player's waveform lane: every number the sync
// number scan finds, with whether the caption it starts shows nothing (a
// blank sync, "&nbsp;" alone, or no caption before the next sync or the
// end).
#include <string_view>
#include <vector>

#include "sami/SyncNumbers.h"

namespace cw {

struct SyncMark {
    SyncNumber number;
    bool blank = false;
};

std::vector<SyncMark> FindSyncMarks(std::string_view text);

}  // namespace cw
