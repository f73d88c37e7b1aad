#pragma once
// Correcting every sync number, or those of a range of times: by a fixed
// amount, through two syncs put where they belong, or from one frame rate to
// another, as one change the user can undo. Nothing but the numbers changes.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextEncoding.h"
#include "resources/TextMark.h"
#include "sami/AutoAlign.h"
#include "sami/SyncNumbers.h"

namespace cw {

class IEditBuffer;
class ITextCodec;

// How the numbers change.
enum class CorrectionKind {
    Shift,      // plus amount
    TwoPoints,  // pointFrom[i] becomes pointTo[i], the rest on the line between
    FrameRate,  // times fpsFrom / fpsTo
    Aligned,    // through `aligned`, the map automatic alignment found
};

// The dialog's fields. mode 1: all syncs; 2: the range from..to.
struct BatchCorrectionFields {
    int mode = 1;
    int from = 0;
    int to = 0;
    int amount = 0;
    CorrectionKind kind = CorrectionKind::Shift;
    int pointFrom[2] = {0, 0};
    int pointTo[2] = {0, 0};
    double fpsFrom = 24000.0 / 1001.0;
    double fpsTo = 25.0;
    std::function<int(int)> aligned = {};
};

// The new value of a sync number under the fields' kind. Two points at one
// time move everything by the first point's change.
int CorrectedSync(const BatchCorrectionFields& fields, int ms);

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

// A sync number's value to its new one.
using SyncTransform = std::function<int(int)>;

// Every sync number of the text through transform; a number whose value
// stays is copied as written.
std::string MapSyncNumberText(std::string_view text, const SyncTransform& transform, TextEncoding encoding);

// What the fields' range rewrites: the whole text (mode 1) or the range's
// region, as ShiftSyncRange cuts it; none when no sync is in range.
std::optional<SyncRegion> CorrectionRegion(std::string_view text, const BatchCorrectionFields& fields,
                                           const ITextCodec& codec);

// The sync numbers of the fields' range, in text order.
std::vector<SyncNumber> SyncsInRange(std::string_view text, const BatchCorrectionFields& fields,
                                     const ITextCodec& codec);

// The whole text after the fields' correction, as OnBatchSyncCorrection
// leaves it.
std::string CorrectedText(std::string_view text, const BatchCorrectionFields& fields, const ITextCodec& codec);

// What a correction would move, for the dialog before it is applied.
struct SyncChange {
    int before = 0;
    int after = 0;
    bool operator==(const SyncChange&) const = default;
};
struct CorrectionPreview {
    int syncs = 0;                  // in the range
    int moved = 0;                  // of those, the ones whose value changes
    int largest = 0;                // the change of the greatest size, with its sign
    int median = 0;                 // the median change of the ones that move (the lower middle of an even count)
    std::vector<SyncChange> first;  // the first rows of the range, before → after
};
CorrectionPreview PreviewCorrection(std::string_view text, const BatchCorrectionFields& fields,
                                    const SyncTransform& transform, const ITextCodec& codec, std::size_t rows);

// The range's numbers through transform on the editor, as one undoable step.
void MapSyncRange(IEditBuffer& edit, const BatchCorrectionFields& fields, const SyncTransform& transform);

// Automatic alignment of the text's captions (every class) to the reference
// (the speech of a medium, the cues of another subtitle): the map it found,
// which keeps a time of 0 or more at 0 or more. Nothing moves when the text
// already fits.
SyncTransform AlignedTransform(std::string_view text, TextEncoding encoding, std::span<const TimeSpan> reference);

// After the dialog's OK: runs the mode's correction.
void OnBatchSyncCorrection(IEditBuffer& edit, const BatchCorrectionFields& fields);

}  // namespace cw
