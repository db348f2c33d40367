// SPDX-License-Identifier: MIT
// The message box icons drawn pixel by pixel, crisp at any scale: a red disc with a white
// cross, blue discs with "?" or "i", a yellow triangle with "!".
#include "user/msgbox_icons.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "ce/gdi.h"

namespace ce::user {
namespace {

constexpr UINT kIconMask = 0xF0;
constexpr int kSize = 32;

// Shapes are tested in doubled coordinates around the icon's centre, so that the centre
// falls between pixels and the shapes come out symmetric.
using Shape = std::function<bool(int dx, int dy)>;

bool InDisc(int dx, int dy) {
    return dx * dx + dy * dy <= 31 * 31;
}

bool InTriangle(int dx, int dy) {
    // Apex at the top middle, base along the bottom: the half width grows with the depth.
    int depth = dy + 27;  // 0 at the apex, 54 at the base (doubled)
    return depth >= 0 && depth <= 56 && std::abs(dx) <= depth * 31 / 56 + 1;
}

bool InCross(int dx, int dy) {
    return std::abs(dx) <= 16 && std::abs(dy) <= 16 &&
           (std::abs(dx - dy) <= 5 || std::abs(dx + dy) <= 5);
}

// Fills a shape with `fill` and rims it with `rim` where a neighbour lies outside it.
void DrawShape(HDC dc, int x, int y, const Shape& inside, COLORREF fill, COLORREF rim) {
    auto at = [&](int px, int py) {
        return px >= 0 && py >= 0 && px < kSize && py < kSize &&
               inside(2 * px + 1 - kSize, 2 * py + 1 - kSize);
    };
    for (int py = 0; py < kSize; ++py) {
        for (int px = 0; px < kSize; ++px) {
            if (!at(px, py)) {
                continue;
            }
            bool edge = !at(px - 1, py) || !at(px + 1, py) || !at(px, py - 1) || !at(px, py + 1);
            SetPixel(dc, x + px, y + py, edge ? rim : fill);
        }
    }
}

void DrawGlyph(HDC dc, int x, int y, const char16_t* glyph, COLORREF colour, int top) {
    static HFONT font = [] {
        LOGFONTW request{};
        request.lfHeight = -22;
        request.lfWeight = FW_BOLD;
        const std::u16string_view face = u"Tahoma";
        std::copy(face.begin(), face.end(), request.lfFaceName);
        return CreateFontIndirectW(&request);
    }();
    HGDIOBJ previous = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    RECT area{x, y + top, x + kSize, y + kSize};
    DrawTextW(dc, glyph, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
}

}  // namespace

bool HasMessageBoxIcon(UINT style) {
    UINT icon = style & kIconMask;
    return icon == MB_ICONHAND || icon == MB_ICONQUESTION || icon == MB_ICONEXCLAMATION ||
           icon == MB_ICONASTERISK;
}

void DrawMessageBoxIcon(HDC dc, int x, int y, UINT style) {
    const COLORREF white = RGB(255, 255, 255);
    switch (style & kIconMask) {
        case MB_ICONHAND:
            DrawShape(dc, x, y, InDisc, RGB(255, 0, 0), RGB(132, 0, 0));
            DrawShape(dc, x, y, InCross, white, white);
            break;
        case MB_ICONQUESTION:
            DrawShape(dc, x, y, InDisc, RGB(0, 0, 255), RGB(0, 0, 132));
            DrawGlyph(dc, x, y, u"?", white, 0);
            break;
        case MB_ICONEXCLAMATION:
            DrawShape(dc, x, y, InTriangle, RGB(255, 255, 0), RGB(0, 0, 0));
            DrawGlyph(dc, x, y, u"!", RGB(0, 0, 0), 3);
            break;
        case MB_ICONASTERISK:
            DrawShape(dc, x, y, InDisc, RGB(0, 0, 255), RGB(0, 0, 132));
            DrawGlyph(dc, x, y, u"i", white, 0);
            break;
        default:
            break;
    }
}

}  // namespace ce::user
