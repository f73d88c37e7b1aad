#pragma once
// The caption pane's rows: the moments of a SAMI text in time order, what
// each language class shows at each, and where that caption's source is, so
// that a view can list them beside the text and edit a caption in place. The
// timeline rule (sami/CaptionTimeline.h) decides what shows when.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextEncoding.h"
#include "sami/DocumentClasses.h"
#include "sami/SyncChecker.h"

namespace cw {

class IEditBuffer;

// Between the lines of a caption shown on one row.
inline constexpr std::string_view kCaptionLineJoin = " / ";

struct ByteRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool operator==(const ByteRange&) const = default;
};

enum class CellState {
    Absent,   // the class shows nothing and has no sync here
    Blank,    // the class's sync here clears its caption
    Caption,  // a caption starts here
    GoesOn,   // a caption of an earlier moment still shows (written again here, or not)
};

struct CaptionCell {
    CellState state = CellState::Absent;
    // The source of the cue: its paragraph's content (markup kept, the line
    // breaks and a closing </P> around it left out) where it starts, then in
    // every sync that writes it again. Empty where there is none to edit.
    std::vector<ByteRange> source;
    bool Editable() const { return !source.empty(); }
    bool operator==(const CaptionCell&) const = default;
};

struct RowFinding {
    std::string_view kind;
    std::string text;
    bool operator==(const RowFinding&) const = default;
};

struct CaptionRow {
    int time = 0;
    // To the next moment; nothing on the last row.
    std::optional<int> duration;
    // The first sync of this moment in the text: where the caret goes.
    std::size_t block = 0;
    std::size_t offset = 0;  // that sync tag's '<'
    std::vector<RowFinding> findings;
    bool operator==(const CaptionRow&) const = default;
};

struct CaptionRows {
    std::vector<DocumentClass> columns;
    std::vector<CaptionRow> rows;
    // Row by row, one per column.
    std::vector<CaptionCell> cells;
    const CaptionCell& Cell(std::size_t row, std::size_t column) const { return cells[row * columns.size() + column]; }
    // Per sync block of the text, in text order: where it begins, and its
    // row (-1 for a block without a readable time).
    std::vector<std::size_t> blockBegins;
    std::vector<int> blockRows;
    bool operator==(const CaptionRows&) const = default;
};

// The rows, without findings.
CaptionRows ReadCaptionRows(std::string_view text, TextEncoding encoding);
// Follows a change of the text without reading it again, where the change
// only retypes the inside of one caption: no markup or entity typed or taken
// out, nothing typed inside a tag nor white space at its edges, the caption
// still showing
// something and not what the captions beside it in its column show, its cue
// written once. The offsets after the change move; the rest stays. False,
// and the rows unchanged, for any other change: those need a full reading.
bool FollowTextChange(CaptionRows& rows, std::string_view before, std::string_view after, TextEncoding encoding);

// The checker's findings (CheckSyncs of the same text) on the rows of their
// moments, in place of those the rows had.
void AttachFindings(CaptionRows& rows, std::vector<Finding> findings);
// The findings of rows read before on the rows of the same times, until the
// checker has looked at the new text.
void CarryFindings(const CaptionRows& from, CaptionRows& to);

// What a cell shows (for one that goes on, the caption going on) in UTF-8,
// its lines joined by kCaptionLineJoin: read from the text the rows were
// read from when the view paints the cell, so a reading builds no strings.
std::string CellText(std::string_view text, TextEncoding encoding, const CaptionCell& cell);

// The row of the moment a text offset is in: that of the readable sync block
// holding it, else of the nearest one before it; -1 before the first.
int RowAtOffset(const CaptionRows& rows, std::size_t offset);

// The row one moment on (step 1) or back (-1) from `row`, kept inside the
// rows; from no row (-1), the first. -1 when there are no rows.
int StepRow(const CaptionRows& rows, int row, int step);

// Puts the caret on the first sync of the moment one on or back from the
// caret's (the first moment from before the first) and shows it.
void StepCaretByMoment(IEditBuffer& edit, const CaptionRows& rows, int step);

// Writes `bytes` (in the document's encoding) over every range of a cell's
// source, as one undo step; the rest of the text keeps its bytes. False,
// and nothing changes, for a cell without source or when the text there is
// already the same.
bool ReplaceCaptionSource(IEditBuffer& edit, const CaptionCell& cell, std::string_view bytes);

}  // namespace cw
