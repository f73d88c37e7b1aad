/*
 * Checks a table that keeps line lengths and answers with start offsets, line numbers and columns,
 * where the break between two lines takes two places. One helper recomputes the layout from a
 * plain vector of lengths and compares it with the table's answers. The randomised test applies
 * the same replacement to table and vector and lets the helper find a difference.
 */
#include "platform/LineTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace cw {
namespace {

// Every start, line and place the table reports, against starts summed afresh.
void ExpectLayout(const LineTable& table, const std::vector<int>& lengths) {
    ASSERT_EQ(table.Count(), static_cast<int>(lengths.size()));
    int start = 0;
    for (std::size_t l = 0; l < lengths.size(); ++l) {
        const int line = static_cast<int>(l);
        ASSERT_EQ(table.Length(line), lengths[l]);
        ASSERT_EQ(table.Start(line), start) << "line " << l;
        // A line owns both places of its break, so its last offset is one past its length (the
        // LF). The final line has no break and ends at its length.
        const int last = l + 1 < lengths.size() ? start + lengths[l] + 1 : start + lengths[l];
        for (int offset : {start, start + lengths[l], last}) {
            ASSERT_EQ(table.LineOf(offset), line) << "offset " << offset;
            ASSERT_EQ(table.PlaceOf(offset).column, offset - start) << "offset " << offset;
        }
        start += lengths[l] + 2;
    }
    // The loop adds a break after the final line too, which is taken off here.
    ASSERT_EQ(table.Total(), start - 2);
}

TEST(LineTable, StartsOneEmptyLine) {
    LineTable table;
    ExpectLayout(table, {0});
    table.Assign({4, 1});
    table.Assign({});
    ExpectLayout(table, {0});
}

TEST(LineTable, BreakBelongsToItsLineAndOffsetsOutsideAreClamped) {
    LineTable table;
    table.Assign({3, 0, 5});  // "abc\r\n\r\nvwxyz"
    EXPECT_EQ(table.Total(), 12);
    EXPECT_EQ(table.LineOf(3), 0);  // the CR
    EXPECT_EQ(table.LineOf(4), 0);  // the LF
    EXPECT_EQ(table.LineOf(5), 1);
    EXPECT_EQ(table.LineOf(7), 2);
    EXPECT_EQ(table.PlaceOf(6).line, 1);
    EXPECT_EQ(table.PlaceOf(6).column, 1);  // past the empty line's length: in its break
    EXPECT_EQ(table.LineOf(-4), 0);
    EXPECT_EQ(table.PlaceOf(-4).column, 0);
    EXPECT_EQ(table.LineOf(99), 2);
    EXPECT_EQ(table.PlaceOf(99).column, 5);
}

TEST(LineTable, ReplacementsKeepStartsRightWhereverTheyWereKnown) {
    // Questions between replacements leave starts known up to different
    // lines; a replacement before, inside or after them must not leave a
    // stale one behind.
    std::mt19937 rng(7);
    std::vector<int> lengths(40);
    for (int& n : lengths) n = static_cast<int>(rng() % 30);
    LineTable table;
    table.Assign(lengths);
    for (int round = 0; round < 300; ++round) {
        const int count = static_cast<int>(lengths.size());
        // The answers are dropped: these calls only vary how far the starts are known before the
        // replacement. Total() + 1 lets the end offset be asked for too.
        if (rng() % 2) table.LineOf(static_cast<int>(rng() % static_cast<unsigned>(table.Total() + 1)));
        if (rng() % 3 == 0) table.Start(static_cast<int>(rng() % static_cast<unsigned>(count)));
        const int first = static_cast<int>(rng() % static_cast<unsigned>(count));
        const int span = 1 + static_cast<int>(rng() % static_cast<unsigned>(std::min(3, count - first)));
        std::vector<int> fresh(count > 60 ? rng() % 2 + 1 : rng() % 4 + 1);  // 1..4 lines, fewer once long
        for (int& n : fresh) n = static_cast<int>(rng() % 30);
        table.Replace(first, span, fresh);
        lengths.erase(lengths.begin() + first, lengths.begin() + first + span);
        lengths.insert(lengths.begin() + first, fresh.begin(), fresh.end());
        // Checking asks for every start, so doing it each round would undo the varied state the
        // calls above set up.
        if (round % 10 == 0) ExpectLayout(table, lengths);
    }
    ExpectLayout(table, lengths);
}

}  // namespace
}  // namespace cw
