/*
 * Checks the linear corrections of sync times, from the bare map up to the batch command on an
 * edit buffer. A map comes from two points or from a pair of frame rates; BatchCorrectionFields
 * choose the kind of correction and the range of syncs it applies to. The same fields drive
 * CorrectedText, SyncsInRange, PreviewCorrection and OnBatchSyncCorrection, so the tests compare
 * their results for one text. Times are whole milliseconds, rounded to the nearest and held within
 * int.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/MemoryEditBuffer.h"
#include "platform/TextCodec.h"
#include "sami/BatchCorrection.h"
#include "sami/SyncMap.h"

namespace cw {
namespace {

// The times are strings, so a test can fix the exact spelling of each number. The Korean caption
// is in CP949 bytes, which is why callers pass Cp949Codec().
std::string Captions(const std::vector<std::string>& times) {
    std::string text;
    for (const std::string& t : times) text += "<SYNC Start=" + t + "><P Class=KRCC>\r\n\xC7\xD1\xB1\xDB\r\n";
    return text;
}

TEST(SyncMap, TwoPointsHitTheirTimesAndRoundTheRestToTheMs) {
    // The slope is (107300 - 3300) / (101000 - 1000) = 1.04 and the offset 3300 - 1.04 × 1000 =
    // 2260. So 51000 gives 53040 + 2260 = 55300.
    const auto map = TwoPointSyncMap(1000, 3300, 101000, 107300);
    ASSERT_TRUE(map);
    const struct {
        int in, out;
    } cases[] = {
        {1000, 3300},
        {101000, 107300},
        {51000, 55300},
        {0, 2260},
        {1001, 3301},
        {1012, 3312},
        // 1.04·1013 + 2260 = 3313.52, to the nearest ms.
        {1013, 3314},
    };
    for (const auto& c : cases) EXPECT_EQ(map->Map(c.in), c.out) << c.in;
    // Two points with the same source time fix no slope, so there is no map and the result is
    // empty.
    EXPECT_FALSE(TwoPointSyncMap(500, 0, 500, 900));
    // Reversed order of the points is the same line.
    EXPECT_EQ(TwoPointSyncMap(101000, 107300, 1000, 3300)->Map(51000), 55300);
}

TEST(SyncMap, FrameRatesAreTheExactNtscRatesAndTimesStayInRange) {
    EXPECT_DOUBLE_EQ(*ParseFrameRate("23.976"), 24000.0 / 1001.0);
    EXPECT_DOUBLE_EQ(*ParseFrameRate("29.97"), 30000.0 / 1001.0);
    EXPECT_DOUBLE_EQ(*ParseFrameRate("25"), 25.0);
    EXPECT_DOUBLE_EQ(*ParseFrameRate(" 12.5 "), 12.5);
    // Signs, units, exponents and the words for infinity and not-a-number are refused, though a
    // general number parser would take some of them. "1001" is well formed, so it is refused for
    // its size.
    for (const char* bad : {"", "0", "-25", "25fps", "1e3", "inf", "nan", "1001", ".", "2.5.1"})
        EXPECT_FALSE(ParseFrameRate(bad)) << bad;
    for (std::string_view rate : kCommonFrameRates) EXPECT_TRUE(ParseFrameRate(rate)) << rate;

    // A film timed on 23.976 and played at 25: 1 h 0 min 0 s comes 2 min 27.6 s earlier.
    const LinearSyncMap pal = FrameRateSyncMap(24000.0 / 1001.0, 25.0);
    EXPECT_EQ(pal.Map(3600000), 3452547);  // 3600000 × 24000 / 25025 = 3452547.45
    // The way back gives 3599999.53, which rounds to the starting time; rounding to whole ms loses
    // nothing here.
    EXPECT_EQ(FrameRateSyncMap(25.0, 24000.0 / 1001.0).Map(3452547), 3600000);
    EXPECT_EQ(FrameRateSyncMap(25.0, 25.0).Map(123456), 123456);
    // Saturates, and no time of 0 or more goes negative.
    EXPECT_EQ(FrameRateSyncMap(30.0, 1.0).Map(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
    EXPECT_EQ(FrameRateSyncMap(30.0, 1.0).Map(-100000000), std::numeric_limits<int>::min());
    // The slope is 5, so 500 would give -2500 and is held at 0. The next case starts below 0 and
    // keeps its negative result, -5050.
    EXPECT_EQ(TwoPointSyncMap(1000, 0, 2000, 5000)->Map(500), 0);
    EXPECT_EQ(TwoPointSyncMap(1000, 0, 2000, 5000)->Map(-10), -5050);
}

// The times grow by 30 / 25 = 1.2, so 1000 becomes 1200.
BatchCorrectionFields FrameRateFields(int mode, int from, int to) {
    BatchCorrectionFields fields;
    fields.mode = mode;
    fields.from = from;
    fields.to = to;
    fields.kind = CorrectionKind::FrameRate;
    fields.fpsFrom = 30.0;
    fields.fpsTo = 25.0;
    return fields;
}

TEST(SyncMap, TheRangeIsTheShiftsAndOnlyNumbersChangeInOneUndoStep) {
    // Spacing, case and a number that keeps its value stay as written.
    const std::string text = "<HEAD>R=1</HEAD>" + Captions({"0", "1000", "2000", "3000"}) + "<SYNC start= 00500>";
    const struct {
        const char* name;
        int mode, from, to;
        std::string out;
    } cases[] = {
        {"all", 1, 0, 0, "<HEAD>R=1</HEAD>" + Captions({"0", "1200", "2400", "3600"}) + "<SYNC start= 600>"},
        {"range", 2, 1000, 2000, "<HEAD>R=1</HEAD>" + Captions({"0", "1200", "2400", "3000"}) + "<SYNC start= 00500>"},
        {"range open at the top", 2, 2500, kOpenRangeEnd,
         "<HEAD>R=1</HEAD>" + Captions({"0", "1000", "2000", "3600"}) + "<SYNC start= 600>"},
    };
    // Mode 1 ignores the bounds; mode 2 includes both ends. The range follows position in the
    // text: with the lower bound 2500 the final 500 still changes, since it stands after 3000. In
    // the bounded range it comes after the 3000 that ends the range, so it keeps even its leading
    // zeros.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BatchCorrectionFields fields = FrameRateFields(c.mode, c.from, c.to);
        EXPECT_EQ(CorrectedText(text, fields, Cp949Codec()), c.out);
        MemoryEditBuffer edit(text);
        OnBatchSyncCorrection(edit, fields);
        EXPECT_EQ(edit.GetText(), c.out);
        // One undo restores the text and nothing is left to undo, so all the replacements made a
        // single step.
        edit.Undo();
        EXPECT_EQ(edit.GetText(), text);
        EXPECT_FALSE(edit.CanUndo());
    }
    // Today's shift goes the same way through CorrectedText.
    BatchCorrectionFields shift;
    // Fields left at their defaults shift the whole text by amount, and a time may go below 0: 0
    // becomes -100.
    shift.amount = -100;
    EXPECT_EQ(CorrectedText(text, shift, Cp949Codec()),
              "<HEAD>R=1</HEAD>" + Captions({"-100", "900", "1900", "2900"}) + "<SYNC start= 400>");

    // Nothing moves: no step of undo at all.
    MemoryEditBuffer same(text);
    BatchCorrectionFields identity = FrameRateFields(1, 0, 0);
    // Equal rates give a factor of 1, so every number keeps its value.
    identity.fpsTo = 30.0;
    OnBatchSyncCorrection(same, identity);
    EXPECT_EQ(same.GetText(), text);
    EXPECT_FALSE(same.CanUndo());
}

TEST(SyncMap, TwoPointsByDefaultAreTheRangesFirstAndLastSyncs) {
    const std::string text = Captions({"100", "1000", "2000", "3000", "9000"});
    BatchCorrectionFields fields;
    fields.mode = 2;
    fields.from = 1000;
    fields.to = 3000;
    const std::vector<SyncNumber> range = SyncsInRange(text, fields, Cp949Codec());
    ASSERT_EQ(range.size(), 3u);
    EXPECT_EQ(range.front().value, 1000);
    EXPECT_EQ(range.back().value, 3000);
    // begin and end are byte offsets into the text that bound just the digits.
    EXPECT_EQ(text.substr(range[1].begin, range[1].end - range[1].begin), "2000");

    // The slope is (4500 - 1500) / (3000 - 1000) = 1.5, so 2000 becomes 3000. The syncs at 100 and
    // 9000 lie outside the range and keep their times.
    fields.kind = CorrectionKind::TwoPoints;
    fields.pointFrom[0] = range.front().value;
    fields.pointTo[0] = 1500;
    fields.pointFrom[1] = range.back().value;
    fields.pointTo[1] = 4500;
    MemoryEditBuffer edit(text);
    OnBatchSyncCorrection(edit, fields);
    EXPECT_EQ(edit.GetText(), Captions({"100", "1500", "3000", "4500", "9000"}));

    // Points at one time: the first point's change for every sync.
    fields.pointFrom[1] = fields.pointFrom[0];
    // The first point moves by 1500 - 1000 = 500, so 2000 gives 2500. This is the fallback where
    // TwoPointSyncMap alone would give no map.
    EXPECT_EQ(CorrectedSync(fields, 2000), 2500);
}

TEST(SyncMap, PreviewCountsTheMovesWithTheLargestAndMedianChange) {
    const std::string text = Captions({"1000", "2000", "3000", "4000", "5000"});
    BatchCorrectionFields fields;
    // Changes by time: -10, -10, none, +200, +400. The sync at 3000 counts in syncs but not in
    // moved.
    const auto transform = [](int ms) { return ms == 3000 ? ms : ms < 3000 ? ms - 10 : ms + 200 * (ms / 1000 - 3); };
    const CorrectionPreview preview = PreviewCorrection(text, fields, transform, Cp949Codec(), 2);
    EXPECT_EQ(preview.syncs, 5);
    EXPECT_EQ(preview.moved, 4);
    EXPECT_EQ(preview.largest, 400);
    EXPECT_EQ(preview.median, -10);  // of -10, -10, 200, 400: the lower middle
    // The last argument, 2, limits this list; the counts, largest and median still cover the whole
    // range.
    EXPECT_EQ(preview.first, (std::vector<SyncChange>{{1000, 990}, {2000, 1990}}));

    fields.mode = 2;
    // The lower bound is past the last sync, so the range is empty and the preview reports zeros.
    fields.from = 6000;
    fields.to = 0;
    const CorrectionPreview none = PreviewCorrection(text, fields, transform, Cp949Codec(), 5);
    EXPECT_EQ(none.syncs, 0);
    EXPECT_EQ(none.moved, 0);
    EXPECT_TRUE(none.first.empty());
}

}  // namespace
}  // namespace cw
