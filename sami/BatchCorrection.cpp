/*
 * Finds and rewrites the sync numbers of a caption text, over the whole text or over a byte region
 * cut out by a range of times. The functions on plain strings locate the region and produce the
 * new bytes; those that take the edit buffer fetch its text, call the string functions, select the
 * same bytes and replace them in one go. The preview and the whole-text result cut their region
 * the same way as the edit, so they cover the same numbers. Offsets hold only for the text they
 * were found in, so the buffer must not change between reading and selecting.
 */
#include "sami/BatchCorrection.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/EditBuffer.h"
#include "platform/TextCodec.h"
#include "sami/CaptionTimeline.h"
#include "sami/SamiFormat.h"
#include "sami/SyncMap.h"
#include "sami/SyncNumbers.h"

namespace cw {

namespace {
// The region's ends are put this far before the end of a number, which for
// numbers of up to eight digits is just before its "<SYNC".
constexpr std::size_t kRegionLead = 20;
}  // namespace

// A to of 0 is settled before the comparison: from 5000 with to 0 passes and to becomes 999999999,
// while from 5000 with to 3000 returns false and leaves the fields untouched.
bool AcceptBatchCorrectionFields(BatchCorrectionFields& fields) {
    if (fields.to == 0) {
        fields.to = kOpenRangeEnd;
        return true;
    }
    return fields.from <= fields.to;
}

int CorrectedSync(const BatchCorrectionFields& fields, int ms) {
    switch (fields.kind) {
        case CorrectionKind::Shift:
            // Shift leaves the switch for the plain sum at the end of the function; the other
            // kinds return from their own case.
            break;
        case CorrectionKind::TwoPoints:
            if (const auto map =
                    TwoPointSyncMap(fields.pointFrom[0], fields.pointTo[0], fields.pointFrom[1], fields.pointTo[1]))
                return map->Map(ms);
            // Reached when TwoPointSyncMap gives no map. With pointFrom[0] at 1000 and pointTo[0]
            // at 1500 the change is 500, so 3000 becomes 3500.
            return AddSaturated(ms, AddSaturated(fields.pointTo[0], -fields.pointFrom[0]));
        case CorrectionKind::FrameRate:
            return FrameRateSyncMap(fields.fpsFrom, fields.fpsTo).Map(ms);
        case CorrectionKind::Aligned:
            // Calling an empty std::function throws, so without a map the number stays as it is.
            return fields.aligned ? fields.aligned(ms) : ms;
    }
    return AddSaturated(ms, fields.amount);
}

std::string ShiftSyncNumbers(std::string_view text, int amount, TextEncoding encoding) {
    return RewriteSyncNumbers(text, encoding, [amount](std::string& out, const SyncNumber& number) {
        AppendInt(out, AddSaturated(number.value, amount));
    });
}

// Works in text order, not by sorting times: the first number at or above from opens the region
// and the first later one above upper closes it. With syncs 1000, 2000, 5000, 6000 and a range of
// 2000 to 5000, the region runs from 20 bytes before the end of "2000" to 20 bytes before the end
// of "6000". Numbers between the two are not compared with from again.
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
    // The offsets are unsigned, so a number that ends within the first 20 bytes has to give 0; the
    // bare subtraction would wrap.
    std::size_t s = j1 > kRegionLead ? j1 - kRegionLead : 0;
    std::size_t e = text.size();
    // The second scan starts right behind the first match, with marker back at its initial value.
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
    // The end is kept from falling below the start, because callers take end minus start as an
    // unsigned length.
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
    // Length of the text once the selection is replaced: 1000 bytes with 200 selected and 230 to
    // insert give 1030. The sum is made in long long so that it can't overflow an int.
    const long long length =
        static_cast<long long>(edit.GetLength()) - (end - start) + static_cast<long long>(rewritten.size());
    const bool raise = limit > 0 && length > limit;
    // The raise has to come before ReplaceSel and lasts for that call alone. With a limit of 1000
    // and a new length of 1030, the limit is 1030 during the replacement and 1000 again
    // afterwards.
    if (raise) edit.SetLimitText(static_cast<int>(std::min<long long>(length, std::numeric_limits<int>::max())));
    edit.ReplaceSel(rewritten, true);
    if (raise) edit.SetLimitText(limit);
}
}  // namespace

void ShiftAllSyncs(IEditBuffer& edit, int amount) {
    const std::string text = edit.GetText();
    edit.SetRedraw(false);
    // ReplaceWithRewrite replaces whatever is selected, so the selection has to be set first.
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
        // The rewrite may be longer or shorter than what it replaces, so region->end can be out of
        // date by now; region->start still holds, as nothing before it changed.
        edit.SetSel(region->start, region->start);
        edit.ScrollCaret();
    }
    edit.SetRedraw(true);
}

std::string MapSyncNumberText(std::string_view text, const SyncTransform& transform, TextEncoding encoding) {
    return RewriteSyncNumbers(text, encoding, [&](std::string& out, const SyncNumber& number) {
        const int after = transform(number.value);
        // Copying the old bytes keeps a spelling that AppendInt would not reproduce, such as
        // leading zeros.
        if (after == number.value)
            out.append(text.substr(number.begin, number.end - number.begin));
        else
            AppendInt(out, after);
    });
}

std::optional<SyncRegion> CorrectionRegion(std::string_view text, const BatchCorrectionFields& fields,
                                           const ITextCodec& codec) {
    // Any mode other than 2 means the whole text here; OnBatchSyncCorrection is what turns away
    // modes other than 1 and 2.
    if (fields.mode != 2) return SyncRegion{0, static_cast<int>(text.size())};
    return FindSyncRangeRegion(text, fields.from, fields.to, codec);
}

std::vector<SyncNumber> SyncsInRange(std::string_view text, const BatchCorrectionFields& fields,
                                     const ITextCodec& codec) {
    std::vector<SyncNumber> numbers;
    const std::optional<SyncRegion> region = CorrectionRegion(text, fields, codec);
    if (!region) return numbers;
    // The region scans as its own text, as the rewrite reads it.
    const std::size_t start = static_cast<std::size_t>(region->start);
    const std::string_view part = text.substr(start, static_cast<std::size_t>(region->end) - start);
    bool marker = false;
    std::size_t pos = 0;
    while (auto number = NextSyncNumber(part, pos, marker, codec.Encoding())) {
        pos = number->end;
        // Back from offsets within the part to offsets within the whole text: a region starting at
        // 500 with a number at 20 gives 520.
        number->begin += start;
        number->end += start;
        numbers.push_back(*number);
    }
    return numbers;
}

std::string CorrectedText(std::string_view text, const BatchCorrectionFields& fields, const ITextCodec& codec) {
    const std::optional<SyncRegion> region = CorrectionRegion(text, fields, codec);
    if (!region) return std::string(text);
    const auto start = static_cast<std::size_t>(region->start);
    const auto end = static_cast<std::size_t>(region->end);
    std::string out(text.substr(0, start));
    // The choice matches the one OnBatchSyncCorrection makes. ShiftSyncNumbers writes each number
    // anew even when the amount is 0, while MapSyncNumberText copies unchanged ones, so swapping
    // them could give other bytes than the edit does.
    if (fields.kind == CorrectionKind::Shift)
        out += ShiftSyncNumbers(text.substr(start, end - start), fields.amount, codec.Encoding());
    else
        out += MapSyncNumberText(
            text.substr(start, end - start), [&fields](int ms) { return CorrectedSync(fields, ms); }, codec.Encoding());
    out += text.substr(end);
    return out;
}

CorrectionPreview PreviewCorrection(std::string_view text, const BatchCorrectionFields& fields,
                                    const SyncTransform& transform, const ITextCodec& codec, std::size_t rows) {
    CorrectionPreview preview;
    std::vector<long long> changes;
    for (const SyncNumber& number : SyncsInRange(text, fields, codec)) {
        const int after = transform(number.value);
        ++preview.syncs;
        // The sample rows include numbers that do not move; largest and median further down look
        // at moved ones only.
        if (preview.first.size() < rows) preview.first.push_back({number.value, after});
        // The difference of two ints may not fit an int: from -2000000000 to 2000000000 is
        // 4000000000. It is clamped only when stored.
        const long long change = static_cast<long long>(after) - number.value;
        if (change == 0) continue;
        ++preview.moved;
        changes.push_back(change);
        // The strict comparison keeps the earlier of two changes of equal size, so +300 followed
        // by -300 leaves +300.
        const long long largest = preview.largest;
        if (std::llabs(change) > std::llabs(largest))
            preview.largest = static_cast<int>(
                std::clamp<long long>(change, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    if (!changes.empty()) {
        // For changes 100, 200, 300 and 400 the index is (4 - 1) / 2 = 1, which gives 200.
        // nth_element puts just that element in its place, which is cheaper than a full sort; the
        // order of changes is lost, but nothing reads it afterwards.
        const auto middle = changes.begin() + static_cast<std::ptrdiff_t>((changes.size() - 1) / 2);
        std::nth_element(changes.begin(), middle, changes.end());
        preview.median = static_cast<int>(
            std::clamp<long long>(*middle, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    return preview;
}

void MapSyncRange(IEditBuffer& edit, const BatchCorrectionFields& fields, const SyncTransform& transform) {
    edit.SetRedraw(false);
    const std::string text = edit.GetText();
    const std::optional<SyncRegion> region = CorrectionRegion(text, fields, edit.Codec());
    if (region) {
        const std::string_view part = std::string_view(text).substr(
            static_cast<std::size_t>(region->start), static_cast<std::size_t>(region->end - region->start));
        const std::string rewritten = MapSyncNumberText(part, transform, edit.Codec().Encoding());
        // Nothing to move is no step of undo.
        if (rewritten != part) {
            edit.SetSel(region->start, region->end);
            ReplaceWithRewrite(edit, rewritten);
        }
        // The caret moves even when no number changed, to the region's start in range mode and to
        // the top otherwise.
        const int caret = fields.mode == 2 ? region->start : 0;
        edit.SetSel(caret, caret);
        edit.ScrollCaret();
    }
    edit.SetRedraw(true);
}

SyncTransform AlignedTransform(std::string_view text, TextEncoding encoding, std::span<const TimeSpan> reference) {
    const CaptionTimeline timeline = ReadCaptionTimeline(text, encoding);
    const TimeMap map = AlignSpans(CaptionSpans(timeline), reference).map;
    // Alignment has run once by now. The returned function holds its own copy of the map, so it
    // stays usable after text and reference are gone.
    return [map](int ms) { return MapSyncValue(map, ms); };
}

void OnBatchSyncCorrection(IEditBuffer& edit, const BatchCorrectionFields& fields) {
    if (fields.mode != 1 && fields.mode != 2) return;
    if (fields.kind != CorrectionKind::Shift) {
        // The lambda refers to fields instead of copying it, which holds because MapSyncRange is
        // done with it before returning.
        MapSyncRange(edit, fields, [&fields](int ms) { return CorrectedSync(fields, ms); });
    } else if (fields.mode == 1) {
        ShiftAllSyncs(edit, fields.amount);
    } else {
        ShiftSyncRange(edit, fields.amount, fields.from, fields.to);
    }
}

}  // namespace cw
