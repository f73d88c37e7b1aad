#pragma once
// The edit control's text limit: how many bytes an insertion may add, and
// where text is cut to fit them without splitting a character. The in-memory
// buffer and the Qt edit control both cut here, in the document's encoding.
#include <cstddef>
#include <limits>
#include <string_view>

namespace cw {

class ITextCodec;

// Room without a limit: everything fits.
inline constexpr std::size_t kUnlimitedRoom = std::numeric_limits<std::size_t>::max();

// Bytes an insertion may add to a text of length bytes in place of a
// selection of selected bytes. A limit of 0 or less is no limit.
std::size_t RoomUnderLimit(int limit, std::size_t length, std::size_t selected);

// Length of the longest prefix of the bytes that fits in room bytes and
// ends on a character boundary (a valid multi-byte character stays whole).
std::size_t FitLength(std::string_view bytes, std::size_t room, const ITextCodec& codec);

// The same for text still to be encoded: UTF-16 units of the longest prefix
// whose encoding fits in room bytes. A surrogate pair stays whole, and '\n'
// is a line break, the two bytes of CR LF.
std::size_t Utf16FitLength(std::u16string_view text, std::size_t room, const ITextCodec& codec);

}  // namespace cw
