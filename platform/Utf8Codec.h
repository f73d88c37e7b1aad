#pragma once
// Lossless UTF-8 codec for documents held as UTF-8 (UTF-8 files, with or
// without a byte order mark, and UTF-16 files, which are held as UTF-8). Every
// byte sequence decodes to text that encodes back to the identical bytes.
//
// Rules:
// - A well-formed sequence (see platform/Utf8.h) is its character: one
//   UTF-16 unit, or a surrogate pair for a character above U+FFFF.
// - Any other byte b (a stray continuation, a lead without its
//   continuations, an overlong form, an encoded surrogate, 0xF5..0xFF)
//   decodes to the stand-in U+DC00 + b, one for each byte.
// - The stand-ins are unpaired low surrogates, U+DC80..U+DCFF. UTF-8 text
//   can never decode to an unpaired surrogate, so they cannot collide with a
//   character of the text. (U+F700..U+F7FF, CP949's stand-ins, are valid
//   private-use characters in UTF-8 text and could not serve here.) The
//   edit widget keeps unpaired surrogates as they are.
// - Encoding: an unpaired U+DC00..U+DCFF is the byte it stands in for,
//   any other unpaired surrogate is written as U+FFFD, everything else as
//   its UTF-8 sequence. So every character typed is written as itself.
#include <cstddef>
#include <string>
#include <string_view>

namespace cw {

inline constexpr char16_t kUtf8StandInBase = 0xDC00;

// The size of the character that starts at pos: the length of a well-formed
// sequence, 1 for any other byte. pos must be < text.size().
std::size_t Utf8CharSize(std::string_view text, std::size_t pos);

// Offset of the start of the character holding byte pos (pos itself when it
// starts one). pos may equal text.size(); larger values give text.size().
// Looks at no more than the three bytes before pos.
std::size_t Utf8CharStart(std::string_view text, std::size_t pos);

// Bytes -> UTF-16. Never fails.
std::u16string Utf8Decode(std::string_view bytes);

// One line of an edit control that breaks lines at CR LF only: like
// Utf8Decode, but a lone CR or LF decodes to its stand-in U+DC0D / U+DC0A,
// and a zero byte to U+DC00.
std::u16string Utf8DecodeLine(std::string_view lineBytes);

// UTF-16 -> bytes, by the rules above.
std::string Utf8Encode(std::u16string_view text);

// The byte length Utf8Encode(text) would have, without building it.
std::size_t Utf8EncodedLength(std::u16string_view text);

// Byte offset, in Utf8Encode(text), of the character at UTF-16 index. An
// index between the two halves of a surrogate pair refers to the pair's
// start; an index past the end gives the full encoded length.
std::size_t Utf16IndexToUtf8Offset(std::u16string_view text, std::size_t index);

// UTF-16 index of the character whose encoding holds byteOffset; an offset
// inside a character's bytes refers to its start, one at or past the end
// gives text.size().
std::size_t Utf8OffsetToUtf16Index(std::u16string_view text, std::size_t byteOffset);

}  // namespace cw
