#pragma once
// A rectangle in pixels: a window's placement, a control's place in its window.

namespace cw {

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

}  // namespace cw
