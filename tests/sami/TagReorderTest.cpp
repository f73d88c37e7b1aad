/*
 * Checks the sorting of SAMI sync blocks by start time. ReorderSyncBlocks works on plain text and
 * returns the new text with the number of blocks moved, leaving what stands before the first sync
 * and the closing tags in place. OnReorderTags applies the same result to an edit buffer as one
 * undoable change.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/MemoryEditBuffer.h"
#include "sami/TagReorder.h"

namespace cw {
namespace {

std::string Block(const std::string& start, const std::string& text) {
    return "<SYNC START=" + start + "><P CLASS=KRCC>\r\n" + text + "\r\n";
}

const std::string kHead = "<SAMI><BODY>\r\n<!-- note -->\r\n";
const std::string kFoot = "</BODY>\r\n</SAMI>";

TEST(TagReorder, StableSortBetweenHeadAndFooter) {
    const ReorderResult r = ReorderSyncBlocks(kHead + Block("3000", "c") + Block("1000", "a") + Block("3000", "c2") +
                                              Block("2000", "b") + kFoot);
    EXPECT_EQ(r.text,
              kHead + Block("1000", "a") + Block("2000", "b") + Block("3000", "c") + Block("3000", "c2") + kFoot);
    // The longest run already in order has two blocks, for example the two at 3000, so 4 - 2 = 2
    // blocks have to move.
    EXPECT_EQ(r.moved, 2);  // a and b taken out and put in front
}

TEST(TagReorder, MovedCountsTheFewestBlocksTakenOut) {
    std::string text;
    // Blocks 2 to 5 keep their order and block 1 goes to the front, so one move is enough although
    // all five change position.
    for (const char* t : {"2", "3", "4", "5", "1"}) text += Block(t, t);
    EXPECT_EQ(ReorderSyncBlocks(text).moved, 1);
}

TEST(TagReorder, TextInOrderComesBackByteForByte) {
    // Equal start times are in order, bare LF line ends are kept, and the sync inside the comment
    // is not a block; if it were, its start of 0 would force a move.
    const std::string text = kHead + Block("1", "a") + "<sync start=1>x<SYNC Start=2>y\n\n<!-- <SYNC Start=0> -->";
    const ReorderResult r = ReorderSyncBlocks(text);
    EXPECT_EQ(r.moved, 0);
    EXPECT_EQ(r.text, text);
    EXPECT_EQ(ReorderSyncBlocks("no syncs at all").text, "no syncs at all");
}

TEST(TagReorder, BlockWithoutStartTravelsBehindItsPredecessor) {
    // A start that is no number gives nothing to sort by, so the note stays attached to the block
    // at 2000.
    const ReorderResult r = ReorderSyncBlocks(Block("2000", "b") + "<SYNC Start=?><P>note\r\n" + Block("1000", "a"));
    EXPECT_EQ(r.text, Block("1000", "a") + Block("2000", "b") + "<SYNC Start=?><P>note\r\n");
}

TEST(TagReorder, BlockEndingMidLineGetsALineEndWhereItsFollowerChanged) {
    // Block 1 had nothing after it and now stands before block 2, so it gains a CR LF that keeps
    // the next tag off its caption line.
    EXPECT_EQ(ReorderSyncBlocks("<SYNC Start=2>b\r\n<SYNC Start=1>a").text, "<SYNC Start=1>a\r\n<SYNC Start=2>b\r\n");
    // Nothing follows it now, so nothing is added.
    EXPECT_EQ(ReorderSyncBlocks("<SYNC Start=2>b<SYNC Start=1>a\r\n").text, "<SYNC Start=1>a\r\n<SYNC Start=2>b");
    // Both blocks get a new follower: block 1 now precedes block 2, and block 2 precedes the
    // closing body tag.
    EXPECT_EQ(ReorderSyncBlocks("<SYNC Start=2>b<SYNC Start=1>a</BODY>").text,
              "<SYNC Start=1>a\r\n<SYNC Start=2>b\r\n</BODY>");
}

TEST(TagReorder, CommandIsOneChangeToUndo) {
    const std::string before = kHead + Block("2000", "b") + Block("1000", "a") + kFoot;
    MemoryEditBuffer edit(before);
    edit.SetSel(5, 5);
    EXPECT_EQ(OnReorderTags(edit), 1);
    EXPECT_EQ(edit.GetText(), kHead + Block("1000", "a") + Block("2000", "b") + kFoot);
    // The caret keeps its offset of 5, which lies in the head that does not move.
    EXPECT_EQ(edit.GetCaret(), 5);
    EXPECT_TRUE(edit.GetModify());
    ASSERT_TRUE(edit.CanUndo());
    edit.Undo();
    EXPECT_EQ(edit.GetText(), before);

    MemoryEditBuffer sorted(kHead + Block("1000", "a"));
    // Text already in order must leave the buffer untouched, so the document is neither marked as
    // changed nor given an empty undo step.
    EXPECT_EQ(OnReorderTags(sorted), 0);
    EXPECT_FALSE(sorted.GetModify());
    EXPECT_FALSE(sorted.CanUndo());
}

}  // namespace
}  // namespace cw
