#include "platform/Codec.h"

namespace cw {

namespace {
bool IsLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool IsTrail(unsigned char b) {
    return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE);
}
}  // namespace

std::size_t Cp949CharSize(std::string_view text, std::size_t pos) {
    if (pos + 1 < text.size() && IsLead(static_cast<unsigned char>(text[pos])) &&
        IsTrail(static_cast<unsigned char>(text[pos + 1])))
        return 2;
    return 1;
}

std::size_t Cp949CharStart(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    // Walk forward from a byte that can be neither lead nor trail.
    std::size_t i = pos;
    while (i > 0 && static_cast<unsigned char>(text[i - 1]) >= 0x41) --i;
    while (i < pos) {
        const std::size_t size = Cp949CharSize(text, i);
        if (i + size > pos) return i;
        i += size;
    }
    return pos;
}

}  // namespace cw
