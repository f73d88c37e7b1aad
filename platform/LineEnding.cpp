/*
 * Converts text between LF and CR LF breaks in both directions; the ending that TakeLineEnding
 * returns has to be kept and handed to GiveLineEnding when the text is written.
 */
#include "platform/LineEnding.h"

namespace cw {

LineEnding DetectLineEnding(std::string_view text) {
    return text.find('\r') == std::string_view::npos && text.find('\n') != std::string_view::npos ? LineEnding::Lf
                                                                                                  : LineEnding::CrLf;
}

LineEnding TakeLineEnding(std::string& text) {
    const LineEnding ending = DetectLineEnding(text);
    if (ending == LineEnding::CrLf) return ending;
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    text = std::move(out);
    return ending;
}

std::string GiveLineEnding(std::string text, LineEnding ending) {
    if (ending == LineEnding::CrLf) return text;
    std::size_t to = 0;
    // Compacts in place: to never passes from, so unread bytes are not overwritten. The text a,
    // CR, LF, b shrinks from four bytes to three.
    for (std::size_t from = 0; from < text.size(); ++from) {
        if (text[from] == '\r' && from + 1 < text.size() && text[from + 1] == '\n') continue;
        text[to++] = text[from];
    }
    text.resize(to);
    return text;
}

}  // namespace cw
