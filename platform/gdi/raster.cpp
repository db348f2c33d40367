// Pixel operations on rectangles of a surface: fill, invert and blending one pixel.
#include "gdi/raster.h"

#include <algorithm>

namespace ce::gdi {

void FillPixels(Surface& surface, const RECT& rect, uint32_t pixel) {
    for (int y = rect.top; y < rect.bottom; ++y) {
        uint32_t* row = &PixelAt(surface, 0, y);
        std::fill(row + rect.left, row + rect.right, pixel);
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
