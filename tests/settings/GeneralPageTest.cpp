/*
 * Checks how the edit texts of a settings page become numbers and how bad input is answered.
 * ReadSetup1 goes through the texts in a fixed order, writes Setup1Fields as it goes and stops at
 * the first refusal, naming the control and the message. ApplyColourChange also reads the texts,
 * then limits the colour just edited, and FormatSetup1 turns the fields back into texts. The last
 * test carries the fields from one EditorSettings to another.
 */
#include <gtest/gtest.h>

#include "platform/DialogData.h"
#include "settings/GeneralPage.h"

namespace cw {
namespace {

// Colours go text red, green, blue, then back red, green, blue, matching the index
// ApplyColourChange takes. The gap defaults to a readable number, so a test about colours doesn't
// fail on it.
Setup1Texts Texts(std::array<std::string, 6> colours, std::string gap = "500") {
    Setup1Texts texts;
    texts.face = "굴림";
    texts.size = "09";
    texts.colours = std::move(colours);
    texts.gap = std::move(gap);
    return texts;
}

// All seven numbers differ, so a field that kept its old value can be told from one that was read
// or swapped with a neighbour.
Setup1Fields Previous() {
    Setup1Fields fields;
    fields.textRed = 1;
    fields.textGreen = 2;
    fields.textBlue = 3;
    fields.backRed = 4;
    fields.backGreen = 5;
    fields.backBlue = 6;
    fields.gapValue = 7;
    return fields;
}

TEST(ReadSetup1, ReadsEveryControlInOrder) {
    Setup1Fields fields;
    const PageRead read = ReadSetup1(Texts({"10", "20", "30", "255", "0", "128"}, "650"), fields);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(fields.faceText, "굴림");
    EXPECT_EQ(fields.sizeText, "09");
    EXPECT_EQ((std::array{fields.textRed, fields.textGreen, fields.textBlue}), (std::array{10, 20, 30}));
    EXPECT_EQ((std::array{fields.backRed, fields.backGreen, fields.backBlue}), (std::array{255, 0, 128}));
    EXPECT_EQ(fields.gapValue, 650);
}

TEST(ReadSetup1, AColourAboveTheRangeIsStoredThenRefusedAndStopsTheRead) {
    Setup1Fields fields = Previous();
    const PageRead read = ReadSetup1(Texts({"10", "256", "30", "40", "50", "60"}, "900"), fields);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.control, Setup1Control::TextGreen);
    EXPECT_EQ(read.message, kMsgEnterByte);
    EXPECT_EQ(fields.textRed, 10);
    // 256 is one above the limit. It is in the field although the read was refused, so a caller
    // can't take the fields to be in range when ok is false.
    EXPECT_EQ(fields.textGreen, 256);
    EXPECT_EQ(fields.textBlue, 3);  // not reached
    EXPECT_EQ(fields.gapValue, 7);
}

TEST(ReadSetup1, AnEmptyFieldIsNotAnIntegerAndKeepsItsPreviousValue) {
    Setup1Fields fields = Previous();
    PageRead read = ReadSetup1(Texts({"10", "20", "30", "", "50", "60"}), fields);
    EXPECT_EQ(read.control, Setup1Control::BackRed);
    EXPECT_EQ(read.message, kMsgEnterInteger);
    // Unlike a number out of range, an empty text gives nothing to store, so the earlier 4 stays.
    EXPECT_EQ(fields.backRed, 4);

    fields = Previous();
    read = ReadSetup1(Texts({"10", "20", "30", "40", "50", "60"}, ""), fields);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.control, Setup1Control::Gap);
    EXPECT_EQ(read.message, kMsgEnterInteger);
    EXPECT_EQ(fields.backBlue, 60);  // every colour was read before the gap
    EXPECT_EQ(fields.gapValue, 7);
}

TEST(ApplyColourChange, TypingThreeHundredDigitByDigitEndsAtTwoFiftyFive) {
    Setup1Fields fields = Previous();
    std::string typed;
    std::vector<std::string> shown;
    // A std::string and not the bare literal, whose array would add the terminating zero as a
    // fourth character.
    for (const char digit : std::string("300")) {
        typed += digit;
        const PageRead read = ApplyColourChange(0, Texts({typed, "2", "3", "4", "5", "6"}), fields);
        shown.push_back(FormatSetup1(fields).colours[0]);
        // The result judges the typed value, not the capped one: 300 is refused although the field
        // then holds 255.
        EXPECT_EQ(read.ok, typed != "300") << typed;
        if (!read.ok) {
            EXPECT_EQ(read.message, kMsgEnterByte);
        }
        typed = shown.back();  // the write puts the field back into the edit
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "30", "255"}));
}

TEST(ApplyColourChange, CapsOnlyTheChangedColourAndLeavesNegativesAlone) {
    Setup1Fields fields = Previous();
    fields.backBlue = 300;  // from a hand-edited profile
    const PageRead read = ApplyColourChange(5, Texts({"1", "2", "3", "4", "5", "-5"}), fields);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.message, kMsgEnterByte);
    // The cap works at the upper end only: -5 is refused with the same message as 256, yet stays
    // in the field.
    EXPECT_EQ(fields.backBlue, -5);
}

TEST(ApplyColourChange, AnEmptyGapRefusesTheReadAndKeepsThePreviousGap) {
    Setup1Fields fields = Previous();
    const PageRead read = ApplyColourChange(2, Texts({"1", "2", "33", "4", "5", "6"}, ""), fields);
    // A colour change still reads the gap, so the refusal can name a control other than the edited
    // one.
    EXPECT_EQ(read.control, Setup1Control::Gap);
    EXPECT_EQ(fields.textBlue, 33);
    EXPECT_EQ(FormatSetup1(fields).gap, "7");
}

TEST(Setup1Settings, LoadAndStoreCarryEveryValueOfThePage) {
    EditorSettings settings;
    settings.editFontFace = "Noto Sans CJK KR";
    settings.editFontSize = "9";
    settings.textColor = {1, 2, 3};
    settings.backColor = {4, 5, 6};
    settings.syncGap = 321;
    settings.holdToTime = 1;
    settings.snapToKeyframes = 1;
    Setup1Fields fields;
    LoadSetup1(settings, fields);
    EXPECT_TRUE(fields.holdToTime);
    EXPECT_TRUE(fields.snapToKeyframes);
    EditorSettings copy;
    StoreSetup1(fields, copy);
    EXPECT_EQ(copy.editFontFace, settings.editFontFace);
    EXPECT_EQ(copy.editFontSize, settings.editFontSize);
    EXPECT_EQ(copy.textColor.Rgb(), settings.textColor.Rgb());
    EXPECT_EQ(copy.backColor.Rgb(), settings.backColor.Rgb());
    EXPECT_EQ(copy.textColor.red, 1);
    EXPECT_EQ(copy.backColor.blue, 6);
    EXPECT_EQ(copy.syncGap, 321);
    EXPECT_EQ(copy.holdToTime, 1);
    EXPECT_EQ(copy.snapToKeyframes, 1);
}

}  // namespace
}  // namespace cw
