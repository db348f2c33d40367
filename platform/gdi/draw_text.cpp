// SPDX-License-Identifier: MIT
// DrawTextW: lays text out in a rectangle, then measures it (DT_CALCRECT) or draws it line by
// line, aligned and clipped to the rectangle.
#include <string_view>

#include "gdi/geometry.h"
#include "gdi/raster.h"
#include "gdi/text.h"
#include "gdi/text_layout.h"

namespace {

using namespace ce::gdi;

int MaxLineWidth(const std::vector<TextLine>& lines) {
    int widest = 0;
    for (const TextLine& line : lines) {
        widest = std::max(widest, line.width);
    }
    return widest;
}

// The top of the first line: only a single line moves down for DT_VCENTER or DT_BOTTOM.
int FirstLineTop(const RECT& rect, UINT format, int textHeight) {
    if (format & DT_SINGLELINE) {
        if (format & DT_BOTTOM) {
            return rect.bottom - textHeight;
        }
        if (format & DT_VCENTER) {
            return rect.top + (rect.bottom - rect.top - textHeight) / 2;
        }
    }
    return rect.top;
}

int LineLeft(const RECT& rect, UINT format, int lineWidth) {
    if (format & DT_CENTER) {
        return rect.left + (rect.right - rect.left - lineWidth) / 2;
    }
    if (format & DT_RIGHT) {
        return rect.right - lineWidth;
    }
    return rect.left;
}

// Draws one laid-out line with its cell's top-left at surface (left, top).
void DrawLine(const DrawTarget& target, FontInstance& font, const TextLine& line, UINT format,
              int left, int top, const RECT& clip) {
    const DcState& state = target.dc->state;
    int height = font.Metrics().tmHeight;
    if (state.backgroundMode == OPAQUE && line.width > 0) {
        RECT cell = IntersectRects(RECT{left, top, left + line.width, top + height}, clip);
        FillPixels(*target.surface, cell, PixelFromColorRef(state.backgroundColour));
    }
    std::vector<int> advances = LineAdvances(font, line.text, format);
    RunStyle style{PixelFromColorRef(state.textColour), clip, DcFontUnderlined(*target.dc),
                   advances.data()};
    DrawRun(*target.surface, font, line.text, left, top, style);
    int penX = left;
    for (size_t index = 0; index < line.text.size(); ++index) {
        if (line.underlined[index]) {
            DrawUnderline(*target.surface, font, penX, penX + advances[index], top, style);
        }
        penX += advances[index];
    }
}

}  // namespace

// Returns the height of the text; for a single line placed with DT_VCENTER or DT_BOTTOM, the
// distance from the rectangle's top to the bottom of the text.
int DrawTextW(HDC handle, LPCWSTR text, int count, LPRECT rect, UINT format) {
    DcObject* dc = FindDc(handle);
    if (dc == nullptr || rect == nullptr || (text == nullptr && count != 0)) {
        return 0;
    }
    FontInstance* font = DcFont(*dc);
    if (font == nullptr) {
        return 0;
    }
    std::u16string_view source = count < 0 ? std::u16string_view(text)
                                           : std::u16string_view(text, static_cast<size_t>(count));
    std::vector<TextLine> lines =
        LayoutText(*font, DecodeUtf16(source), format, rect->right - rect->left);
    int lineHeight = font->Metrics().tmHeight;
    int textHeight = static_cast<int>(lines.size()) * lineHeight;
    if (format & DT_CALCRECT) {
        rect->right = rect->left + MaxLineWidth(lines);
        rect->bottom = rect->top + textHeight;
        return textHeight;
    }
    std::optional<DrawTarget> target = ResolveTarget(handle);
    if (!target) {
        return 0;
    }
    RECT area = OffsetRectBy(*rect, target->offsetX, target->offsetY);
    RECT clip = (format & DT_NOCLIP) ? target->clip : IntersectRects(target->clip, area);
    int firstTop = FirstLineTop(area, format, textHeight);
    int top = firstTop;
    for (const TextLine& line : lines) {
        DrawLine(*target, *font, line, format, LineLeft(area, format, line.width), top, clip);
        top += lineHeight;
    }
    return firstTop - area.top + textHeight;
}
