// SPDX-License-Identifier: MIT
// One line of text: UTF-16 decoding, measuring, drawing glyphs by their coverage, and the
// ExtTextOutW and GetTextExtentPoint32W calls built on them.
#include "gdi/text.h"

#include <numeric>

#include "gdi/geometry.h"
#include "gdi/raster.h"

namespace ce::gdi {

// Turns UTF-16 text into one line of glyphs on a surface. Both API calls decode first, so from
// there on glyphs, advances and pen steps go by code point, not by UTF-16 unit. MeasureRun and
// DrawRun both get their advances from RunAdvances, so a measured width equals the distance the
// pen travels when the caller supplies no advances. ExtTextOutW shifts its coordinates onto the
// surface, narrows the clip and fills backgrounds before DrawRun draws glyph by glyph.
std::u32string DecodeUtf16(std::u16string_view text) {
    std::u32string decoded;
    decoded.reserve(text.size());
    for (size_t index = 0; index < text.size(); ++index) {
        char16_t unit = text[index];
        bool high = unit >= 0xD800 && unit <= 0xDBFF;
        bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && index + 1 < text.size() && text[index + 1] >= 0xDC00 &&
            text[index + 1] <= 0xDFFF) {
            char32_t next = text[++index];
            // The ++index above consumes the low half too. Example: D83D DE00 gives 0x10000 +
            // (0x3D << 10) + 0x200 = 0x1F600.
            decoded += 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (next - 0xDC00);
        } else if (high || low) {
            // Only the unpaired unit is replaced; the unit after it is decoded on its own, so a
            // lone high surrogate before "A" gives U+FFFD and then "A".
            decoded += U'\uFFFD';
        } else {
            decoded += unit;
        }
    }
    return decoded;
}

std::vector<int> RunAdvances(FontInstance& font, std::u32string_view text) {
    std::vector<int> advances(text.size());
    for (size_t index = 0; index < text.size(); ++index) {
        // The last character is paired with 0, the end of the run, so the widths of two halves
        // measured apart need not add up to the width of the whole.
        advances[index] =
            font.AdvanceBefore(text[index], index + 1 < text.size() ? text[index + 1] : 0);
    }
    return advances;
}

int MeasureRun(FontInstance& font, std::u32string_view text) {
    std::vector<int> advances = RunAdvances(font, text);
    return std::accumulate(advances.begin(), advances.end(), 0);
}

namespace {

void DrawGlyph(Surface& surface, const Glyph& glyph, int penX, int baseline,
               const RunStyle& style) {
    int left = penX + glyph.left;
    int top = baseline - glyph.top;
    RECT area = IntersectRects(RECT{left, top, left + glyph.width, top + glyph.height}, style.clip);
    for (int y = area.top; y < area.bottom; ++y) {
        // Rows count from the unclipped top, so clipping skips coverage instead of shifting the
        // glyph: with top 10 and a clip starting at 12, drawing begins at coverage row 2.
        const uint8_t* row = &glyph.coverage[static_cast<size_t>(y - top) * glyph.width];
        for (int x = area.left; x < area.right; ++x) {
            if (uint8_t coverage = row[x - left]) {
                BlendPixel(surface, x, y, style.colour, coverage);
            }
        }
    }
}

}  // namespace

int DrawRun(Surface& surface, FontInstance& font, std::u32string_view text, int x, int top,
            const RunStyle& style) {
    int baseline = top + font.Metrics().tmAscent;
    // Declared outside the loop because `advances` may point into it until the last glyph is
    // drawn. Supplied advances must hold at least text.size() entries.
    std::vector<int> ownAdvances =
        style.advances == nullptr ? RunAdvances(font, text) : std::vector<int>{};
    const int* advances = style.advances != nullptr ? style.advances : ownAdvances.data();
    int penX = x;
    for (size_t index = 0; index < text.size(); ++index) {
        DrawGlyph(surface, font.GlyphFor(text[index]), penX, baseline, style);
        penX += advances[index];
    }
    if (style.underline) {
        DrawUnderline(surface, font, x, penX, top, style);
    }
    return penX;
}

void DrawUnderline(Surface& surface, FontInstance& font, int x, int right, int top,
                   const RunStyle& style) {
    // With top 20 and an ascent of 12 the baseline is 32 and the line fills row 33 only, one pixel
    // high.
    int y = top + font.Metrics().tmAscent + 1;
    RECT line = IntersectRects(RECT{x, y, right, y + 1}, style.clip);
    if (!IsEmptyRect(line)) {
        FillPixels(surface, line, style.colour);
    }
}

}  // namespace ce::gdi

using namespace ce::gdi;

BOOL GetTextExtentPoint32W(HDC handle, LPCWSTR text, int count, SIZE* size) {
    DcObject* dc = FindDc(handle);
    // Null text is accepted with a count of 0, which measures as width 0 and the font's full
    // height. A negative count must stop here, as the cast to size_t below would make it huge.
    if (dc == nullptr || size == nullptr || count < 0 || (text == nullptr && count > 0)) {
        return FALSE;
    }
    FontInstance* font = DcFont(*dc);
    if (font == nullptr) {
        return FALSE;
    }
    std::u32string decoded = DecodeUtf16(std::u16string_view(text, static_cast<size_t>(count)));
    *size = SIZE{MeasureRun(*font, decoded), font->Metrics().tmHeight};
    return TRUE;
}

// (x, y) is the top-left corner of the text's cell. ETO_OPAQUE fills `rect` with the
// background colour; ETO_CLIPPED keeps the text inside it. In OPAQUE background mode the
// text's own cell is filled as well.
BOOL ExtTextOutW(HDC handle, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                 const int* dx) {
    std::optional<DrawTarget> target = ResolveTarget(handle);
    if (!target || (text == nullptr && count > 0)) {
        return FALSE;
    }
    FontInstance* font = DcFont(*target->dc);
    if (font == nullptr) {
        return FALSE;
    }
    const DcState& state = target->dc->state;
    uint32_t background = PixelFromColorRef(state.backgroundColour);
    RECT clip = target->clip;
    if (rect != nullptr) {
        RECT area = OffsetRectBy(*rect, target->offsetX, target->offsetY);
        if (options & ETO_OPAQUE) {
            FillPixels(*target->surface, IntersectRects(area, clip), background);
        }
        if (options & ETO_CLIPPED) {
            // Narrows the clip for the cell fill, the glyphs and the underline alike, as all of
            // them use `clip` from here on.
            clip = IntersectRects(clip, area);
        }
    }
    std::u32string decoded = DecodeUtf16(std::u16string_view(text, count));
    int left = x + target->offsetX;
    int top = y + target->offsetY;
    if (state.backgroundMode == OPAQUE && !decoded.empty()) {
        // Sums the same advances that DrawRun will step by, so the cell ends where the pen stops:
        // left 10 with advances 7, 6 and 8 fills columns 10 to 30.
        int width = dx != nullptr ? std::accumulate(dx, dx + decoded.size(), 0)
                                  : MeasureRun(*font, decoded);
        RECT cell{left, top, left + width, top + font->Metrics().tmHeight};
        // Has to come before DrawRun, because partly covered glyph pixels are blended with what is
        // already on the surface.
        FillPixels(*target->surface, IntersectRects(cell, clip), background);
    }
    RunStyle style{PixelFromColorRef(state.textColour), clip, DcFontUnderlined(*target->dc), dx};
    DrawRun(*target->surface, *font, decoded, left, top, style);
    return TRUE;
}
