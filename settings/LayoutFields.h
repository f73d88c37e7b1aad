#pragma once
// The layout-code dialog's fields, as the settings hold them: UTF-8.
#include <string>

namespace cw {

struct LayoutFields {
    std::string title;
    std::string face;
    std::string size;
    std::string color;
    std::string style;
    bool operator==(const LayoutFields&) const = default;
};

}  // namespace cw
