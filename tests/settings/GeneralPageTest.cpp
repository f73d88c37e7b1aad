/*
 * Checks how the text in the page's controls becomes numbers and back again. Texts supplies what
 * the edits hold and Previous the numbers kept from before, so a test can tell which fields a read
 * replaced and which it left. A read takes the colours in order and then the gap, and stops at the
 * first text it refuses, naming that control and a message. ApplyColourChange is a read for one
 * edited colour that also caps it, and the last test takes the values from settings to fields and
 * into a second settings object.
 */
#include <gtest/gtest.h>

#include "platform/DialogData.h"
#include "settings/GeneralPage.h"

namespace cw {
namespace {

GeneralPageTexts Texts(std::array<std::string, 6> colours, std::string gap = "500") {
    GeneralPageTexts texts;
    texts.face = "굴림";
    texts.size = "09";
    texts.colours = std::move(colours);
    texts.gap = std::move(gap);
    return texts;
}

// The values 1 to 7 differ from one another, so a field still holding its own number was not
// written by the read.
GeneralPageFields Previous() {
    GeneralPageFields fields;
    fields.textRed = 1;
    fields.textGreen = 2;
    fields.textBlue = 3;
    fields.backRed = 4;
    fields.backGreen = 5;
    fields.backBlue = 6;
    fields.gapValue = 7;
    return fields;
}

TEST(ReadGeneralPage, ReadsEveryControlInOrder) {
    GeneralPageFields fields;
    // 0 and 255 are both accepted, so the range includes its two ends. The six numbers differ, so
    // a swap between two colours would show.
    const PageRead read = ReadGeneralPage(Texts({"10", "20", "30", "255", "0", "128"}, "650"), fields);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(fields.faceText, "굴림");
    EXPECT_EQ(fields.sizeText, "09");
    EXPECT_EQ((std::array{fields.textRed, fields.textGreen, fields.textBlue}), (std::array{10, 20, 30}));
    EXPECT_EQ((std::array{fields.backRed, fields.backGreen, fields.backBlue}), (std::array{255, 0, 128}));
    EXPECT_EQ(fields.gapValue, 650);
}

TEST(ReadGeneralPage, AColourAboveTheRangeIsStoredThenRefusedAndStopsTheRead) {
    GeneralPageFields fields = Previous();
    const PageRead read = ReadGeneralPage(Texts({"10", "256", "30", "40", "50", "60"}, "900"), fields);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.control, GeneralPageControl::TextGreen);
    EXPECT_EQ(read.message, kMsgEnterByte);
    EXPECT_EQ(fields.textRed, 10);
    EXPECT_EQ(fields.textGreen, 256);
    EXPECT_EQ(fields.textBlue, 3);  // not reached
    EXPECT_EQ(fields.gapValue, 7);
}

TEST(ReadGeneralPage, AnEmptyFieldIsNotAnIntegerAndKeepsItsPreviousValue) {
    GeneralPageFields fields = Previous();
    PageRead read = ReadGeneralPage(Texts({"10", "20", "30", "", "50", "60"}), fields);
    EXPECT_EQ(read.control, GeneralPageControl::BackRed);
    EXPECT_EQ(read.message, kMsgEnterInteger);
    EXPECT_EQ(fields.backRed, 4);

    fields = Previous();
    // The gap is read last, so its failure comes after the six colours have already been replaced.
    read = ReadGeneralPage(Texts({"10", "20", "30", "40", "50", "60"}, ""), fields);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.control, GeneralPageControl::Gap);
    EXPECT_EQ(read.message, kMsgEnterInteger);
    EXPECT_EQ(fields.backBlue, 60);  // every colour was read before the gap
    EXPECT_EQ(fields.gapValue, 7);
}

TEST(ApplyColourChange, TypingThreeHundredDigitByDigitEndsAtTwoFiftyFive) {
    GeneralPageFields fields = Previous();
    std::string typed;
    std::vector<std::string> shown;
    for (const char digit : std::string("300")) {
        typed += digit;
        // The number 0 picks the text's red. With "3" and "30" the read succeeds; with "300" it
        // fails, yet the field formatted afterwards holds 255.
        const PageRead read = ApplyColourChange(0, Texts({typed, "2", "3", "4", "5", "6"}), fields);
        shown.push_back(FormatGeneralPage(fields).colours[0]);
        EXPECT_EQ(read.ok, typed != "300") << typed;
        if (!read.ok) {
            EXPECT_EQ(read.message, kMsgEnterByte);
        }
        typed = shown.back();  // the write puts the field back into the edit
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "30", "255"}));
}

TEST(ApplyColourChange, CapsOnlyTheChangedColourAndLeavesNegativesAlone) {
    GeneralPageFields fields = Previous();
    fields.backBlue = 300;  // from a hand-edited profile
    // Control 5 is the background's blue, so its text "-5" replaces the 300. The read refuses -5
    // as no byte, but the cap only brings high values down and does not raise this one to 0.
    const PageRead read = ApplyColourChange(5, Texts({"1", "2", "3", "4", "5", "-5"}), fields);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.message, kMsgEnterByte);
    EXPECT_EQ(fields.backBlue, -5);
}

TEST(ApplyColourChange, AnEmptyGapRefusesTheReadAndKeepsThePreviousGap) {
    GeneralPageFields fields = Previous();
    // The refusal comes from the gap, not from the edited colour: 33 is already stored, and the
    // gap still formats as the earlier 7.
    const PageRead read = ApplyColourChange(2, Texts({"1", "2", "33", "4", "5", "6"}, ""), fields);
    EXPECT_EQ(read.control, GeneralPageControl::Gap);
    EXPECT_EQ(fields.textBlue, 33);
    EXPECT_EQ(FormatGeneralPage(fields).gap, "7");
}

TEST(GeneralPageSettings, LoadAndStoreCarryEveryValueOfThePage) {
    EditorSettings settings;
    settings.editFontFace = "Noto Sans CJK KR";
    settings.editFontSize = "9";
    settings.textColor = {1, 2, 3};
    settings.backColor = {4, 5, 6};
    settings.syncGap = 321;
    settings.holdToTime = 1;
    settings.snapToKeyframes = 1;
    GeneralPageFields fields;
    LoadGeneralPage(settings, fields);
    EXPECT_TRUE(fields.holdToTime);
    EXPECT_TRUE(fields.snapToKeyframes);
    // A fresh object receives the values, so a setting that StoreGeneralPage skipped would keep
    // its default and fail the comparison.
    EditorSettings copy;
    StoreGeneralPage(fields, copy);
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
