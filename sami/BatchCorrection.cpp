#include "sami/BatchCorrection.h"

#include <algorithm>
#include <limits>

#include "platform/EditBuffer.h"
#include "platform/TextCodec.h"
#include "sami/SamiFormat.h"
#include "sami/SyncNumbers.h"

namespace cw {

namespace {
// The region's ends are put this far before the end of a number, which for
// numbers of up to eight digits is just before its "<SYNC".
constexpr std::size_t kRegionLead = 20;
}  // namespace

bool AcceptBatchCorrectionFields(BatchCorrectionFields& fields) {
    if (fields.to == 0) {
        fields.to = kOpenRangeEnd;
        return true;
    }
    return fields.from <= fields.to;
}

std::string ShiftSyncNumbers(std::string_view text, int amount, TextEncoding encoding) {
    return RewriteSyncNumbers(text, encoding, [amount](std::string& out, const SyncNumber& number) {
        AppendInt(out, AddSaturated(number.value, amount));
    });
}

std::optional<SyncRegion> FindSyncRangeRegion(std::string_view text, int from, int to, const ITextCodec& codec) {
    const int upper = to == 0 ? kZeroRangeEnd : to;
    const TextEncoding encoding = codec.Encoding();
    bool marker = false;
    std::optional<SyncNumber> first;
    std::size_t pos = 0;
    while ((first = NextSyncNumber(text, pos, marker, encoding))) {
        if (first->value >= from) break;
        pos = first->end;
    }
    if (!first || first->value > upper) return std::nullopt;

    const std::size_t j1 = first->end;
    std::size_t s = j1 > kRegionLead ? j1 - kRegionLead : 0;
    std::size_t e = text.size();
    marker = false;
    pos = j1;
    while (auto number = NextSyncNumber(text, pos, marker, encoding)) {
        if (number->value > upper) {
            const std::size_t j2 = number->end;
            e = j2 > kRegionLead ? j2 - kRegionLead : 0;
            break;
        }
        pos = number->end;
    }
    // The edit buffers take an offset inside a double-byte character as that
    // character's start; the region is cut the same way so the rewritten
    // bytes are exactly the selected ones.
    s = codec.CharStart(text, s);
    e = codec.CharStart(text, std::max(e, s));
    return SyncRegion{static_cast<int>(s), static_cast<int>(e)};
}

namespace {
// Replaces the selection with its rewrite as one undoable step. The rewrite
// stands in for text that is already there: like a whole-text set it may
// leave the text above the limit, raising it no higher and telling no one.
void ReplaceWithRewrite(IEditBuffer& edit, std::string_view rewritten) {
    int start = 0, end = 0;
    edit.GetSel(start, end);
    const int limit = edit.GetLimitText();
    const long long length =
        static_cast<long long>(edit.GetLength()) - (end - start) + static_cast<long long>(rewritten.size());
    const bool raise = limit > 0 && length > limit;
    if (raise) edit.SetLimitText(static_cast<int>(std::min<long long>(length, std::numeric_limits<int>::max())));
    edit.ReplaceSel(rewritten, true);
    if (raise) edit.SetLimitText(limit);
}
}  // namespace

void ShiftAllSyncs(IEditBuffer& edit, int amount) {
    const std::string text = edit.GetText();
    edit.SetRedraw(false);
    edit.SetSel(0, -1);
    ReplaceWithRewrite(edit, ShiftSyncNumbers(text, amount, edit.Codec().Encoding()));
    edit.SetSel(0, 0);
    edit.ScrollCaret();
    edit.SetRedraw(true);
}

void ShiftSyncRange(IEditBuffer& edit, int amount, int from, int to) {
    edit.SetRedraw(false);
    const std::string text = edit.GetText();
    const std::optional<SyncRegion> region = FindSyncRangeRegion(text, from, to, edit.Codec());
    if (region) {
        edit.SetSel(region->start, region->end);
        edit.ScrollCaret();
        const std::string_view part = std::string_view(text).substr(
            static_cast<std::size_t>(region->start), static_cast<std::size_t>(region->end - region->start));
        ReplaceWithRewrite(edit, ShiftSyncNumbers(part, amount, edit.Codec().Encoding()));
        edit.SetSel(region->start, region->start);
        edit.ScrollCaret();
    }
    edit.SetRedraw(true);
}

void OnBatchSyncCorrection(IEditBuffer& edit, const BatchCorrectionFields& fields) {
    if (fields.mode == 1)
        ShiftAllSyncs(edit, fields.amount);
    else if (fields.mode == 2)
        ShiftSyncRange(edit, fields.amount, fields.from, fields.to);
}

}  // namespace cw
