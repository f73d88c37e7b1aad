#pragma once
// Walking UTF-16 text by code point, shared by the codecs: an unpaired
// surrogate is a code point of its own, one unit long.
#include <cstddef>
#include <string_view>

namespace cw {

inline bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The code point at i and how many units it takes.
inline char32_t CodePointAt(std::u16string_view text, std::size_t i, std::size_t& units) {
    const char16_t u = text[i];
    if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        units = 2;
        return 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00);
    }
    units = 1;
    return u;
}

// The three walks every codec needs, given the encoded length of one code
// point: the whole length, the offset of the character at a UTF-16 index
// (an index inside a pair means the pair), and the index of the character
// whose bytes hold an offset.
template <class CharLength>
std::size_t EncodedLengthOf(std::u16string_view text, CharLength length) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t units = 1;
        total += length(CodePointAt(text, i, units));
        i += units;
    }
    return total;
}

template <class CharLength>
std::size_t OffsetOfIndex(std::u16string_view text, std::size_t index, CharLength length) {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t units = 1;
        const char32_t c = CodePointAt(text, i, units);
        if (i + units > index) break;
        offset += length(c);
        i += units;
    }
    return offset;
}

template <class CharLength>
std::size_t IndexOfOffset(std::u16string_view text, std::size_t byteOffset, CharLength length) {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t units = 1;
        const std::size_t bytes = length(CodePointAt(text, i, units));
        if (offset + bytes > byteOffset) return i;
        offset += bytes;
        i += units;
    }
    return text.size();
}

}  // namespace cw
