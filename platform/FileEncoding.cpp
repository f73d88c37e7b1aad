/*
 * Turns a file's bytes into text for the edit buffer, and that text back into file bytes. A byte
 * order mark decides the encoding; without one the content does, between UTF-8 and CP949. UTF-16
 * is converted to UTF-8 for the buffer, while CP949 and UTF-8 pass through with just the mark
 * taken off. A caller that wants the same file back must hand EncodeFile the encoding and the
 * trailer that DecodeFile gave; unpaired surrogates and an odd last byte then survive the round
 * trip too.
 */
#include "platform/FileEncoding.h"

#include <optional>

#include "platform/TextCodec.h"
#include "platform/Utf8.h"

namespace cw {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

bool IsUtf16(FileEncoding encoding) { return encoding == FileEncoding::Utf16Le || encoding == FileEncoding::Utf16Be; }

// Empty for the encodings without a mark, so callers can insert, erase or measure it without a
// special case.
std::string_view BomOf(FileEncoding encoding) {
    switch (encoding) {
        case FileEncoding::Utf8Bom:
            return kUtf8Bom;
        case FileEncoding::Utf16Le:
            return kUtf16LeBom;
        case FileEncoding::Utf16Be:
            return kUtf16BeBom;
        default:
            return {};
    }
}

template <bool kBigEndian>
inline char16_t UnitAt(const unsigned char* p) {
    return static_cast<char16_t>(kBigEndian ? (p[0] << 8) | p[1] : p[0] | (p[1] << 8));
}

// UTF-16 units to UTF-8, an unpaired surrogate in its three-byte form.
template <bool kBigEndian>
void FromUtf16(std::string_view units, FileText& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(units.data());
    const std::size_t count = units.size() / 2;
    // Three bytes a unit is the most that can be needed, as a surrogate pair takes four for its
    // two units. The writes below rely on this room, and the second resize cuts off what is left.
    out.text.resize(count * 3);
    auto* o = reinterpret_cast<unsigned char*>(out.text.data());
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t u = UnitAt<kBigEndian>(p + 2 * i);
        if (u < 0x80) {
            *o++ = static_cast<unsigned char>(u);
        } else if (u < 0x800) {
            *o++ = static_cast<unsigned char>(0xC0 | (u >> 6));
            *o++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        } else if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count && UnitAt<kBigEndian>(p + 2 * i + 2) >= 0xDC00 &&
                   UnitAt<kBigEndian>(p + 2 * i + 2) <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The low half is used up
            // here, hence the extra ++i.
            const char32_t c = 0x10000 + ((u - 0xD800) << 10) + (UnitAt<kBigEndian>(p + 2 * i + 2) - 0xDC00u);
            *o++ = static_cast<unsigned char>(0xF0 | (c >> 18));
            *o++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
            ++i;
        } else {
            *o++ = static_cast<unsigned char>(0xE0 | (u >> 12));
            *o++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        }
    }
    out.text.resize(static_cast<std::size_t>(o - reinterpret_cast<unsigned char*>(out.text.data())));
    // An odd byte at the end is half a unit and has no place in the text; it is set aside so that
    // EncodeFile can put it back last.
    if (units.size() % 2 != 0) {
// GCC 12 sees an overlap in this one-byte copy that cannot be (GCC bug 105329).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
        out.trailer = units.substr(units.size() - 1);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    }
}

// UTF-8 to UTF-16 units; the three-byte form of a surrogate is that
// surrogate, and any other ill-formed part is U+FFFD.
template <bool kBigEndian>
void ToUtf16(std::string_view text, std::string& out) {
    // out already holds the byte order mark, so the units go after it. Two bytes for each byte of
    // text are enough: ASCII needs exactly that, and a four-byte sequence becomes four bytes.
    const std::size_t at = out.size();
    out.resize(at + 2 * text.size());
    auto* o = reinterpret_cast<unsigned char*>(out.data() + at);
    const auto put = [&o](char32_t u) {
        *o++ = static_cast<unsigned char>(kBigEndian ? u >> 8 : u & 0xFF);
        *o++ = static_cast<unsigned char>(kBigEndian ? u & 0xFF : u >> 8);
    };
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        if (s[i] < 0x80) {
            put(s[i++]);
            continue;
        }
        const Utf8Sequence sequence = ReadUtf8(text, i);
        if (sequence.wellFormed) {
            const char32_t c = sequence.codePoint;
            if (c >= 0x10000) {
                // For U+1F600 the remainder is 0xF600, which splits into 0x3D and 0x200 and gives
                // D83D DE00.
                put(0xD800 + ((c - 0x10000) >> 10));
                put(0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                put(c);
            }
            i += sequence.length;
        } else if (s[i] == 0xED && i + 2 < n && s[i + 1] >= 0xA0 && s[i + 1] <= 0xBF && s[i + 2] >= 0x80 &&
                   s[i + 2] <= 0xBF) {
            // This undoes the three-byte form FromUtf16 writes: ED A0 BD gives 0xD000 | 0x800 |
            // 0x3D = D83D. The range of the second byte keeps the result within D800 to DFFF.
            put(0xD000u | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu));
            i += 3;
        } else {
            put(0xFFFD);
            i += sequence.length;
        }
    }
    out.resize(static_cast<std::size_t>(o - reinterpret_cast<unsigned char*>(out.data())));
}

// The three marks differ in their first byte, so the order of the tests does not matter.
std::optional<FileEncoding> ByteOrderMark(std::string_view fileBytes) {
    if (fileBytes.starts_with(kUtf8Bom)) return FileEncoding::Utf8Bom;
    if (fileBytes.starts_with(kUtf16LeBom)) return FileEncoding::Utf16Le;
    if (fileBytes.starts_with(kUtf16BeBom)) return FileEncoding::Utf16Be;
    return std::nullopt;
}

// UTF-16 is never the answer here: without its mark, such a file is read as UTF-8 or CP949.
FileEncoding Unmarked(std::string_view text) {
    return DetectTextEncoding(text) == TextEncoding::Utf8 ? FileEncoding::Utf8 : FileEncoding::Cp949;
}

}  // namespace

std::string_view EncodingName(FileEncoding encoding) {
    switch (encoding) {
        case FileEncoding::Cp949:
            return "CP949";
        case FileEncoding::Utf8:
            return "UTF-8";
        case FileEncoding::Utf8Bom:
            return "UTF-8 BOM";
        case FileEncoding::Utf16Le:
            return "UTF-16 LE";
        case FileEncoding::Utf16Be:
            return "UTF-16 BE";
    }
    return {};
}

TextEncoding BufferEncoding(FileEncoding encoding) {
    return encoding == FileEncoding::Cp949 ? TextEncoding::Cp949 : TextEncoding::Utf8;
}

const ITextCodec& BufferCodec(FileEncoding encoding) { return CodecFor(BufferEncoding(encoding)); }

FileEncoding DetectFileEncoding(std::string_view fileBytes) {
    if (const std::optional<FileEncoding> marked = ByteOrderMark(fileBytes)) return *marked;
    return Unmarked(fileBytes);
}

FileText DecodeFile(std::string fileBytes) {
    FileText out;
    const std::optional<FileEncoding> marked = ByteOrderMark(fileBytes);
    // For an unmarked file CP949 is only a placeholder whose mark is empty, which makes bom 0; the
    // real choice follows below.
    out.encoding = marked.value_or(FileEncoding::Cp949);
    const std::size_t bom = BomOf(out.encoding).size();
    if (IsUtf16(out.encoding)) {
        const std::string_view units = std::string_view(fileBytes).substr(bom);
        if (out.encoding == FileEncoding::Utf16Be) {
            FromUtf16<true>(units, out);
        } else {
            FromUtf16<false>(units, out);
        }
        return out;
    }
    // A mark is believed whatever follows it, so only unmarked bytes are examined.
    if (!marked) out.encoding = Unmarked(fileBytes);
    fileBytes.erase(0, bom);
    out.text = std::move(fileBytes);
    return out;
}

// text must already be in BufferEncoding(encoding): for CP949 and UTF-8 the bytes are written as
// they are, with no conversion.
std::string EncodeFile(std::string text, FileEncoding encoding, std::string_view trailer) {
    const std::string_view bom = BomOf(encoding);
    if (!IsUtf16(encoding)) {
        // Most files need no copy at all.
        text.insert(0, bom);
        text.append(trailer);
        return text;
    }
    std::string out;
    // The upper bound of ToUtf16 plus mark and trailer, so the appends and the resize inside it
    // need no further allocation.
    out.reserve(bom.size() + 2 * text.size() + trailer.size());
    out.append(bom);
    if (encoding == FileEncoding::Utf16Be) {
        ToUtf16<true>(text, out);
    } else {
        ToUtf16<false>(text, out);
    }
    out.append(trailer);
    return out;
}

}  // namespace cw
