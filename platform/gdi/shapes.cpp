// SPDX-License-Identifier: MIT
// Shapes: filled rectangles, outlined rectangles, one-pixel lines (solid and dotted) and the
// focus rectangle.
#include <cstdlib>

#include "gdi/dc.h"
#include "gdi/geometry.h"
#include "gdi/raster.h"

namespace {

using namespace ce::gdi;

// Dotted lines and the focus rectangle light every other pixel in a checkerboard of surface
// positions, so that lines meeting at a corner or running side by side keep one rhythm.
bool OnDot(int x, int y) {
    // The lowest bit of the sum is its parity, for negative positions too: (2, 4) is lit, (2, 5)
    // and (3, 4) are not.
    return ((x + y) & 1) == 0;
}

struct PenStroke {
    uint32_t pixel;
    int width;
    bool dotted;
};

// Nothing is returned for a null pen or a handle that is not a pen, and callers then skip the
// outline but still succeed. Only PS_DASH is dotted; the other styles besides PS_NULL draw solid.
std::optional<PenStroke> StrokeOf(const DcObject& dc) {
    const PenObject* pen = Find<PenObject>(dc.state.pen);
    if (pen == nullptr || pen->style == PS_NULL) {
        return std::nullopt;
    }
    return PenStroke{PixelFromColorRef(pen->colour), pen->width, pen->style == PS_DASH};
}

void PlotPen(const DrawTarget& target, const PenStroke& stroke, int x, int y) {
    if (stroke.dotted && !OnDot(x, y)) {
        return;
    }
    // Centres the square on the point; with an even width the extra pixel goes right and down.
    // Width 3 covers x - 1 to x + 1, width 4 covers x - 1 to x + 2. Rectangle relies on this same
    // rounding for its edges.
    int start = -(stroke.width - 1) / 2;
    RECT dot{x + start, y + start, x + start + stroke.width, y + start + stroke.width};
    RECT clipped = IntersectRects(dot, target.clip);
    if (!IsEmptyRect(clipped)) {
        FillPixels(*target.surface, clipped, stroke.pixel);
    }
}

// Bresenham's line in surface coordinates; the end point itself is not drawn.
void StrokeLine(const DrawTarget& target, const PenStroke& stroke, POINT from, POINT to) {
    int dx = std::abs(to.x - from.x);
    int dy = -std::abs(to.y - from.y);
    int stepX = from.x < to.x ? 1 : -1;
    int stepY = from.y < to.y ? 1 : -1;
    // `error` tracks the distance from the ideal line, with dy held negative. From (0, 0) to (3,
    // 1) it starts at 3 - 1 = 2, and the loop plots (0, 0), (1, 0) and (2, 1), then stops at (3,
    // 1).
    int error = dx + dy;
    int x = from.x;
    int y = from.y;
    while (x != to.x || y != to.y) {
        PlotPen(target, stroke, x, y);
        // Taken once, before either step changes `error`, so that both tests judge the same
        // position and a diagonal move can step x and y together.
        int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

POINT ToSurface(const DrawTarget& target, int x, int y) {
    return POINT{x + target.offsetX, y + target.offsetY};
}

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    std::optional<DrawTarget> target = ResolveTarget(dc);
    if (!target || rect == nullptr) {
        return 0;
    }
    std::optional<uint32_t> pixel = BrushPixel(brush);
    if (!pixel) {
        return 0;
    }
    RECT area = IntersectRects(OffsetRectBy(*rect, target->offsetX, target->offsetY), target->clip);
    // A rectangle that is clipped away entirely paints nothing but still counts as success.
    if (!IsEmptyRect(area)) {
        FillPixels(*target->surface, area, *pixel);
    }
    return 1;
}

// The pen's outline lies inside the rectangle; the brush fills what it encloses.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    std::optional<DrawTarget> target = ResolveTarget(dc);
    if (!target) {
        return FALSE;
    }
    // The corners may come in any order; they are sorted before the offset is added, so left and
    // top are the smaller ones below.
    RECT area = OffsetRectBy(RectFromCornerAndSize(left, top, right - left, bottom - top),
                             target->offsetX, target->offsetY);
    std::optional<PenStroke> stroke = StrokeOf(*target->dc);
    int inset = stroke ? stroke->width : 0;
    if (std::optional<uint32_t> pixel = BrushPixel(target->dc->state.brush)) {
        // The fill stays clear of the outline, so the gaps of a dotted pen show the old surface,
        // not the brush. If the pen is too wide to leave an interior, this rectangle turns empty
        // or inverted and the intersection discards it.
        RECT inside{area.left + inset, area.top + inset, area.right - inset, area.bottom - inset};
        RECT clipped = IntersectRects(inside, target->clip);
        if (!IsEmptyRect(clipped)) {
            FillPixels(*target->surface, clipped, *pixel);
        }
    }
    if (stroke && !IsEmptyRect(area)) {
        // Lines of the pen's width centred on an edge that lies half the width inside.
        int half = (stroke->width - 1) / 2;
        int l = area.left + half;
        int t = area.top + half;
        // The right and bottom edges leave room for the part of the pen that reaches beyond its
        // centre. With width 4 and right = 20, half is 1 and r = 20 - 1 - 2 = 17, so the pen
        // covers 16 to 19.
        int r = area.right - 1 - (stroke->width - 1 - half);
        int b = area.bottom - 1 - (stroke->width - 1 - half);
        // The four lines run round in one direction, each leaving out its end point, which the
        // next one draws as its start.
        StrokeLine(*target, *stroke, {l, t}, {r, t});
        StrokeLine(*target, *stroke, {r, t}, {r, b});
        StrokeLine(*target, *stroke, {r, b}, {l, b});
        StrokeLine(*target, *stroke, {l, b}, {l, t});
        // When all corners coincide, every line has zero length and draws nothing, so the single
        // point is plotted here.
        if (l == r && t == b) {
            PlotPen(*target, *stroke, l, t);
        }
    }
    return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    DcObject* object = FindDc(dc);
    if (object == nullptr) {
        return FALSE;
    }
    if (previous != nullptr) {
        *previous = object->state.penPosition;
    }
    // Stored in logical coordinates; LineTo adds the target's offset only when it draws.
    object->state.penPosition = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    std::optional<DrawTarget> target = ResolveTarget(dc);
    if (!target) {
        return FALSE;
    }
    // A reference into the DC's state, so the assignment at the end moves the pen, even when there
    // was no stroke to draw.
    POINT& position = target->dc->state.penPosition;
    if (std::optional<PenStroke> stroke = StrokeOf(*target->dc)) {
        // The end pixel is left out, so a following LineTo starts with it and joined segments do
        // not plot it twice.
        StrokeLine(*target, *stroke, ToSurface(*target, position.x, position.y),
                   ToSurface(*target, x, y));
    }
    position = POINT{x, y};
    return TRUE;
}

// Inverting makes the rectangle its own eraser: drawing it twice restores what was there.
BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    std::optional<DrawTarget> target = ResolveTarget(dc);
    if (!target || rect == nullptr) {
        return FALSE;
    }
    RECT area = OffsetRectBy(*rect, target->offsetX, target->offsetY);
    for (int y = area.top; y < area.bottom; ++y) {
        bool edgeRow = y == area.top || y == area.bottom - 1;
        for (int x = area.left; x < area.right; ++x) {
            bool edgeColumn = x == area.left || x == area.right - 1;
            if (!edgeRow && !edgeColumn) {
                // Jumps over the interior: the loop's increment then lands on the right edge. For
                // columns 10 to 19, x = 11 becomes 18 and then 19. Widths of 1 or 2 have no
                // interior and never get here.
                x = area.right - 2;
                continue;
            }
            // The clip test must come before PixelAt, which does no bounds check. Each position is
            // visited once, so a corner is not inverted twice.
            if (OnDot(x, y) && RectContains(target->clip, x, y)) {
                uint32_t& pixel = PixelAt(*target->surface, x, y);
                pixel = ~pixel & kPixelMask;
            }
        }
    }
    return TRUE;
}
