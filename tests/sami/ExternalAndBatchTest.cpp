/*
 * Pins down two edits that move the times in SAMI text: a subtitle file inserted at an anchor
 * time, and a correction that adds an amount to sync numbers already in the buffer. An insertion
 * runs raw file bytes through detection, conversion to the document's encoding and the shift, then
 * replaces the selection. The correction covers the whole text or a region found from two times.
 * That region is measured in bytes back from a number, so the tests count bytes exactly.
 * Selection, codec and limit must be set on the buffer before a command runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Codec.h"
#include "platform/MemoryEditBuffer.h"
#include "platform/TextCodec.h"
#include "sami/BatchCorrection.h"
#include "sami/ExternalInsertion.h"
#include "sami/SamiFormat.h"
#include "tests/common/PaintLockProbe.h"

namespace cw {
namespace {

const std::string kHan = "\xC7\xD1\xB1\xDB";  // 한글

// A caption file: one sync line and one Korean caption per time.
std::string Captions(const std::vector<std::string>& times, const std::string& caption = kHan) {
    // With the default caption an entry is 35 bytes plus the digits of its time, so "1000" gives
    // 39. The range tests depend on this layout: a number ends 12 bytes plus its digits after the
    // '<'.
    std::string text;
    for (const std::string& t : times) text += "<SYNC START=" + t + "><P CLASS=KRCC>\r\n" + caption + "\r\n";
    return text;
}

// The same header stands in the input and in the expected text, so a shift that touched a byte of
// it would fail the test.
const std::string kHeader = FillHeader("t", "09", "\xB1\xBC\xB8\xB2", "normal", "white");

TEST(ExternalInsertion, FirstSyncBecomesAnchorAndOthersKeepTheirDistance) {
    struct Case {
        const char* name;
        int anchor;
        std::vector<std::string> in;
        std::vector<std::string> out;
    };
    // The distance is the anchor minus the first time, and it is added to each number. For anchor
    // 63000 and a first time of 1000 it is 62000, so 2500 becomes 64500. With 5000 first and
    // anchor 1000 it is -4000, and the later 1000 ends at -3000 instead of stopping at zero.
    const std::vector<Case> cases = {
        {"anchor 63000", 63000, {"1000", "2500", "4000"}, {"63000", "64500", "66000"}},
        {"anchor 0", 0, {"1000", "2500"}, {"0", "1500"}},
        {"first equals anchor", 0, {"0", "700"}, {"0", "700"}},
        {"descending gives negative times", 1000, {"5000", "1000"}, {"1000", "-3000"}},
        {"a bare minus counts as 0", 0, {"100", "-", "300"}, {"0", "-100", "200"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryEditBuffer edit("AB");
        edit.SetSel(1, 1);
        InsertExternalSubtitleAt(edit, c.anchor, kHeader + Captions(c.in) + std::string(kFooter));
        EXPECT_EQ(edit.GetText(), "A" + kHeader + Captions(c.out) + std::string(kFooter) + "B");
        // The caret ends behind the inserted text, which here is just before the final "B".
        EXPECT_EQ(edit.GetCaret(), edit.GetLength() - 1);
    }
}

TEST(ExternalInsertion, ZeroByteEndsTextAndSelectionIsReplaced) {
    MemoryEditBuffer edit("old");
    edit.SetSel(0, 3);
    // The explicit length carries the bytes behind the zero into the string. Without it the
    // constructor would stop at the zero itself and the test would prove nothing.
    InsertExternalSubtitleAt(edit, 5000, std::string("<SYNC START=1>x\0<SYNC START=9>", 31));
    EXPECT_EQ(edit.GetText(), "<SYNC START=5000>x");

    // The first zero character of its encoding; the bytes before it decide.
    EXPECT_EQ(ExternalText(std::string("\xFF\xFEx\0\0\0y\0", 8), Utf8Codec()), "x");
    // The FF behind the zero can't occur in UTF-8. Since the text is cut first, it has no say in
    // the detection and the three bytes before it still count as UTF-8.
    EXPECT_EQ(ExternalText(std::string("\xED\x95\x9C\0\xFF", 5), Utf8Codec()), "\xED\x95\x9C");
}

TEST(ExternalInsertion, FileIsDetectedAndConvertedIntoTheDocumentsEncoding) {
    const std::string utf8Caption = "<SYNC START=1000><P CLASS=KRCC>\r\n한글 😀\r\n";
    // CP949 has no code for the emoji, so it is written as a numeric character reference: U+1F600
    // is 128512. The way back leaves the reference as it stands, as the CP949 into UTF-8 case
    // shows.
    const std::string cp949Caption = "<SYNC START=1000><P CLASS=KRCC>\r\n" + kHan + " &#128512;\r\n";
    std::string utf16 = "\xFF\xFE";
    // Writes UTF-16 with the low byte first, to match the FF FE mark. The emoji takes two units
    // here, so the reader has to join a surrogate pair.
    for (const char16_t unit : std::u16string(u"<SYNC START=1000><P CLASS=KRCC>\r\n한글 😀\r\n")) {
        utf16 += static_cast<char>(unit & 0xFF);
        utf16 += static_cast<char>(unit >> 8);
    }
    // The stray byte 80 tells conversion from copying: into UTF-8 it turns into the replacement
    // character EF BF BD, while CP949 into CP949 passes it through. Line ends are mended only when
    // the file has no CR at all; a single CR keeps the lone LFs as they are.
    const struct {
        const char* name;
        std::string file;
        const ITextCodec& document;
        std::string inserted;
    } cases[] = {
        {"UTF-8 into CP949", utf8Caption, Cp949Codec(), cp949Caption},
        {"UTF-8 with its mark into UTF-8", "\xEF\xBB\xBF" + utf8Caption, Utf8Codec(), utf8Caption},
        {"UTF-16 into UTF-8", utf16, Utf8Codec(), utf8Caption},
        {"UTF-16 into CP949", utf16, Cp949Codec(), cp949Caption},
        {"CP949 into UTF-8, an invalid byte too", cp949Caption + "\x80", Utf8Codec(),
         "<SYNC START=1000><P CLASS=KRCC>\r\n한글 &#128512;\r\n\xEF\xBF\xBD"},
        {"CP949 into CP949", cp949Caption + "\x80", Cp949Codec(), cp949Caption + "\x80"},
        {"LF-only UTF-8: its lines end in CR LF", "<SYNC START=1000><P CLASS=KRCC>\n한글 😀\n", Cp949Codec(),
         cp949Caption},
        {"LF with one CR: kept as it is", "<SYNC START=1000>\n\r\n", Cp949Codec(), "<SYNC START=1000>\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryEditBuffer edit;
        // The buffer's codec is the target of the conversion, so it has to be set before the
        // insertion.
        edit.SetCodec(c.document);
        InsertExternalSubtitleAt(edit, 0, c.file);
        // The expected text goes through the same shift to anchor 0, where 1000 becomes 0. This
        // test therefore checks detection and conversion only; the shift itself is checked with
        // literal numbers above.
        const std::string expected = ShiftExternalSyncs(c.inserted, 0, c.document.Encoding());
        EXPECT_EQ(edit.GetText(), expected);
    }
}

TEST(ExternalInsertion, FileWithoutSyncsIsInsertedUnchanged) {
    // There is a number after an equals sign and an R in KRCC, but nowhere an R, one more
    // character and then '=', the shape that "START=" and "R =" share.
    const std::string text = kHan + " a=1 CLASS=KRCC";
    EXPECT_EQ(ShiftExternalSyncs(text, 777, TextEncoding::Cp949), text);
}

TEST(ExternalInsertion, LongFileIsInsertedWhole) {
    // Past the 500,000 bytes an old fixed buffer held: nothing is cut.
    std::vector<std::string> in, out;
    for (int t = 0; t < 20000; ++t) {
        in.push_back(std::to_string(1000 + t * 10));
        // The first time is 1000 and the anchor 61000, so the distance is 60000 for the whole
        // file. Building the expected times separately keeps the check independent of the code
        // under test.
        out.push_back(std::to_string(61000 + t * 10));
    }
    const std::string file = Captions(in);
    ASSERT_GT(file.size(), 500000u);
    EXPECT_EQ(ExternalText(file, Cp949Codec()).size(), file.size());
    MemoryEditBuffer edit("");
    edit.SetLimitText(0);
    InsertExternalSubtitleAt(edit, 61000, file);
    EXPECT_EQ(edit.GetText(), Captions(out));
}

TEST(BatchCorrection, AllSyncs_ShiftsEveryNumberAndPutsCaretAtStart) {
    MemoryEditBuffer edit(kHeader + Captions({"300", "1000"}) + "<FONT color=\"5\">");
    edit.SetSel(40, 40);
    // 300 - 500 gives -200, which is written with its minus and not held at zero. The quoted 5 of
    // the FONT tag is no sync number and stays.
    ShiftAllSyncs(edit, -500);
    EXPECT_EQ(edit.GetText(), kHeader + Captions({"-200", "500"}) + "<FONT color=\"5\">");
    EXPECT_EQ(edit.GetCaret(), 0);
    EXPECT_TRUE(edit.GetModify());
}

// Offset of the '<' of the sync tag whose number text is `number`.
int TagOffset(const std::string& text, const std::string& number) {
    // The closing '>' makes the match exact; without it "500" would also be found in a tag that
    // holds 5000.
    return static_cast<int>(text.find("<SYNC START=" + number + ">"));
}

TEST(BatchCorrection, Range_ShiftsBothEndsInclusiveAndLeavesCaretTwentyBeforeFirstEnd) {
    const std::string text = Captions({"500", "1000", "1500", "2000", "2500"});
    testing::PaintLockProbe edit(text);
    // The first number in range is 1000 and the first one past it is 2500. The region runs from 20
    // bytes before the end of the one to 20 bytes before the end of the other, so the tags of
    // 1000, 1500 and 2000 lie inside it and the tag of 2500 does not.
    ShiftSyncRange(edit, 100, 1000, 2000);
    EXPECT_EQ(edit.GetText(), Captions({"500", "1100", "1600", "2100", "2500"}));
    // 20 bytes before the end of "1000" is 4 bytes before its tag.
    EXPECT_EQ(edit.GetCaret(), TagOffset(text, "1000") - 4);
    int s = 0, e = 0;
    edit.GetSel(s, e);
    EXPECT_EQ(s, e);
    EXPECT_TRUE(edit.GetModify());
    // The whole correction has to happen under a single paint lock, and redraw must be on again
    // afterwards or the view would stay frozen.
    EXPECT_EQ(edit.unlockedChanges, 0);
    EXPECT_EQ(edit.locks, 1);
    EXPECT_TRUE(edit.inner.RedrawEnabled());
}

TEST(BatchCorrection, Range_EndInsideKoreanCharacterKeepsTextValid) {
    // 4 bytes before each tag is the trail byte of 글: both region ends fall
    // inside a character and move to its start.
    const std::string caption = kHan + "a";
    const std::string text = Captions({"500", "1000", "2500"}, caption);
    MemoryEditBuffer edit(text);
    ShiftSyncRange(edit, -10, 1000, 2000);
    EXPECT_EQ(edit.GetText(), Captions({"500", "990", "2500"}, caption));
    // The bytes before the tag are C7 D1 B1 DB, 'a', CR, LF. Four back is DB, the second half of a
    // character, so the start moves one further back to B1. Cutting at DB would split the
    // character.
    EXPECT_EQ(edit.GetCaret(), TagOffset(text, "1000") - 5);
}

TEST(BatchCorrection, Range_CasesThatChangeNothingOrMore) {
    struct Case {
        const char* name;
        std::string text;
        int from;
        int to;
        std::string after;
    };
    // Only the first number at or above `from`, and the first one after it above `to`, are
    // compared. Whatever lies between is shifted, which is how 200 becomes 300. In "R =1000R
    // =3000" the second number ends at byte 14, less than 20, so the region is empty and 1000
    // stays although it is in range.
    const std::vector<Case> cases = {
        {"from above every sync", Captions({"500", "1000"}), 5000, 9000, Captions({"500", "1000"})},
        {"first at or above from already exceeds to", Captions({"500", "3000"}), 1000, 2000, Captions({"500", "3000"})},
        {"to 0 reads as no upper end", Captions({"500", "1000", "999999999"}), 1000, 0,
         Captions({"500", "1100", "1000000099"})},
        {"first sync at offset 0", Captions({"1000", "1500"}), 0, 1200, Captions({"1100", "1500"})},
        {"syncs out of order are shifted whatever their value", Captions({"1000", "200", "1500", "3000"}), 1000, 2000,
         Captions({"1100", "300", "1600", "3000"})},
        {"end before start collapses to an empty region", "R =1000R =3000", 1000, 2000, "R =1000R =3000"},
        {"eight digits: region starts at the tag", Captions({"500", "00001000", "3000"}), 1000, 2000,
         Captions({"500", "1100", "3000"})},
        {"nine digits: region starts inside the tag, marker still in it", Captions({"500", "000001000", "3000"}), 1000,
         2000, Captions({"500", "1100", "3000"})},
        {"seventeen digits: the R is the region's first byte", Captions({"500", "00000000000001000", "3000"}), 1000,
         2000, Captions({"500", "1100", "3000"})},
        {"eighteen digits: region starts after the R, number kept", Captions({"500", "000000000000001000", "3000"}),
         1000, 2000, Captions({"500", "000000000000001000", "3000"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryEditBuffer edit(c.text);
        // A number of d digits puts the region's start d - 8 bytes after the '<'. With 17 digits
        // the 20 bytes are the digits plus "RT=", so the R is just inside; with 18 the region
        // starts at the T, no marker is seen and the number stays. Rewriting drops leading zeros:
        // 00001000 becomes 1100.
        ShiftSyncRange(edit, 100, c.from, c.to);
        EXPECT_EQ(edit.GetText(), c.after);
    }
}

TEST(BatchCorrection, Range_EightDigitCaretPositions) {
    // The caret stands at S: 8 - d bytes before the tag's '<'.
    for (const std::string number : {"1000", "00001000", "000001000"}) {
        const std::string text = Captions({"500", number, "3000"});
        MemoryEditBuffer edit(text);
        ShiftSyncRange(edit, 100, 1000, 2000);
        // For "1000" this is 4 - 8, four bytes before the tag; for nine digits it is one byte
        // inside the tag.
        EXPECT_EQ(edit.GetCaret(), TagOffset(text, number) + static_cast<int>(number.size()) - 8) << number;
    }
}

TEST(BatchCorrection, Range_NothingInRangeLeavesMarkClear) {
    testing::PaintLockProbe edit(Captions({"500"}));
    ShiftSyncRange(edit, 100, 1000, 2000);
    EXPECT_FALSE(edit.GetModify());
    // Writing back identical text would also count as a change and set the modified mark, so
    // nothing may be written at all.
    EXPECT_EQ(edit.changes, 0);
    EXPECT_TRUE(edit.inner.RedrawEnabled());
}

TEST(BatchCorrection, Range_IsNeverCutAtTheTextLimit) {
    // Every shifted number grows by a digit; the limit allows no growth.
    const std::string text = Captions({"500", "900", "950", "990", "2500"});
    MemoryEditBuffer edit(text);
    // The limit equals the present length, while 900, 950 and 990 each gain a digit. The result is
    // 3 bytes over the limit and must still be complete, with the limit reading the same
    // afterwards.
    edit.SetLimitText(static_cast<int>(text.size()));
    bool reported = false;
    edit.SetMaxTextHandler([&] { reported = true; });
    ShiftSyncRange(edit, 100, 900, 1000);
    EXPECT_EQ(edit.GetText(), Captions({"500", "1000", "1050", "1090", "2500"}));
    EXPECT_FALSE(reported);
    EXPECT_EQ(edit.GetLimitText(), static_cast<int>(text.size()));
}

TEST(BatchCorrection, SumsSaturateAtThirtyTwoBits) {
    // 2147483000 + 1000000 would pass the largest 32-bit value and stops at 2147483647 instead of
    // wrapping to a negative time. The negative number has room and is added normally.
    EXPECT_EQ(ShiftSyncNumbers("START=2147483000 START=-2147483000", 1000000, TextEncoding::Cp949),
              "START=2147483647 START=-2146483000");
    EXPECT_EQ(ShiftSyncNumbers("START=-2147483000", -1000000, TextEncoding::Cp949), "START=-2147483648");
}

TEST(BatchCorrection, AnRInsideAKoreanCharacterMarksNoSync) {
    // B0 52 is one CP949 syllable; the x=100 after it is caption text.
    const std::string text = "<SYNC START=1000><P CLASS=KRCC>\xB0Rx=100\r\n<SYNC START=2000>";
    EXPECT_EQ(ShiftSyncNumbers(text, 500, TextEncoding::Cp949),
              "<SYNC START=1500><P CLASS=KRCC>\xB0Rx=100\r\n<SYNC START=2500>");
    MemoryEditBuffer edit(text);
    // No codec is set on this buffer, so getting the same result relies on CP949 being its
    // default.
    ShiftAllSyncs(edit, 500);
    EXPECT_EQ(edit.GetText(), "<SYNC START=1500><P CLASS=KRCC>\xB0Rx=100\r\n<SYNC START=2500>");
}

TEST(BatchCorrection, DialogRule) {
    struct Case {
        int from;
        int to;
        bool accepted;
        int toAfter;
    };
    // An upper end of 0 is replaced by 999999999 before the two are compared, or 5000..0 would be
    // refused. Equal ends are accepted, and a refusal leaves `to` as it was.
    const std::vector<Case> cases = {
        {0, 0, true, 999999999},  {5000, 0, true, 999999999},  // no comparison once to was 0
        {1000, 2000, true, 2000}, {2000, 2000, true, 2000},   {2001, 2000, false, 2000},
    };
    for (const Case& c : cases) {
        BatchCorrectionFields fields;
        fields.mode = 2;
        fields.from = c.from;
        fields.to = c.to;
        EXPECT_EQ(AcceptBatchCorrectionFields(fields), c.accepted) << c.from << ".." << c.to;
        EXPECT_EQ(fields.to, c.toAfter);
    }
    EXPECT_EQ(Utf8ToCp949(kFromAboveToMessage), "\x97\xCD!");
}

TEST(BatchCorrection, DispatchByMode) {
    MemoryEditBuffer edit(Captions({"500", "1500"}));
    BatchCorrectionFields fields;
    fields.mode = 2;
    fields.from = 1000;
    fields.to = kOpenRangeEnd;
    fields.amount = 1;
    OnBatchSyncCorrection(edit, fields);
    EXPECT_EQ(edit.GetText(), Captions({"500", "1501"}));
    // Mode 1 takes no notice of from and to, which are still set: 500 lies below from and moves as
    // well. The buffer is the same one, so 1501 goes on to 1502.
    fields.mode = 1;
    OnBatchSyncCorrection(edit, fields);
    EXPECT_EQ(edit.GetText(), Captions({"501", "1502"}));
}

}  // namespace
}  // namespace cw
