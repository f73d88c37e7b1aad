/*
 * Pins how ReadArraign turns three typed texts into the numbers of a batch correction. It reads
 * amount, from and to in that order, replaces a to of 0 with an open end, and then refuses a from
 * above to. The result carries the outcome and, for text that is no integer, the control it came
 * from.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sami/BatchCorrectionRead.h"

namespace cw {
namespace {

struct ArraignCase {
    const char* amount;
    const char* from;
    const char* to;
    ArraignRead::Outcome outcome;
    ArraignControl control;
};

TEST(ReadArraign, RefusesTheFirstNonIntegerInTheOrderAmountFromTo) {
    using O = ArraignRead::Outcome;
    // Row one has three bad texts and reports Amount; row three has two and reports From.
    // 99999999999 is all digits but doesn't fit a 32-bit int, so it is refused like a word.
    const std::vector<ArraignCase> cases = {
        {"", "x", "y", O::NotAnInteger, ArraignControl::Amount},
        {"-", "0", "0", O::NotAnInteger, ArraignControl::Amount},
        {"5", "", "y", O::NotAnInteger, ArraignControl::From},
        {"5", "1", "", O::NotAnInteger, ArraignControl::To},
        {"5", "1", "99999999999", O::NotAnInteger, ArraignControl::To},
    };
    for (const ArraignCase& c : cases) {
        BatchCorrectionFields fields;
        const ArraignRead read = ReadArraign(c.amount, c.from, c.to, fields);
        EXPECT_EQ(read.outcome, c.outcome) << c.amount << '|' << c.from << '|' << c.to;
        EXPECT_EQ(read.control, c.control) << c.amount << '|' << c.from << '|' << c.to;
    }
}

TEST(ReadArraign, ZeroToMeansNoUpperEndAndIsNeverCompared) {
    BatchCorrectionFields fields;
    fields.mode = 2;
    // Compared as typed, 5000 above 0 would be refused. The amount may be negative, and mode keeps
    // the value set before the call.
    const ArraignRead read = ReadArraign("-500", "5000", "0", fields);
    EXPECT_EQ(read.outcome, ArraignRead::Outcome::Accepted);
    EXPECT_EQ(fields.to, 999999999);
    EXPECT_EQ(fields.from, 5000);
    EXPECT_EQ(fields.amount, -500);
    EXPECT_EQ(fields.mode, 2);
}

TEST(ReadArraign, FromAboveToIsRefusedAndEqualEndsAreAccepted) {
    BatchCorrectionFields fields;
    EXPECT_EQ(ReadArraign("100", "2001", "2000", fields).outcome, ArraignRead::Outcome::FromAboveTo);
    EXPECT_EQ(fields.from, 2001);  // the entries stay as typed
    EXPECT_EQ(fields.to, 2000);
    EXPECT_EQ(ReadArraign("100", "2000", "2000", fields).outcome, ArraignRead::Outcome::Accepted);
    EXPECT_EQ(fields.to, 2000);
}

}  // namespace
}  // namespace cw
