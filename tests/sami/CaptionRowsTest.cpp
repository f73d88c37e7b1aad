/*
 * Checks the table of captions made from a SAMI text: one row for each moment, in time order, and
 * one column for each class. ReadCaptionRows builds it, and its rows and cells hold byte positions
 * in the text they were read from, which the caret steps and edits rely on. AttachFindings and
 * CarryFindings put the checker's results on the rows. FollowTextChange updates the table after a
 * change to the text, or returns false and leaves it as it was. ReplaceCaptionSource writes a
 * caption back to each place its cell names.
 */
#include "sami/CaptionRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/MemoryEditBuffer.h"
#include "platform/TextCodec.h"

namespace cw {
namespace {

// A "-" leaves the class out of the sync, which is not the same as kBlank: a class left out may go
// on showing its caption, while a blank one is cleared.
std::string Sync(int start, const std::string& krcc, const std::string& encc = "-") {
    std::string s = "<SYNC Start=" + std::to_string(start) + ">";
    if (krcc != "-") s += "<P Class=KRCC>" + krcc + "\r\n";
    if (encc != "-") s += "<P Class=ENCC>" + encc + "\r\n";
    return s;
}
const std::string kBlank = "&nbsp;";

// "time+duration|cell|cell": a caption as its text, a blank as "_", a caption
// going on as "~" and its text, nothing for an absent class.
std::vector<std::string> Render(const std::string& text, const CaptionRows& rows) {
    std::vector<std::string> out;
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        const CaptionRow& row = rows.rows[r];
        std::string s = std::to_string(row.time);
        // The last moment has no next one to end it, so it has no duration.
        if (row.duration) s += "+" + std::to_string(*row.duration);
        for (std::size_t c = 0; c < rows.columns.size(); ++c) {
            const CaptionCell& cell = rows.Cell(r, c);
            s += "|";
            if (cell.state == CellState::Blank) s += "_";
            if (cell.state == CellState::GoesOn) s += "~";
            s += CellText(text, TextEncoding::Utf8, cell);
        }
        out.push_back(s);
    }
    return out;
}

std::vector<std::string> Columns(const CaptionRows& rows) {
    std::vector<std::string> out;
    for (const DocumentClass& c : rows.columns) out.push_back(c.name + ":" + c.lang);
    return out;
}

const std::string kHeader =
    "<SAMI><HEAD><STYLE><!--\r\n.KRCC {Name:Korean; lang:ko-KR;}\r\n.ENCC {Name:English; lang:en-US;}\r\n--></STYLE>"
    "</HEAD><BODY>\r\n";

TEST(CaptionRows, OneRowPerMomentWithWhatEachClassShows) {
    // The syncs stand in text order, which is not always time order. The rows with class runs show
    // the main rule: where Korean has a blank of its own at 2000, its caption goes on across 1500
    // as "~가"; where it has none, the caption ends at 1500, as soon as English changes.
    const struct {
        const char* layout;
        std::string text;
        std::vector<std::string> columns;
        std::vector<std::string> rows;
    } cases[] = {
        {"one class, no header",
         Sync(1000, "가<br>나") + Sync(2500, kBlank) + Sync(3000, "다"),
         {"KRCC:"},
         {"1000+1500|가 / 나", "2500+500|_", "3000|다"}},
        {"a body naming no class fills the first column",
         "<SYNC Start=1><P>a\r\n<SYNC Start=2>\r\n",
         {"KRCC:ko-KR"},
         {"1+1|a", "2|_"}},
        {"two classes interleaved in every sync",
         kHeader + Sync(1000, "가", "a") + Sync(2000, "나", "b") + Sync(3000, kBlank, kBlank),
         {"KRCC:ko-KR", "ENCC:en-US"},
         {"1000+1000|가|a", "2000+1000|나|b", "3000|_|_"}},
        {"class runs, each with blanks of its own: a caption goes on across the other's change",
         kHeader + Sync(1000, "가") + Sync(2000, kBlank) + Sync(1500, "-", "a") + Sync(2500, "-", kBlank),
         {"KRCC:ko-KR", "ENCC:en-US"},
         {"1000+500|가|", "1500+500|~가|a", "2000+500|_|~a", "2500||_"}},
        {"a class without blanks of its own ends at the next moment",
         kHeader + Sync(1000, "가", "a") + Sync(1500, "-", "b") + "<SYNC Start=2000>\r\n",
         {"KRCC:ko-KR", "ENCC:en-US"},
         {"1000+500|가|a", "1500+500||b", "2000|_|_"}},
        {"a caption written again unchanged is one cue",
         kHeader + Sync(1000, "가", "a") + Sync(1500, "가", "b") + Sync(2000, "나", "b") + Sync(2500, kBlank, kBlank),
         {"KRCC:ko-KR", "ENCC:en-US"},
         {"1000+500|가|a", "1500+500|~가|b", "2000+500|나|~b", "2500|_|_"}},
        {"syncs out of order are listed by time",
         kHeader + Sync(2000, "나", "b") + Sync(1000, "가", "a") + Sync(3000, kBlank, kBlank),
         {"KRCC:ko-KR", "ENCC:en-US"},
         {"1000+1000|가|a", "2000+1000|나|b", "3000|_|_"}},
        {"a class only the body names gets its column after the header's",
         kHeader + Sync(1000, "가", "a") + "<SYNC Start=1000><P Class=JPCC>あ\r\n" + Sync(2000, kBlank, kBlank),
         {"KRCC:ko-KR", "ENCC:en-US", "JPCC:"},
         {"1000+1000|가|a|あ", "2000|_|_|"}},
    };
    for (const auto& c : cases) {
        const CaptionRows rows = ReadCaptionRows(c.text, TextEncoding::Utf8);
        EXPECT_EQ(Columns(rows), c.columns) << c.layout;
        EXPECT_EQ(Render(c.text, rows), c.rows) << c.layout;
    }
}

std::vector<std::string> Sources(const std::string& text, const CaptionCell& cell) {
    std::vector<std::string> out;
    // A caption written in several syncs has one range for each copy; end is the byte after the
    // last one.
    for (const ByteRange& r : cell.source) out.push_back(text.substr(r.begin, r.end - r.begin));
    return out;
}

TEST(CaptionRows, CellsPointAtTheirCuesSourceAndRowsAtTheirFirstSync) {
    const std::string text = kHeader + "<SYNC Start=2000><P Class=KRCC> 나<BR>\r\n둘 </P>\r\n<P Class=ENCC>b\r\n" +
                             Sync(1000, "가", "a") + Sync(1500, "-", "a") + "<SYNC Start=2500>\r\n";
    const CaptionRows rows = ReadCaptionRows(text, TextEncoding::Utf8);
    // The moments are 1000, 1500, 2000 and 2500. The indexes below depend on this count, so the
    // test stops here if it is wrong.
    ASSERT_EQ(rows.rows.size(), 4u);
    // Markup and inner line breaks kept; white space and </P> around left out.
    EXPECT_EQ(Sources(text, rows.Cell(2, 0)), std::vector<std::string>{"나<BR>\r\n둘"});
    // The English caption written again at 1500 is one cue: both its cells
    // edit both syncs.
    const std::vector<std::string> aTwice{"a", "a"};
    EXPECT_EQ(Sources(text, rows.Cell(0, 1)), aTwice);
    EXPECT_EQ(Sources(text, rows.Cell(1, 1)), aTwice);
    EXPECT_EQ(rows.Cell(1, 1).state, CellState::GoesOn);
    // Korean shows nothing at 1500 (it follows the moments) and has no sync there.
    EXPECT_FALSE(rows.Cell(1, 0).Editable());
    // A sync with no text at all clears both and has nothing to edit.
    EXPECT_EQ(rows.Cell(3, 0).state, CellState::Blank);
    EXPECT_FALSE(rows.Cell(3, 0).Editable());

    // The moment at 2000 is the first block in the text.
    EXPECT_EQ(rows.rows[2].block, 0u);
    EXPECT_EQ(rows.rows[2].offset, text.find("<SYNC Start=2000>"));
    EXPECT_EQ(rows.rows[0].offset, text.find("<SYNC Start=1000>"));

    EXPECT_EQ(RowAtOffset(rows, 0), -1);  // the header
    EXPECT_EQ(RowAtOffset(rows, text.find("둘")), 2);
    EXPECT_EQ(RowAtOffset(rows, text.find("<SYNC Start=1000>")), 0);
    // The end of the text still belongs to the last sync before it.
    EXPECT_EQ(RowAtOffset(rows, text.size()), 3);
    // -1 stands before the first row, so a step forward from there enters at 0. Steps past either
    // end stay on the end row, and an empty table gives -1.
    EXPECT_EQ(StepRow(rows, -1, 1), 0);
    EXPECT_EQ(StepRow(rows, 2, 1), 3);
    EXPECT_EQ(StepRow(rows, 3, 1), 3);
    EXPECT_EQ(StepRow(rows, 0, -1), 0);
    EXPECT_EQ(StepRow(CaptionRows{}, 0, 1), -1);

    // The caret goes by moments, in time order, from the header on.
    MemoryEditBuffer edit;
    // The offsets in the rows are bytes of the UTF-8 text, so the buffer has to use the same
    // encoding for its caret to match them.
    edit.SetCodec(Utf8Codec());
    edit.SetText(text);
    std::vector<std::size_t> visited;
    // Five steps for four rows: the fifth finds no later moment and leaves the caret where it is.
    for (int i = 0; i < 5; ++i) {
        StepCaretByMoment(edit, rows, 1);
        visited.push_back(static_cast<std::size_t>(edit.GetCaret()));
    }
    EXPECT_EQ(visited, (std::vector<std::size_t>{rows.rows[0].offset, rows.rows[1].offset, rows.rows[2].offset,
                                                 rows.rows[3].offset, rows.rows[3].offset}));
    StepCaretByMoment(edit, rows, -1);
    EXPECT_EQ(static_cast<std::size_t>(edit.GetCaret()), rows.rows[2].offset);
}

TEST(CaptionRows, TheCheckersFindingsLandOnTheirMomentsRow) {
    // 1000 shows for 100 ms; 3000 comes before 2000 in the text.
    const std::string text =
        kHeader + Sync(1000, "가", "a") + Sync(1100, kBlank, kBlank) + Sync(3000, "다", "c") + Sync(2000, "나", "b");
    CaptionRows rows = ReadCaptionRows(text, TextEncoding::Utf8);
    // The sync at 2000 is the fourth block of the text but the third row, so a finding cannot be
    // placed by counting blocks.
    AttachFindings(rows, CheckSyncs(text, TextEncoding::Utf8));
    ASSERT_EQ(rows.rows.size(), 4u);
    const auto kinds = [&](std::size_t r) {
        std::vector<std::string_view> out;
        for (const RowFinding& f : rows.rows[r].findings) {
            out.push_back(f.kind);
            EXPECT_FALSE(f.text.empty());
        }
        return out;
    };
    EXPECT_EQ(kinds(0), std::vector<std::string_view>{kFindingShort});
    EXPECT_TRUE(kinds(1).empty());
    EXPECT_NE(std::find(kinds(2).begin(), kinds(2).end(), kFindingOrder), kinds(2).end());

    // Until the checker looks at the next text, the findings stay on their
    // times: a caption typed in shifts no finding to another row.
    const std::string longer = kHeader + Sync(500, "영", "z") + text.substr(kHeader.size());
    CaptionRows next = ReadCaptionRows(longer, TextEncoding::Utf8);
    // The new caption at 500 becomes row 0, so the old rows 0 and 2 are now 1 and 3. Carried over
    // by index, the finding of the short caption would land on the new one.
    CarryFindings(rows, next);
    ASSERT_EQ(next.rows.size(), 5u);
    EXPECT_TRUE(next.rows[0].findings.empty());
    EXPECT_EQ(next.rows[1].findings.size(), rows.rows[0].findings.size());
    EXPECT_EQ(next.rows[3].findings.size(), rows.rows[2].findings.size());
}

// Every one-character change anywhere in a small two-class text: where the
// rows follow it without a reading, they are the rows a reading gives.
TEST(CaptionRows, FollowingAChangeGivesTheRowsOfAFreshReading) {
    // The Korean caption at 1000 is written again at 1500 and is one cue with two sources. A
    // change to one copy makes them differ and splits the cue, which the followed rows have to
    // show as well.
    const std::string text = kHeader + Sync(1000, "가 <I>나</I>", "ab") + Sync(1500, "가 <I>나</I>", "cd") +
                             Sync(2000, "<!-- x -->다", "e<br>f</P>") + Sync(2500, kBlank, kBlank) +
                             Sync(3000, "라", "g");
    const CaptionRows before = ReadCaptionRows(text, TextEncoding::Utf8);
    int followed = 0;
    int changes = 0;
    const auto check = [&](const std::string& after, const std::string& what) {
        ++changes;
        // Each change starts from a fresh copy, so one result cannot affect the next.
        CaptionRows rows = before;
        if (!FollowTextChange(rows, text, after, TextEncoding::Utf8)) {
            // A refusal must not leave the rows half changed.
            EXPECT_EQ(rows, before) << what;
            return;
        }
        ++followed;
        const CaptionRows fresh = ReadCaptionRows(after, TextEncoding::Utf8);
        EXPECT_EQ(rows, fresh) << what;
        // Rendering reads the captions out of the new text through the cells, so a position left
        // behind by the change shows up here.
        EXPECT_EQ(Render(after, rows), Render(after, fresh)) << what;
    };
    // Positions are bytes, so many changes fall inside a three-byte Korean character and leave
    // invalid UTF-8. The loop includes the end of the text, where something can be typed but
    // nothing erased.
    for (std::size_t at = kHeader.size(); at <= text.size(); ++at) {
        // Each of these can do more than add a letter: white space at the edge of a caption is not
        // part of it, "<" can open markup, and ";" can affect an entity such as the one in kBlank.
        for (const std::string typed : {"x", " ", "\r\n", "한", "<", ";"})
            check(std::string(text).insert(at, typed), "'" + typed + "' at " + std::to_string(at));
        if (at < text.size()) check(std::string(text).erase(at, 1), "erased at " + std::to_string(at));
    }
    // Most changes inside the captions are followed; none of the rest is.
    EXPECT_GT(followed, 20);
    EXPECT_LT(followed, changes / 2);
    CaptionRows same = before;
    // No change at all counts as followed, not as a refusal.
    EXPECT_TRUE(FollowTextChange(same, text, text, TextEncoding::Utf8));
    EXPECT_EQ(same, before);
}

TEST(CaptionRows, AnEditReplacesEveryCopyOfTheCueAndNothingElseAsOneStep) {
    const std::string text = kHeader + Sync(1000, "가", "a") + Sync(1500, "가", "b") + Sync(2000, kBlank, kBlank);
    MemoryEditBuffer edit;
    edit.SetCodec(Utf8Codec());
    edit.SetText(text);
    const CaptionRows rows = ReadCaptionRows(text, TextEncoding::Utf8);
    // At 1500 the caption only goes on, yet its cell names both copies, so an edit made in this
    // row has to reach the sync at 1000 too.
    const CaptionCell& korean = rows.Cell(1, 0);
    ASSERT_EQ(korean.source.size(), 2u);

    // The new text is 13 bytes against 3, so writing the first copy moves the second by 10; the
    // ranges cannot simply be applied one after the other from the front.
    EXPECT_TRUE(ReplaceCaptionSource(edit, korean, "<I>하나</I>"));
    std::string expected = text;
    const std::string was = "KRCC>가\r\n";
    // Once replaced, a copy no longer matches the search text, so the second pass finds the other
    // one.
    for (std::size_t i = 0; i < 2; ++i) expected.replace(expected.find(was), was.size(), "KRCC><I>하나</I>\r\n");
    EXPECT_EQ(edit.GetText(), expected);

    // This also puts back the text that the rows were read from, so their ranges are valid again
    // for the calls below.
    edit.Undo();
    EXPECT_EQ(edit.GetText(), text);
    // Both copies were written as one step, and setting the text at the start is not a step of its
    // own.
    EXPECT_FALSE(edit.CanUndo());

    // The same bytes again are no edit at all; no source, nothing to write.
    EXPECT_FALSE(ReplaceCaptionSource(edit, rows.Cell(0, 1), "a"));
    // An empty cell names no place in the text, so the call returns false and the buffer stays as
    // it is.
    EXPECT_FALSE(ReplaceCaptionSource(edit, CaptionCell{}, "x"));
    EXPECT_EQ(edit.GetText(), text);
}

}  // namespace
}  // namespace cw
