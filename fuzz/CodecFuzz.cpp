// The codecs' promises on any bytes: each of the two (CP949 and UTF-8)
// decodes any bytes to text that encodes back to the same bytes, and its
// lengths, character sizes and offsets agree with that; the UTF-8
// conversions keep what they promise; a file of any encoding decoded and
// encoded back unchanged is the same bytes. The input is read as bytes and
// as UTF-16 units.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/Codec.h"
#include "platform/FileEncoding.h"
#include "platform/TextCodec.h"
#include "platform/Utf8.h"

namespace {

// What a line decoded for the widget never holds: a lone CR or LF would
// break it, a zero would not show.
constexpr std::u16string_view kLineBreaksAndZero(u"\r\n\0", 3);

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The offset conversions cost up to the length of the text each: in a long
// input only both ends and some points between are converted.
bool Probed(std::size_t i, std::size_t n) { return n <= 64 || i < 8 || i + 8 >= n || i % (n / 16) == 0; }

void CheckBytes(std::string_view bytes) {
    const std::u16string text = cw::Cp949Decode(bytes);
    FUZZ_CHECK(cw::Cp949Encode(text) == bytes);
    FUZZ_CHECK(cw::Cp949EncodedLength(text) == bytes.size());

    const std::u16string line = cw::Cp949DecodeLine(bytes);
    FUZZ_CHECK(line.find_first_of(kLineBreaksAndZero) == std::u16string::npos);
    FUZZ_CHECK(cw::Cp949Encode(line) == bytes);

    // One UTF-16 unit per character, and the character sizes tile the bytes.
    std::size_t pos = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        FUZZ_CHECK(pos < bytes.size());
        const std::size_t size = cw::Cp949CharSize(bytes, pos);
        FUZZ_CHECK(size == 1 || size == 2);
        if (!Probed(i, text.size())) {
            pos += size;
            continue;
        }
        FUZZ_CHECK(cw::Utf16IndexToCp949Offset(text, i) == pos);
        FUZZ_CHECK(cw::Cp949OffsetToUtf16Index(text, pos) == i);
        FUZZ_CHECK(cw::Cp949CharStart(bytes, pos) == pos);
        if (size == 2) {
            FUZZ_CHECK(cw::Cp949CharStart(bytes, pos + 1) == pos);
            FUZZ_CHECK(cw::Cp949OffsetToUtf16Index(text, pos + 1) == i);
        }
        pos += size;
    }
    FUZZ_CHECK(pos == bytes.size());
    FUZZ_CHECK(cw::Cp949CharStart(bytes, bytes.size()) == bytes.size());
    FUZZ_CHECK(cw::Cp949CharStart(bytes, bytes.size() + 3) == bytes.size());
    FUZZ_CHECK(cw::Utf16IndexToCp949Offset(text, text.size() + 1) == bytes.size());
    FUZZ_CHECK(cw::Cp949OffsetToUtf16Index(text, bytes.size()) == text.size());

    const std::string utf8 = cw::Cp949ToUtf8(bytes);
    FUZZ_CHECK(cw::IsStrictUtf8(utf8));
    FUZZ_CHECK(cw::Utf8ToCp949(utf8) == bytes);
    FUZZ_CHECK(cw::Utf8ToUtf16(utf8) == text);
}

void CheckUtf16(std::u16string_view text) {
    const std::string bytes = cw::Cp949Encode(text);
    FUZZ_CHECK(cw::Cp949EncodedLength(text) == bytes.size());
    // What was written reads back as itself: the references stay ASCII.
    FUZZ_CHECK(cw::Cp949Encode(cw::Cp949Decode(bytes)) == bytes);

    std::size_t previous = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (!Probed(i, text.size() + 1)) continue;
        const std::size_t offset = cw::Utf16IndexToCp949Offset(text, i);
        FUZZ_CHECK(offset >= previous && offset <= bytes.size());
        previous = offset;
        const bool insidePair = i > 0 && i < text.size() && IsHighSurrogate(text[i - 1]) && IsLowSurrogate(text[i]);
        if (!insidePair) FUZZ_CHECK(cw::Cp949OffsetToUtf16Index(text, offset) == i);
    }
    FUZZ_CHECK(previous == bytes.size());

    const std::string utf8 = cw::Utf16ToUtf8(text);
    FUZZ_CHECK(cw::IsStrictUtf8(utf8));
    const std::u16string back = cw::Utf8ToUtf16(utf8);
    FUZZ_CHECK(back.size() == text.size());  // a lone surrogate became one U+FFFD
    FUZZ_CHECK(cw::Utf16ToUtf8(back) == utf8);
}

// The promises every codec makes, the same for both.
void CheckCodec(const cw::ITextCodec& codec, std::string_view bytes) {
    const std::u16string text = codec.Decode(bytes);
    FUZZ_CHECK(codec.Encode(text) == bytes);
    FUZZ_CHECK(codec.EncodedLength(text) == bytes.size());
    const std::u16string line = codec.DecodeLine(bytes);
    FUZZ_CHECK(line.find_first_of(kLineBreaksAndZero) == std::u16string::npos);
    FUZZ_CHECK(codec.Encode(line) == bytes);

    std::size_t pos = 0;
    std::size_t index = 0;
    for (std::size_t n = 0; pos < bytes.size(); ++n) {
        const std::size_t size = codec.CharSize(bytes, pos);
        FUZZ_CHECK(size >= 1 && size <= 4 && pos + size <= bytes.size());
        if (Probed(n, bytes.size())) {
            FUZZ_CHECK(codec.CharStart(bytes, pos) == pos);
            FUZZ_CHECK(codec.CharStart(bytes, pos + size - 1) == pos);
            FUZZ_CHECK(codec.IndexToOffset(text, index) == pos);
            FUZZ_CHECK(codec.OffsetToIndex(text, pos + size - 1) == index);
        }
        // A character of four bytes is a surrogate pair.
        index += size == 4 && codec.Encoding() == cw::TextEncoding::Utf8 ? 2 : 1;
        pos += size;
    }
    FUZZ_CHECK(index == text.size());
    FUZZ_CHECK(codec.CharStart(bytes, bytes.size()) == bytes.size());
    FUZZ_CHECK(codec.OffsetToIndex(text, bytes.size()) == text.size());
    for (int b = 0; b < 256; b += 37) {
        const char16_t standIn = codec.StandIn(static_cast<unsigned char>(b));
        FUZZ_CHECK(codec.IsStandIn(standIn));
        FUZZ_CHECK(codec.Encode(std::u16string(1, standIn)) == std::string(1, static_cast<char>(b)));
    }
    // Into the other encoding, every character is one of its own: no byte is
    // left that is no character there. The same encoding changes nothing.
    const cw::ITextCodec& other = &codec == &cw::Cp949Codec() ? cw::Utf8Codec() : cw::Cp949Codec();
    const std::u16string there = other.Decode(cw::ConvertText(bytes, codec, other));
    FUZZ_CHECK(std::none_of(there.begin(), there.end(), [&](char16_t unit) { return other.IsStandIn(unit); }));
    FUZZ_CHECK(cw::ConvertText(bytes, codec, codec) == bytes);
}

void CheckFile(std::string_view bytes) {
    const cw::FileText file = cw::DecodeFile(std::string(bytes));
    FUZZ_CHECK(file.encoding == cw::DetectFileEncoding(bytes));
    const std::string back = cw::EncodeFile(file.text, file.encoding, file.trailer);
    FUZZ_CHECK(back == bytes);
}

void CheckUtf8(std::string_view bytes) {
    // The sequences tile the bytes; a well formed one is its code point
    // written again, and strict UTF-8 is exactly all of them well formed.
    std::string rewritten;
    bool strict = true;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const cw::Utf8Sequence sequence = cw::ReadUtf8(bytes, pos);
        FUZZ_CHECK(sequence.length >= 1 && sequence.length <= 4 && pos + sequence.length <= bytes.size());
        if (sequence.wellFormed) {
            std::string one;
            cw::AppendUtf8(one, sequence.codePoint);
            FUZZ_CHECK(one == bytes.substr(pos, sequence.length));
        } else {
            FUZZ_CHECK(sequence.codePoint == 0xFFFD);
            strict = false;
        }
        cw::AppendUtf8(rewritten, sequence.codePoint);
        pos += sequence.length;
    }
    FUZZ_CHECK(cw::IsStrictUtf8(bytes) == strict);
    FUZZ_CHECK(cw::IsStrictUtf8(rewritten));
    FUZZ_CHECK(cw::Utf16ToUtf8(cw::Utf8ToUtf16(bytes)) == rewritten);
    if (strict) FUZZ_CHECK(rewritten == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckBytes(bytes);
    CheckCodec(cw::Cp949Codec(), bytes);
    CheckCodec(cw::Utf8Codec(), bytes);
    CheckFile(bytes);
    CheckUtf8(bytes);
    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    CheckUtf16(units);
    return 0;
}
