/*
 * Checks how the texts typed for a batch correction of sync times become BatchCorrectionFields, or
 * a refusal that names the edit at fault. The short form of ReadBatchCorrection reads a shift's
 * amount and range; the other takes the texts of all kinds and reads those its kind needs, then
 * the range. CorrectedSync then applies the accepted fields to a single time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sami/BatchCorrectionRead.h"

namespace cw {
namespace {

struct BatchCorrectionCase {
    const char* amount;
    const char* from;
    const char* to;
    BatchCorrectionRead::Outcome outcome;
    BatchCorrectionControl control;
};

TEST(ReadBatchCorrection, RefusesTheFirstNonIntegerInTheOrderAmountFromTo) {
    using O = BatchCorrectionRead::Outcome;
    // In the first row all three texts are bad, and the amount is the one reported. 99999999999 is
    // all digits but too large for a 32-bit int, so it is refused like a word.
    const std::vector<BatchCorrectionCase> cases = {
        {"", "x", "y", O::NotAnInteger, BatchCorrectionControl::Amount},
        {"-", "0", "0", O::NotAnInteger, BatchCorrectionControl::Amount},
        {"5", "", "y", O::NotAnInteger, BatchCorrectionControl::From},
        {"5", "1", "", O::NotAnInteger, BatchCorrectionControl::To},
        {"5", "1", "99999999999", O::NotAnInteger, BatchCorrectionControl::To},
    };
    for (const BatchCorrectionCase& c : cases) {
        BatchCorrectionFields fields;
        const BatchCorrectionRead read = ReadBatchCorrection(c.amount, c.from, c.to, fields);
        EXPECT_EQ(read.outcome, c.outcome) << c.amount << '|' << c.from << '|' << c.to;
        EXPECT_EQ(read.control, c.control) << c.amount << '|' << c.from << '|' << c.to;
    }
}

TEST(ReadBatchCorrection, ZeroToMeansNoUpperEndAndIsNeverCompared) {
    BatchCorrectionFields fields;
    // No text carries the mode, so it is set beforehand to show that reading leaves it alone.
    fields.mode = 2;
    const BatchCorrectionRead read = ReadBatchCorrection("-500", "5000", "0", fields);
    EXPECT_EQ(read.outcome, BatchCorrectionRead::Outcome::Accepted);
    // A 0 is replaced by this large end. Compared as typed, a range from 5000 to 0 would be
    // refused as upside down.
    EXPECT_EQ(fields.to, 999999999);
    EXPECT_EQ(fields.from, 5000);
    EXPECT_EQ(fields.amount, -500);
    EXPECT_EQ(fields.mode, 2);
}

TEST(ReadBatchCorrection, FromAboveToIsRefusedAndEqualEndsAreAccepted) {
    BatchCorrectionFields fields;
    EXPECT_EQ(ReadBatchCorrection("100", "2001", "2000", fields).outcome, BatchCorrectionRead::Outcome::FromAboveTo);
    EXPECT_EQ(fields.from, 2001);  // the entries stay as typed
    EXPECT_EQ(fields.to, 2000);
    EXPECT_EQ(ReadBatchCorrection("100", "2000", "2000", fields).outcome, BatchCorrectionRead::Outcome::Accepted);
    EXPECT_EQ(fields.to, 2000);
}

TEST(ReadBatchCorrection, EachKindReadsItsOwnEditsFirstThenTheRange) {
    using O = BatchCorrectionRead::Outcome;
    using C = BatchCorrectionControl;
    // The texts stand in the order amount, from, to, the old times of the two points, their new
    // times, and the old and new frame rate.
    const struct {
        const char* name;
        CorrectionKind kind;
        BatchCorrectionTexts texts;
        O outcome;
        C control;
    } cases[] = {
        // The amount of a shift is not read for the other kinds.
        {"points",
         CorrectionKind::TwoPoints,
         {"x", "0", "0", {"1000", "9000"}, {"1200", "9900"}, "", ""},
         O::Accepted,
         C::Amount},
        {"a point's time",
         CorrectionKind::TwoPoints,
         {"0", "0", "0", {"1000", "9000"}, {"1200", "-"}, "", ""},
         O::NotAnInteger,
         C::PointTo2},
        {"points at one time",
         CorrectionKind::TwoPoints,
         {"0", "0", "0", {"1000", "1000"}, {"0", "5"}, "", ""},
         O::SamePoints,
         C::PointFrom2},
        {"points, then the range",
         CorrectionKind::TwoPoints,
         {"0", "5", "1", {"1", "2"}, {"1", "2"}, "", ""},
         O::FromAboveTo,
         C::From},
        {"rates", CorrectionKind::FrameRate, {"x", "0", "0", {}, {}, "23.976", "25"}, O::Accepted, C::Amount},
        {"a rate of 0", CorrectionKind::FrameRate, {"0", "0", "0", {}, {}, "0", "25"}, O::NotAFrameRate, C::FpsFrom},
        {"a rate that is no number",
         CorrectionKind::FrameRate,
         {"0", "0", "0", {}, {}, "25", "pal"},
         O::NotAFrameRate,
         C::FpsTo},
        {"rates, then the range",
         CorrectionKind::FrameRate,
         {"0", "", "0", {}, {}, "25", "24"},
         O::NotAnInteger,
         C::From},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BatchCorrectionFields fields;
        const BatchCorrectionRead read = ReadBatchCorrection(c.texts, c.kind, fields);
        EXPECT_EQ(read.outcome, c.outcome);
        // An accepted read has no edit to point at, so the control given in those rows is not
        // compared.
        if (read.outcome != O::Accepted) {
            EXPECT_EQ(read.control, c.control);
        }
        // The kind is taken over only on acceptance: after a refusal the fields still say Shift,
        // unlike from and to, which keep what was typed when the range is upside down.
        EXPECT_EQ(fields.kind, read.outcome == O::Accepted ? c.kind : CorrectionKind::Shift);
    }
    BatchCorrectionFields fields;
    // Rows are picked by index here, 0 for "points" and 4 for "rates", so adding or moving rows
    // above means changing these numbers.
    ReadBatchCorrection(cases[0].texts, CorrectionKind::TwoPoints, fields);
    // The points 1000 to 1200 and 9000 to 9900 give a slope of 8700 / 8000 = 1.0875, and 1200 +
    // 4000 × 1.0875 = 5550.
    EXPECT_EQ(CorrectedSync(fields, 5000), 5550);
    ReadBatchCorrection(cases[4].texts, CorrectionKind::FrameRate, fields);
    // The typed 23.976 is read as the exact rate 24000/1001. A time is scaled by the old rate over
    // the new one: 25025 × (24000 / 1001) / 25 = 24000.
    EXPECT_DOUBLE_EQ(fields.fpsFrom, 24000.0 / 1001.0);
    EXPECT_EQ(CorrectedSync(fields, 25025), 24000);
}

}  // namespace
}  // namespace cw
