// The accelerator table fires before the editor sees the key, with exactly
// its modifiers.
#include <QPushButton>

#include "app/ui/CCuewrightApp.h"
#include "app/ui/CMainFrame.h"
#include "editor/ui/CCuewrightView.h"
#include "ui/AppTestSupport.h"

namespace {

using cw::test::FreshUserDirs;

class AppAcceleratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
        QApplication::setActiveWindow(app.MainFrame());
        ASSERT_TRUE(QTest::qWaitForWindowActive(app.MainFrame()));
        view()->settings.reservedSentences[0] = "one";
        view()->settings.reservedSentences[9] = "zero";
        edit().setFocus();
    }

    CCuewrightView* view() const { return app.MainFrame()->GetActiveView(); }
    CEdit1& edit() const { return view()->subtitleEdit; }

    void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(target, key, modifiers);
    }

    std::pair<int, int> Sel() const {
        int start = 0;
        int end = 0;
        edit().GetSel(start, end);
        return {start, end};
    }

    FreshUserDirs dirs;
    CCuewrightApp app;
};

TEST_F(AppAcceleratorTest, Tab_ReplacesTheSelectionWithOneTab) {
    edit().SetText("abcdef");
    edit().SetSel(1, 4);
    Press(&edit(), Qt::Key_Tab);
    EXPECT_EQ(edit().GetText(), "a\tef");
    EXPECT_TRUE(edit().hasFocus());
}

TEST_F(AppAcceleratorTest, Tab_WithANudgeButtonFocused_InsertsIntoTheTextAndKeepsTheFocus) {
    edit().SetText("ab");
    edit().SetSel(1, 1);
    view()->nudgeBackButton.setFocus();
    ASSERT_TRUE(view()->nudgeBackButton.hasFocus());
    Press(&view()->nudgeBackButton, Qt::Key_Tab);
    EXPECT_EQ(edit().GetText(), "a\tb");
    EXPECT_TRUE(view()->nudgeBackButton.hasFocus());
}

TEST_F(AppAcceleratorTest, ShiftEnd_SelectsTheRestOfTheLineWithItsLineBreak) {
    edit().SetText("first line\r\nsecond");
    edit().SetSel(3, 3);
    Press(&edit(), Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(Sel(), std::make_pair(3, 12));
    EXPECT_EQ(edit().GetCaret(), 12);
}

TEST_F(AppAcceleratorTest, CtrlDigits_InsertTheReservedSentencesOfTheMainKeyboardOnly) {
    edit().SetText("");
    Press(&edit(), Qt::Key_1, Qt::ControlModifier);
    Press(&edit(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(edit().GetText(), "onezero");
    Press(&edit(), Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);
    Press(&edit(), Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit().GetText(), "onezero");
}

TEST_F(AppAcceleratorTest, CtrlLeftRight_StepFramesInsteadOfMovingTheCaretByWords) {
    edit().SetText("one two three");
    edit().SetSel(5, 5);
    Press(&edit(), Qt::Key_Left, Qt::ControlModifier);
    Press(&edit(), Qt::Key_Right, Qt::ControlModifier);
    Press(&edit(), Qt::Key_Right, Qt::ControlModifier);
    // No player window: the frame steps do nothing, and the caret stays.
    EXPECT_EQ(edit().GetCaret(), 5);
    EXPECT_FALSE(view()->player.WindowExists());
}

TEST_F(AppAcceleratorTest, CtrlA_SelectsEverythingWithTheCaretAtTheEnd) {
    edit().SetText("line\r\nmore");
    edit().SetSel(2, 2);
    Press(&edit(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Sel(), std::make_pair(0, 10));
    EXPECT_EQ(edit().GetCaret(), 10);
}

TEST_F(AppAcceleratorTest, CtrlN_RunsFileNew) {
    edit().SetText("old");
    Press(&edit(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(edit().GetText(), "");
}

}  // namespace
