#pragma once
// Lossless CP949 (Windows code page 949) codec. Every byte sequence decodes to
// text that encodes back to the identical bytes: a byte that does not start a
// valid character decodes to a stand-in in the private use area.
#include <cstddef>
#include <string>
#include <string_view>

namespace cw {

// 1 or 2: the size of the character that starts at pos (a valid double-byte
// pair counts 2, everything else 1). pos must be < text.size().
std::size_t Cp949CharSize(std::string_view text, std::size_t pos);

// Offset of the start of the character holding byte pos (pos itself when it
// starts one). pos may equal text.size().
std::size_t Cp949CharStart(std::string_view text, std::size_t pos);

// Bytes -> UTF-16. Never fails.
std::u16string Cp949Decode(std::string_view bytes);

// UTF-16 -> bytes. A stand-in encodes back to its byte; a character CP949
// cannot hold is written as a numeric character reference ("&#128512;").
std::string Cp949Encode(std::u16string_view text);

}  // namespace cw

namespace cw {
// Conversions for settings and option values, which are UTF-8.
std::string Utf8ToCp949(std::string_view utf8);
std::string Cp949ToUtf8(std::string_view bytes);
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);
}  // namespace cw
