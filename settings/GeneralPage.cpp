/*
 * Moves the general page's values between control texts, page fields and editor settings.
 * LoadGeneralPage and FormatGeneralPage lead from settings to texts; ReadGeneralPage and
 * StoreGeneralPage lead back. Parsing and formatting reach the six colours by index through one
 * accessor, so both keep the same order. The two flags and the shot frame counts have no text
 * form: they pass only between fields and settings, and a read leaves them alone.
 */
#include "settings/GeneralPage.h"

#include "platform/DialogData.h"

namespace cw {

namespace {

// One switch serves the const and the mutable overload. The parentheses in the returns matter:
// with decltype(auto) they yield a reference to the member, while a bare member would yield an int
// copy that int& cannot bind to. An index outside 0..4 ends at the back blue.
template <class Fields>
decltype(auto) Colour(Fields& fields, int i) {
    switch (i) {
        case 0:
            return (fields.textRed);
        case 1:
            return (fields.textGreen);
        case 2:
            return (fields.textBlue);
        case 3:
            return (fields.backRed);
        case 4:
            return (fields.backGreen);
        default:
            return (fields.backBlue);
    }
}

}  // namespace

int& ColourField(GeneralPageFields& fields, int i) { return Colour(fields, i); }
int ColourField(const GeneralPageFields& fields, int i) { return Colour(fields, i); }

PageRead ReadGeneralPage(const GeneralPageTexts& texts, GeneralPageFields& fields) {
    fields.faceText = texts.face;
    fields.sizeText = texts.size;
    for (int i = 0; i < kGeneralPageColourCount; ++i) {
        // Needs the enum to keep the colours together in index order: i = 3 gives TextRed + 3,
        // which is BackRed.
        const auto control = static_cast<GeneralPageControl>(static_cast<int>(GeneralPageControl::TextRed) + i);
        const std::optional<int> value = ParseDialogInt(texts.colours[static_cast<std::size_t>(i)]);
        if (!value) {
            return {false, control, kMsgEnterInteger};
        }
        // Stored before the range check so that ApplyColourChange has the number to cap: 300 is
        // stored, refused, then cut to 255.
        ColourField(fields, i) = *value;
        if (*value < 0 || *value > 255) {
            return {false, control, kMsgEnterByte};
        }
    }
    const std::optional<int> gap = ParseDialogInt(texts.gap);
    if (!gap) {
        return {false, GeneralPageControl::Gap, kMsgEnterInteger};
    }
    fields.gapValue = *gap;
    return {};
}

PageRead ApplyColourChange(int i, const GeneralPageTexts& texts, GeneralPageFields& fields) {
    const PageRead read = ReadGeneralPage(texts, fields);
    int& field = ColourField(fields, i);
    // When the read stopped at an earlier colour, this field still holds its previous value, not
    // the number just typed.
    if (field > 255) {
        field = 255;
    }
    return read;
}

GeneralPageTexts FormatGeneralPage(const GeneralPageFields& fields) {
    GeneralPageTexts texts;
    texts.face = fields.faceText;
    texts.size = fields.sizeText;
    for (int i = 0; i < kGeneralPageColourCount; ++i) {
        texts.colours[static_cast<std::size_t>(i)] = FormatDialogInt(ColourField(fields, i));
    }
    texts.gap = FormatDialogInt(fields.gapValue);
    return texts;
}

void LoadGeneralPage(const EditorSettings& settings, GeneralPageFields& fields) {
    fields.gapValue = settings.syncGap;
    fields.faceText = settings.editFontFace;
    fields.sizeText = settings.editFontSize;
    fields.textRed = settings.textColor.red;
    fields.textGreen = settings.textColor.green;
    fields.textBlue = settings.textColor.blue;
    fields.backRed = settings.backColor.red;
    fields.backGreen = settings.backColor.green;
    fields.backBlue = settings.backColor.blue;
    // Any non-zero setting counts as on; StoreGeneralPage writes it back as 1.
    fields.holdToTime = settings.holdToTime != 0;
    fields.snapToKeyframes = settings.snapToKeyframes != 0;
    fields.shotFrames = {settings.shotStartFrames, settings.shotEndFrames, settings.shotEndGapFrames,
                         settings.shotCrossFrames};
}

void StoreGeneralPage(const GeneralPageFields& fields, EditorSettings& settings) {
    settings.syncGap = fields.gapValue;
    settings.editFontFace = fields.faceText;
    settings.editFontSize = fields.sizeText;
    settings.backColor = {fields.backRed, fields.backGreen, fields.backBlue};
    settings.textColor = {fields.textRed, fields.textGreen, fields.textBlue};
    settings.holdToTime = fields.holdToTime ? 1 : 0;
    settings.snapToKeyframes = fields.snapToKeyframes ? 1 : 0;
    settings.shotStartFrames = fields.shotFrames[0];
    settings.shotEndFrames = fields.shotFrames[1];
    settings.shotEndGapFrames = fields.shotFrames[2];
    settings.shotCrossFrames = fields.shotFrames[3];
}

}  // namespace cw
