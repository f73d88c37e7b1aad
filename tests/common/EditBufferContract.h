#pragma once
// Behaviour every IEditBuffer must show, whatever holds the text, in each of
// the document encodings. An implementation runs it with a factory type per
// encoding:
//
//   template <cw::TextEncoding E> struct MyFactory {
//       static constexpr cw::TextEncoding kEncoding = E;
//       static std::unique_ptr<cw::IEditBuffer> Make();
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(Mine, EditBufferContract,
//       ::testing::Types<MyFactory<cw::TextEncoding::Cp949>, MyFactory<cw::TextEncoding::Utf8>>);
//
// Make may also return a shared_ptr that owns more than the buffer (the
// widget it speaks for, say).
//
// Texts are bytes of the encoding: ga is 가 ("\xB0\xA1" in CP949, three
// bytes in UTF-8), na is 나; offsets are counted from their sizes.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/EditBuffer.h"
#include "platform/TextCodec.h"
#include "tests/common/ArbitraryBytes.h"

// The suite lives in the global namespace so that an instantiation anywhere
// finds it by its plain name.
template <typename Factory>
class EditBufferContract : public ::testing::Test {
protected:
    EditBufferContract() : edit(Factory::Make()) {
        edit->SetCodec(codec);
        const bool cp949 = Factory::kEncoding == cw::TextEncoding::Cp949;
        ga = cp949 ? "\xB0\xA1" : "\xEA\xB0\x80";
        na = cp949 ? "\xB3\xAA" : "\xEB\x82\x98";
        g = static_cast<int>(ga.size());
    }

    std::pair<int, int> Sel() const {
        int s = -2, e = -2;
        edit->GetSel(s, e);
        return {s, e};
    }

    const cw::ITextCodec& codec = cw::CodecFor(Factory::kEncoding);
    std::shared_ptr<cw::IEditBuffer> edit;
    std::string ga;  // 가
    std::string na;  // 나
    int g = 0;       // the size of either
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

TYPED_TEST_P(EditBufferContract, OffsetsInsideMultiByteCharacter_MeanItsStart) {
    const int size = this->g;
    this->edit->SetText("a" + this->ga + this->na + "b");  // a 가 나 b: offsets 0, 1, 1 + size, 1 + 2g
    this->edit->SetSel(2, 2);
    EXPECT_EQ(this->Sel(), std::make_pair(1, 1));
    this->edit->SetSel(2, 2 + size);
    EXPECT_EQ(this->Sel(), std::make_pair(1, 1 + size));
    EXPECT_EQ(this->edit->GetRange(2, 2 + size), this->ga);
    EXPECT_EQ(this->edit->GetRange(0, 2 + 2 * size), "a" + this->ga + this->na + "b");
    this->edit->SetSel(2 + size, 2 + size);
    this->edit->ReplaceSel("x", false);
    EXPECT_EQ(this->edit->GetText(), "a" + this->ga + "x" + this->na + "b");
}

TYPED_TEST_P(EditBufferContract, Lines_EndAtCrLfOnly) {
    const std::string text = "ab\rc\r\n\r\n" + this->ga + "\nd\r\nlast";
    // line 0 "ab\rc" at 0, line 1 "" at 6, line 2 "가\nd" at 8, line 3 "last" at 12 + g
    this->edit->SetText(text);
    ASSERT_EQ(this->edit->GetLineCount(), 4);
    const int starts[] = {0, 6, 8, 12 + this->g};
    const std::string lines[] = {"ab\rc", "", this->ga + "\nd", "last"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(this->edit->LineIndex(i), starts[i]);
        EXPECT_EQ(this->edit->GetLine(i), lines[i]);
        EXPECT_EQ(this->edit->LineLength(i), static_cast<int>(lines[i].size()));
    }
    EXPECT_EQ(this->edit->LineIndex(4), -1);
    EXPECT_EQ(this->edit->LineLength(4), 0);
    EXPECT_EQ(this->edit->GetLine(4), "");

    // Every byte belongs to its line, the CR LF included.
    for (int pos = 0; pos <= static_cast<int>(text.size()); ++pos) {
        const int line = pos < 6 ? 0 : pos < 8 ? 1 : pos < starts[3] ? 2 : 3;
        EXPECT_EQ(this->edit->LineFromChar(pos), line) << "pos " << pos;
    }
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
    EXPECT_EQ(this->Sel(), std::make_pair(13 + this->g, 13 + this->g));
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
    const int size = this->g;
    this->edit->SetText("hello " + this->ga + " world");
    this->edit->SetSel(6, 6 + size);
    this->edit->Copy();
    EXPECT_EQ(this->edit->GetText(), "hello " + this->ga + " world");
    EXPECT_FALSE(this->edit->GetModify());
    this->edit->SetSel(12 + size, 12 + size);
    this->edit->Paste();
    EXPECT_EQ(this->edit->GetText(), "hello " + this->ga + " world" + this->ga);
    EXPECT_EQ(this->edit->GetCaret(), 12 + 2 * size);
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
    this->edit->ReplaceSel("cdefgh" + this->ga, true);  // the limit counts the bytes of the encoding
    const int length = 8 + this->g;
    EXPECT_EQ(this->edit->GetText(), "abcdefgh" + this->ga);
    EXPECT_EQ(this->edit->GetCaret(), length);
    EXPECT_EQ(this->edit->GetLimitText(), length + 10000);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lengthSeen, length);  // the handler runs once the change is made
    EXPECT_EQ(limitSeen, length + 10000);
    this->edit->Undo();  // and the change is an ordinary undo step
    EXPECT_EQ(this->edit->GetText(), "ab");

    // Under the raised limit nothing is reported until it is crossed again.
    const int raised = length + 10000;
    this->edit->SetText(std::string(static_cast<std::size_t>(raised - 5), 'x'));
    this->edit->SetSel(-1, -1);
    this->edit->SetSel(raised - 5, raised - 5);
    this->edit->ReplaceSel("12345", false);
    EXPECT_EQ(calls, 1);
    this->edit->ReplaceSel("6", false);
    EXPECT_EQ(this->edit->GetLength(), raised + 1);
    EXPECT_EQ(this->edit->GetLimitText(), raised + 1 + 10000);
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

// Raw bytes may complete lone bytes beside them into one multi-byte
// character: the caret then ends after that character, never inside it.
TYPED_TEST_P(EditBufferContract, ReplaceSel_JoiningALoneByte_CaretEndsAfterTheCharacter) {
    struct Case {
        const char* text;
        int start, end;
        const char* insert;
        const char* result;
        int caret;
        int lastStart;  // where the character before the caret starts
    };
    const Case cp949[] = {
        {"\xA1-", 0, 0, "\xB0", "\xB0\xA1-", 2, 0},                  // a lead byte before a lone trail: 가
        {"\xB0-", 1, 1, "\xA1", "\xB0\xA1-", 2, 0},                  // a trail byte after a lone lead
        {"\xB0--\xA1-", 1, 3, "", "\xB0\xA1-", 2, 0},                // deleting what stood between them
        {"q\xA1\xB0\xA1", 1, 1, "\xB0", "q\xB0\xA1\xB0\xA1", 3, 1},  // the pairs after it shift
        {"\xB0-\xA1", 1, 2, "\xA1\xB0", "\xB0\xA1\xB0\xA1", 4, 2},   // both ends join
    };
    const Case utf8[] = {
        {"\x80-", 0, 0, "\xEA\xB0", "\xEA\xB0\x80-", 3, 0},             // a lead before a lone continuation: 가
        {"\xEA-", 1, 1, "\xB0\x80", "\xEA\xB0\x80-", 3, 0},             // continuations after a lone lead
        {"\xEA\xB0--\x80-", 2, 4, "", "\xEA\xB0\x80-", 3, 0},           // deleting what stood between them
        {"\xF0-\x98\x80", 1, 2, "\x9F", "\xF0\x9F\x98\x80", 4, 0},      // both ends join, into four bytes
        {"a\xF0\x9F-", 3, 4, "\x98\x80z", "a\xF0\x9F\x98\x80z", 6, 5},  // the caret after what was typed
    };
    const bool isCp949 = TypeParam::kEncoding == cw::TextEncoding::Cp949;
    for (const Case& c : isCp949 ? std::span<const Case>(cp949) : std::span<const Case>(utf8)) {
        SCOPED_TRACE(c.result);
        this->edit->SetText(c.text);
        this->edit->SetSel(c.start, c.end);
        this->edit->ReplaceSel(c.insert, true);
        EXPECT_EQ(this->edit->GetText(), c.result);
        EXPECT_EQ(this->Sel(), std::make_pair(c.caret, c.caret));
        // Both see the same characters: an offset inside one means its start.
        this->edit->SetSel(c.caret - 1, c.caret - 1);
        EXPECT_EQ(this->edit->GetCaret(), c.lastStart);
        this->edit->Undo();
        EXPECT_EQ(this->edit->GetText(), c.text);
        this->edit->Redo();
        EXPECT_EQ(this->edit->GetText(), c.result);
        const int caret = this->edit->GetCaret();  // never inside a character
        this->edit->SetSel(caret, caret);
        EXPECT_EQ(this->edit->GetCaret(), caret);
    }
}

// A zero byte is a character of one byte like any other: lines, offsets and
// edits beside it, and lone bytes that meet once it is gone.
TYPED_TEST_P(EditBufferContract, ZeroByte_IsAOneByteCharacterLikeAnyOther) {
    const std::string z(1, '\0');
    const int n = this->g;
    this->edit->SetText("a" + z + this->ga + "\r\n" + z);
    EXPECT_EQ(this->edit->GetLength(), 5 + n);
    ASSERT_EQ(this->edit->GetLineCount(), 2);
    EXPECT_EQ(this->edit->LineLength(0), 2 + n);
    EXPECT_EQ(this->edit->GetLine(1), z);
    EXPECT_EQ(this->edit->GetRange(1, 2), z);
    for (const int offset : {1, 2, 4 + n, 5 + n}) {
        this->edit->SetSel(offset, offset);
        EXPECT_EQ(this->edit->GetCaret(), offset);
    }

    this->edit->SetSel(2, 2);
    this->edit->ReplaceSel("x", true);
    this->edit->SetSel(1, 1);
    this->edit->ReplaceSel(this->na, true);
    EXPECT_EQ(this->edit->GetText(), "a" + this->na + z + "x" + this->ga + "\r\n" + z);
    EXPECT_EQ(this->edit->GetCaret(), 1 + n);
    this->edit->SetSel(1 + n, 2 + n);
    this->edit->ReplaceSel("", true);
    EXPECT_EQ(this->edit->GetText(), "a" + this->na + "x" + this->ga + "\r\n" + z);
    this->edit->SetSel(5 + 2 * n, 5 + 2 * n);
    this->edit->ReplaceSel(z + z, true);
    EXPECT_EQ(this->edit->GetText(), "a" + this->na + "x" + this->ga + "\r\n" + z + z + z);
    EXPECT_EQ(this->edit->GetCaret(), 7 + 2 * n);
    this->edit->Undo();
    this->edit->Undo();
    EXPECT_EQ(this->edit->GetText(), "a" + this->na + z + "x" + this->ga + "\r\n" + z);

    // The zero between the two halves of a character goes: they are one.
    const bool cp949 = TypeParam::kEncoding == cw::TextEncoding::Cp949;
    const std::string lead = cp949 ? "\xB0" : "\xEA";
    const std::string rest = cp949 ? "\xA1" : "\xB0\x80";
    this->edit->SetText(lead + z + rest + z);
    this->edit->SetSel(1, 2);
    this->edit->ReplaceSel("", true);
    EXPECT_EQ(this->edit->GetText(), this->ga + z);
    EXPECT_EQ(this->edit->GetCaret(), n);
    this->edit->SetSel(1, 1);  // inside 가: its start
    EXPECT_EQ(this->edit->GetCaret(), 0);
}

TYPED_TEST_P(EditBufferContract, SetCodec_KeepsBytesMarkAndCharacterStartsDropsUndo) {
    const cw::ITextCodec& other =
        &this->codec == &cw::Cp949Codec() ? cw::Utf8Codec() : static_cast<const cw::ITextCodec&>(cw::Cp949Codec());
    const std::string text = "a" + this->ga + "\r\n" + this->na + cw::contract::ArbitraryBytes();
    this->edit->SetText(text);
    this->edit->SetSel(0, 0);
    this->edit->ReplaceSel("x", true);
    this->edit->SetSel(2 + this->g + 2, 3);  // caret inside 가
    this->edit->SetCodec(other);
    EXPECT_EQ(&this->edit->Codec(), &other);
    EXPECT_TRUE(this->edit->GetText() == "x" + text);
    EXPECT_TRUE(this->edit->GetModify());
    EXPECT_FALSE(this->edit->CanUndo());
    const auto [start, end] = this->Sel();
    const std::string bytes = this->edit->GetText();
    EXPECT_EQ(static_cast<std::size_t>(start), other.CharStart(bytes, static_cast<std::size_t>(start)));
    EXPECT_EQ(static_cast<std::size_t>(end), other.CharStart(bytes, static_cast<std::size_t>(end)));
    EXPECT_LE(start, 3);
    this->edit->SetCodec(this->codec);
    EXPECT_TRUE(this->edit->GetText() == "x" + text);
}

REGISTER_TYPED_TEST_SUITE_P(EditBufferContract, SetText_ArbitraryBytes_RoundTripExactly,
                            SetText_PutsCaretAtStartAndClearsMarkAndUndo, SetSel_ClampsNormalisesAndHonoursMinusOne,
                            OffsetsInsideMultiByteCharacter_MeanItsStart, Lines_EndAtCrLfOnly,
                            Lines_CountEmptyAndTrailingLines, MinusOne_MeansCaretLineOrSelectionStartLine,
                            GetRange_ClampsAndTakesHalfOpenSpan, ReplaceSel_ReplacesSelectionAndPutsCaretAfterIt,
                            ReplaceSel_KeepsArbitraryBytesExactly, Undo_TakesBackStepAfterStepAndRedoMakesThemAgain,
                            UndoStep_GathersItsChangesIntoOneStep, ReplaceSel_WithoutUndo_CannotBeUndone,
                            ModificationMark_SetByEveryChangeClearedOnRequest, CutCopyPaste_MoveTheSelection,
                            TextLimit_InsertionGoesInWholeAndRaisesTheLimitFirst, TextLimit_CountsWhatTheSelectionFrees,
                            TextLimit_IgnoredBySetTextThenRaisedByTheFirstInsertion,
                            ReplaceSel_JoiningALoneByte_CaretEndsAfterTheCharacter,
                            ZeroByte_IsAOneByteCharacterLikeAnyOther,
                            SetCodec_KeepsBytesMarkAndCharacterStartsDropsUndo);
