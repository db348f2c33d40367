// SPDX-License-Identifier: MIT
// Drawing helpers shared by the device's controls (see look.h).
#include "controls/look.h"

#include <vector>

namespace ce::controls {

// Fills, outlines, dots and measures for the controls, working on whatever DC the caller passes
// in. FrameSolid is built from FillSolid, which creates a brush for each call and deletes it
// again. The text measurements depend on the font already selected into the DC, so callers select
// theirs first.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void FrameSolid(HDC dc, const RECT& rect, COLORREF colour) {
    // An empty or inverted rectangle has no inside, and the strips below would land outside it.
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        return;
    }
    FillSolid(dc, {rect.left, rect.top, rect.right, rect.top + 1}, colour);
    FillSolid(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
    FillSolid(dc, {rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
    FillSolid(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

void DottedHorizontal(HDC dc, int x, int y, int length, COLORREF colour) {
    // Starts at the first even x + y: for x = 3, y = 4 the sum is 7, so i starts at 1 and the
    // first dot is at x = 4.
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
    if (!GetTextMetricsW(dc, &metrics) || metrics.tmHeight <= 0) {
        // Fallback so that layouts still get a positive height when the metrics can't be read.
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
    // One extra element for the terminating null, which GetWindowTextW counts in its limit.
    std::vector<WCHAR> buffer(static_cast<size_t>(length) + 1);
    int copied = GetWindowTextW(window, buffer.data(), length + 1);
    // Uses the count really copied, which may be smaller than the length asked for beforehand.
    return std::u16string(buffer.data(), static_cast<size_t>(copied > 0 ? copied : 0));
}

RECT ClientRect(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

bool PointInRect(const RECT& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace ce::controls
