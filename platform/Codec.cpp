/*
 * Converts text between CP949 bytes, UTF-16 and UTF-8. Decoding looks pairs up in the constant
 * decode table; encoding uses the reverse table, filled on first use and then shared by the
 * encoder and the length, count and offset functions. Those functions work from EncodedCharLength
 * instead of building the bytes, so a change to what Cp949Encode writes must be made there too.
 * UTF-8 reaches CP949, and CP949 reaches UTF-8, by way of UTF-16.
 */
#include "platform/Codec.h"

#include <algorithm>
#include <cstdint>

#include "platform/Cp949Table.h"
#include "platform/Utf16.h"
#include "platform/Utf8.h"

namespace cw {

// Entry 0 means that no pair exists, so the array is cleared first and pairs that decode to 0 are
// skipped. Lead index 0x30 and trail index 0x60 are stored as 0xB1A1.
void BuildCp949EncodeTable(std::uint16_t (&out)[0x10000]) {
    for (auto& entry : out) entry = 0;
    for (int lead = 0; lead < kCp949LeadCount; ++lead)
        for (int trail = 0; trail < kCp949TrailCount; ++trail)
            if (const std::uint16_t unit = kCp949DecodeTable[lead][trail])
                out[unit] = static_cast<std::uint16_t>(((lead + kCp949FirstLead) << 8) | (trail + kCp949FirstTrail));
}

namespace {

// The UTF-16 unit of a valid pair, 0 otherwise.
inline char16_t PairUnit(unsigned char lead, unsigned char trail) {
    // A byte below the first valid one wraps to a huge unsigned value, so the single upper
    // comparison rejects both sides before the table is indexed.
    const unsigned l = lead - static_cast<unsigned>(kCp949FirstLead);
    const unsigned t = trail - static_cast<unsigned>(kCp949FirstTrail);
    if (l >= static_cast<unsigned>(kCp949LeadCount) || t >= static_cast<unsigned>(kCp949TrailCount)) return 0;
    return kCp949DecodeTable[l][t];
}

inline bool IsPair(std::string_view text, std::size_t pos) {
    return pos + 1 < text.size() &&
           PairUnit(static_cast<unsigned char>(text[pos]), static_cast<unsigned char>(text[pos + 1])) != 0;
}

// Built on first use (thread-safe static initialisation); about 17k stores.
struct EncodeTableData {
    std::uint16_t pair[0x10000];
};

// The table is not written after its initialisation, so threads may read through the returned
// pointer without a lock.
const std::uint16_t* EncodeTable() {
    static const EncodeTableData table = [] {
        EncodeTableData t;
        BuildCp949EncodeTable(t.pair);
        return t;
    }();
    return table.pair;
}

inline bool IsStandIn(char32_t c) { return c >= kCp949StandInBase && c <= kCp949StandInBase + 0xFF; }

inline std::size_t DecimalDigits(char32_t c) {
    std::size_t n = 1;
    while (c >= 10) {
        c /= 10;
        ++n;
    }
    return n;
}

// Encoded length of one code point.
inline std::size_t EncodedCharLength(char32_t c, const std::uint16_t* table) {
    if (c < 0x80 || IsStandIn(c)) return 1;
    if (c < 0x10000 && table[c] != 0) return 2;
    return 3 + DecimalDigits(c);  // "&#" digits ";"
}

// The lambda handles pairs only: it writes one unit and returns the 2 bytes used, or writes
// nothing and returns 0 when no valid pair starts at i. Both public decoders share it and so
// recognise the same pairs.
template <bool kLine>
std::u16string DecodeImpl(std::string_view bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    return DecodeBytes<kLine>(bytes, kCp949StandInBase, [s, n](std::size_t i, char16_t*& o) -> std::size_t {
        if (i + 1 >= n) return 0;
        const char16_t unit = PairUnit(s[i], s[i + 1]);
        if (unit == 0) return 0;
        *o++ = unit;
        return 2;
    });
}

}  // namespace

std::size_t Cp949CharSize(std::string_view text, std::size_t pos) { return IsPair(text, pos) ? 2 : 1; }

std::size_t Cp949CharStart(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    // If bytes j-1, j do not form a valid pair, j starts a character whichever
    // way the text before it was split: either j-1 stood alone or it ended a
    // pair. From such a j up to pos every adjacent pair is valid, so the text
    // splits into pairs from j and only the parity of pos - j matters.
    std::size_t j = pos;
    while (j > 0 && IsPair(text, j - 1)) --j;
    // With pos 5 and the walk stopped at j = 2, the pairs start at 2 and 4, so byte 5 is the
    // second half of the pair at 4. An odd distance implies pos is at least 1.
    return (pos - j) % 2 == 0 ? pos : pos - 1;
}

std::u16string Cp949Decode(std::string_view bytes) { return DecodeImpl<false>(bytes); }

std::u16string Cp949DecodeLine(std::string_view lineBytes) { return DecodeImpl<true>(lineBytes); }

std::string Cp949Encode(std::u16string_view text) {
    const std::uint16_t* table = EncodeTable();
    const std::size_t n = text.size();
    // Two bytes per unit covers everything but references, which grow the
    // buffer geometrically when they need more.
    std::string out(n * 2, '\0');
    std::size_t o = 0;
    std::size_t i = 0;
    while (i < n) {
        const char16_t u = text[i];
        if (u < 0x80) {
            out[o++] = static_cast<char>(u);
            ++i;
            continue;
        }
        if (const std::uint16_t pair = table[u]) {
            out[o++] = static_cast<char>(pair >> 8);
            out[o++] = static_cast<char>(pair & 0xFF);
            ++i;
            continue;
        }
        if (IsStandIn(u)) {
            out[o++] = static_cast<char>(u - kCp949StandInBase);
            ++i;
            continue;
        }
        std::size_t units = 1;
        char32_t c = CodePointAt(text, i, units);
        i += units;
        // Counts the bytes written, this reference and two bytes for each unit left, which is why
        // the branches above can store without a check. A lone U+1F600 starts with 4 bytes and
        // needs 3 + 6, so the buffer grows to 9.
        const std::size_t needed = o + 3 + DecimalDigits(c) + (n - i) * 2;
        if (needed > out.size()) out.resize(std::max(needed, out.size() * 2));
        // The digits come out lowest first and are copied backwards; ten places hold any 32-bit
        // value.
        char digits[10];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + c % 10);
            c /= 10;
        } while (c != 0);
        out[o++] = '&';
        out[o++] = '#';
        while (count > 0) out[o++] = digits[--count];
        out[o++] = ';';
    }
    out.resize(o);
    return out;
}

std::size_t Cp949EncodedLength(std::u16string_view text) {
    const std::uint16_t* table = EncodeTable();
    return EncodedLengthOf(text, [table](char32_t c) { return EncodedCharLength(c, table); });
}

std::size_t Cp949ReferenceCount(std::u16string_view text) {
    const std::uint16_t* table = EncodeTable();
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t units = 1;
        if (EncodedCharLength(CodePointAt(text, i, units), table) > 2) ++count;
        i += units;
    }
    return count;
}

// For U+1F600 followed by A, index 2 gives offset 9, the length of the reference before the A.
std::size_t Utf16IndexToCp949Offset(std::u16string_view text, std::size_t index) {
    const std::uint16_t* table = EncodeTable();
    return OffsetOfIndex(text, index, [table](char32_t c) { return EncodedCharLength(c, table); });
}

std::size_t Cp949OffsetToUtf16Index(std::u16string_view text, std::size_t byteOffset) {
    const std::uint16_t* table = EncodeTable();
    return IndexOfOffset(text, byteOffset, [table](char32_t c) { return EncodedCharLength(c, table); });
}

// ---- UTF-8 ----

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Sequence sequence = ReadUtf8(utf8, i);
        i += sequence.length;  // one replacement for each ill-formed part
        const char32_t c = sequence.codePoint;
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction: the upper bits, 0x3D, give 0xD83D and
            // the lower ten, 0x200, give 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    // Three bytes per unit is enough: a surrogate pair needs 4 bytes for its two units.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t units = 1;
        const char32_t c = CodePointAt(text, i, units);
        i += units;
        AppendUtf8(out, c);
    }
    return out;
}

std::string Utf8ToCp949(std::string_view utf8) { return Cp949Encode(Utf8ToUtf16(utf8)); }

std::string Cp949ToUtf8(std::string_view bytes) { return Utf16ToUtf8(Cp949Decode(bytes)); }

}  // namespace cw
