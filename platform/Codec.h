#pragma once
// Lossless CP949 (Windows code page 949) codec. Every byte sequence decodes to
// text that encodes back to the identical bytes: a byte that does not start a
// valid character decodes to a stand-in in the private use area.
//
// Rules:
// - Bytes 0x00..0x7F are themselves. A valid lead/trail pair is one UTF-16
//   unit: the 17048 characters of the code page, and, as Windows has them,
//   the 188 user-defined pairs 0xC9A1..0xC9FE and 0xFEA1..0xFEFE as
//   U+E000..U+E0BB (table in platform/Cp949Table.cpp). Any other byte b
//   decodes to the stand-in U+F700 + b: 0x80, 0xFF, a lead byte at the end,
//   a lead byte whose next byte does not make a valid pair (that next byte is
//   then decoded on its own).
// - No valid pair decodes into U+F700..U+F7FF, so stand-ins never collide.
// - Encoding: U+0000..U+007F is one byte, U+F700..U+F7FF is the byte it
//   stands in for, a character of the code page is its pair, and anything
//   else (an emoji, a character outside the code page, a lone surrogate) is
//   written as a numeric character reference, "&#128512;", so nothing typed
//   is lost and players still show it.
#include <cstddef>
#include <string>
#include <string_view>

namespace cw {

inline constexpr char16_t kCp949StandInBase = 0xF700;

// 1 or 2: the size of the character that starts at pos (a valid double-byte
// pair counts 2, everything else 1). pos must be < text.size().
std::size_t Cp949CharSize(std::string_view text, std::size_t pos);

// Offset of the start of the character holding byte pos (pos itself when it
// starts one). pos may equal text.size(); larger values give text.size().
// Characters are counted from the start of the text; the cost is the length
// of the run of double-byte candidates just before pos, not of the text.
std::size_t Cp949CharStart(std::string_view text, std::size_t pos);

// Bytes -> UTF-16. Never fails.
std::u16string Cp949Decode(std::string_view bytes);

// One line of an edit control that breaks lines at CR LF only: like
// Cp949Decode, but a lone CR (0x0D) or LF (0x0A) decodes to its stand-in
// U+F70D / U+F70A so that a text widget never sees it as a line break, and a
// zero byte to U+F700, which the widget shows where it would show nothing.
// Cp949Encode turns the stand-ins back into the bytes.
std::u16string Cp949DecodeLine(std::string_view lineBytes);

// UTF-16 -> bytes. A stand-in encodes back to its byte; a character CP949
// cannot hold is written as a numeric character reference ("&#128512;").
std::string Cp949Encode(std::u16string_view text);

// The byte length Cp949Encode(text) would have, without building it.
std::size_t Cp949EncodedLength(std::u16string_view text);

// How many characters Cp949Encode(text) writes as references.
std::size_t Cp949ReferenceCount(std::u16string_view text);

// Byte offset, in Cp949Encode(text), of the character at UTF-16 index. An
// index between the two halves of a surrogate pair refers to the pair's
// start; an index past the end gives the full encoded length.
std::size_t Utf16IndexToCp949Offset(std::u16string_view text, std::size_t index);

// UTF-16 index of the character whose encoding holds byteOffset. An offset
// inside a character's bytes (the second byte of a pair, the middle of
// "&#128512;") refers to that character's start; an offset at or past the end
// gives text.size().
std::size_t Cp949OffsetToUtf16Index(std::u16string_view text, std::size_t byteOffset);

}  // namespace cw

namespace cw {
// Conversions for settings and option values, which are UTF-8.
// Invalid UTF-8 never fails: each maximal ill-formed subsequence (a stray
// continuation byte, a truncated sequence, an overlong form, an encoded
// surrogate, a value above U+10FFFF) becomes one U+FFFD, which Utf8ToCp949
// then writes as "&#65533;". A lone surrogate in UTF-16 becomes U+FFFD in
// Utf16ToUtf8. Cp949ToUtf8 keeps stand-ins as their private-use characters,
// so Utf8ToCp949(Cp949ToUtf8(bytes)) == bytes for every byte string.
std::string Utf8ToCp949(std::string_view utf8);
std::string Cp949ToUtf8(std::string_view bytes);
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);
}  // namespace cw
