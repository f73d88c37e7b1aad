#include "sami/export/WriterSupport.h"

namespace cw {

namespace {

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

void AppendTwoDigits(std::string& out, long long v) {
    out += static_cast<char>('0' + v / 10 % 10);
    out += static_cast<char>('0' + v % 10);
}

void AppendCueClock(std::string& out, int ms, char separator) {
    const long long hours = ms / 3600000;
    if (hours >= 100) out += std::to_string(hours / 100);
    AppendTwoDigits(out, hours % 100);
    out += ':';
    AppendTwoDigits(out, ms / 60000 % 60);
    out += ':';
    AppendTwoDigits(out, ms / 1000 % 60);
    out += separator;
    out += static_cast<char>('0' + ms / 100 % 10);
    AppendTwoDigits(out, ms % 100);
}

void AppendCaptionText(std::string& out, std::string_view text, TextSyntax syntax) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Cues carry none (CaptionLines drops them); here a line break would
        // end the cue early, and a zero byte the whole file for readers in C.
        if (const std::size_t control = ControlCharacterAt(text, i)) {
            i += control - 1;
            continue;
        }
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '\\') {
            // libass reads \N, \n, \h, \{ and \} as escapes whatever the format
            // (FFmpeg hands the backslashes of SRT and WebVTT on as they are),
            // and has no escape for the backslash itself. A word joiner parts
            // the pair; a span's last backslash gets one too, as a tag or an
            // override block may follow it.
            out += c;
            if (next == '\0' || next == 'N' || next == 'n' || next == 'h' || next == '{' || next == '}')
                out += kWordJoiner;
            continue;
        }
        switch (syntax) {
            case TextSyntax::Srt:
                out += c;
                // SRT has no escapes, and FFmpeg drops "<name>" as a tag it does
                // not know when the name is letters, digits, '_' and '/'. A word
                // joiner after the '<' makes it text there and in the HTML-like
                // readers, where '!' and '?' open markup too.
                // A span's last '<' gets one too, as the next span's text may
                // follow it with no tag between.
                if (c == '<' &&
                    (next == '\0' || IsAsciiAlnum(next) || next == '_' || next == '/' || next == '!' || next == '?'))
                    out += kWordJoiner;
                break;
            case TextSyntax::Vtt:
                if (c == '&')
                    out += "&amp;";
                else if (c == '<')
                    out += "&lt;";
                else if (c == '>')
                    out += "&gt;";
                else
                    out += c;
                break;
            case TextSyntax::Ass:
                if (c == '{' || c == '}') out += '\\';  // a brace would open or close an override block
                out += c;
                break;
        }
    }
}

void AppendTaggedLine(std::string& out, const CaptionLine& line, std::string_view (*colourClass)(std::uint32_t rgb),
                      TextSyntax syntax) {
    std::string closing;
    const CaptionSpan* open = nullptr;
    for (const CaptionSpan& span : line) {
        const bool sameTags = open && open->bold == span.bold && open->italic == span.italic &&
                              open->underline == span.underline && (!colourClass || open->rgb == span.rgb);
        if (!sameTags) {
            out += closing;
            closing.clear();
            if (colourClass && span.rgb) {
                out.append("<c.").append(colourClass(*span.rgb)).append(">");
                closing.insert(0, "</c>");
            }
            const auto tag = [&](bool on, std::string_view name) {
                if (!on) return;
                out.append("<").append(name).append(">");
                closing.insert(0, "</" + std::string(name) + ">");
            };
            tag(span.bold, "b");
            tag(span.italic, "i");
            tag(span.underline, "u");
            open = &span;
        }
        AppendCaptionText(out, span.text, syntax);
    }
    out += closing;
}

}  // namespace cw
