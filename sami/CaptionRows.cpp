/*
 * Lays a caption text out as a table, with a row for each moment and a column for each class,
 * whose cells know the bytes they came from. ReadCaptionRows builds it from a full reading;
 * FollowTextChange shifts its offsets after a small edit, or returns false when the text has to be
 * read again. The remaining functions use the table to hang findings on rows, to step the caret
 * between moments and to write a cell's new bytes into the editor. Its offsets fit only the text
 * last read or followed, so it must be brought up to date before it is used on a changed one.
 */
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
    // Checking the length first keeps the substr offset from reaching back before begin. For " Hi
    // </P>" the closing tag goes first and then the space before it, which leaves "Hi".
    if (end - begin >= close.size() && EqualsCaseBlind(text.substr(end - close.size(), close.size()), close)) {
        end -= close.size();
        while (end > begin && IsSpace(text[end - 1])) --end;
    }
    return {begin, end};
}

std::optional<ByteRange> SourceOf(std::string_view text, const ClassSync& sync) {
    if (sync.parts.empty()) return std::nullopt;
    // One range from the first part's begin to the last part's end, so whatever lies between the
    // parts is included.
    return Trimmed(text, sync.parts.front().begin, sync.parts.back().end);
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
                CaptionRows& out) {
    const std::vector<ClassSync>& syncs = stream.syncs;
    const std::size_t columns = out.columns.size();
    // Cells are stored row by row: with 3 columns, row 2 and column 1 are at index 7.
    const auto cellAt = [&](std::size_t r) -> CaptionCell& { return out.cells[r * columns + column]; };
    std::size_t k = 0;  // one past the last sync at or before the moment
    std::vector<std::size_t> cueRows;
    std::vector<ByteRange> cueSource;
    // Hands the gathered sources to every row of the cue. This waits until the cue is over because
    // a later repeat of it can still add a range; the last row takes the list by move. It has to
    // run before another cue starts and once after the last row.
    const auto closeCue = [&] {
        for (std::size_t i = 0; i < cueRows.size(); ++i) {
            if (i + 1 < cueRows.size()) {
                cellAt(cueRows[i]).source = cueSource;
            } else {
                cellAt(cueRows[i]).source = std::move(cueSource);
            }
        }
        cueRows.clear();
        cueSource.clear();
    };
    const ClassSync* previous = nullptr;  // the sync shown before this moment
    for (std::size_t r = 0; r < moments.size(); ++r) {
        const int t = moments[r];
        const ClassSync* here = nullptr;
        // k only moves forward, so the moments and the syncs must both be in ascending order.
        while (k < syncs.size() && syncs[k].start <= t) {
            // Of syncs at the same time the last is the one shown.
            if (syncs[k].start == t) here = &syncs[k];
            ++k;
        }
        CaptionCell& cell = cellAt(r);
        // The cue shown before still holds if it is not blank and has no end, ends after t, or
        // ends exactly at t where a sync repeats its lines. A caption from 1000 to 3000 goes on at
        // a moment of 2000 that another class brings in, and at 3000 too if the same lines are
        // written again there.
        const bool goesOn =
            previous != nullptr && !previous->Blank() &&
            (!previous->end || *previous->end > t || (here && *previous->end == t && here->lines == previous->lines));
        if (here && !(goesOn && here->lines == previous->lines)) {
            closeCue();
            cell.state = here->Blank() ? CellState::Blank : CellState::Caption;
            if (const std::optional<ByteRange> source = SourceOf(text, *here)) {
                cueRows.push_back(r);
                cueSource.push_back(*source);
            }
            // A blank is closed at once, so its source stays with this row and no later row shares
            // it.
            if (here->Blank()) closeCue();
            previous = here;
            continue;
        }
        if (goesOn) {
            cell.state = CellState::GoesOn;
            // A cue whose first sync had no parts has no source to share, so its further rows are
            // not gathered.
            if (!cueSource.empty()) cueRows.push_back(r);
            if (here) {
                // Written again unchanged: the same cue, whose source it shares.
                if (const std::optional<ByteRange> source = SourceOf(text, *here); source && !cueSource.empty())
                    cueSource.push_back(*source);
                previous = here;
            }
            continue;
        }
        // Nothing shows in this column at this moment: the cue is finished and the cell keeps the
        // state it was created with.
        closeCue();
        previous = nullptr;
    }
    closeCue();
}

}  // namespace

CaptionRows ReadCaptionRows(std::string_view text, TextEncoding encoding) {
    const CaptionTimeline timeline = ReadCaptionTimeline(text, encoding);
    CaptionRows out;
    out.columns = DocumentClasses(text, timeline);
    const std::vector<int>& moments = timeline.moments;
    out.rows.resize(moments.size());
    for (std::size_t r = 0; r < moments.size(); ++r) {
        CaptionRow& row = out.rows[r];
        row.time = moments[r];
        if (r + 1 < moments.size()) row.duration = moments[r + 1] - moments[r];
        // The number of blocks is no valid index and marks a row that has no owning block yet.
        row.block = timeline.body.blocks.size();
    }
    out.cells.resize(moments.size() * out.columns.size());

    const std::vector<SyncBlock>& blocks = timeline.body.blocks;
    out.blockBegins.reserve(blocks.size());
    out.blockRows.reserve(blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        out.blockBegins.push_back(blocks[b].begin);
        int row = -1;
        if (blocks[b].Readable()) {
            // The search needs ascending moments that contain the start of each readable block, as
            // the result indexes rows without a check.
            const auto at = std::lower_bound(moments.begin(), moments.end(), blocks[b].start.value);
            row = static_cast<int>(at - moments.begin());
            CaptionRow& owner = out.rows[static_cast<std::size_t>(row)];
            // The first block at a moment owns the row and gives its offset; later blocks of the
            // same time map to the row without changing it.
            if (owner.block == blocks.size()) {
                owner.block = b;
                owner.offset = blocks[b].begin;
            }
        }
        // Unreadable blocks are entered as -1, which keeps blockRows in step with blockBegins.
        out.blockRows.push_back(row);
    }

    for (std::size_t c = 0; c < out.columns.size(); ++c)
        if (const ClassStream* stream = StreamFor(timeline, out.columns, c)) FillColumn(text, moments, *stream, c, out);

    return out;
}

std::string CellText(std::string_view text, TextEncoding encoding, const CaptionCell& cell) {
    std::string out;
    if (cell.source.empty() || cell.state == CellState::Blank) return out;
    // The first range is enough, as any further ones repeat the same lines.
    const ByteRange r = cell.source.front();
    // Its paragraphs as the timeline reads them: each <P> starts a part.
    SyncBlock block;
    // With tagEnd equal to begin the made-up block has an empty tag, so its content starts at the
    // first byte of the range.
    block.begin = block.tagEnd = r.begin;
    block.end = r.end;
    std::vector<CaptionPart> parts;
    AppendCaptionParts(text, block, parts);
    for (const CaptionPart& part : parts) {
        for (const CaptionLine& line : CaptionLines(text.substr(part.begin, part.end - part.begin), encoding)) {
            if (!out.empty()) out += kCaptionLineJoin;
            out += PlainLine(line);
        }
    }
    return out;
}

namespace {

// These characters can open or close a tag or an entity, so a change that has one of them may
// alter the structure and not just the words.
bool HasMarkup(std::string_view bytes) { return bytes.find_first_of("<>&;") != std::string_view::npos; }

}  // namespace

bool FollowTextChange(CaptionRows& rows, std::string_view before, std::string_view after, TextEncoding encoding) {
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
    // The common end may not overlap the common start. From "aa" to "aaa" the prefix is 2 and the
    // suffix 0, so the change is one byte inserted at 2.
    std::size_t suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::size_t oldEnd = before.size() - suffix;
    const std::size_t newEnd = after.size() - suffix;
    if (prefix == oldEnd && prefix == newEnd) return before.size() == after.size();
    if (HasMarkup(before.substr(prefix, oldEnd - prefix)) || HasMarkup(after.substr(prefix, newEnd - prefix)))
        return false;

    // The one cell whose source holds the change.
    const std::size_t columns = rows.columns.size();
    std::size_t found = rows.cells.size();
    for (std::size_t i = 0; i < rows.cells.size(); ++i) {
        const CaptionCell& cell = rows.cells[i];
        if (cell.state != CellState::Caption || cell.source.empty()) continue;
        const ByteRange r = cell.source.front();
        // Both ends count as inside, so typing right at the start or the end of a caption is
        // followed too.
        if (r.begin <= prefix && oldEnd <= r.end) {
            found = i;
            break;
        }
    }
    if (found == rows.cells.size()) return false;
    const std::size_t row = found / columns;
    const std::size_t column = found % columns;
    CaptionCell& cell = rows.cells[found];
    const ByteRange was = cell.source.front();
    // A cue written more than once, or going on into the next row, is left to
    // a full reading.
    if (cell.source.size() != 1) return false;
    if (row + 1 < rows.rows.size() && rows.Cell(row + 1, column).state == CellState::GoesOn) return false;
    // Typed inside a tag: the last '<' or '>' before the change is a '<'.
    const std::size_t bracket = before.substr(was.begin, prefix - was.begin).find_last_of("<>");
    if (bracket != std::string_view::npos && before[was.begin + bracket] == '<') return false;

    // Signed, since a deletion makes it negative. Three bytes typed into a source of 100 to 120
    // give 100 to 123.
    const std::ptrdiff_t delta = static_cast<std::ptrdiff_t>(after.size()) - static_cast<std::ptrdiff_t>(before.size());
    const ByteRange now{was.begin, static_cast<std::size_t>(static_cast<std::ptrdiff_t>(was.end) + delta)};
    // White space at its edges would be trimmed by a reading; a caption
    // showing nothing or what a neighbour shows changes the cues.
    if (now.end <= now.begin || IsSpace(after[now.begin]) || IsSpace(after[now.end - 1]) || after[now.end - 1] == '>')
        return false;
    // The new range is tried on a copy. Every refusal comes before the first write to rows, so a
    // false result leaves the table as it was.
    CaptionCell edited = cell;
    edited.source.front() = now;
    const std::string shown = CellText(after, encoding, edited);
    if (shown.empty()) return false;
    // For row 0, row - 1 wraps to the largest value, which the bounds check below skips. The
    // neighbours are read from before, the text their offsets still fit.
    for (const std::size_t beside : {row - 1, row + 1}) {
        if (beside >= rows.rows.size()) continue;
        const CaptionCell& other = rows.Cell(beside, column);
        if (other.state != CellState::Absent && other.state != CellState::Blank &&
            CellText(before, encoding, other) == shown)
            return false;
    }

    // Offsets at or past the end of the replaced bytes move by delta; those ahead of the change
    // stay.
    const auto move = [&](std::size_t& offset) {
        if (offset >= oldEnd) offset = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(offset) + delta);
    };
    for (CaptionRow& r : rows.rows) move(r.offset);
    for (std::size_t& begin : rows.blockBegins) move(begin);
    for (CaptionCell& c : rows.cells) {
        for (ByteRange& range : c.source) {
            move(range.begin);
            move(range.end);
        }
    }
    // Needed after the loop: an insertion at the cell's first byte has oldEnd equal to begin, so
    // move shifts begin as well. Two bytes inserted at 100 into 100 to 120 leave 102 to 122 there,
    // while now holds 100 to 122.
    cell.source.front() = now;
    return true;
}

void AttachFindings(CaptionRows& rows, std::vector<Finding> findings) {
    for (CaptionRow& row : rows.rows) row.findings.clear();
    for (Finding& finding : findings) {
        const int row = RowAtOffset(rows, finding.begin);
        // A finding that lies before every readable block has no row and is dropped.
        if (row >= 0)
            rows.rows[static_cast<std::size_t>(row)].findings.push_back({finding.kind, std::move(finding.text)});
    }
}

void CarryFindings(const CaptionRows& from, CaptionRows& to) {
    auto at = to.rows.begin();
    for (const CaptionRow& row : from.rows) {
        if (row.findings.empty()) continue;
        // Both tables ascend in time, so each search goes on from the last position. Findings
        // whose time has no row in the new table are not carried.
        at = std::lower_bound(at, to.rows.end(), row.time, [](const CaptionRow& r, int t) { return r.time < t; });
        if (at == to.rows.end()) break;
        if (at->time == row.time) at->findings = row.findings;
    }
}

int RowAtOffset(const CaptionRows& rows, std::size_t offset) {
    // Finds the last block that begins at or before offset, then walks back over unreadable ones.
    // With begins 0, 100, 200 and rows 0, -1, 1, offset 150 falls in the second block and gives
    // row 0.
    auto at = std::upper_bound(rows.blockBegins.begin(), rows.blockBegins.end(), offset);
    for (auto b = static_cast<std::size_t>(at - rows.blockBegins.begin()); b > 0; --b)
        if (rows.blockRows[b - 1] >= 0) return rows.blockRows[b - 1];
    return -1;
}

int StepRow(const CaptionRows& rows, int row, int step) {
    const int count = static_cast<int>(rows.rows.size());
    if (count == 0) return -1;
    // From before the first row, any step leads to row 0, even one backwards. Otherwise the result
    // stops at the ends: in 5 rows, row 4 plus 1 stays 4.
    if (row < 0) return 0;
    return std::clamp(row + step, 0, count - 1);
}

void StepCaretByMoment(IEditBuffer& edit, const CaptionRows& rows, int step) {
    // The caret is looked up in rows, so these must match the editor's present text.
    const int row = StepRow(rows, RowAtOffset(rows, static_cast<std::size_t>(edit.GetCaret())), step);
    if (row < 0) return;
    const int offset = static_cast<int>(rows.rows[static_cast<std::size_t>(row)].offset);
    edit.SetSel(offset, offset);
    edit.ScrollCaret();
}

bool ReplaceCaptionSource(IEditBuffer& edit, const CaptionCell& cell, std::string_view bytes) {
    std::vector<ByteRange> ranges = cell.source;
    // Ranges that already hold the new bytes are dropped, so an edit that changes nothing returns
    // false before an undo step is opened.
    std::erase_if(ranges, [&](const ByteRange& r) {
        return edit.GetRange(static_cast<int>(r.begin), static_cast<int>(r.end)) == bytes;
    });
    if (ranges.empty()) return false;
    // From the last range back, so the offsets of those before stay true.
    std::sort(ranges.begin(), ranges.end(), [](const ByteRange& a, const ByteRange& b) { return a.begin > b.begin; });
    // Covers the whole loop, so a cue written in several places is replaced within one step. The
    // cell passed in keeps its old offsets afterwards.
    UndoStep step(edit);
    for (const ByteRange& r : ranges) {
        edit.SetSel(static_cast<int>(r.begin), static_cast<int>(r.end));
        edit.ReplaceSel(bytes, true);
    }
    return true;
}

}  // namespace cw
