// The accelerator table fires before the editor sees the key, with exactly
// its modifiers.
#include <QPushButton>

#include "app/Document.h"
#include "app/ui/CCuewrightApp.h"
#include "app/ui/CCuewrightDoc.h"
#include "app/ui/CMainFrame.h"
#include "editor/ui/CCuewrightView.h"
#include "tests/ui/AppTestSupport.h"

namespace {

using cw::test::FreshUserDirs;

// Starts the whole application for each test and drives its main window with simulated keys. A
// test sets text and selection straight in the edit buffer, sends a key to a chosen widget through
// Press, and reads the outcome back from the buffer, the focus or the document's prompts, which
// tests replace with lambdas so that no dialog waits for an answer.
class AppAcceleratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
        QApplication::setActiveWindow(app.MainFrame());
        // hasFocus() is true only in the active window, so the focus checks depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(app.MainFrame()));
        view()->settings.reservedSentences[0] = "one";
        // Slot 9 belongs to Ctrl+0 and slot 0 to Ctrl+1: the digits follow the keyboard's order,
        // with 0 last.
        view()->settings.reservedSentences[9] = "zero";
        edit().setFocus();
    }

    CCuewrightView* view() const { return app.MainFrame()->GetActiveView(); }
    SubtitleEdit& edit() const { return view()->subtitleEdit; }
    cw::IEditBuffer& buffer() const { return edit().Buffer(); }

    void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(target, key, modifiers);
    }

    std::pair<int, int> Sel() const {
        int start = 0;
        int end = 0;
        buffer().GetSel(start, end);
        return {start, end};
    }

    // Declared before the application, so it is set up first and torn down last.
    FreshUserDirs dirs;
    CCuewrightApp app;
};

TEST_F(AppAcceleratorTest, Tab_ReplacesTheSelectionWithOneTab) {
    buffer().SetText("abcdef");
    // Selects "bcd", the characters from 1 up to but not including 4.
    buffer().SetSel(1, 4);
    Press(&edit(), Qt::Key_Tab);
    EXPECT_EQ(buffer().GetText(), "a\tef");
    EXPECT_TRUE(edit().hasFocus());
}

TEST_F(AppAcceleratorTest, Tab_WithANudgeButtonFocused_InsertsIntoTheTextAndKeepsTheFocus) {
    buffer().SetText("ab");
    buffer().SetSel(1, 1);
    view()->nudgeBackButton.setFocus();
    ASSERT_TRUE(view()->nudgeBackButton.hasFocus());
    // The key is sent to the button, yet the tab has to land in the text: the accelerator works
    // for the window, whichever widget has the focus.
    Press(&view()->nudgeBackButton, Qt::Key_Tab);
    EXPECT_EQ(buffer().GetText(), "a\tb");
    EXPECT_TRUE(view()->nudgeBackButton.hasFocus());
}

TEST_F(AppAcceleratorTest, ShiftEnd_SelectsTheRestOfTheLineWithItsLineBreak) {
    buffer().SetText("first line\r\nsecond");
    buffer().SetSel(3, 3);
    Press(&edit(), Qt::Key_End, Qt::ShiftModifier);
    // "first line" has 10 characters and its CR LF takes 10 and 11, so the selection ends at 12,
    // where "second" starts.
    EXPECT_EQ(Sel(), std::make_pair(3, 12));
    EXPECT_EQ(buffer().GetCaret(), 12);
}

TEST_F(AppAcceleratorTest, CtrlDigits_InsertTheReservedSentencesOfTheMainKeyboardOnly) {
    buffer().SetText("");
    Press(&edit(), Qt::Key_1, Qt::ControlModifier);
    Press(&edit(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(buffer().GetText(), "onezero");
    // The keypad flag or an added Shift makes it another key, so neither press may insert the
    // sentence again.
    Press(&edit(), Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);
    Press(&edit(), Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(buffer().GetText(), "onezero");
}

TEST_F(AppAcceleratorTest, CtrlLeftRight_StepFramesInsteadOfMovingTheCaretByWords) {
    buffer().SetText("one two three");
    // 5 is inside "two". One step left and two right do not cancel out, so word moves could not
    // bring the caret back here unnoticed.
    buffer().SetSel(5, 5);
    Press(&edit(), Qt::Key_Left, Qt::ControlModifier);
    Press(&edit(), Qt::Key_Right, Qt::ControlModifier);
    Press(&edit(), Qt::Key_Right, Qt::ControlModifier);
    // No player window: the frame steps do nothing, and the caret stays.
    EXPECT_EQ(buffer().GetCaret(), 5);
    EXPECT_FALSE(view()->player.WindowExists());
}

TEST_F(AppAcceleratorTest, CtrlA_SelectsEverythingWithTheCaretAtTheEnd) {
    buffer().SetText("line\r\nmore");
    buffer().SetSel(2, 2);
    Press(&edit(), Qt::Key_A, Qt::ControlModifier);
    // 4 + 2 + 4 characters: the line break counts as two.
    EXPECT_EQ(Sel(), std::make_pair(0, 10));
    EXPECT_EQ(buffer().GetCaret(), 10);
}

TEST_F(AppAcceleratorTest, CtrlN_RunsFileNew) {
    buffer().SetText("old");
    Press(&edit(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(buffer().GetText(), "");
}

TEST_F(AppAcceleratorTest, CtrlShiftS_SavesAsAndCtrlQ_ExitsThroughTheSaveQuestion) {
    QString proposed;
    // Notes the proposed name and returns an empty one, which stands for a cancelled dialog.
    app.Document()->promptSaveName = [&](QWidget*, const QString& name) { return proposed = name, QString(); };
    Press(&edit(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(proposed, QStringLiteral("제목 없음.smi"));

    int asked = 0;
    // Counts the question and answers Cancel, so the window must still be there after Ctrl+Q.
    app.Document()->askChoice = [&](QWidget*) { return ++asked, cw::kChoiceCancel; };
    // An edit through ReplaceSel marks the document as changed; that is what makes quitting ask.
    buffer().ReplaceSel("changed", true);
    Press(&edit(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(app.MainFrame()->isVisible());
}

TEST_F(AppAcceleratorTest, CtrlI_InsertsTheChosenSubtitleAtTheCaret) {
    const std::string other = dirs.Path(QStringLiteral("other.smi"));
    cw::test::WriteAll(other, "<SYNC Start=5000><P>x\r\n<SYNC Start=6000><P>y\r\n");
    int asked = 0;
    view()->promptExternalSubtitle = [&](QWidget*) {
        ++asked;
        return std::optional<std::string>(other);
    };
    buffer().SetText("head\r\n");
    // Just after "head" and its CR LF, at the end of the text.
    buffer().SetSel(6, 6);
    Press(&edit(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    // No player window: the first sync moves to 0, the next keeps its distance.
    EXPECT_EQ(buffer().GetText(), "head\r\n<SYNC Start=0><P>x\r\n<SYNC Start=1000><P>y\r\n");
}

// Typing, a sync key and a reserved sentence are three steps: Ctrl+Z takes
// them back one by one, Ctrl+Y and Ctrl+Shift+Z make them again.
TEST_F(AppAcceleratorTest, UndoAndRedo_WalkTheHistoryStepByStep) {
    buffer().SetText("");
    Press(&edit(), Qt::Key_A);
    Press(&edit(), Qt::Key_B);
    Press(&edit(), Qt::Key_F2);  // a blank sync line at the caret
    Press(&edit(), Qt::Key_1, Qt::ControlModifier);
    const std::string blank = "<SYNC START=0><P CLASS=KRCC>&nbsp;\r\n";
    // The text after each step. The two typed letters count as one step, so there is no state with
    // "a" alone.
    const std::string states[] = {"", "ab", "ab" + blank, "ab" + blank + "one"};
    ASSERT_EQ(buffer().GetText(), states[3]);
    // Starts at 2 because the text is already at states[3]; three undos lead back to the empty
    // text.
    for (int i = 2; i >= 0; --i) {
        Press(&edit(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(buffer().GetText(), states[i]);
    }
    Press(&edit(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(buffer().GetText(), states[1]);
    Press(&edit(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(buffer().GetText(), states[2]);
    // The redos stopped two steps away from the empty start, so the text counts as changed.
    EXPECT_TRUE(buffer().GetModify());
}

TEST_F(AppAcceleratorTest, AcceleratorTable_EveryKeyParsesAndEachIsBoundOnce) {
    // SetUp has already called this once; the second call must not leave any key in the table
    // twice.
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
    const QList<QKeySequence> keys = app.MainFrame()->AcceleratorKeys();
    QStringList names;
    for (const QKeySequence& key : keys) {
        // The portable form is the same on every platform and in every language, so it can be
        // compared with fixed names. A key that did not parse would show as an empty string.
        names << key.toString(QKeySequence::PortableText);
    }
    names.sort();
    QStringList expected{
        "Ctrl+C", "Ctrl+Ins", "Shift+Del", "Ctrl+X", "Ctrl+V",       "Shift+Ins", "Ctrl+A",    "Alt+Backspace",
        "Ctrl+Z", "Ctrl+N",   "Ctrl+O",    "Ctrl+S", "Ctrl+Shift+S", "Ctrl+Q",    "Ctrl+Left", "Ctrl+Right",
        "Ctrl+I", "Ctrl+M",   "Ctrl+1",    "Ctrl+2", "Ctrl+3",       "Ctrl+4",    "Ctrl+5",    "Ctrl+6",
        "Ctrl+7", "Ctrl+8",   "Ctrl+9",    "Ctrl+0", "Tab",          "Shift+End", "Ctrl+Y",    "Ctrl+Shift+Z",
        "F10",    "Alt+Up",   "Alt+Down",  "Ctrl+L", "Ctrl+Shift+L"};
    expected.sort();
    // Both lists are sorted but keep duplicates, so a key bound twice fails here just as a missing
    // or extra one does.
    EXPECT_EQ(names, expected);
    // The order matters too: Ctrl+C comes first, which makes it the action's primary shortcut.
    EXPECT_EQ(app.MainFrame()->Action("edit/copy")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+C")), QKeySequence(QStringLiteral("Ctrl+Ins"))}));
}

}  // namespace
