#include "platform/TextLimit.h"

#include <gtest/gtest.h>

#include <limits>

namespace cw {
namespace {

TEST(LimitFor, KeepsALimitTheChangeFitsAndRaisesOneItWouldCross) {
    struct Case {
        int limit;
        std::size_t length, selected, added;
        int expected;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    const Case cases[] = {
        {10, 8, 0, 2, 10},                                // exactly fills the limit
        {10, 8, 3, 5, 10},                                // the selection frees its bytes
        {10, 8, 0, 3, 11 + kLimitHeadroom},               // one byte over
        {100000, 200000, 0, 1, 200001 + kLimitHeadroom},  // a text set above the limit
        {5, 9, 9, 0, 5},                                  // deleting never raises
        {5, 9, 2, 2, 5},                                  // nor does a change that keeps the length
        {0, 9, 0, 100, 0},                                // no limit
        {-1, 9, 0, 100, -1},
        {kMax - 5, static_cast<std::size_t>(kMax) - 5, 0, 10, kMax},  // raised as far as an int goes
    };
    for (const Case& c : cases)
        EXPECT_EQ(LimitFor(c.limit, c.length, c.selected, c.added), c.expected)
            << c.limit << " " << c.length << " " << c.selected << " " << c.added;
}

}  // namespace
}  // namespace cw
