#include "platform/TextLimit.h"

#include "platform/TextCodec.h"
#include "platform/Utf16.h"

namespace cw {

namespace {

// Walks the characters from the start while they fit; step(i) gives the
// units and the bytes of the character at unit i.
template <class Step>
std::size_t FitUnits(std::size_t units, std::size_t room, Step step) {
    std::size_t i = 0;
    std::size_t used = 0;
    while (i < units) {
        const auto [size, bytes] = step(i);
        if (bytes > room - used) break;
        used += bytes;
        i += size;
    }
    return i;
}

struct Char {
    std::size_t units;
    std::size_t bytes;
};

}  // namespace

std::size_t RoomUnderLimit(int limit, std::size_t length, std::size_t selected) {
    if (limit <= 0) return kUnlimitedRoom;
    const std::size_t kept = length - selected;
    const auto max = static_cast<std::size_t>(limit);
    return max > kept ? max - kept : 0;
}

std::size_t FitLength(std::string_view bytes, std::size_t room, const ITextCodec& codec) {
    if (bytes.size() <= room) return bytes.size();
    return FitUnits(bytes.size(), room, [bytes, &codec](std::size_t i) {
        const std::size_t size = codec.CharSize(bytes, i);
        return Char{size, size};
    });
}

std::size_t Utf16FitLength(std::u16string_view text, std::size_t room, const ITextCodec& codec) {
    if (room == kUnlimitedRoom) return text.size();
    return FitUnits(text.size(), room, [text, &codec](std::size_t i) {
        if (text[i] == u'\n') return Char{1, 2};
        std::size_t units = 1;
        CodePointAt(text, i, units);
        return Char{units, codec.EncodedLength(text.substr(i, units))};
    });
}

}  // namespace cw
