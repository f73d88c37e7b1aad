#include "platform/TextCodec.h"

#include <algorithm>

#include "platform/Codec.h"
#include "platform/Utf16.h"
#include "platform/Utf8.h"
#include "platform/Utf8Codec.h"

namespace cw {

namespace {

class Cp949TextCodec final : public ITextCodec {
public:
    TextEncoding Encoding() const override { return TextEncoding::Cp949; }
    std::size_t CharSize(std::string_view text, std::size_t pos) const override { return Cp949CharSize(text, pos); }
    std::size_t CharStart(std::string_view text, std::size_t pos) const override { return Cp949CharStart(text, pos); }
    std::u16string Decode(std::string_view bytes) const override { return Cp949Decode(bytes); }
    std::u16string DecodeLine(std::string_view lineBytes) const override { return Cp949DecodeLine(lineBytes); }
    char16_t StandIn(unsigned char byte) const override { return static_cast<char16_t>(kCp949StandInBase + byte); }
    bool IsStandIn(char16_t unit) const override {
        return unit >= kCp949StandInBase && unit <= kCp949StandInBase + 0xFF;
    }
    std::string Encode(std::u16string_view text) const override { return Cp949Encode(text); }
    std::size_t EncodedLength(std::u16string_view text) const override { return Cp949EncodedLength(text); }
    std::size_t ReferenceCount(std::u16string_view text) const override { return Cp949ReferenceCount(text); }
    std::size_t IndexToOffset(std::u16string_view text, std::size_t index) const override {
        return Utf16IndexToCp949Offset(text, index);
    }
    std::size_t OffsetToIndex(std::u16string_view text, std::size_t byteOffset) const override {
        return Cp949OffsetToUtf16Index(text, byteOffset);
    }
};

class Utf8TextCodec final : public ITextCodec {
public:
    TextEncoding Encoding() const override { return TextEncoding::Utf8; }
    std::size_t CharSize(std::string_view text, std::size_t pos) const override { return Utf8CharSize(text, pos); }
    std::size_t CharStart(std::string_view text, std::size_t pos) const override { return Utf8CharStart(text, pos); }
    std::u16string Decode(std::string_view bytes) const override { return Utf8Decode(bytes); }
    std::u16string DecodeLine(std::string_view lineBytes) const override { return Utf8DecodeLine(lineBytes); }
    char16_t StandIn(unsigned char byte) const override { return static_cast<char16_t>(kUtf8StandInBase + byte); }
    bool IsStandIn(char16_t unit) const override { return unit >= kUtf8StandInBase && unit <= kUtf8StandInBase + 0xFF; }
    std::string Encode(std::u16string_view text) const override { return Utf8Encode(text); }
    std::size_t EncodedLength(std::u16string_view text) const override { return Utf8EncodedLength(text); }
    std::size_t ReferenceCount(std::u16string_view) const override { return 0; }
    std::size_t IndexToOffset(std::u16string_view text, std::size_t index) const override {
        return Utf16IndexToUtf8Offset(text, index);
    }
    std::size_t OffsetToIndex(std::u16string_view text, std::size_t byteOffset) const override {
        return Utf8OffsetToUtf16Index(text, byteOffset);
    }
};

bool IsAscii(std::string_view bytes) { return AsciiRunLength(bytes, 0) == bytes.size(); }

bool NeedsConversion(std::string_view bytes, const ITextCodec& from, const ITextCodec& to) {
    return from.Encoding() != to.Encoding() && !IsAscii(bytes);
}

// A character the target would take for one of its stand-ins (each codec's
// run from StandIn(0) to StandIn(0xFF)) is written as its reference, as
// everything else the target cannot hold.
std::u16string WithReferencesFor(const ITextCodec& to, std::u16string text) {
    const char16_t first = to.StandIn(0), last = to.StandIn(0xFF);
    const auto isStandIn = [first, last](char16_t unit) { return unit >= first && unit <= last; };
    if (std::none_of(text.begin(), text.end(), isStandIn)) return text;
    std::u16string out;
    out.reserve(text.size() + 64);
    for (const char16_t unit : text) {
        if (!isStandIn(unit)) {
            out += unit;
            continue;
        }
        const std::string reference = "&#" + std::to_string(static_cast<unsigned>(unit)) + ";";
        out.append(reference.begin(), reference.end());
    }
    return out;
}

}  // namespace

// Built on first use and alive until exit, so callers may keep its address, as MemoryEditBuffer
// does in codec_.
const ITextCodec& Cp949Codec() {
    static const Cp949TextCodec codec;
    return codec;
}

const ITextCodec& Utf8Codec() {
    static const Utf8TextCodec codec;
    return codec;
}

const ITextCodec& CodecFor(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? Utf8Codec() : Cp949Codec();
}

// The ASCII run can be skipped because the first byte above 0x7F cannot continue a character begun
// before it. "abc" followed by C3 A9 is UTF-8; "abc" followed by a lone C3 fails the strict check
// and is CP949, as are empty and pure ASCII input.
TextEncoding DetectTextEncoding(std::string_view bytes) {
    const std::size_t ascii = AsciiRunLength(bytes, 0);
    return ascii < bytes.size() && IsStrictUtf8(bytes.substr(ascii)) ? TextEncoding::Utf8 : TextEncoding::Cp949;
}

std::u16string DecodeCharacters(std::string_view bytes, const ITextCodec& codec) {
    std::u16string text = codec.Decode(bytes);
    for (char16_t& unit : text)
        if (codec.IsStandIn(unit)) unit = 0xFFFD;
    return text;
}

std::string ConvertText(std::string_view bytes, const ITextCodec& from, const ITextCodec& to) {
    if (!NeedsConversion(bytes, from, to)) return std::string(bytes);
    return to.Encode(WithReferencesFor(to, DecodeCharacters(bytes, from)));
}

std::size_t ReferencesInConversion(std::string_view bytes, const ITextCodec& from, const ITextCodec& to) {
    if (!NeedsConversion(bytes, from, to)) return 0;
    const std::u16string text = DecodeCharacters(bytes, from);
    const auto standIns = std::count_if(text.begin(), text.end(), [&to](char16_t unit) { return to.IsStandIn(unit); });
    return to.ReferenceCount(text) + static_cast<std::size_t>(standIns);
}

std::string FromUtf8(std::string_view utf8, const ITextCodec& to) {
    // A malformed value is not copied even when the target is UTF-8; it is decoded and encoded
    // afresh.
    if (IsAscii(utf8) || (to.Encoding() == TextEncoding::Utf8 && IsStrictUtf8(utf8))) return std::string(utf8);
    return to.Encode(Utf8ToUtf16(utf8));
}

void AppendAsUtf8(std::string& out, std::string_view bytes, TextEncoding encoding) {
    if (IsAscii(bytes) || (encoding == TextEncoding::Utf8 && IsStrictUtf8(bytes))) {
        out.append(bytes);
        return;
    }
    const std::u16string text = DecodeCharacters(bytes, CodecFor(encoding));
    // Steps by code point because a surrogate pair has to become one four-byte sequence: D83D DE00
    // is read as U+1F600 and i moves on by two.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t units = 1;
        AppendUtf8(out, CodePointAt(text, i, units));
        i += units;
    }
}

}  // namespace cw
