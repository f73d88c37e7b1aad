/*
 * Runs the editing commands on an in-memory buffer and checks the text, selection and caret they
 * leave behind. Each test fills its own buffer, sets a selection where it needs one, calls a
 * command and reads the buffer back. Undo and redo go through their commands too, which shows
 * whether a replacement was recorded as one step. Offsets count bytes, so CR LF takes two, and so
 * does a Hangul syllable in CP949.
 */
#include <gtest/gtest.h>

#include "editor/EditCommands.h"
#include "platform/MemoryEditBuffer.h"
#include "platform/TextCodec.h"
#include "settings/EditorSettings.h"

namespace cw {
namespace {

std::pair<int, int> Sel(const IEditBuffer& edit) {
    int s = 0, e = 0;
    edit.GetSel(s, e);
    return {s, e};
}

TEST(OnEditSelectAll, SelectsWholeTextAndScrollsToItsEnd) {
    MemoryEditBuffer edit("line\r\nline");
    edit.SetSel(3, 3);
    OnEditSelectAll(edit);
    EXPECT_EQ(Sel(edit), std::make_pair(0, 10));
    EXPECT_EQ(edit.GetCaret(), 10);
    EXPECT_EQ(edit.ScrollCount(), 1);
}

TEST(OnEditSelectAll, EmptyText_SelectsNothingCaretAtZero) {
    MemoryEditBuffer edit;
    OnEditSelectAll(edit);
    EXPECT_EQ(Sel(edit), std::make_pair(0, 0));
    EXPECT_EQ(edit.GetCaret(), 0);
}

TEST(OnInsertReserved, WritesSentenceAsCp949OverSelectionAsOneUndoStep) {
    EditorSettings settings;
    settings.reservedSentences[0] = "가나 ok";
    settings.reservedSentences[9] = "<BR>";
    MemoryEditBuffer edit("abcdef");
    edit.SetSel(1, 3);
    OnInsertReserved(edit, settings, 0);
    EXPECT_EQ(edit.GetText(), "a\xB0\xA1\xB3\xAA okdef");
    // The caret is a byte offset: 1 for the a, 4 for the two CP949 syllables and 3 for the space
    // and ok make 8.
    EXPECT_EQ(edit.GetCaret(), 8);
    EXPECT_TRUE(edit.GetModify());
    // One undo must both remove the sentence and bring back the overwritten bc. With the deletion
    // and the insertion as separate steps the text would be adef here.
    OnEditUndo(edit);
    EXPECT_EQ(edit.GetText(), "abcdef");
    OnEditRedo(edit);
    EXPECT_EQ(edit.GetText(), "a\xB0\xA1\xB3\xAA okdef");

    // No selection is set after the redo, so this result also needs redo to leave an empty
    // selection behind the sentence.
    OnInsertReserved(edit, settings, 9);
    EXPECT_EQ(edit.GetText(), "a\xB0\xA1\xB3\xAA ok<BR>def");
}

TEST(OnInsertReserved, WritesSentenceInTheDocumentsEncoding) {
    EditorSettings settings;
    settings.reservedSentences[0] = "가나 😀";
    MemoryEditBuffer edit("ab");
    edit.SetCodec(Utf8Codec());
    edit.SetSel(1, 1);
    OnInsertReserved(edit, settings, 0);
    EXPECT_EQ(edit.GetText(), "a가나 😀b");  // every character as itself, no reference
}

TEST(OnInsertReserved, EmptySentence_OnlyDeletesSelection) {
    EditorSettings settings;
    MemoryEditBuffer edit("abcdef");
    edit.SetSel(2, 4);
    OnInsertReserved(edit, settings, 4);
    EXPECT_EQ(edit.GetText(), "abef");
    EXPECT_EQ(edit.GetCaret(), 2);

    OnInsertReserved(edit, settings, 10);  // no such sentence
    OnInsertReserved(edit, settings, -1);
    EXPECT_EQ(edit.GetText(), "abef");
}

TEST(OnInsertTab, ReplacesWholeSelectionWithOneTabAsOneUndoStep) {
    MemoryEditBuffer edit("ab\r\ncd");
    edit.SetSel(1, 5);
    OnInsertTab(edit);
    EXPECT_EQ(edit.GetText(), "a\td");
    EXPECT_EQ(edit.GetCaret(), 2);
    OnEditUndo(edit);
    EXPECT_EQ(edit.GetText(), "ab\r\ncd");
}

TEST(OnSelectRestOfLine, SelectsToNextLineStartWithTheLineBreak) {
    const std::string text = "aaa\r\nbbb\r\n\r\nccc";  // lines start at 0, 5, 10, 12
    struct Case {
        int selStart, selEnd;
        std::pair<int, int> expected;
        int caret;
    };
    const Case cases[] = {
        {1, 1, {1, 5}, 5},       // middle of a line: rest of it and its CR LF
        {5, 5, {5, 10}, 10},     // start of a line: the whole line
        {10, 10, {10, 12}, 12},  // an empty line: just its line break
        {13, 13, {13, 15}, 15},  // the last line: to the end of the text
        {2, 7, {5, 7}, 5},       // lines 0..1 selected: from the end back to line 1's start
        {11, 1, {5, 11}, 5},     // reversed selection: its end is still the higher offset
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selStart);
        MemoryEditBuffer edit(text);
        edit.SetSel(c.selStart, c.selEnd);
        OnSelectRestOfLine(edit);
        // GetSel gives the lower offset first, so the caret is checked apart from it: in the last
        // two cases it sits at the lower end, as after selecting backwards.
        EXPECT_EQ(Sel(edit), c.expected);
        EXPECT_EQ(edit.GetCaret(), c.caret);
        EXPECT_EQ(edit.GetText(), text);
        EXPECT_EQ(edit.ScrollCount(), 1);
    }
}

TEST(EditCommands, ClipboardAndUndoReachTheBuffer) {
    MemoryEditBuffer edit("one two");
    edit.SetSel(0, 4);
    OnEditCut(edit);
    EXPECT_EQ(edit.GetText(), "two");
    OnEditUndo(edit);
    EXPECT_EQ(edit.GetText(), "one two");
    // Copying this word replaces what the cut put on the clipboard, so the paste at offset 0 must
    // not bring back the first word.
    edit.SetSel(4, 7);
    OnEditCopy(edit);
    edit.SetSel(0, 0);
    OnEditPaste(edit);
    EXPECT_EQ(edit.GetText(), "twoone two");
}

}  // namespace
}  // namespace cw
