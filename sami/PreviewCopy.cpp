/*
 * Converts the edited text to UTF-8 and makes it begin with a bare SAMI tag, either by cutting
 * down to the text's own tag or by putting the layout header in front.
 */
#include "sami/PreviewCopy.h"

#include "platform/Codec.h"
#include "sami/LayoutCode.h"
#include "sami/SamiFormat.h"

namespace cw {

namespace {

std::string ToUtf8(std::string_view text, bool textIsUtf8) {
    // Both conversions turn what is no character into U+FFFD; CP949 keeps its
    // stand-ins for bad bytes, which mean nothing to the engine.
    if (textIsUtf8) return Utf16ToUtf8(Utf8ToUtf16(text));
    std::u16string wide = Cp949Decode(text);
    for (char16_t& c : wide)
        if (c >= kCp949StandInBase && c <= kCp949StandInBase + 0xFF) c = u'\uFFFD';
    return Utf16ToUtf8(wide);
}

bool EndsTagName(char c) { return c == '>' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string PreviewCopy(std::string_view text, bool textIsUtf8, const EditorSettings& settings) {
    const std::string utf8 = ToUtf8(text, textIsUtf8);
    constexpr std::string_view kTag = "<SAMI";
    // Without a sync this is npos, so a SAMI tag anywhere in the text counts.
    const std::size_t firstSync = FindCaseBlind(utf8, "<SYNC");
    for (std::size_t at = FindCaseBlind(utf8, kTag); at != std::string::npos && at < firstSync;
         at = FindCaseBlind(utf8, kTag, at + 1)) {
        const std::size_t after = at + kTag.size();
        // A longer name such as SAMIX is passed over, and the search goes on one byte later.
        if (after >= utf8.size() || !EndsTagName(utf8[after])) continue;
        const std::size_t close = utf8.find('>', after);
        if (close == std::string::npos) break;
        // The tag's attributes are dropped with its original spelling.
        return "<SAMI>" + utf8.substr(close + 1);
    }
    return LayoutCodeView(settings).header + utf8;
}

}  // namespace cw
