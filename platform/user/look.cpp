// SPDX-License-Identifier: MIT
// Fonts and drawing helpers of the device's own windows.
#include "user/look.h"

#include <algorithm>

#include "controls/look.h"

namespace ce::user {

// Supplies the fonts, text measuring and one-pixel edge that the device's own windows share. A
// MeasuringDc keeps UiFont selected for its lifetime, and TextSize measures with whatever font its
// DC holds, so bold text needs BoldUiFont selected first. Both fonts are shared, so callers select
// them but don't delete them.
HFONT UiFont() {
    return GetStockObject(SYSTEM_FONT);
}

HFONT BoldUiFont() {
    // Created on the first call and kept; the negative height asks for 11-pixel characters without
    // the internal leading.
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
        // The old font goes back first, so the DC isn't deleted with the shared font still
        // selected.
        SelectObject(dc_, previousFont_);
        DeleteDC(dc_);
    }
}

SIZE TextSize(HDC dc, std::u16string_view text) {
    SIZE size{0, 0};
    if (!text.empty()) {
        GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    }
    // Empty text skips the measuring, so it gets width 0 and the font's line height.
    if (size.cy == 0) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        size.cy = metrics.tmHeight;
    }
    return size;
}

void DrawEdge3D(HDC dc, const RECT& rect, bool sunken) {
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    COLORREF topLeft = sunken ? dark : light;
    COLORREF bottomRight = sunken ? light : dark;
    controls::FillSolid(dc, RECT{rect.left, rect.top, rect.right, rect.top + 1}, topLeft);
    controls::FillSolid(dc, RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, topLeft);
    // Drawn last, so the top-right and bottom-left corner pixels take this colour.
    controls::FillSolid(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
    controls::FillSolid(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
}

}  // namespace ce::user
