#include "sami/CaptionRows.h"

#include <algorithm>

#include "platform/EditBuffer.h"
#include "sami/CaptionTimeline.h"
#include "sami/SamiMarkup.h"

namespace cw {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A paragraph's content as the user edits it: without the white space around
// it, nor the </P> that closes it.
ByteRange Trimmed(std::string_view text, std::size_t begin, std::size_t end) {
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    constexpr std::string_view close = "</P>";
    if (end - begin >= close.size() && EqualsCaseBlind(text.substr(end - close.size(), close.size()), close)) {
        end -= close.size();
        while (end > begin && IsSpace(text[end - 1])) --end;
    }
    return {begin, end};
}

std::optional<ByteRange> SourceOf(std::string_view text, const ClassSync& sync) {
    if (sync.parts.empty()) return std::nullopt;
    return Trimmed(text, sync.parts.front().begin, sync.parts.back().end);
}

std::string Shown(const std::vector<CaptionLine>& lines) {
    std::string out;
    for (const CaptionLine& line : lines) {
        if (!out.empty()) out += kCaptionLineJoin;
        out += PlainLine(line);
    }
    return out;
}

// The stream that fills a column: the class of that name, or, in a body
// that names no class, its one stream for the first column.
const ClassStream* StreamFor(const CaptionTimeline& timeline, const std::vector<DocumentClass>& columns,
                             std::size_t column) {
    if (const ClassStream* named = timeline.Find(columns[column].name)) return named;
    if (column == 0 && timeline.classes.size() == 1 && timeline.classes[0].name.empty()) return &timeline.classes[0];
    return nullptr;
}

// One column down the rows: which sync shows at each moment, and the cues'
// sources gathered so that every cell of a cue edits all of it.
void FillColumn(std::string_view text, const std::vector<int>& moments, const ClassStream& stream, std::size_t column,
                std::vector<CaptionRow>& rows) {
    const std::vector<ClassSync>& syncs = stream.syncs;
    std::size_t k = 0;  // one past the last sync at or before the moment
    std::vector<std::size_t> cueRows;
    std::vector<ByteRange> cueSource;
    const auto closeCue = [&] {
        for (std::size_t r : cueRows) rows[r].cells[column].source = cueSource;
        cueRows.clear();
        cueSource.clear();
    };
    const ClassSync* previous = nullptr;  // the sync shown before this moment
    for (std::size_t r = 0; r < moments.size(); ++r) {
        const int t = moments[r];
        const ClassSync* here = nullptr;
        while (k < syncs.size() && syncs[k].start <= t) {
            // Of syncs at the same time the last is the one shown.
            if (syncs[k].start == t) here = &syncs[k];
            ++k;
        }
        CaptionCell& cell = rows[r].cells[column];
        const bool goesOn =
            previous != nullptr && !previous->Blank() &&
            (!previous->end || *previous->end > t || (here && *previous->end == t && here->lines == previous->lines));
        if (here && !(goesOn && here->lines == previous->lines)) {
            closeCue();
            cell.state = here->Blank() ? CellState::Blank : CellState::Caption;
            cell.text = Shown(here->lines);
            if (const std::optional<ByteRange> source = SourceOf(text, *here)) {
                cueRows.push_back(r);
                cueSource.push_back(*source);
            }
            if (here->Blank()) closeCue();
            previous = here;
            continue;
        }
        if (goesOn) {
            cell.state = CellState::GoesOn;
            cell.text = Shown(previous->lines);
            if (!cueSource.empty()) cueRows.push_back(r);
            if (here) {
                // Written again unchanged: the same cue, whose source it shares.
                if (const std::optional<ByteRange> source = SourceOf(text, *here); source && !cueSource.empty())
                    cueSource.push_back(*source);
                previous = here;
            }
            continue;
        }
        closeCue();
        previous = nullptr;
    }
    closeCue();
}

}  // namespace

CaptionRows ReadCaptionRows(std::string_view text, TextEncoding encoding, const SyncCheckLimits& limits) {
    const CaptionTimeline timeline = ReadCaptionTimeline(text, encoding);
    CaptionRows out;
    out.columns = DocumentClasses(text, timeline);
    const std::vector<int>& moments = timeline.moments;
    out.rows.resize(moments.size());
    for (std::size_t r = 0; r < moments.size(); ++r) {
        CaptionRow& row = out.rows[r];
        row.time = moments[r];
        if (r + 1 < moments.size()) row.duration = moments[r + 1] - moments[r];
        row.block = timeline.body.blocks.size();
        row.cells.resize(out.columns.size());
    }

    const std::vector<SyncBlock>& blocks = timeline.body.blocks;
    out.blockBegins.reserve(blocks.size());
    out.blockRows.reserve(blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        out.blockBegins.push_back(blocks[b].begin);
        int row = -1;
        if (blocks[b].Readable()) {
            const auto at = std::lower_bound(moments.begin(), moments.end(), blocks[b].start.value);
            row = static_cast<int>(at - moments.begin());
            CaptionRow& owner = out.rows[static_cast<std::size_t>(row)];
            if (owner.block == blocks.size()) {
                owner.block = b;
                owner.offset = blocks[b].begin;
            }
        }
        out.blockRows.push_back(row);
    }

    for (std::size_t c = 0; c < out.columns.size(); ++c)
        if (const ClassStream* stream = StreamFor(timeline, out.columns, c))
            FillColumn(text, moments, *stream, c, out.rows);

    for (Finding& finding : CheckSyncs(text, encoding, limits)) {
        const int row = RowAtOffset(out, finding.begin);
        if (row >= 0)
            out.rows[static_cast<std::size_t>(row)].findings.push_back({finding.kind, std::move(finding.text)});
    }
    return out;
}

int RowAtOffset(const CaptionRows& rows, std::size_t offset) {
    auto at = std::upper_bound(rows.blockBegins.begin(), rows.blockBegins.end(), offset);
    for (auto b = static_cast<std::size_t>(at - rows.blockBegins.begin()); b > 0; --b)
        if (rows.blockRows[b - 1] >= 0) return rows.blockRows[b - 1];
    return -1;
}

int StepRow(const CaptionRows& rows, int row, int step) {
    const int count = static_cast<int>(rows.rows.size());
    if (count == 0) return -1;
    if (row < 0) return 0;
    return std::clamp(row + step, 0, count - 1);
}

void StepCaretByMoment(IEditBuffer& edit, const CaptionRows& rows, int step) {
    const int row = StepRow(rows, RowAtOffset(rows, static_cast<std::size_t>(edit.GetCaret())), step);
    if (row < 0) return;
    const int offset = static_cast<int>(rows.rows[static_cast<std::size_t>(row)].offset);
    edit.SetSel(offset, offset);
    edit.ScrollCaret();
}

bool ReplaceCaptionSource(IEditBuffer& edit, const CaptionCell& cell, std::string_view bytes) {
    std::vector<ByteRange> ranges = cell.source;
    std::erase_if(ranges, [&](const ByteRange& r) {
        return edit.GetRange(static_cast<int>(r.begin), static_cast<int>(r.end)) == bytes;
    });
    if (ranges.empty()) return false;
    // From the last range back, so the offsets of those before stay true.
    std::sort(ranges.begin(), ranges.end(), [](const ByteRange& a, const ByteRange& b) { return a.begin > b.begin; });
    UndoStep step(edit);
    for (const ByteRange& r : ranges) {
        edit.SetSel(static_cast<int>(r.begin), static_cast<int>(r.end));
        edit.ReplaceSel(bytes, true);
    }
    return true;
}

}  // namespace cw
