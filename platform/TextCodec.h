#pragma once
// The document's bytes are in one of two encodings, CP949 or UTF-8 (a UTF-16
// file is held as UTF-8); one codec for each, behind one interface, turns
// them into the edit widget's text and back and measures characters in them.
// Both are lossless: every byte sequence decodes to text that encodes back to
// the same bytes (see platform/Codec.h and platform/Utf8Codec.h for how).
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/TextEncoding.h"

namespace cw {

class ITextCodec {
public:
    virtual ~ITextCodec() = default;

    virtual TextEncoding Encoding() const = 0;

    // Size of the character that starts at pos (pos < text.size()); the
    // start of the character holding pos (text.size() at or past the end).
    virtual std::size_t CharSize(std::string_view text, std::size_t pos) const = 0;
    virtual std::size_t CharStart(std::string_view text, std::size_t pos) const = 0;

    // Bytes -> text. DecodeLine takes one line of a CR LF text and gives a
    // lone CR or LF its stand-in, so the widget never breaks a line there,
    // and a zero byte its own, so the widget shows it.
    virtual std::u16string Decode(std::string_view bytes) const = 0;
    virtual std::u16string DecodeLine(std::string_view lineBytes) const = 0;
    // The stand-in a byte that is no character of its own decodes to (lone
    // CR and LF and the zero byte in a line included); a codec's stand-ins
    // run without a gap from StandIn(0) to StandIn(0xFF), and each encodes
    // back to its byte.
    virtual char16_t StandIn(unsigned char byte) const = 0;
    virtual bool IsStandIn(char16_t unit) const = 0;

    // Text -> bytes, and the length that gives, without building it.
    virtual std::string Encode(std::u16string_view text) const = 0;
    virtual std::size_t EncodedLength(std::u16string_view text) const = 0;
    // How many characters of the text Encode writes as numeric character
    // references, for want of a form of their own.
    virtual std::size_t ReferenceCount(std::u16string_view text) const = 0;

    // Byte offset of the character at a UTF-16 index, and the index of the
    // character whose bytes hold an offset (a position inside a character
    // means its start).
    virtual std::size_t IndexToOffset(std::u16string_view text, std::size_t index) const = 0;
    virtual std::size_t OffsetToIndex(std::u16string_view text, std::size_t byteOffset) const = 0;
};

const ITextCodec& Cp949Codec();
const ITextCodec& Utf8Codec();
const ITextCodec& CodecFor(TextEncoding encoding);

// Strictly valid UTF-8 with at least one byte above 0x7F is UTF-8; anything
// else is CP949, the documents' own code page.
TextEncoding DetectTextEncoding(std::string_view bytes);

// The text's characters, with every stand-in as U+FFFD: what the bytes say
// as Unicode, for conversions and reports.
std::u16string DecodeCharacters(std::string_view bytes, const ITextCodec& codec);

// Bytes of one encoding in another, character by character; a byte that was
// no character becomes U+FFFD, and a character the new encoding cannot hold
// (CP949 lacks most, U+F700..U+F7FF included, which would be its stand-ins)
// its numeric character reference. The same encoding gives the bytes
// unchanged. ReferencesInConversion counts those references.
std::string ConvertText(std::string_view bytes, const ITextCodec& from, const ITextCodec& to);
std::size_t ReferencesInConversion(std::string_view bytes, const ITextCodec& from, const ITextCodec& to);

// A UTF-8 value (a setting, an option) in the document's encoding.
std::string FromUtf8(std::string_view utf8, const ITextCodec& to);

// Appends bytes of the given encoding as UTF-8; a byte that starts no
// character becomes U+FFFD.
void AppendAsUtf8(std::string& out, std::string_view bytes, TextEncoding encoding);

}  // namespace cw
