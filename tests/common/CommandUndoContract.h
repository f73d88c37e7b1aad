#pragma once
// Every editing command's change is one step of the edit buffer's undo
// history, whichever buffer holds the text. Instantiated like the edit-buffer
// contract:
//
//   INSTANTIATE_TYPED_TEST_SUITE_P(Mine, CommandUndoContract, ::testing::Types<MyFactory>);
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editor/ClassChoice.h"
#include "editor/ClassTiming.h"
#include "editor/EditCommands.h"
#include "editor/TimingCommands.h"
#include "platform/EditBuffer.h"
#include "player/PositionSource.h"
#include "sami/AutoAlign.h"
#include "sami/BatchCorrection.h"
#include "sami/FontTags.h"
#include "sami/LayoutCode.h"
#include "sami/SyncCommands.h"
#include "settings/EditorSettings.h"

namespace cw::contract {

class PausedAt final : public IPositionSource {
public:
    explicit PausedAt(int ms) : ms_(ms) {}
    bool WindowExists() const override { return true; }
    int GetPositionMs() const override { return ms_; }

private:
    int ms_;
};

struct CommandCase {
    const char* name;
    // In the text of the test below: line 0 (0..31) holds the sync number
    // 5000 at 12..16, line 1 is "AB" at 33..35.
    int selStart, selEnd;
    std::function<void(IEditBuffer&)> run;
};

// A document of two classes with every class chosen for the timing keys.
inline const ClassChoice& EveryClass() {
    static const ClassChoice choice = [] {
        ClassChoice c;
        c.Reset({{"KRCC", "ko-KR"}, {"ENCC", "en-US"}});
        c.Choose(2);
        return c;
    }();
    return choice;
}

inline std::vector<CommandCase> EditingCommands() {
    static const PausedAt player(63000);
    static const EditorSettings settings = [] {
        EditorSettings s;
        s.reservedSentences[0] = "가나";
        return s;
    }();
    return {
        {"insert sync", 35, 35, [](IEditBuffer& e) { OnInsertSync(e, player, 500); }},
        {"insert blank sync", 35, 35, [](IEditBuffer& e) { OnInsertBlankSync(e, player); }},
        // The number the preview leaves selected.
        {"blank sync over a selected number", 12, 16, [](IEditBuffer& e) { OnInsertBlankSync(e, player); }},
        // Two lines prefixed, the second on the last, empty line.
        {"insert sync, every class", 33, 33, [](IEditBuffer& e) { OnInsertSync(e, player, 500, EveryClass()); }},
        {"insert blank sync, every class", 35, 35, [](IEditBuffer& e) { OnInsertBlankSync(e, player, EveryClass()); }},
        {"retime", 20, 20, [](IEditBuffer& e) { OnRetimeSync(e, player, 500); }},
        {"retime without gap", 20, 20, [](IEditBuffer& e) { OnRetimeSyncNoGap(e, player); }},
        {"nudge back", 20, 20, [](IEditBuffer& e) { OnSyncMinus100(e); }},
        {"nudge forward", 20, 20, [](IEditBuffer& e) { OnSyncPlus100(e); }},
        {"font tag", 33, 34, [](IEditBuffer& e) { OnInsertFontTag(e, settings); }},
        {"font end", 34, 34, [](IEditBuffer& e) { OnInsertFontEnd(e); }},
        {"line break tag", 34, 34, [](IEditBuffer& e) { OnInsertLineBreak(e); }},
        {"reserved sentence", 34, 34, [](IEditBuffer& e) { OnInsertReserved(e, settings, 0); }},
        {"tab", 33, 34, [](IEditBuffer& e) { OnInsertTab(e); }},
        {"layout code, header and footer", 0, 0,
         [](IEditBuffer& e) {
             EditorSettings s;
             OnInsertLayoutCode(e, s, InitialLayoutFields());
         }},
        {"external insertion", 35, 35,
         [](IEditBuffer& e) { InsertExternalSubtitle(e, player, "<SYNC START=100>x\r\n<SYNC START=900>y\r\n"); }},
        {"all syncs corrected", 33, 33, [](IEditBuffer& e) { ShiftAllSyncs(e, 250); }},
        {"range of syncs corrected", 33, 33, [](IEditBuffer& e) { ShiftSyncRange(e, 250, 0, 9000); }},
        {"syncs aligned", 33, 33, [](IEditBuffer& e) { MapAllSyncs(e, TimeMap::Linear(23.976 / 25, 2300)); }},
    };
}

}  // namespace cw::contract

template <typename Factory>
class CommandUndoContract : public ::testing::Test {
protected:
    CommandUndoContract() : edit(Factory::Make()) {}
    std::shared_ptr<cw::IEditBuffer> edit;
};

TYPED_TEST_SUITE_P(CommandUndoContract);

// One undo takes the command back, whatever it did, and leaves the change
// before it to the next undo; redo makes the command again.
TYPED_TEST_P(CommandUndoContract, EachCommandIsOneUndoStep) {
    const std::string text = "<SYNC START=5000><P CLASS=KRCC>\r\nAB\r\n";
    for (const cw::contract::CommandCase& c : cw::contract::EditingCommands()) {
        SCOPED_TRACE(c.name);
        cw::IEditBuffer& e = *this->edit;
        e.SetText("");
        e.ReplaceSel(text, true);  // a change of the user's before the command
        const int length = e.GetLength();
        e.SetSel(c.selStart, c.selEnd);
        c.run(e);
        const std::string after = e.GetText();
        ASSERT_NE(after, text);
        e.Undo();
        EXPECT_EQ(e.GetText(), text);
        EXPECT_EQ(e.GetLength(), length);
        ASSERT_TRUE(e.CanRedo());
        e.Redo();
        EXPECT_EQ(e.GetText(), after);
        e.Undo();
        ASSERT_TRUE(e.CanUndo());
        e.Undo();
        EXPECT_EQ(e.GetText(), "");
        EXPECT_FALSE(e.CanUndo());
    }
}

// A moment written in class runs: its syncs lie apart, one of them written
// longer. Each command moves them all in one step and leaves the caret after
// the caret line's new number, as moving that sync alone would.
TYPED_TEST_P(CommandUndoContract, MomentCommandsMoveEverySyncOfTheTimeInOneStep) {
    const std::string text =
        "<SYNC START=01000><P CLASS=KRCC>\r\nka\r\n<SYNC START=2000><P CLASS=KRCC>\r\nna\r\n"
        "<SYNC START=1000><P CLASS=ENCC>\r\nA\r\n<SYNC START=2000><P CLASS=ENCC>\r\nB\r\n";
    struct Case {
        const char* name;
        std::function<void(cw::IEditBuffer&)> run;
        const char* number;
    };
    static const cw::contract::PausedAt player(1500);
    const Case cases[] = {
        {"retime without gap", [](cw::IEditBuffer& e) { cw::OnRetimeSyncNoGap(e, player, cw::contract::EveryClass()); },
         "1500"},
        {"retime", [](cw::IEditBuffer& e) { cw::OnRetimeSync(e, player, 500, cw::contract::EveryClass()); }, "1000"},
        {"nudge forward", [](cw::IEditBuffer& e) { cw::OnShiftSync(e, +100, cw::contract::EveryClass()); }, "1100"},
        {"nudge back", [](cw::IEditBuffer& e) { cw::OnShiftSync(e, -100, cw::contract::EveryClass()); }, "900"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cw::IEditBuffer& e = *this->edit;
        e.SetText(text);
        const int encc = static_cast<int>(text.find("<SYNC START=1000>"));
        e.SetSel(encc + 20, encc + 20);  // on the ENCC sync's line
        c.run(e);
        const std::string n = c.number;
        const std::string expected = "<SYNC START=" + n +
                                     "><P CLASS=KRCC>\r\nka\r\n<SYNC START=2000><P CLASS=KRCC>\r\nna\r\n"
                                     "<SYNC START=" +
                                     n + "><P CLASS=ENCC>\r\nA\r\n<SYNC START=2000><P CLASS=ENCC>\r\nB\r\n";
        EXPECT_EQ(e.GetText(), expected);
        const int after = static_cast<int>(expected.find("<SYNC START=" + n + "><P CLASS=ENCC>") + 12 + n.size());
        int s = 0, t = 0;
        e.GetSel(s, t);
        EXPECT_EQ(s, after);
        EXPECT_EQ(t, after);
        e.Undo();
        EXPECT_EQ(e.GetText(), text);
        EXPECT_FALSE(e.CanUndo());
    }
}

REGISTER_TYPED_TEST_SUITE_P(CommandUndoContract, EachCommandIsOneUndoStep,
                            MomentCommandsMoveEverySyncOfTheTimeInOneStep);
