#pragma once
// The edit control's text limit: how many bytes an insertion may add, and
// where text is cut to fit them without splitting a character. The in-memory
// buffer and the Qt edit control both cut here.
#include <cstddef>
#include <limits>
#include <string_view>

namespace cw {

// Room without a limit: everything fits.
inline constexpr std::size_t kUnlimitedRoom = std::numeric_limits<std::size_t>::max();

// Bytes an insertion may add to a text of length bytes in place of a
// selection of selected bytes. A limit of 0 or less is no limit.
std::size_t RoomUnderLimit(int limit, std::size_t length, std::size_t selected);

// Length of the longest prefix of CP949 bytes that fits in room bytes and
// ends on a character boundary (a valid double-byte pair stays whole).
std::size_t Cp949FitLength(std::string_view bytes, std::size_t room);

// The same for text still to be encoded: UTF-16 units of the longest prefix
// whose CP949 encoding fits in room bytes. A surrogate pair stays whole, and
// '\n' is a line break, the two bytes of CR LF.
std::size_t Utf16FitLength(std::u16string_view text, std::size_t room);

}  // namespace cw
