#pragma once
// Shifting every sync number, or those of a range of times, by a fixed
// amount, as one change the user can undo.
#include <optional>
#include <string>
#include <string_view>

#include "platform/TextEncoding.h"
#include "resources/TextMark.h"

namespace cw {

class IEditBuffer;
class ITextCodec;

// The dialog's fields. mode 1: all syncs; 2: the range from..to.
struct BatchCorrectionFields {
    int mode = 1;
    int from = 0;
    int to = 0;
    int amount = 0;
};

// What the dialog puts in `to` when 0 is entered: no upper end.
inline constexpr int kOpenRangeEnd = 999999999;
// What ShiftSyncRange reads a `to` of 0 as.
inline constexpr int kZeroRangeEnd = 1410065407;
// Shown (warning, OK) when from is above a non-zero to; the dialog stays open.
inline constexpr std::string_view kFromAboveToMessage = CW_TR_NOOP("BatchCorrection", "쀍!");

// The dialog's OK rule: a `to` of 0 becomes kOpenRangeEnd and is accepted
// without comparing; otherwise false (refused) when from > to.
bool AcceptBatchCorrectionFields(BatchCorrectionFields& fields);

// Every number of the text plus amount, written with "%d".
std::string ShiftSyncNumbers(std::string_view text, int amount, TextEncoding encoding);

// The region the range mode rewrites: [start, end) byte offsets, both on
// character boundaries of the codec's encoding, start <= end. None when no
// sync is in range.
struct SyncRegion {
    int start = 0;
    int end = 0;
};
std::optional<SyncRegion> FindSyncRangeRegion(std::string_view text, int from, int to, const ITextCodec& codec);

void ShiftAllSyncs(IEditBuffer& edit, int amount);
void ShiftSyncRange(IEditBuffer& edit, int amount, int from, int to);

// After the dialog's OK: runs the mode's correction.
void OnBatchSyncCorrection(IEditBuffer& edit, const BatchCorrectionFields& fields);

}  // namespace cw
