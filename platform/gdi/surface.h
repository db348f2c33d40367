// SPDX-License-Identifier: MIT
// The drawing targets behind device contexts, shared by the window manager (window surfaces,
// GetDC, BeginPaint), the compositor and the controls that keep pictures (image lists).
#pragma once

#include <cstdint>
#include <vector>

#include "ce/resources.h"
#include "ce/types.h"

namespace ce::gdi {

// 0x00RRGGBB pixels, row by row.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    void Resize(int newWidth, int newHeight, uint32_t fill = 0x00FFFFFF);
};

// A device context that draws onto `surface`: logical (0, 0) lies at `origin` of the surface
// and nothing is drawn outside `clip` (surface coordinates). Used by GetDC and BeginPaint for
// a window: the window's client area inside its top-level window's surface.
HDC CreateSurfaceDC(Surface* surface, POINT origin, RECT clip);
// Releases a DC made by CreateSurfaceDC (the surface stays).
void DestroySurfaceDC(HDC dc);

// The pixels of a bitmap object (null for anything else).
Surface* BitmapSurface(HGDIOBJ bitmap);
// A bitmap made from pixel-art resource data; its colour depth is the data's.
HGDIOBJ CreateBitmapFromData(const CeBitmapData& data);
// Colour conversions between COLORREF (0x00BBGGRR) and surface pixels (0x00RRGGBB).
uint32_t PixelFromColorRef(COLORREF colour);
COLORREF ColorRefFromPixel(uint32_t pixel);

}  // namespace ce::gdi
