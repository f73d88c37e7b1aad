#pragma once
// Walking UTF-16 text by code point, shared by the codecs: an unpaired
// surrogate is a code point of its own, one unit long. And the decoders'
// common loop.
#include <cstddef>
#include <string>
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

// Bytes to UTF-16: a byte below 0x80 is itself (in a line, kLine, a lone CR
// or LF and a zero byte get the stand-in standInBase + byte); at any other
// byte step(i, o) writes the units of the character starting at i and returns
// the bytes it took, or 0 when the byte starts none and gets its stand-in. No
// character may take fewer bytes than units.
template <bool kLine, class Step>
std::u16string DecodeBytes(std::string_view bytes, char16_t standInBase, Step step) {
    std::u16string out(bytes.size(), u'\0');
    char16_t* o = out.data();
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            *o++ = kLine && (b == 0x0A || b == 0x0D || b == 0) ? static_cast<char16_t>(standInBase + b) : b;
            ++i;
        } else if (const std::size_t taken = step(i, o)) {
            i += taken;
        } else {
            *o++ = static_cast<char16_t>(standInBase + b);
            ++i;
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

}  // namespace cw
