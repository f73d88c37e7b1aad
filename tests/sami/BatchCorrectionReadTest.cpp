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
    fields.mode = 2;
    const BatchCorrectionRead read = ReadBatchCorrection("-500", "5000", "0", fields);
    EXPECT_EQ(read.outcome, BatchCorrectionRead::Outcome::Accepted);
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

}  // namespace
}  // namespace cw
