// SPDX-License-Identifier: MIT
// Block transfers: BitBlt and PatBlt with the raster operations the device supports, and
// single pixels.
#include <algorithm>
#include <vector>

#include "gdi/dc.h"
#include "gdi/geometry.h"
#include "gdi/raster.h"

namespace {

using namespace ce::gdi;

// Draws blocks of pixels and single pixels on the surface behind a DC. Each entry point first
// calls ResolveTarget for the surface, the offset from logical to surface coordinates and a clip
// that lies within the surface, then shifts its rectangle or point by the offset and tests it
// against the clip before touching a pixel. Raster operations that need no source go to
// ApplyDestinationOp; those that read one are translated by SourceOpFor and carried out row by row
// in CombineRects, which checks no bounds itself.
enum class SourceOp { Copy, Paint, And, Invert };

std::optional<SourceOp> SourceOpFor(DWORD rop) {
    switch (rop) {
        case SRCCOPY:
            return SourceOp::Copy;
        case SRCPAINT:
            return SourceOp::Paint;
        case SRCAND:
            return SourceOp::And;
        case SRCINVERT:
            return SourceOp::Invert;
        default:
            return std::nullopt;
    }
}

// This list must match the cases of ApplyDestinationOp. BitBlt and PatBlt ignore that function's
// result, so an operation listed only here would report success and draw nothing.
bool IsDestinationOnly(DWORD rop) {
    return rop == BLACKNESS || rop == WHITENESS || rop == DSTINVERT || rop == PATCOPY;
}

// Applies a raster operation that needs no source to a clipped surface rectangle.
bool ApplyDestinationOp(const DrawTarget& target, const RECT& rect, DWORD rop) {
    switch (rop) {
        case BLACKNESS:
            FillPixels(*target.surface, rect, 0x000000);
            return true;
        case WHITENESS:
            FillPixels(*target.surface, rect, 0xFFFFFF);
            return true;
        case DSTINVERT:
            InvertPixels(*target.surface, rect);
            return true;
        case PATCOPY:
            // A hollow brush, or a handle that is no brush, gives no pixel: the destination stays
            // as it is and the operation still counts as done.
            if (std::optional<uint32_t> pixel = BrushPixel(target.dc->state.brush)) {
                FillPixels(*target.surface, rect, *pixel);
            }
            return true;
        default:
            return false;
    }
}

uint32_t Combine(SourceOp op, uint32_t destination, uint32_t source) {
    switch (op) {
        case SourceOp::Copy:
            return source;
        case SourceOp::Paint:
            return destination | source;
        case SourceOp::And:
            return destination & source;
        case SourceOp::Invert:
            return destination ^ source;
    }
    return source;
}

// Copies the source rectangle out first when both sides share a surface, so that
// overlapping areas come out as if the whole source had been read before any write.
void CombineRects(Surface& to, const RECT& toRect, const Surface& from, int fromLeft, int fromTop,
                  SourceOp op) {
    int width = toRect.right - toRect.left;
    int height = toRect.bottom - toRect.top;
    std::vector<uint32_t> copy;
    // Pixels are stored row by row, from.width to a row. The caller must pass a non-empty
    // rectangle that lies inside both surfaces.
    const uint32_t* source = &from.pixels[static_cast<size_t>(fromTop) * from.width + fromLeft];
    size_t sourceStride = static_cast<size_t>(from.width);
    if (&to == &from) {
        copy.resize(static_cast<size_t>(width) * height);
        for (int row = 0; row < height; ++row) {
            std::copy_n(source + row * sourceStride, width, copy.begin() + row * width);
        }
        source = copy.data();
        // The copy holds just the wanted columns, so its rows are `width` apart, not a whole
        // surface row.
        sourceStride = static_cast<size_t>(width);
    }
    for (int row = 0; row < height; ++row) {
        uint32_t* target = &PixelAt(to, toRect.left, toRect.top + row);
        const uint32_t* sourceRow = source + row * sourceStride;
        if (op == SourceOp::Copy) {
            std::copy_n(sourceRow, width, target);
            continue;
        }
        for (int column = 0; column < width; ++column) {
            target[column] = Combine(op, target[column], sourceRow[column]) & kPixelMask;
        }
    }
}

}  // namespace

// Source pixels outside the source surface are skipped: their part of the destination stays.
BOOL BitBlt(HDC to, int x, int y, int width, int height, HDC from, int fromX, int fromY,
            DWORD rop) {
    std::optional<DrawTarget> target = ResolveTarget(to);
    if (!target) {
        return FALSE;
    }
    // An empty or negative size succeeds without drawing, before the operation or the source DC is
    // looked at.
    if (width <= 0 || height <= 0) {
        return TRUE;
    }
    RECT wanted = OffsetRectBy(RECT{x, y, x + width, y + height}, target->offsetX, target->offsetY);
    RECT rect = IntersectRects(wanted, target->clip);
    if (IsDestinationOnly(rop)) {
        if (!IsEmptyRect(rect)) {
            ApplyDestinationOp(*target, rect, rop);
        }
        return TRUE;
    }
    std::optional<SourceOp> op = SourceOpFor(rop);
    std::optional<DrawTarget> source = ResolveTarget(from);
    if (!op || !source) {
        return FALSE;
    }
    // Shift from destination to source surface coordinates.
    int shiftX = fromX + source->offsetX - wanted.left;
    // The shift is taken from the unclipped rectangle, so cutting off the left or top edge also
    // skips the matching source pixels.
    int shiftY = fromY + source->offsetY - wanted.top;
    RECT sourceBounds{0, 0, source->surface->width, source->surface->height};
    // Moves the source bounds into destination coordinates and keeps the overlap. With wanted.left
    // 10, fromX 3 and no source offset, shiftX is -7, so source column 0 lands on column 7; if the
    // clip starts at 12, reading starts at source column 5.
    rect = IntersectRects(rect, OffsetRectBy(sourceBounds, -shiftX, -shiftY));
    if (!IsEmptyRect(rect)) {
        CombineRects(*target->surface, rect, *source->surface, rect.left + shiftX,
                     rect.top + shiftY, *op);
    }
    return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    std::optional<DrawTarget> target = ResolveTarget(dc);
    // Operations that read a source are refused here, since there is no source DC to take pixels
    // from.
    if (!target || !IsDestinationOnly(rop)) {
        return FALSE;
    }
    RECT rect = IntersectRects(
        OffsetRectBy(RectFromCornerAndSize(x, y, width, height), target->offsetX, target->offsetY),
        target->clip);
    if (!IsEmptyRect(rect)) {
        ApplyDestinationOp(*target, rect, rop);
    }
    return TRUE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    std::optional<DrawTarget> target = ResolveTarget(dc);
    if (!target) {
        return CLR_INVALID;
    }
    int surfaceX = x + target->offsetX;
    int surfaceY = y + target->offsetY;
    // The clip never reaches past the surface, so this test also keeps the PixelAt index in range.
    if (!RectContains(target->clip, surfaceX, surfaceY)) {
        return CLR_INVALID;
    }
    return ColorRefFromPixel(PixelAt(*target->surface, surfaceX, surfaceY));
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
    std::optional<DrawTarget> target = ResolveTarget(dc);
    if (!target) {
        return CLR_INVALID;
    }
    int surfaceX = x + target->offsetX;
    int surfaceY = y + target->offsetY;
    if (!RectContains(target->clip, surfaceX, surfaceY)) {
        return CLR_INVALID;
    }
    PixelAt(*target->surface, surfaceX, surfaceY) = PixelFromColorRef(colour);
    // Returns the requested colour without its top byte, not a value read back from the surface.
    return colour & 0x00FFFFFF;
}
