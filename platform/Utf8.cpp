/*
 * Decodes, checks and writes UTF-8 one code point at a time. The check walks a text by the lengths
 * the reader returns; these are at least 1 even for bad bytes, so the walk moves on whatever it
 * meets. The writer keeps no state between calls and appends to what the string already holds.
 */
#include "platform/Utf8.h"

namespace cw {

Utf8Sequence ReadUtf8(std::string_view text, std::size_t pos) {
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) return {b, 1, true};
    // Length and the allowed range of the second byte (this excludes
    // overlong forms, surrogates and values above U+10FFFF).
    std::size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t c = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        c = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        c = b & 0x0Fu;
        // E0 A0 80 is U+0800, the first code point that needs three bytes; E0 9F BF would be
        // U+07FF, which fits in two.
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        c = b & 0x07u;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return {U'\uFFFD', 1, false};
    }
    // k counts the bytes accepted so far, lead included, so after a break or a cut-off text it is
    // the length of the ill-formed part: E2 82 41 gives 2, and the next read starts at 41.
    std::size_t k = 1;
    for (; k < length && pos + k < text.size(); ++k) {
        const auto cb = static_cast<unsigned char>(text[pos + k]);
        if (k == 1 ? (cb < lo || cb > hi) : (cb < 0x80 || cb > 0xBF)) break;
        c = (c << 6) | (cb & 0x3Fu);
    }
    if (k < length) return {U'\uFFFD', k, false};
    return {c, length, true};
}

bool IsStrictUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Sequence sequence = ReadUtf8(bytes, i);
        if (!sequence.wellFormed) return false;
        i += sequence.length;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Done before the size tests, so a surrogate takes the three-byte branch as EF BF BD.
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace cw
