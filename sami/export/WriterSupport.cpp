#include "sami/export/WriterSupport.h"

namespace cw {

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

void AppendTaggedLine(std::string& out, const CaptionLine& line, std::string_view (*colourClass)(std::uint32_t rgb),
                      bool escape) {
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
        if (!escape) {
            out += span.text;
            continue;
        }
        for (const char c : span.text) {
            if (c == '&')
                out += "&amp;";
            else if (c == '<')
                out += "&lt;";
            else if (c == '>')
                out += "&gt;";
            else
                out += c;
        }
    }
    out += closing;
}

}  // namespace cw
