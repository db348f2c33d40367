// SPDX-License-Identifier: MIT
// Brushes, pens and the stock objects.
#include <array>

#include "ce/user.h"
#include "gdi/fonts.h"
#include "gdi/objects.h"

namespace {

using namespace ce::gdi;

// Creates brushes and pens, hands out the stock objects and turns a brush handle into the pixel
// value that fills use. Stock objects are made on first request by MakeStockObject and kept in a
// table for later calls. DCs start with stock objects selected, and PATCOPY in the block transfers
// gets its colour through BrushPixel.
constexpr int kStockCount = SYSTEM_FONT + 1;

HGDIOBJ MakeStockObject(int index) {
    switch (index) {
        case WHITE_BRUSH:
            return AddGdiObject(BrushObject{RGB(255, 255, 255)}, true);
        case LTGRAY_BRUSH:
            return AddGdiObject(BrushObject{RGB(192, 192, 192)}, true);
        case GRAY_BRUSH:
            return AddGdiObject(BrushObject{RGB(128, 128, 128)}, true);
        case DKGRAY_BRUSH:
            return AddGdiObject(BrushObject{RGB(64, 64, 64)}, true);
        case BLACK_BRUSH:
            return AddGdiObject(BrushObject{RGB(0, 0, 0)}, true);
        case NULL_BRUSH:
            return AddGdiObject(BrushObject{0, true}, true);
        case WHITE_PEN:
            return AddGdiObject(PenObject{PS_SOLID, 1, RGB(255, 255, 255)}, true);
        case BLACK_PEN:
            return AddGdiObject(PenObject{PS_SOLID, 1, RGB(0, 0, 0)}, true);
        case NULL_PEN:
            return AddGdiObject(PenObject{PS_NULL, 1, 0}, true);
        case SYSTEM_FONT:
            return AddGdiObject(MakeFontObject(DefaultFontSpec()), true);
        default:
            return nullptr;
    }
}

}  // namespace

HGDIOBJ GetStockObject(int index) {
    static std::array<HGDIOBJ, kStockCount> stock{};
    if (index < 0 || index >= kStockCount) {
        return nullptr;
    }
    // An index in range that MakeStockObject does not know stays null in the table, so each
    // request for it tries again and returns null.
    if (stock[index] == nullptr) {
        stock[index] = MakeStockObject(index);
    }
    return stock[index];
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    return AddGdiObject(BrushObject{colour & 0x00FFFFFF});
}

// Other pen styles are refused with null. Negative widths are raised to 1 just like 0.
HPEN CreatePen(int style, int width, COLORREF colour) {
    if (style != PS_SOLID && style != PS_DASH && style != PS_NULL) {
        return nullptr;
    }
    // Width 0 is the thinnest line, one pixel.
    return AddGdiObject(PenObject{style, width < 1 ? 1 : width, colour & 0x00FFFFFF});
}

namespace ce::gdi {

// The system colours have small indices; a brush argument of index + 1 paints that colour.
constexpr uintptr_t kLastSystemColourBrush = 32;

std::optional<uint32_t> BrushPixel(HBRUSH brush) {
    auto value = reinterpret_cast<uintptr_t>(brush);
    // This test comes before the handle lookup because such values are not handles: 6, for
    // example, means system colour 5. Zero is outside the range and goes on to the lookup.
    if (value >= 1 && value <= kLastSystemColourBrush) {
        return PixelFromColorRef(GetSysColor(static_cast<int>(value - 1)));
    }
    const BrushObject* object = Find<BrushObject>(brush);
    // No value tells the caller to leave the pixels alone, which differs from painting black
    // (pixel 0).
    if (object == nullptr || object->hollow) {
        return std::nullopt;
    }
    return PixelFromColorRef(object->colour);
}

}  // namespace ce::gdi
