#include "sami/LayoutCode.h"

#include "platform/Codec.h"
#include "platform/EditBuffer.h"
#include "sami/SamiFormat.h"
#include "settings/EditorSettings.h"

namespace cw {

LayoutFields InitialLayoutFields() {
    LayoutFields fields;
    fields.face = "굴림";
    fields.size = "09";
    fields.color = "white";
    fields.style = "normal";
    return fields;
}

std::string BuildLayoutHeader(const EditorSettings& settings) {
    return FillHeader(Utf8ToCp949(settings.layoutTitle), Utf8ToCp949(settings.layoutFontSize),
                      Utf8ToCp949(settings.layoutFontFace), Utf8ToCp949(settings.layoutStyle),
                      Utf8ToCp949(settings.layoutColor));
}

void OnInsertLayoutCode(IEditBuffer& edit, EditorSettings& settings, const LayoutFields& fields) {
    edit.SetRedraw(false);
    edit.SetSel(0, 0);
    edit.ScrollCaret();

    // Both searches look at the text as it was before the header went in.
    const std::string before = edit.GetText();
    const std::size_t body = FindCaseBlind(before, kBodyOpenTag);
    if (body != std::string::npos)
        edit.SetSel(0, static_cast<int>(body + kBodyOpenTag.size()));
    else
        edit.SetSel(0, 0);
    edit.ScrollCaret();

    settings.layoutTitle = fields.title;
    settings.layoutFontFace = fields.face;
    settings.layoutColor = fields.color;
    settings.layoutFontSize = fields.size;
    settings.layoutStyle = fields.style;
    edit.ReplaceSel(BuildLayoutHeader(settings), false);

    if (FindCaseBlind(before, kBodyCloseTag) == std::string::npos) {
        const int end = edit.GetLength();
        edit.SetSel(end, end);
        edit.ScrollCaret();
        edit.ReplaceSel(kFooter, false);
    }
    edit.SetRedraw(true);
}

}  // namespace cw
