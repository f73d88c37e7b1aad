/*
 * Converts between UTF-8 and UTF-16 so that ill-formed bytes survive the round trip, and maps
 * positions between the two forms. Decoding, measuring and position mapping pass the UTF-8 rules
 * as a function to shared routines, while encoding has its own loop. CharLength has to agree with
 * the branches of Utf8Encode, or computed offsets would drift away from the bytes really written.
 */
#include "platform/Utf8Codec.h"

#include "platform/Utf16.h"
#include "platform/Utf8.h"

namespace cw {

namespace {

inline bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Encoded length of one code point; an unpaired surrogate is a stand-in
// (one byte) or U+FFFD (three).
inline std::size_t CharLength(char32_t c) {
    if (c < 0x80) return 1;
    if (c < 0x800) return 2;
    if (c >= 0xD800 && c <= 0xDFFF) return c >= kUtf8StandInBase && c <= kUtf8StandInBase + 0xFF ? 1 : 3;
    return c < 0x10000 ? 3 : 4;
}

template <bool kLine>
std::u16string DecodeImpl(std::string_view bytes) {
    return DecodeBytes<kLine>(bytes, kUtf8StandInBase, [bytes](std::size_t i, char16_t*& o) -> std::size_t {
        const Utf8Sequence sequence = ReadUtf8(bytes, i);
        if (!sequence.wellFormed) return 0;
        const char32_t c = sequence.codePoint;
        // U+1F600 leaves 0xF600 after the subtraction: the upper bits 0x3D give D83D, the lower
        // ten bits 0x200 give DE00.
        if (c >= 0x10000) {
            *o++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            *o++ = static_cast<char16_t>(c);
        }
        return sequence.length;
    });
}

}  // namespace

std::size_t Utf8CharSize(std::string_view text, std::size_t pos) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) return 1;
    const Utf8Sequence sequence = ReadUtf8(text, pos);
    // An ill-formed part can span several bytes (a cut-off E2 82 has length 2), but its bytes
    // decode one by one, so the size here is 1.
    return sequence.wellFormed ? sequence.length : 1;
}

std::size_t Utf8CharStart(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    if (!IsContinuation(static_cast<unsigned char>(text[pos]))) return pos;
    // The nearest byte before that is no continuation is the only lead that
    // can cover pos; the bytes between are continuations, never starts of
    // their own, so whatever came before, the text splits there.
    for (std::size_t back = 1; back <= 3 && back <= pos; ++back) {
        const std::size_t lead = pos - back;
        if (IsContinuation(static_cast<unsigned char>(text[lead]))) continue;
        const Utf8Sequence sequence = ReadUtf8(text, lead);
        // The lead has to reach pos. In E2 82 AC with pos 2, back is 2 and the length 3, so the
        // start is 0; in 41 80 with pos 1, the length 1 does not reach, so the stray 80 starts
        // itself.
        return sequence.wellFormed && sequence.length > back ? lead : pos;
    }
    return pos;
}

std::u16string Utf8Decode(std::string_view bytes) { return DecodeImpl<false>(bytes); }

std::u16string Utf8DecodeLine(std::string_view lineBytes) { return DecodeImpl<true>(lineBytes); }

std::string Utf8Encode(std::u16string_view text) {
    const std::size_t n = text.size();
    // Sized in advance because the loop writes through a raw pointer without checking for room. A
    // surrogate pair has six bytes reserved and uses four.
    std::string out(n * 3, '\0');  // no unit takes more than three bytes
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    for (std::size_t i = 0; i < n;) {
        std::size_t units = 1;
        char32_t c = CodePointAt(text, i, units);
        i += units;
        if (c < 0x80) {
            *o++ = static_cast<unsigned char>(c);
        } else if (c < 0x800) {
            *o++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Pairs have already been joined into a code point above U+FFFF, so a surrogate seen
            // here is unpaired.
            if (c >= 0xD800 && c <= 0xDFFF) {
                if (c >= kUtf8StandInBase && c <= kUtf8StandInBase + 0xFF) {
                    *o++ = static_cast<unsigned char>(c - kUtf8StandInBase);
                    // Skips the three-byte write below: U+DCFF becomes the single byte FF.
                    continue;
                }
                c = 0xFFFD;
            }
            *o++ = static_cast<unsigned char>(0xE0 | (c >> 12));
            *o++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else {
            *o++ = static_cast<unsigned char>(0xF0 | (c >> 18));
            *o++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
    }
    // Cuts off the unused reserve; the length is how far the write pointer has moved from the
    // start.
    out.resize(static_cast<std::size_t>(o - reinterpret_cast<unsigned char*>(out.data())));
    return out;
}

std::size_t Utf8EncodedLength(std::u16string_view text) { return EncodedLengthOf(text, CharLength); }

std::size_t Utf16IndexToUtf8Offset(std::u16string_view text, std::size_t index) {
    return OffsetOfIndex(text, index, CharLength);
}

// With U+20AC followed by "a", byte offsets 0 to 2 give index 0 and offset 3 gives index 1.
std::size_t Utf8OffsetToUtf16Index(std::u16string_view text, std::size_t byteOffset) {
    return IndexOfOffset(text, byteOffset, CharLength);
}

}  // namespace cw
