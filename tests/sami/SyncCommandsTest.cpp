/*
 * Runs the sync line commands on small in-memory edit buffers and compares the text, caret and
 * selection they leave. A command works on the line of the caret, or on a line given by index, and
 * finds the number there by the line rule covered in SyncNumbersTest. PaintLockProbe stands in for
 * the plain buffer where the manner of access matters as well as the result. Offsets are
 * zero-based byte positions, and CR LF counts as two.
 */
#include "sami/SyncCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MemoryEditBuffer.h"
#include "sami/SyncNumbers.h"
#include "tests/common/PaintLockProbe.h"

namespace cw {
namespace {

std::pair<int, int> Sel(const IEditBuffer& edit) {
    int s = 0, e = 0;
    edit.GetSel(s, e);
    return {s, e};
}

TEST(SyncCommands, SyncLines_AreWrittenForTheGivenTime) {
    MemoryEditBuffer edit("AB\r\nC");
    edit.SetSel(1, 1);
    InsertSyncLine(edit, 1234);
    EXPECT_EQ(edit.GetText(), "A<SYNC START=1234><P CLASS=KRCC>\r\nB\r\nC");
    // The caret was before "B", yet it ends before "C": it passes the rest of the line that the
    // insertion split.
    EXPECT_EQ(edit.GetCaret(), static_cast<int>(edit.GetText().size()) - 1) << "start of the next line";
    EXPECT_EQ(edit.ScrollCount(), 1);

    edit.SetText("xyz\r\nC");
    edit.SetSel(0, 3);
    InsertBlankSyncLine(edit, 0);
    const std::string blank = "<SYNC START=0><P CLASS=KRCC>&nbsp;\r\n";
    // The selected "xyz" is replaced and its own CR LF stays, so an empty line follows the
    // inserted one.
    EXPECT_EQ(edit.GetText(), blank + "\r\nC");
    EXPECT_EQ(edit.GetCaret(), static_cast<int>(blank.size())) << "after the blank sync";
}

TEST(SyncCommands, RetimeAndNudge_TableOfLines) {
    struct Case {
        const char* name;
        std::string line;
        void (*command)(IEditBuffer&);
        std::string after;
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in Case.
    const auto retime = [](IEditBuffer& e) { RetimeLineSync(e, 2000); };
    const auto plus = [](IEditBuffer& e) { OnSyncPlus100(e); };
    const auto minus = [](IEditBuffer& e) { OnSyncMinus100(e); };
    // "<SYNC START=" is 12 bytes and must end within the first 50. After 39 blanks it ends at 51
    // and is missed; after 35 it ends at 47, and the digits in bytes 47 to 50 are still read
    // whole.
    const std::vector<Case> cases = {
        {"lower case retimed, rest kept", "<sync start=1000><p class=krcc>x", retime,
         "<sync start=2000><p class=krcc>x"},
        {"-200 + 100", "<SYNC START=-200><P>", plus, "<SYNC START=-100><P>"},
        {"50 - 100", "<SYNC START=50><P>", minus, "<SYNC START=-50><P>"},
        {"no digits + 100", "<SYNC START=><P>", plus, "<SYNC START=100><P>"},
        {"no digits retimed", "<SYNC START=><P>", retime, "<SYNC START=2000><P>"},
        {"12a: only 12 replaced", "<SYNC START=12a>", plus, "<SYNC START=112a>"},
        {"-1 counts as no sync (nudge)", "<SYNC START=-1><P>", plus, "<SYNC START=-1><P>"},
        {"-1 counts as no sync (retime)", "<SYNC START=-1><P>", retime, "<SYNC START=-1><P>"},
        {"no sync", "AAA", plus, "AAA"},
        {"no sync retimed", "AAA", retime, "AAA"},
        {"pattern beyond the window", std::string(39, ' ') + "<SYNC START=5>", plus,
         std::string(39, ' ') + "<SYNC START=5>"},
        {"number crossing byte 50 shifted whole", std::string(35, ' ') + "<SYNC START=1234>", plus,
         std::string(35, ' ') + "<SYNC START=1334>"},
        {"saturates at the top", "<SYNC START=2147483600>", plus, "<SYNC START=2147483647>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryEditBuffer edit(c.line + "\r\nnext");
        c.command(edit);
        EXPECT_EQ(edit.GetText(), c.after + "\r\nnext");
    }
}

TEST(SyncCommands, Retime_LeavesCaretAfterNewNumber) {
    MemoryEditBuffer edit("x\r\n<SYNC START=1000><P CLASS=KRCC>");
    edit.SetSel(3, 3);
    RetimeLineSync(edit, 123456);
    // 3 bytes of "x" and CR LF, 12 of "<SYNC START=", then the 6 new digits.
    EXPECT_EQ(edit.GetCaret(), 3 + 12 + 6);
}

TEST(SyncCommands, MinusOneQuirk_SelectsTheNumberButChangesNothing) {
    MemoryEditBuffer edit("<SYNC START=-1><P>");
    OnSyncMinus100(edit);
    // A value of -1 equals the result for no sync, so the nudge stops, but the search has already
    // selected bytes 12 to 14.
    EXPECT_EQ(Sel(edit), std::make_pair(12, 14));
    EXPECT_FALSE(edit.GetModify());
}

TEST(SyncCommands, ShiftLineSync_OnGivenLine) {
    MemoryEditBuffer edit("<SYNC START=1>\r\n<SYNC START=2>");
    ShiftLineSync(edit, 10, 1);
    EXPECT_EQ(edit.GetText(), "<SYNC START=1>\r\n<SYNC START=12>");
}

TEST(SyncCommands, LineCommandsNeverReadTheWholeText) {
    testing::PaintLockProbe edit("<SYNC START=1000><P CLASS=KRCC>\r\nAAA\r\nBBB");
    RetimeLineSync(edit, 4500);
    OnSyncPlus100(edit);
    OnSyncMinus100(edit);
    edit.SetSel(0, 0);
    InsertSyncLine(edit, 5000);
    InsertBlankSyncLine(edit, 5000);
    EXPECT_EQ(edit.wholeTextReads, 0);
    // The nudges cancel out at 4500. The first insertion leaves the caret at "AAA", which is why
    // the blank sync lands below the 4500 line.
    EXPECT_EQ(edit.inner.GetText(),
              "<SYNC START=5000><P CLASS=KRCC>\r\n<SYNC START=4500><P CLASS=KRCC>\r\n"
              "<SYNC START=5000><P CLASS=KRCC>&nbsp;\r\nAAA\r\nBBB");
}

TEST(SyncCommands, MoveCaretToNextLine_FromMiddleOfLine) {
    MemoryEditBuffer edit("AAA\r\nBBB");
    edit.SetSel(1, 2);
    MoveCaretToNextLine(edit);
    EXPECT_EQ(Sel(edit), std::make_pair(5, 5));
    MoveCaretToNextLine(edit);
    // On the last line there is nowhere to go, so the caret stays.
    EXPECT_EQ(Sel(edit), std::make_pair(5, 5));
}

}  // namespace
}  // namespace cw
