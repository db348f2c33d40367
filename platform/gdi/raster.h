// SPDX-License-Identifier: MIT
// Pixel operations on rectangles of a surface. Rectangles are in surface coordinates and must
// already be clipped to the surface.
#pragma once

#include <cstdint>

#include "ce/types.h"
#include "gdi/surface.h"

namespace ce::gdi {

inline constexpr uint32_t kPixelMask = 0x00FFFFFF;

inline uint32_t& PixelAt(Surface& surface, int x, int y) {
    return surface.pixels[static_cast<size_t>(y) * surface.width + x];
}

void FillPixels(Surface& surface, const RECT& rect, uint32_t pixel);
void InvertPixels(Surface& surface, const RECT& rect);
// Mixes `pixel` into the surface with `coverage` from 0 (nothing) to 255 (all).
void BlendPixel(Surface& surface, int x, int y, uint32_t pixel, unsigned coverage);

}  // namespace ce::gdi
