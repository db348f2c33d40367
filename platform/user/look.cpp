// SPDX-License-Identifier: MIT
// Fonts and drawing helpers shared by the device's windows (see look.h).
#include "user/look.h"

#include <algorithm>
#include <vector>

namespace ce::user {

// Supplies the fonts, text measurements and pixel shapes that the device's windows are drawn with.
// Edges and frames are built from FillSolid strips, dotted lines and patterns from single SetPixel
// calls. Measuring uses whatever font is selected into the DC, so MeasuringDc selects UiFont first
// and puts the old font back before deleting its DC.
HFONT UiFont() {
    return GetStockObject(SYSTEM_FONT);
}

// Created on the first call and shared from then on, so callers may select the font but must not
// delete it.
HFONT BoldUiFont() {
    static HFONT font = [] {
        LOGFONTW request{};
        request.lfHeight = -11;
        request.lfWeight = FW_BOLD;
        std::u16string_view face = u"Tahoma";
        std::copy(face.begin(), face.end(), request.lfFaceName);
        return CreateFontIndirectW(&request);
    }();
    return font;
}

// A memory DC measures text as well as a screen DC and needs no screen-sized surface.
MeasuringDc::MeasuringDc() : dc_(CreateCompatibleDC(nullptr)) {
    if (dc_ != nullptr) {
        previousFont_ = SelectObject(dc_, UiFont());
    }
}

MeasuringDc::~MeasuringDc() {
    if (dc_ != nullptr) {
        SelectObject(dc_, previousFont_);
        DeleteDC(dc_);
    }
}

// Empty text has width 0 but still gets the font's line height, so a row sized from the result
// does not collapse.
SIZE TextSize(HDC dc, std::u16string_view text) {
    SIZE size{0, 0};
    if (!text.empty()) {
        GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    }
    if (size.cy == 0) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        size.cy = metrics.tmHeight;
    }
    return size;
}

// The bottom and right strips are drawn last and so own the top-right and bottom-left corner
// pixels.
void DrawEdge3D(HDC dc, const RECT& rect, bool sunken) {
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    COLORREF topLeft = sunken ? dark : light;
    COLORREF bottomRight = sunken ? light : dark;
    FillSolid(dc, RECT{rect.left, rect.top, rect.right, rect.top + 1}, topLeft);
    FillSolid(dc, RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, topLeft);
    FillSolid(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
    FillSolid(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void FrameSolid(HDC dc, const RECT& rect, COLORREF colour) {
    // An empty rectangle has to stop here: with top equal to bottom, the strip down to top + 1
    // would still paint a row outside it.
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        return;
    }
    FillSolid(dc, {rect.left, rect.top, rect.right, rect.top + 1}, colour);
    FillSolid(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
    FillSolid(dc, {rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
    FillSolid(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

void DottedHorizontal(HDC dc, int x, int y, int length, COLORREF colour) {
    // The parity of x + y picks the first offset: x = 3, y = 4 gives 1, so the dots fall on x = 4,
    // 6, 8, where the sum is even.
    for (int i = (x + y) & 1; i < length; i += 2) {
        SetPixel(dc, x + i, y, colour);
    }
}

void DottedVertical(HDC dc, int x, int y, int length, COLORREF colour) {
    for (int i = (x + y) & 1; i < length; i += 2) {
        SetPixel(dc, x, y + i, colour);
    }
}

void DrawPattern(HDC dc, int x, int y, std::initializer_list<const char*> rows, COLORREF colour) {
    int row = 0;
    for (const char* pixels : rows) {
        for (int column = 0; pixels[column] != '\0'; ++column) {
            if (pixels[column] == '#') {
                SetPixel(dc, x + column, y + row, colour);
            }
        }
        ++row;
    }
}

HFONT FontOrDefault(HFONT font) {
    return font ? font : GetStockObject(SYSTEM_FONT);
}

int LineHeight(HDC dc) {
    TEXTMETRICW metrics{};
    // Without usable metrics the height falls back to 13, so callers get a positive line height.
    if (!GetTextMetricsW(dc, &metrics) || metrics.tmHeight <= 0) {
        return 13;
    }
    return metrics.tmHeight;
}

int TextWidth(HDC dc, std::u16string_view text) {
    if (text.empty()) {
        return 0;
    }
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

std::u16string WindowText(HWND window) {
    int length = GetWindowTextLengthW(window);
    if (length <= 0) {
        return {};
    }
    // The extra unit is for the terminator; the string takes just the count copied, so a failed
    // copy gives empty text.
    std::vector<WCHAR> buffer(static_cast<size_t>(length) + 1);
    int copied = GetWindowTextW(window, buffer.data(), length + 1);
    return std::u16string(buffer.data(), static_cast<size_t>(copied > 0 ? copied : 0));
}

RECT ClientRect(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

// Right and bottom are exclusive, so two rectangles that share an edge do not both claim a point
// on it.
bool PointInRect(const RECT& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace ce::user
