/*
 * Pins down the two ways of finding sync numbers and the arithmetic on them. The line rule looks
 * for the first "<SYNC START=" near the start of a line: MatchLineSync works on bytes, and
 * FindLineSync applies it to a buffer line and selects the number. The scan, NextSyncNumber, walks
 * a whole text and takes a number once a marker has been seen; RewriteSyncNumbers replaces those
 * numbers and copies the rest. Both depend on the encoding to tell where characters begin.
 * PreviewStartPoint builds on the line rule, and values too large for int saturate.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/Codec.h"
#include "platform/MemoryEditBuffer.h"
#include "platform/TextCodec.h"
#include "sami/PreviewStart.h"
#include "sami/SyncNumbers.h"

namespace cw {
namespace {

const std::string kHan = "\xC7\xD1\xB1\xDB";  // 한글

// Since -1 here means that nothing is found, a number that really reads -1 cannot be a row; it has
// a test of its own below.
struct LineCase {
    const char* name;
    std::string line;
    int value;      // -1: no sync
    int begin = 0;  // expected selection within the line when found
    int end = 0;
};

TEST(LineRule, FindsNumberExtentAndValue) {
    // The 12-byte pattern must end by byte 50: after 38 bytes it just fits, after 39 it does not.
    // The digits are not bound by the window, so a number starting at 47 is read to its end at 51.
    // A missing number is still a sync with value 0 and an empty extent, and a lone sign has an
    // extent of one byte.
    const std::vector<LineCase> cases = {
        {"plain", "<SYNC START=1500><P CLASS=KRCC>", 1500, 12, 16},
        {"lower case", "<sync start=1500><p class=krcc>", 1500, 12, 16},
        {"negative", "<SYNC START=-200><P CLASS=KRCC>", -200, 12, 16},
        {"digits then letter", "<SYNC START=12a>", 12, 12, 14},
        {"no digits", "<SYNC START=><P>", 0, 12, 12},
        {"sign alone", "<SYNC START=-x", 0, 12, 13},
        {"after Korean text", kHan + "<SYNC START=7>", 7, 16, 17},
        {"two blanks between SYNC and START", "<SYNC  START=1000>", -1},
        {"pattern at offset 38 ends at byte 50", std::string(38, 'x') + "<SYNC START=", 0, 50, 50},
        {"number after a pattern ending at byte 50 is read", std::string(38, 'x') + "<SYNC START=-9>", -9, 50, 52},
        {"pattern at offset 39 is cut by the window", std::string(39, 'x') + "<SYNC START=9", -1},
        {"number crossing byte 50 is read whole", std::string(35, 'x') + "<SYNC START=1234>", 1234, 47, 51},
        {"only the first pattern counts", "<SYNC START=5><SYNC START=6>", 5, 12, 13},
        {"run too long for 32 bits saturates", "<SYNC START=99999999999>", INT_MAX, 12, 23},
        {"negative run too long saturates", "<SYNC START=-99999999999>", INT_MIN, 12, 24},
        {"leading zeros are not a long value", "<SYNC START=0000000000000001000>", 1000, 12, 31},
        {"no pattern", "AAA", -1},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = MatchLineSync(c.line, TextEncoding::Cp949);
        if (c.value == -1) {
            EXPECT_FALSE(found.has_value());
            // Without a match there is no extent to compare.
            continue;
        }
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->value, c.value);
        EXPECT_EQ(found->begin, c.begin);
        EXPECT_EQ(found->end, c.end);
    }
}

TEST(LineRule, FindLineSync_SelectsNumberOfCaretLineAndScrolls) {
    MemoryEditBuffer edit("AAA\r\n<sync start=1000><p class=krcc>\r\nBBB");
    edit.SetSel(10, 10);
    // Counted after SetSel, so that scrolling caused by placing the caret is not credited to the
    // search.
    const int scrolls = edit.ScrollCount();
    EXPECT_EQ(FindLineSync(edit), 1000);
    int s = 0, e = 0;
    edit.GetSel(s, e);
    // "AAA" and its CR LF take 5 bytes, and the number starts 12 bytes into its line.
    EXPECT_EQ(s, 5 + 12);
    EXPECT_EQ(e, 5 + 16);
    EXPECT_GT(edit.ScrollCount(), scrolls);
    EXPECT_FALSE(edit.GetModify());
}

TEST(LineRule, FindLineSync_WithoutSyncLeavesSelectionAlone) {
    MemoryEditBuffer edit("AAA\r\n<SYNC START=1000>");
    edit.SetSel(1, 2);
    EXPECT_EQ(FindLineSync(edit), -1);
    int s = 0, e = 0;
    edit.GetSel(s, e);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(e, 2);
    EXPECT_EQ(FindLineSync(edit, 1), 1000);
    EXPECT_EQ(FindLineSync(edit, 7), -1);  // a line that does not exist
}

TEST(LineRule, FindLineSync_UsesLineOfSelectionStart) {
    MemoryEditBuffer edit("<SYNC START=1>\r\n<SYNC START=2>");
    // The selection runs from the first line into the second; its start decides, so the result is
    // 1.
    edit.SetSel(3, 20);
    EXPECT_EQ(FindLineSync(edit), 1);
}

TEST(LineRule, NumberReadingMinusOneLooksLikeNoSyncButIsSelected) {
    MemoryEditBuffer edit("<SYNC START=-1><P CLASS=KRCC>");
    // The return value cannot tell this from a line without a sync. The selection can: it moves to
    // bytes 12 to 14, whereas a failed search leaves it alone.
    EXPECT_EQ(FindLineSync(edit), -1);
    int s = 0, e = 0;
    edit.GetSel(s, e);
    EXPECT_EQ(s, 12);
    EXPECT_EQ(e, 14);
}

TEST(LineRule, FindLineSync_ReadsOnlyTheWindowOfAHugeLine) {
    // A 1 MB line without breaks: the rule must still find a sync at its start.
    std::string text = "<SYNC START=42>";
    // A line of about a million bytes goes after the sync, far beyond the 50-byte window.
    text.append(1 << 20, 'x');
    MemoryEditBuffer edit(text);
    EXPECT_EQ(FindLineSync(edit), 42);
}

TEST(LineRule, FindLineSync_SelectsANumberRunningFarPastTheWindow) {
    // Leading zeros keep the value small while the run goes on for 300 bytes.
    const std::string number = std::string(296, '0') + "1500";
    // The pattern ends at 30 + 12 = 42, inside the window, but the 296 + 4 = 300 digits run on to
    // 342. A selection cut at the window would leave digits behind when the number is replaced.
    MemoryEditBuffer edit(std::string(30, ' ') + "<SYNC START=" + number + "><P>\r\nnext");
    EXPECT_EQ(FindLineSync(edit), 1500);
    int s = 0, e = 0;
    edit.GetSel(s, e);
    EXPECT_EQ(s, 42);
    EXPECT_EQ(e, 42 + 300);
}

TEST(LineRule, WindowEndingInsideKoreanCharacterGivesSameResult) {
    // Byte 49 is the lead byte of 한; the buffer's range stops before it.
    std::string line = std::string(25, 'x') + "<SYNC START=123456789012" + kHan;
    // 25 + 12 + 12 = 49 bytes come before the two Korean characters of 4 bytes, so a cut at byte
    // 50 would split the first one.
    ASSERT_EQ(line.size(), 53u);
    MemoryEditBuffer edit(line);
    const auto direct = MatchLineSync(line, TextEncoding::Cp949);
    ASSERT_TRUE(direct.has_value());
    // Matching the whole line and matching the buffer's shorter range must agree; 123456789012
    // saturates in both.
    EXPECT_EQ(FindLineSync(edit), direct->value);
}

TEST(LineRule, TheWindowHoldsTheSameCharactersInCp949AndUtf8) {
    // Korean is two bytes of CP949 and three of UTF-8; the window is 50
    // bytes' worth of CP949 either way.
    struct Case {
        int korean;
        int ascii;
        bool found;
    };
    // In CP949, 19 Korean characters take 38 bytes and the pattern ends at 50; 20 take 40 and it
    // ends at 52. The row with 13 matters for UTF-8: 39 + 12 = 51 raw bytes, yet the sync must be
    // found, so the window cannot be counted in UTF-8 bytes.
    const Case cases[] = {{13, 0, true}, {19, 0, true}, {20, 0, false}, {18, 2, true}, {18, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.korean) + " Korean, " + std::to_string(c.ascii) + " ASCII");
        std::string utf8;
        for (int k = 0; k < c.korean; ++k) utf8 += "\xED\x95\x9C";  // 한
        utf8 += std::string(static_cast<std::size_t>(c.ascii), 'x') + "<SYNC START=1500><P CLASS=KRCC>";
        const std::string cp949 = Utf8ToCp949(utf8);
        EXPECT_EQ(MatchLineSync(cp949, TextEncoding::Cp949).has_value(), c.found);
        EXPECT_EQ(MatchLineSync(utf8, TextEncoding::Utf8).has_value(), c.found);
        for (const auto& [bytes, codec] : {std::pair{cp949, &Cp949Codec()}, std::pair{utf8, &Utf8Codec()}}) {
            MemoryEditBuffer edit;
            // The codec goes in before the text, so the bytes are taken in the encoding they were
            // written in.
            edit.SetCodec(*codec);
            edit.SetText(bytes + "\r\nnext");
            EXPECT_EQ(FindLineSync(edit, 0), c.found ? 1500 : -1);
        }
    }
}

struct ScanHit {
    std::size_t begin;
    int value;
};

// Collects the hits as a caller must: each search resumes at the end of the last number, and the
// same marker flag is passed back in, because a marker may be seen well before its digit.
std::vector<ScanHit> Scan(std::string_view text) {
    std::vector<ScanHit> hits;
    bool marker = false;
    std::size_t pos = 0;
    while (auto n = NextSyncNumber(text, pos, marker, TextEncoding::Cp949)) {
        hits.push_back({n->begin, n->value});
        pos = n->end;
    }
    return hits;
}

TEST(SyncScan, FindsNumbersAfterMarkersOnly) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<std::size_t, int>> hits;
    };
    // A marker is an R of either case two bytes before "=", as in "START=" or "Rx=5". In "R=5" the
    // R is too close. The R must be a character of its own: in B0 52 it is the second half of a
    // CP949 pair and does not count. One marker yields one number, so in "START=-x5" the lone sign
    // uses it up and the 5 is passed over.
    const std::vector<Case> cases = {
        {"sync line", "<SYNC START=1500><P CLASS=KRCC>\r\n", {{12, 1500}}},
        {"lower case", "<sync start=1500><p class=krcc>", {{12, 1500}}},
        {"negative", "<SYNC START=-300>", {{12, -300}}},
        {"blank before digits", "<SYNC START= 1200>", {{13, 1200}}},
        {"marker survives line ends until a digit", "<SYNC START=><P CLASS=KRCC>\r\nx1", {{30, 1}}},
        {"sign alone is a number", "<SYNC START=-x5", {{12, 0}}},
        {"other attributes are not markers", "<FONT color=\"9\" face=\"1\" style=\"font-size: 12pt;\">", {}},
        {"= at byte 1 is never a marker", "R=5", {}},
        {"= at byte 2 can be", "Rx=5", {{3, 5}}},
        {"R after a Korean character", "\xB0\xA1R =7", {{5, 7}}},
        {"R as a Korean character's second byte is not", "\xB0R =7", {}},
        {"an R that a pair before it leaves whole", "\xB0\xA1\xB0R =7 \xB0\xB0R =8", {{13, 8}}},
        {"number runs to the end", "START=123", {{6, 123}}},
        {"value too long saturates", "START=99999999999", {{6, INT_MAX}}},
        {"header passes", "<STYLE TYPE=\"text/css\">\r\n.KRCC {Name:Korean; lang:kr-KR; SAMIType:CC;}", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hits = Scan(c.text);
        // Stops the test on a count mismatch, so the loop below cannot index past the expected
        // hits.
        ASSERT_EQ(hits.size(), c.hits.size());
        for (std::size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(hits[i].begin, c.hits[i].first);
            EXPECT_EQ(hits[i].value, c.hits[i].second);
        }
    }
}

TEST(SyncScan, RewriteReplacesNumbersAndCopiesEverythingElse) {
    const std::string text = "<SYNC START=300><P CLASS=KRCC>" + kHan + "\r\n<sync start=1000><p class=krcc>x=9";
    const std::string out = RewriteSyncNumbers(text, TextEncoding::Cp949, [](std::string& o, const SyncNumber& n) {
        AppendInt(o, AddSaturated(n.value, -500));
    });
    // 300 - 500 = -200 and 1000 - 500 = 500. The 9 after "x=" has no marker before it and stays.
    EXPECT_EQ(out, "<SYNC START=-200><P CLASS=KRCC>" + kHan + "\r\n<sync start=500><p class=krcc>x=9");
}

TEST(SyncScan, TextWithoutMarkersPassesUnchanged) {
    const std::string text = "a=1 b=2 " + kHan + " CLASS=KRCC 33";
    // The callback would add "!" for any number found, so an unchanged text shows that it was not
    // called.
    EXPECT_EQ(RewriteSyncNumbers(text, TextEncoding::Cp949, [](std::string& o, const SyncNumber&) { o += "!"; }), text);
}

TEST(SyncScan, WhereACharacterStartsDependsOnTheEncoding) {
    // 각 in UTF-8 is EA B0 81; read as CP949 those bytes and the R are two pairs.
    const std::string text = "\xEA\xB0\x81Rx=5";
    bool marker = false;
    const std::optional<SyncNumber> utf8 = NextSyncNumber(text, 0, marker, TextEncoding::Utf8);
    ASSERT_TRUE(utf8.has_value());
    EXPECT_EQ(utf8->value, 5);
    // The flag is carried from call to call, so it is cleared before a new scan. In CP949 the
    // pairs are EA B0 and 81 52; the R is swallowed and "x=5" has no marker.
    marker = false;
    EXPECT_FALSE(NextSyncNumber(text, 0, marker, TextEncoding::Cp949).has_value());
}

TEST(SyncNumbers, SumsSaturateInsteadOfOverflowing) {
    EXPECT_EQ(AddSaturated(INT_MAX, 100), INT_MAX);
    EXPECT_EQ(AddSaturated(INT_MIN, -100), INT_MIN);
    EXPECT_EQ(AddSaturated(-200, 100), -100);
    // -2147483648 still fits in 32 bits, while 2147483648 is one too many and saturates.
    EXPECT_EQ(ReadSyncValue("-2147483648"), INT_MIN);
    EXPECT_EQ(ReadSyncValue("2147483648"), INT_MAX);
    // Runs past 64 bits: 2^64 + 1000 is 1000 to a read that wraps.
    EXPECT_EQ(ReadSyncValue("18446744073709552616"), INT_MAX);
    EXPECT_EQ(ReadSyncValue("-18446744073709552616"), INT_MIN);
    EXPECT_EQ(ReadSyncValue(std::string(400, '9')), INT_MAX);
    EXPECT_EQ(ReadSyncValue("-"), 0);
    EXPECT_EQ(ReadSyncValue(""), 0);
}

TEST(PreviewStart, OneSecondBeforeCaretLineSync) {
    MemoryEditBuffer edit("AAA\r\n<SYNC START=61000><P CLASS=KRCC>\r\n");
    edit.SetSel(5, 5);
    // (61000 - 1000) / 1000 = 60 seconds. The search also selects the number, at 5 + 12 = 17 to
    // 22.
    EXPECT_DOUBLE_EQ(PreviewStartPoint(edit), 60.0);
    int s = 0, e = 0;
    edit.GetSel(s, e);
    EXPECT_EQ(s, 17);
    EXPECT_EQ(e, 22);

    edit.SetSel(0, 0);
    EXPECT_DOUBLE_EQ(PreviewStartPoint(edit), -1.0);  // no sync
    edit.SetText("<SYNC START=-500>");
    EXPECT_DOUBLE_EQ(PreviewStartPoint(edit), -1.0);  // negative sync counts as 0
    edit.SetText("<SYNC START=400>");
    // 400 - 1000 = -600 ms. The start is not held at 0, so a caller may get a negative time.
    EXPECT_DOUBLE_EQ(PreviewStartPoint(edit), -0.6);
}

}  // namespace
}  // namespace cw
