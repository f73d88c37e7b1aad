#pragma once
// The font-tag dialog's fields, as the settings hold them: UTF-8.
#include <string>

namespace cw {

struct FontTagFields {
    std::string face;
    std::string size;
    std::string color;
    int bold = 0;
    int italic = 0;
    bool operator==(const FontTagFields&) const = default;
};

}  // namespace cw
