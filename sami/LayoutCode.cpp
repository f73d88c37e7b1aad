/*
 * Puts a SAMI header and footer around the editor's text, shows them, and takes them off again.
 * The header is filled from the layout fields in the settings, converted to the editor's encoding
 * for insertion and left in UTF-8 for viewing. Removal works on a plain string first, and the
 * editor is touched when that string came out shorter.
 */
#include "sami/LayoutCode.h"

#include "platform/EditBuffer.h"
#include "platform/TextCodec.h"
#include "sami/SamiFormat.h"
#include "sami/SamiMarkup.h"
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

std::string BuildLayoutHeader(const EditorSettings& settings, const ITextCodec& codec) {
    const LayoutFields& f = settings.layout;
    return FillHeader(FromUtf8(f.title, codec), FromUtf8(f.size, codec), FromUtf8(f.face, codec),
                      FromUtf8(f.style, codec), FromUtf8(f.color, codec));
}

void OnInsertLayoutCode(IEditBuffer& edit, EditorSettings& settings, const LayoutFields& fields) {
    // Header and footer are one change to undo.
    UndoStep step(edit);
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

    // The fields are stored first because BuildLayoutHeader reads them from the settings.
    settings.layout = fields;
    edit.ReplaceSel(BuildLayoutHeader(settings, edit.Codec()), true);

    if (FindCaseBlind(before, kBodyCloseTag) == std::string::npos) {
        // The length is read after the header went in, so the footer lands at the new end.
        const int end = edit.GetLength();
        edit.SetSel(end, end);
        edit.ScrollCaret();
        edit.ReplaceSel(kFooter, true);
    }
    edit.SetRedraw(true);
}

LayoutCodeText LayoutCodeView(const EditorSettings& settings) {
    LayoutCodeText view;
    const LayoutFields& f = settings.layout;
    view.header = FillHeader(f.title, f.size, f.face, f.style, f.color);
    view.footer = std::string(kFooter);
    return view;
}

std::string StripLayoutCode(std::string_view text) {
    std::size_t begin = 0;
    if (const std::size_t body = FindCaseBlind(text, kBodyOpenTag); body != std::string_view::npos) {
        begin = body + kBodyOpenTag.size();
        if (text.substr(begin, kLineEnd.size()) == kLineEnd) begin += kLineEnd.size();
    }
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t end = text.size();
    std::size_t cut = end;
    // From the end backwards: "</SAMI>" first, then "</BODY>" before it. A missing "</SAMI>"
    // leaves cut at the end, so "</BODY>" alone is still found. Blanks after a tag that is found
    // go with it.
    for (const std::string_view closing : {std::string_view("</SAMI>"), kBodyCloseTag}) {
        std::size_t at = cut;
        while (at > begin && isBlank(text[at - 1])) --at;
        if (at - begin >= closing.size() && EqualsCaseBlind(text.substr(at - closing.size(), closing.size()), closing))
            cut = at - closing.size();
    }
    // Without a closing tag cut is still the end, and the body's own trailing line end stays.
    if (cut < end) {
        end = cut;
        if (end - begin >= kLineEnd.size() && text.substr(end - kLineEnd.size(), kLineEnd.size()) == kLineEnd)
            end -= kLineEnd.size();
    }
    return std::string(text.substr(begin, end - begin));
}

bool OnRemoveLayoutCode(IEditBuffer& edit) {
    const std::string text = edit.GetText();
    const std::string stripped = StripLayoutCode(text);
    // Stripping takes bytes off the two ends, so an equal size means an equal text.
    if (stripped.size() == text.size()) return false;
    edit.SetSel(0, -1);
    edit.ReplaceSel(stripped, true);
    edit.SetSel(0, 0);
    edit.ScrollCaret();
    return true;
}

}  // namespace cw
