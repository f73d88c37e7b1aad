/*
 * Builds SAMI text by copying format strings byte by byte and putting values where placeholders
 * stand, and searches text without regard to ASCII case. Sync lines and font tags go through one
 * filler that returns a new string, while the header keeps its own loop because its placeholders
 * are spread over a table of lines. No state is kept between calls, and values go in without
 * escaping.
 */
#include "sami/SamiFormat.h"

#include <charconv>

namespace cw {

namespace {
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string FillPlaceholders(std::string_view format, std::initializer_list<std::string_view> values) {
    std::string out;
    std::size_t size = format.size();
    // Adds up the format and all values, an upper bound on the result, so the appends below never
    // reallocate.
    for (std::string_view v : values) size += v.size();
    out.reserve(size);
    const std::string_view* next = values.begin();
    std::size_t i = 0;
    while (i < format.size()) {
        // Once the values run out, a further placeholder is copied literally, so next is never
        // read past the end. Surplus values are ignored.
        if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == 'd') &&
            next != values.end()) {
            out.append(*next++);
            i += 2;
        } else {
            out.push_back(format[i++]);
        }
    }
    return out;
}

void AppendInt(std::string& out, int value) {
    // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room here.
    // It writes no terminating zero, hence the append by end pointer.
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

std::string FormatInt(int value) {
    std::string out;
    AppendInt(out, value);
    return out;
}

std::string FillHeader(std::string_view title, std::string_view fontSize, std::string_view fontFace,
                       std::string_view weight, std::string_view color) {
    std::string out;
    out.reserve(640 + title.size() + fontSize.size() + fontFace.size() + weight.size() + color.size());
    const std::string_view values[] = {title, fontSize, fontFace, weight, color};
    // Counts across lines, not per line: the title takes value 0 on the third line, the font size
    // value 1 on the twelfth.
    std::size_t next = 0;
    for (std::string_view line : kHeaderTemplateLines) {
        std::size_t i = 0;
        while (i < line.size()) {
            if (line[i] == '%' && i + 1 < line.size() && line[i + 1] == 's' && next < std::size(values)) {
                out.append(values[next++]);
                i += 2;
            } else {
                out.push_back(line[i++]);
            }
        }
        out.append(kLineEnd);
    }
    return out;
}

std::string SyncLineText(int ms) { return FillPlaceholders(kSyncLineFormat, {FormatInt(ms)}); }

std::string BlankSyncLineText(int ms) { return FillPlaceholders(kBlankSyncLineFormat, {FormatInt(ms)}); }

std::string FontOpenTag(std::string_view color, std::string_view face, std::string_view size, bool italic, bool bold) {
    // The format leaves the style attribute open, so the italic and bold parts must come before
    // the end string that closes the quote and the tag.
    std::string out = FillPlaceholders(kFontOpenTagFormat, {color, face, size});
    if (italic) out.append(kFontOpenTagItalic);
    if (bold) out.append(kFontOpenTagBold);
    out.append(kFontOpenTagEnd);
    return out;
}

std::size_t FindCaseBlind(std::string_view text, std::string_view pattern, std::size_t from) {
    if (pattern.empty()) return from <= text.size() ? from : std::string_view::npos;
    // Must come before the subtraction below, which is unsigned and would wrap to a huge last
    // position.
    if (text.size() < pattern.size()) return std::string_view::npos;
    const char first = pattern[0];
    // The last start where the pattern still fits: 10 bytes of text and a pattern of 4 give 6. A
    // from beyond it skips the loop and gives npos.
    const std::size_t last = text.size() - pattern.size();
    for (std::size_t i = from; i <= last; ++i) {
        if (UpperAscii(text[i]) != UpperAscii(first)) continue;
        std::size_t k = 1;
        while (k < pattern.size() && UpperAscii(text[i + k]) == UpperAscii(pattern[k])) ++k;
        if (k == pattern.size()) return i;
    }
    return std::string_view::npos;
}

}  // namespace cw
