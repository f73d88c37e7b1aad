#pragma once
// Reading UTF-8 one sequence at a time: what the codecs decode and what the
// profile may write without escapes.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace cw {

struct Utf8Sequence {
    char32_t codePoint;  // U+FFFD when not well formed
    std::size_t length;  // bytes taken, at least 1
    bool wellFormed;
};

// The sequence that starts at text[pos] (pos < text.size()). Overlong forms,
// encoded surrogates and values above U+10FFFF are not well formed. A sequence
// that is not well formed takes its maximal ill-formed part (a stray byte, or
// a lead with the continuations that fit it), so a decoder writing one U+FFFD
// for each gives the replacements Unicode recommends.
// Inline: the document codec calls it for every non-ASCII character.
inline Utf8Sequence ReadUtf8(std::string_view text, std::size_t pos) {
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
    std::size_t k = 1;
    for (; k < length && pos + k < text.size(); ++k) {
        const auto cb = static_cast<unsigned char>(text[pos + k]);
        if (k == 1 ? (cb < lo || cb > hi) : (cb < 0x80 || cb > 0xBF)) break;
        c = (c << 6) | (cb & 0x3Fu);
    }
    if (k < length) return {U'\uFFFD', k, false};
    return {c, length, true};
}

// Bytes from pos up to the first byte above 0x7F (or the end), eight at a time.
inline std::size_t AsciiRunLength(std::string_view text, std::size_t pos) {
    const std::size_t n = text.size();
    std::size_t i = pos;
    for (; i + 8 <= n; i += 8) {
        unsigned long long word;
        std::memcpy(&word, text.data() + i, 8);
        if (word & 0x8080808080808080ull) break;
    }
    while (i < n && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    return i - pos;
}

// Strictly valid UTF-8: every sequence well formed, nothing cut short.
bool IsStrictUtf8(std::string_view bytes);

// One code point written as UTF-8; a surrogate is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace cw
