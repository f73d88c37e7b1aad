#pragma once
// The general settings page ("기본 설정") without its widgets: its fields, the
// read of its controls' texts with the dialogs' refusals, and the limiting
// of a colour number as it is typed.
#include <array>
#include <string>
#include <string_view>

#include "settings/EditorSettings.h"

namespace cw {

struct GeneralPageFields {
    std::string faceText;
    std::string sizeText;
    int textRed = 0;
    int textGreen = 0;
    int textBlue = 0;
    int backRed = 0;
    int backGreen = 0;
    int backBlue = 0;
    int gapValue = 0;
    bool holdToTime = false;
    bool snapToKeyframes = false;
    // The shot-change rules' frame counts: start, end, gap before a cut, past one.
    std::array<int, 4> shotFrames{12, 12, 2, 6};
};

// The page's controls in the order the read visits them.
enum class GeneralPageControl { Face, Size, TextRed, TextGreen, TextBlue, BackRed, BackGreen, BackBlue, Gap };
inline constexpr int kGeneralPageColourCount = 6;

// The controls' current texts; colours in the order text R, G, B, back R, G, B.
struct GeneralPageTexts {
    std::string face;
    std::string size;
    std::array<std::string, kGeneralPageColourCount> colours;
    std::string gap;
};

// Outcome of a read: on refusal, the control that was refused and the message
// to show before the focus goes to it.
struct PageRead {
    bool ok = true;
    GeneralPageControl control = GeneralPageControl::Face;
    std::string_view message;
};

// Colour i (0..5) of the fields, in the order of GeneralPageTexts::colours.
int& ColourField(GeneralPageFields& fields, int i);
int ColourField(const GeneralPageFields& fields, int i);

// Controls into fields, stopping at the first refusal. A colour outside
// 0..255 is refused after it has been stored; the fields not yet reached keep
// their values.
PageRead ReadGeneralPage(const GeneralPageTexts& texts, GeneralPageFields& fields);

// Colour edit i changed: read the page, then cap that colour at 255 (values
// below 0 are left alone). The caller shows a refusal and writes every field
// back into its control afterwards, so the edit never keeps a number above 255.
PageRead ApplyColourChange(int i, const GeneralPageTexts& texts, GeneralPageFields& fields);

// The texts the page's write puts into the integer controls.
GeneralPageTexts FormatGeneralPage(const GeneralPageFields& fields);

// Between the view's settings and the page.
void LoadGeneralPage(const EditorSettings& settings, GeneralPageFields& fields);
void StoreGeneralPage(const GeneralPageFields& fields, EditorSettings& settings);

}  // namespace cw
