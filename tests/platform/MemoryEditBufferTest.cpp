/*
 * Runs the shared edit buffer contract on MemoryEditBuffer, once per encoding, then checks
 * separately how its line table follows edits around CR LF pairs.
 */
#include <gtest/gtest.h>

#include "platform/MemoryEditBuffer.h"
#include "platform/TextCodec.h"
#include "tests/common/EditBufferContract.h"

namespace {

template <cw::TextEncoding E>
struct MemoryFactory {
    static constexpr cw::TextEncoding kEncoding = E;
    static std::unique_ptr<cw::IEditBuffer> Make() { return std::make_unique<cw::MemoryEditBuffer>(); }
};

using MemoryFactorys = ::testing::Types<MemoryFactory<cw::TextEncoding::Cp949>, MemoryFactory<cw::TextEncoding::Utf8>>;

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Memory, EditBufferContract, MemoryFactorys);

namespace cw {
namespace {

TEST(MemoryEditBuffer, LineTableFollowsReplacementsThatJoinAndSplitCrLf) {
    MemoryEditBuffer buffer("AAA\r\nBBB\r\nCCC");
    ASSERT_EQ(buffer.GetLineCount(), 3);
    buffer.SetSel(4, 4);  // between CR and LF: inserting there breaks the pair
    // The text becomes AAA, CR, x, LF, BBB and so on. A lone CR or LF ends no line, so three lines
    // become two.
    buffer.ReplaceSel("x", false);
    EXPECT_EQ(buffer.GetLineCount(), 2);
    buffer.SetSel(4, 5);  // removing the x joins CR and LF again
    buffer.ReplaceSel("", false);
    EXPECT_EQ(buffer.GetLineCount(), 3);
    EXPECT_EQ(buffer.LineIndex(2), 10);
    EXPECT_EQ(buffer.GetLine(1), "BBB");
    buffer.SetSel(10, 10);
    buffer.ReplaceSel("\r\n\r\n", false);
    EXPECT_EQ(buffer.GetLineCount(), 5);
    // Two pairs inserted at 10 add line starts at 12 and 14, after 0, 5 and 10.
    EXPECT_EQ(buffer.LineIndex(4), 14);
    EXPECT_EQ(buffer.LineIndex(5), -1);
}

}  // namespace
}  // namespace cw
