// SPDX-License-Identifier: MIT
// Surfaces (the pixels behind bitmaps and windows) and the colour conversions between
// COLORREF and surface pixels.
#include "gdi/surface.h"

#include <algorithm>

namespace ce::gdi {

// Keeps the part of the old picture that still fits, top-left aligned, and fills the rest.
void Surface::Resize(int newWidth, int newHeight, uint32_t fill) {
    newWidth = std::max(newWidth, 0);
    newHeight = std::max(newHeight, 0);
    std::vector<uint32_t> resized(static_cast<size_t>(newWidth) * newHeight, fill);
    int keptWidth = std::min(width, newWidth);
    int keptHeight = std::min(height, newHeight);
    for (int y = 0; y < keptHeight; ++y) {
        auto from = pixels.begin() + static_cast<ptrdiff_t>(y) * width;
        std::copy(from, from + keptWidth, resized.begin() + static_cast<ptrdiff_t>(y) * newWidth);
    }
    width = newWidth;
    height = newHeight;
    pixels = std::move(resized);
}

uint32_t PixelFromColorRef(COLORREF colour) {
    return (static_cast<uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

COLORREF ColorRefFromPixel(uint32_t pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

}  // namespace ce::gdi
