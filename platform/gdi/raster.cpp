// SPDX-License-Identifier: MIT
// Pixel operations on rectangles of a surface: fill, invert and blending one pixel.
#include "gdi/raster.h"

#include <algorithm>

namespace ce::gdi {

// The first row is filled pixel by pixel and copied into the others, which is many times
// faster for the large fills of whole surfaces.
void FillPixels(Surface& surface, const RECT& rect, uint32_t pixel) {
    if (rect.top >= rect.bottom || rect.left >= rect.right) {
        return;
    }
    const uint32_t* first = &PixelAt(surface, rect.left, rect.top);
    std::fill_n(&PixelAt(surface, rect.left, rect.top), rect.right - rect.left, pixel);
    for (int y = rect.top + 1; y < rect.bottom; ++y) {
        std::copy_n(first, rect.right - rect.left, &PixelAt(surface, rect.left, y));
    }
}

void InvertPixels(Surface& surface, const RECT& rect) {
    for (int y = rect.top; y < rect.bottom; ++y) {
        uint32_t* row = &PixelAt(surface, 0, y);
        for (int x = rect.left; x < rect.right; ++x) {
            row[x] = ~row[x] & kPixelMask;
        }
    }
}

void BlendPixel(Surface& surface, int x, int y, uint32_t pixel, unsigned coverage) {
    uint32_t& target = PixelAt(surface, x, y);
    if (coverage >= 255) {
        target = pixel;
        return;
    }
    uint32_t mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        unsigned from = (target >> shift) & 0xFF;
        unsigned to = (pixel >> shift) & 0xFF;
        unsigned channel = (from * (255 - coverage) + to * coverage + 127) / 255;
        mixed |= channel << shift;
    }
    target = mixed;
}

}  // namespace ce::gdi
