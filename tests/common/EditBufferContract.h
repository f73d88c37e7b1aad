#pragma once
// Behaviour every IEditBuffer must show, whatever holds the text. An
// implementation runs it with a factory type:
//
//   struct MyFactory { static std::unique_ptr<cw::IEditBuffer> Make(); };
//   INSTANTIATE_TYPED_TEST_SUITE_P(Mine, EditBufferContract, ::testing::Types<MyFactory>);
//
// Texts are CP949 bytes: "\xB0\xA1" is 가, "\xB3\xAA" is 나.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/EditBuffer.h"
#include "tests/common/ArbitraryBytes.h"

// The suite lives in the global namespace so that an instantiation anywhere
// finds it by its plain name.
template <typename Factory>
class EditBufferContract : public ::testing::Test {
protected:
    EditBufferContract() : edit(Factory::Make()) {}

    std::pair<int, int> Sel() const {
        int s = -2, e = -2;
        edit->GetSel(s, e);
        return {s, e};
    }

    std::unique_ptr<cw::IEditBuffer> edit;
    const std::string ga = "\xB0\xA1";  // 가
    const std::string na = "\xB3\xAA";  // 나
};

TYPED_TEST_SUITE_P(EditBufferContract);

TYPED_TEST_P(EditBufferContract, SetText_ArbitraryBytes_RoundTripExactly) {
    for (const std::string& text :
         {std::string(), std::string("abc"), cw::contract::ArbitraryBytes(), std::string("\r\n"), std::string("a\r"),
          std::string("\n\r"), std::string("\x81"), this->ga + this->na + "\r\n" + this->na}) {
        this->edit->SetText(text);
        EXPECT_EQ(this->edit->GetText(), text);
        EXPECT_EQ(this->edit->GetLength(), static_cast<int>(text.size()));
    }
}

TYPED_TEST_P(EditBufferContract, SetText_PutsCaretAtStartAndClearsMarkAndUndo) {
    this->edit->SetText("abc");
    this->edit->SetSel(3, 3);
    this->edit->ReplaceSel("d", true);
    this->edit->ReplaceSel("e", true);
    this->edit->Undo();
    ASSERT_TRUE(this->edit->GetModify());
    ASSERT_TRUE(this->edit->CanRedo());
    this->edit->SetText("xyz");  // a loaded file starts a fresh history
    EXPECT_FALSE(this->edit->GetModify());
    EXPECT_FALSE(this->edit->CanUndo());
    EXPECT_FALSE(this->edit->CanRedo());
    EXPECT_EQ(this->Sel(), std::make_pair(0, 0));
    EXPECT_EQ(this->edit->GetCaret(), 0);
    this->edit->Undo();
    EXPECT_EQ(this->edit->GetText(), "xyz");
}

TYPED_TEST_P(EditBufferContract, SetSel_ClampsNormalisesAndHonoursMinusOne) {
    this->edit->SetText("0123456789");
    this->edit->SetSel(2, 5);
    EXPECT_EQ(this->Sel(), std::make_pair(2, 5));
    EXPECT_EQ(this->edit->GetCaret(), 5);

    this->edit->SetSel(7, 3);  // caret before the anchor
    EXPECT_EQ(this->Sel(), std::make_pair(3, 7));
    EXPECT_EQ(this->edit->GetCaret(), 3);

    this->edit->SetSel(4, -1);
    EXPECT_EQ(this->Sel(), std::make_pair(4, 10));
    EXPECT_EQ(this->edit->GetCaret(), 10);

    this->edit->SetSel(0, 500);
    EXPECT_EQ(this->Sel(), std::make_pair(0, 10));
    this->edit->SetSel(300, 400);
    EXPECT_EQ(this->Sel(), std::make_pair(10, 10));

    // start -1 drops the selection and keeps the caret.
    this->edit->SetSel(6, 2);
    this->edit->SetSel(-1, 9);
    EXPECT_EQ(this->Sel(), std::make_pair(2, 2));
    EXPECT_EQ(this->edit->GetCaret(), 2);
}

TYPED_TEST_P(EditBufferContract, OffsetsInsideDoubleByteCharacter_MeanItsStart) {
    this->edit->SetText("a" + this->ga + this->na + "b");  // a 가 나 b: offsets 0 1 3 5
    this->edit->SetSel(2, 2);
    EXPECT_EQ(this->Sel(), std::make_pair(1, 1));
    this->edit->SetSel(2, 4);
    EXPECT_EQ(this->Sel(), std::make_pair(1, 3));
    EXPECT_EQ(this->edit->GetRange(2, 4), this->ga);
    EXPECT_EQ(this->edit->GetRange(0, 6), "a" + this->ga + this->na + "b");
    this->edit->SetSel(4, 4);
    this->edit->ReplaceSel("x", false);
    EXPECT_EQ(this->edit->GetText(), "a" + this->ga + "x" + this->na + "b");
}

TYPED_TEST_P(EditBufferContract, Lines_EndAtCrLfOnly) {
    const std::string text = "ab\rc\r\n\r\n" + this->ga + "\nd\r\nlast";
    // line 0 "ab\rc" at 0, line 1 "" at 6, line 2 "가\nd" at 8, line 3 "last" at 14
    this->edit->SetText(text);
    ASSERT_EQ(this->edit->GetLineCount(), 4);
    const int starts[] = {0, 6, 8, 14};
    const char* lines[] = {"ab\rc", "", "\xB0\xA1\nd", "last"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(this->edit->LineIndex(i), starts[i]);
        EXPECT_EQ(this->edit->GetLine(i), lines[i]);
        EXPECT_EQ(this->edit->LineLength(i), static_cast<int>(std::string(lines[i]).size()));
    }
    EXPECT_EQ(this->edit->LineIndex(4), -1);
    EXPECT_EQ(this->edit->LineLength(4), 0);
    EXPECT_EQ(this->edit->GetLine(4), "");

    // Every byte belongs to its line, the CR LF included.
    const int lineOf[] = {0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3};
    for (int pos = 0; pos <= static_cast<int>(text.size()); ++pos)
        EXPECT_EQ(this->edit->LineFromChar(pos), lineOf[pos]) << "pos " << pos;
}

TYPED_TEST_P(EditBufferContract, Lines_CountEmptyAndTrailingLines) {
    this->edit->SetText("");
    EXPECT_EQ(this->edit->GetLineCount(), 1);
    EXPECT_EQ(this->edit->LineIndex(0), 0);
    EXPECT_EQ(this->edit->LineIndex(1), -1);
    this->edit->SetText("a\r\n");
    EXPECT_EQ(this->edit->GetLineCount(), 2);
    EXPECT_EQ(this->edit->LineIndex(1), 3);
    EXPECT_EQ(this->edit->LineLength(1), 0);
    this->edit->SetText("a\r\n\r");
    EXPECT_EQ(this->edit->GetLineCount(), 2);
    EXPECT_EQ(this->edit->GetLine(1), "\r");
}

TYPED_TEST_P(EditBufferContract, MinusOne_MeansCaretLineOrSelectionStartLine) {
    this->edit->SetText("aaa\r\nbbb\r\nccc");  // lines at 0, 5, 10
    this->edit->SetSel(6, 6);
    EXPECT_EQ(this->edit->LineFromChar(-1), 1);
    EXPECT_EQ(this->edit->LineIndex(-1), 5);
    EXPECT_EQ(this->edit->LineLength(-1), 3);

    this->edit->SetSel(2, 11);  // selection from line 0 to line 2, caret on line 2
    EXPECT_EQ(this->edit->LineFromChar(-1), 0);
    EXPECT_EQ(this->edit->LineIndex(-1), 10);

    this->edit->SetSel(11, 2);  // caret on line 0
    EXPECT_EQ(this->edit->LineFromChar(-1), 0);
    EXPECT_EQ(this->edit->LineIndex(-1), 0);
}

TYPED_TEST_P(EditBufferContract, GetRange_ClampsAndTakesHalfOpenSpan) {
    this->edit->SetText("0123456789");
    EXPECT_EQ(this->edit->GetRange(2, 5), "234");
    EXPECT_EQ(this->edit->GetRange(8, 50), "89");
    EXPECT_EQ(this->edit->GetRange(5, 5), "");
    EXPECT_EQ(this->edit->GetRange(6, 2), "");
    EXPECT_EQ(this->edit->GetRange(-3, 1), "0");
}

TYPED_TEST_P(EditBufferContract, ReplaceSel_ReplacesSelectionAndPutsCaretAfterIt) {
    this->edit->SetText("hello world");
    this->edit->SetSel(6, 11);
    this->edit->ReplaceSel("there\r\n" + this->ga, false);
    EXPECT_EQ(this->edit->GetText(), "hello there\r\n" + this->ga);
    EXPECT_EQ(this->Sel(), std::make_pair(15, 15));
    EXPECT_EQ(this->edit->GetLineCount(), 2);

    this->edit->SetSel(5, 5);
    this->edit->ReplaceSel(",", false);
    EXPECT_EQ(this->edit->GetText(), "hello, there\r\n" + this->ga);
    EXPECT_EQ(this->edit->GetCaret(), 6);

    this->edit->SetSel(0, 7);
    this->edit->ReplaceSel("", false);
    EXPECT_EQ(this->edit->GetText(), "there\r\n" + this->ga);
    EXPECT_EQ(this->Sel(), std::make_pair(0, 0));
}

TYPED_TEST_P(EditBufferContract, ReplaceSel_KeepsArbitraryBytesExactly) {
    const std::string bytes = cw::contract::ArbitraryBytes();
    this->edit->SetText("<>");
    this->edit->SetSel(1, 1);
    this->edit->ReplaceSel(bytes, false);
    EXPECT_EQ(this->edit->GetText(), "<" + bytes + ">");
    EXPECT_EQ(this->edit->GetCaret(), 1 + static_cast<int>(bytes.size()));
}

TYPED_TEST_P(EditBufferContract, Undo_TakesBackStepAfterStepAndRedoMakesThemAgain) {
    this->edit->SetText("abc");
    this->edit->SetSel(1, 2);
    this->edit->ReplaceSel("XYZ", true);  // aXYZc
    this->edit->SetSel(0, 0);
    this->edit->ReplaceSel("<", true);  // <aXYZc
    this->edit->SetSel(6, 6);
    this->edit->ReplaceSel(">", true);  // <aXYZc>
    EXPECT_FALSE(this->edit->CanRedo());

    // The caret goes after the text an undo restored.
    const std::pair<const char*, int> undone[] = {{"<aXYZc", 6}, {"aXYZc", 0}, {"abc", 2}};
    for (const auto& [text, caret] : undone) {
        ASSERT_TRUE(this->edit->CanUndo());
        this->edit->Undo();
        EXPECT_EQ(this->edit->GetText(), text);
        EXPECT_EQ(this->Sel(), std::make_pair(caret, caret));
    }
    EXPECT_FALSE(this->edit->CanUndo());
    this->edit->Undo();
    EXPECT_EQ(this->edit->GetText(), "abc");

    // And after what a redo inserted.
    const std::pair<const char*, int> redone[] = {{"aXYZc", 4}, {"<aXYZc", 1}};
    for (const auto& [text, caret] : redone) {
        ASSERT_TRUE(this->edit->CanRedo());
        this->edit->Redo();
        EXPECT_EQ(this->edit->GetText(), text);
        EXPECT_EQ(this->Sel(), std::make_pair(caret, caret));
    }
    // A new change drops what was left to redo; undo still reaches back.
    this->edit->SetSel(0, 1);
    this->edit->ReplaceSel("", true);
    EXPECT_FALSE(this->edit->CanRedo());
    this->edit->Redo();
    EXPECT_EQ(this->edit->GetText(), "aXYZc");
    this->edit->Undo();
    this->edit->Undo();
    this->edit->Undo();
    EXPECT_EQ(this->edit->GetText(), "abc");
    EXPECT_TRUE(this->edit->GetModify());
}

TYPED_TEST_P(EditBufferContract, UndoStep_GathersItsChangesIntoOneStep) {
    this->edit->SetText("body");
    this->edit->SetSel(4, 4);
    this->edit->ReplaceSel("!", true);
    {
        cw::UndoStep step(*this->edit);
        this->edit->SetSel(0, 0);
        this->edit->ReplaceSel("<head>\r\n", true);
        {
            cw::UndoStep inner(*this->edit);  // a nested step joins the outer one
            this->edit->SetSel(-1, -1);
            this->edit->SetSel(this->edit->GetLength(), this->edit->GetLength());
            this->edit->ReplaceSel("\r\n</tail>", true);
        }
        this->edit->SetSel(8, 12);
        this->edit->ReplaceSel("BODY", true);
    }
    EXPECT_EQ(this->edit->GetText(), "<head>\r\nBODY!\r\n</tail>");
    this->edit->Undo();
    EXPECT_EQ(this->edit->GetText(), "body!");
    EXPECT_EQ(this->edit->GetCaret(), 0);  // where it was before the step's first change
    EXPECT_EQ(this->edit->GetLineCount(), 1);
    this->edit->Redo();
    EXPECT_EQ(this->edit->GetText(), "<head>\r\nBODY!\r\n</tail>");
    EXPECT_EQ(this->edit->GetCaret(), 12);  // after what its last change inserted
    EXPECT_EQ(this->edit->GetLineCount(), 3);
    this->edit->Undo();
    this->edit->Undo();
    EXPECT_EQ(this->edit->GetText(), "body");

    // A step that changed nothing leaves no step behind.
    this->edit->Redo();
    { cw::UndoStep empty(*this->edit); }
    this->edit->Undo();
    EXPECT_EQ(this->edit->GetText(), "body");
}

TYPED_TEST_P(EditBufferContract, ReplaceSel_WithoutUndo_CannotBeUndone) {
    this->edit->SetText("abc");
    this->edit->SetSel(3, 3);
    this->edit->ReplaceSel("X", true);
    this->edit->ReplaceSel("Y", false);
    this->edit->Undo();
    // Neither the Y nor the earlier undoable X goes.
    EXPECT_EQ(this->edit->GetText(), "abcXY");
}

TYPED_TEST_P(EditBufferContract, ModificationMark_SetByEveryChangeClearedOnRequest) {
    this->edit->SetText("abc");
    EXPECT_FALSE(this->edit->GetModify());
    this->edit->SetSel(0, 0);
    this->edit->ReplaceSel("x", false);
    EXPECT_TRUE(this->edit->GetModify());
    this->edit->SetModify(false);
    EXPECT_FALSE(this->edit->GetModify());
    this->edit->SetSel(0, 1);
    this->edit->ReplaceSel("", true);  // a pure deletion is a change too
    EXPECT_TRUE(this->edit->GetModify());
    this->edit->SetModify(false);
    this->edit->Undo();  // an undo is a change too
    EXPECT_EQ(this->edit->GetText(), "xabc");
    EXPECT_TRUE(this->edit->GetModify());
    this->edit->SetModify(true);
    EXPECT_TRUE(this->edit->GetModify());
}

TYPED_TEST_P(EditBufferContract, CutCopyPaste_MoveTheSelection) {
    this->edit->SetText("hello " + this->ga + " world");
    this->edit->SetSel(6, 8);
    this->edit->Copy();
    EXPECT_EQ(this->edit->GetText(), "hello " + this->ga + " world");
    EXPECT_FALSE(this->edit->GetModify());
    this->edit->SetSel(14, 14);
    this->edit->Paste();
    EXPECT_EQ(this->edit->GetText(), "hello " + this->ga + " world" + this->ga);
    EXPECT_EQ(this->edit->GetCaret(), 16);
    EXPECT_TRUE(this->edit->GetModify());

    this->edit->SetModify(false);
    this->edit->SetSel(0, 6);
    this->edit->Cut();
    EXPECT_EQ(this->edit->GetText(), this->ga + " world" + this->ga);
    EXPECT_TRUE(this->edit->GetModify());
    this->edit->SetSel(100, 100);
    this->edit->Paste();
    EXPECT_EQ(this->edit->GetText(), this->ga + " world" + this->ga + "hello ");
    this->edit->Undo();
    EXPECT_EQ(this->edit->GetText(), this->ga + " world" + this->ga);
}

TYPED_TEST_P(EditBufferContract, TextLimit_InsertionGoesInWholeAndRaisesTheLimitFirst) {
    int calls = 0;
    int lengthSeen = -1;
    int limitSeen = -1;
    this->edit->SetMaxTextHandler([&] {
        ++calls;
        lengthSeen = this->edit->GetLength();
        limitSeen = this->edit->GetLimitText();
    });
    this->edit->SetLimitText(6);
    EXPECT_EQ(this->edit->GetLimitText(), 6);
    this->edit->SetText("ab");
    this->edit->SetSel(2, 2);
    this->edit->ReplaceSel("cdefgh" + this->ga, true);
    EXPECT_EQ(this->edit->GetText(), "abcdefgh" + this->ga);
    EXPECT_EQ(this->edit->GetCaret(), 10);
    EXPECT_EQ(this->edit->GetLimitText(), 10010);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lengthSeen, 10);  // the handler runs once the change is made
    EXPECT_EQ(limitSeen, 10010);
    this->edit->Undo();  // and the change is an ordinary undo step
    EXPECT_EQ(this->edit->GetText(), "ab");

    // Under the raised limit nothing is reported until it is crossed again.
    this->edit->SetText(std::string(10005, 'x'));
    this->edit->SetSel(-1, -1);
    this->edit->SetSel(10005, 10005);
    this->edit->ReplaceSel("12345", false);
    EXPECT_EQ(calls, 1);
    this->edit->ReplaceSel("6", false);
    EXPECT_EQ(this->edit->GetLength(), 10011);
    EXPECT_EQ(this->edit->GetLimitText(), 20011);
    EXPECT_EQ(calls, 2);
}

TYPED_TEST_P(EditBufferContract, TextLimit_CountsWhatTheSelectionFrees) {
    int calls = 0;
    this->edit->SetMaxTextHandler([&] { ++calls; });
    this->edit->SetLimitText(5);
    this->edit->SetText("abcde");
    this->edit->SetSel(1, 3);
    this->edit->ReplaceSel("XY", false);  // exactly fills the limit again
    EXPECT_EQ(this->edit->GetText(), "aXYde");
    EXPECT_EQ(this->edit->GetLimitText(), 5);
    EXPECT_EQ(calls, 0);
}

// A file loaded above the limit loses nothing of what is typed next.
TYPED_TEST_P(EditBufferContract, TextLimit_IgnoredBySetTextThenRaisedByTheFirstInsertion) {
    int calls = 0;
    this->edit->SetMaxTextHandler([&] { ++calls; });
    this->edit->SetLimitText(5);
    this->edit->SetText("0123456789");
    EXPECT_EQ(this->edit->GetText(), "0123456789");
    EXPECT_EQ(calls, 0);
    this->edit->SetSel(10, 10);
    this->edit->ReplaceSel("x", false);
    EXPECT_EQ(this->edit->GetText(), "0123456789x");
    EXPECT_EQ(this->edit->GetLimitText(), 10011);
    EXPECT_EQ(calls, 1);
    // Deleting never reports.
    this->edit->SetLimitText(5);
    this->edit->SetSel(0, 1);
    this->edit->ReplaceSel("", false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(this->edit->GetLimitText(), 5);
}

// Raw bytes may complete a lone byte beside them into one double-byte
// character: the caret then ends after that character, never inside it.
TYPED_TEST_P(EditBufferContract, ReplaceSel_JoiningALoneByte_CaretEndsAfterTheCharacter) {
    struct Case {
        const char* text;
        int start, end;
        const char* insert;
        const char* result;
        int caret;
    };
    const Case cases[] = {
        {"\xA1-", 0, 0, "\xB0", "\xB0\xA1-", 2},                  // a lead byte before a lone trail: 가
        {"\xB0-", 1, 1, "\xA1", "\xB0\xA1-", 2},                  // a trail byte after a lone lead
        {"\xB0--\xA1-", 1, 3, "", "\xB0\xA1-", 2},                // deleting what stood between them
        {"q\xA1\xB0\xA1", 1, 1, "\xB0", "q\xB0\xA1\xB0\xA1", 3},  // the pairs after it shift
        {"\xB0-\xA1", 1, 2, "\xA1\xB0", "\xB0\xA1\xB0\xA1", 4},   // both ends join
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        this->edit->SetText(c.text);
        this->edit->SetSel(c.start, c.end);
        this->edit->ReplaceSel(c.insert, true);
        EXPECT_EQ(this->edit->GetText(), c.result);
        EXPECT_EQ(this->Sel(), std::make_pair(c.caret, c.caret));
        // Both see the same characters: an offset inside one means its start.
        this->edit->SetSel(c.caret - 1, c.caret - 1);
        EXPECT_EQ(this->edit->GetCaret(), c.caret - 2);
        this->edit->Undo();
        EXPECT_EQ(this->edit->GetText(), c.text);
        this->edit->Redo();
        EXPECT_EQ(this->edit->GetText(), c.result);
        const int caret = this->edit->GetCaret();  // never inside a character
        this->edit->SetSel(caret, caret);
        EXPECT_EQ(this->edit->GetCaret(), caret);
    }
}

REGISTER_TYPED_TEST_SUITE_P(EditBufferContract, SetText_ArbitraryBytes_RoundTripExactly,
                            SetText_PutsCaretAtStartAndClearsMarkAndUndo, SetSel_ClampsNormalisesAndHonoursMinusOne,
                            OffsetsInsideDoubleByteCharacter_MeanItsStart, Lines_EndAtCrLfOnly,
                            Lines_CountEmptyAndTrailingLines, MinusOne_MeansCaretLineOrSelectionStartLine,
                            GetRange_ClampsAndTakesHalfOpenSpan, ReplaceSel_ReplacesSelectionAndPutsCaretAfterIt,
                            ReplaceSel_KeepsArbitraryBytesExactly, Undo_TakesBackStepAfterStepAndRedoMakesThemAgain,
                            UndoStep_GathersItsChangesIntoOneStep, ReplaceSel_WithoutUndo_CannotBeUndone,
                            ModificationMark_SetByEveryChangeClearedOnRequest, CutCopyPaste_MoveTheSelection,
                            TextLimit_InsertionGoesInWholeAndRaisesTheLimitFirst, TextLimit_CountsWhatTheSelectionFrees,
                            TextLimit_IgnoredBySetTextThenRaisedByTheFirstInsertion,
                            ReplaceSel_JoiningALoneByte_CaretEndsAfterTheCharacter);
