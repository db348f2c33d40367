// SPDX-License-Identifier: MIT
// The layout, hit testing and drawing of a window's non-client parts (see nonclient.h).
#include "user/nonclient.h"

#include <algorithm>

#include "gdi/surface.h"
#include "user/look.h"

namespace ce::user {
namespace {

// Splits a window into client area, scroll bars, corner square and frame from its style bits and
// size, then paints those parts or tells which one a screen point falls on. LayoutOf computes the
// rectangles and PartsOf divides one bar along its length; painting and hit testing both start
// from LayoutOf, so what is drawn and what responds agree. Nothing is cached: each call works from
// the window's current size, style and bar state. Layout coordinates count from the window's
// top-left corner, and callers shift screen points or the drawing origin to match.
constexpr int kMinimumThumb = 8;

bool HasVerticalBar(const Window& window) {
    return (window.style & WS_VSCROLL) != 0;
}
bool HasHorizontalBar(const Window& window) {
    return (window.style & WS_HSCROLL) != 0;
}

// A triangle pointing to the start (up, left) or the end (down, right) of a bar.
void DrawArrow(HDC dc, const RECT& box, bool vertical, bool toStart) {
    COLORREF colour = GetSysColor(COLOR_BTNTEXT);
    int centreX = (box.left + box.right) / 2;
    int centreY = (box.top + box.bottom) / 2;
    // The four steps are 1, 3, 5 and 7 pixels wide, growing away from the tip. Both directions
    // cover the same span, centre - 2 to centre + 1, so opposite arrows sit alike in their boxes.
    for (int step = 0; step < 4; ++step) {
        if (vertical) {
            int y = toStart ? centreY - 2 + step : centreY + 1 - step;
            FillSolid(dc, {centreX - step, y, centreX + step + 1, y + 1}, colour);
        } else {
            int x = toStart ? centreX - 2 + step : centreX + 1 - step;
            FillSolid(dc, {x, centreY - step, x + 1, centreY + step + 1}, colour);
        }
    }
}

// A raised grey block, the thumb and the arrow boxes: the face colour with a light line just
// inside its top and left edges, and a dark edge with a shadow inside it along the bottom and
// the right.
void PaintRaisedBlock(HDC dc, const RECT& box) {
    FillSolid(dc, box, GetSysColor(COLOR_BTNFACE));
    // A thumb can be shorter than this, even empty; it keeps the flat face, as the edge lines
    // would run into each other.
    if (box.right - box.left < 4 || box.bottom - box.top < 4) {
        return;
    }
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    COLORREF dark = GetSysColor(COLOR_BTNTEXT);
    // In a 13x13 block the light lines take row and column 1 and stop at 10, the shadow lies on 11
    // and the dark edge on 12, so light and shadow never overlap.
    FillSolid(dc, {box.left + 1, box.top + 1, box.right - 2, box.top + 2}, light);
    FillSolid(dc, {box.left + 1, box.top + 1, box.left + 2, box.bottom - 2}, light);
    FillSolid(dc, {box.left + 1, box.bottom - 2, box.right - 1, box.bottom - 1}, shadow);
    FillSolid(dc, {box.right - 2, box.top + 1, box.right - 1, box.bottom - 1}, shadow);
    FillSolid(dc, {box.left, box.bottom - 1, box.right, box.bottom}, dark);
    FillSolid(dc, {box.right - 1, box.top, box.right, box.bottom}, dark);
}

// The trough the thumb runs in: a fine checker of white and the face colour, so that the grey
// thumb stands out from it.
void PaintTrough(HDC dc, const RECT& trough) {
    FillSolid(dc, trough, GetSysColor(COLOR_BTNFACE));
    for (int y = static_cast<int>(trough.top); y < trough.bottom; ++y) {
        DottedHorizontal(dc, static_cast<int>(trough.left), y,
                         static_cast<int>(trough.right - trough.left),
                         GetSysColor(COLOR_BTNHIGHLIGHT));
    }
}

// A box of a bar from `from` to `to` along its length.
RECT BarBox(const RECT& bar, bool vertical, int from, int to) {
    return vertical ? RECT{bar.left, from, bar.right, to} : RECT{from, bar.top, to, bar.bottom};
}

// The order matters: the arrows go over their boxes, and the thumb goes last because the trough is
// painted along the whole track, under it too.
void PaintBar(HDC dc, const RECT& bar, bool vertical, const ScrollBarState& state) {
    BarParts parts = PartsOf(bar, vertical, state);
    RECT back = BarBox(bar, vertical, parts.start, parts.trackStart);
    RECT forward = BarBox(bar, vertical, parts.trackEnd, parts.end);
    PaintTrough(dc, BarBox(bar, vertical, parts.trackStart, parts.trackEnd));
    for (const RECT& box : {back, forward}) {
        PaintRaisedBlock(dc, box);
    }
    DrawArrow(dc, back, vertical, true);
    DrawArrow(dc, forward, vertical, false);
    PaintRaisedBlock(dc, BarBox(bar, vertical, parts.thumbStart, parts.thumbEnd));
}

}  // namespace

// A 100x80 window with both bars and a border has the client area {1, 1, 86, 66}, the vertical bar
// {86, 1, 99, 66}, the horizontal one {1, 66, 86, 79} and the corner {86, 66, 99, 79}.
NonClientLayout LayoutOf(const Window& window) {
    NonClientLayout layout;
    bool vertical = HasVerticalBar(window);
    bool horizontal = HasHorizontalBar(window);
    // WS_BORDER counts here only together with a bar; without one, no frame is reported and the
    // client area is the whole window.
    layout.frame = (window.style & WS_BORDER) != 0 && (vertical || horizontal);
    int inset = layout.frame ? 1 : 0;
    RECT inner{inset, inset, std::max(inset, window.Width() - inset),
               std::max(inset, window.Height() - inset)};
    // In a window narrower than a bar, the bar takes what width there is and the client area
    // becomes empty rather than inverted.
    int right = vertical ? std::max(inner.left, inner.right - kScrollBarSize) : inner.right;
    int bottom = horizontal ? std::max(inner.top, inner.bottom - kScrollBarSize) : inner.bottom;
    layout.client = {inner.left, inner.top, right, bottom};
    if (vertical) {
        layout.vertical = {right, inner.top, inner.right, bottom};
    }
    if (horizontal) {
        layout.horizontal = {inner.left, bottom, right, inner.bottom};
    }
    if (vertical && horizontal) {
        layout.corner = {right, bottom, inner.right, inner.bottom};
    }
    return layout;
}

RECT ClientRectInWindow(const Window& window) {
    return HasNonClientParts(window) ? LayoutOf(window).client
                                     : RECT{0, 0, window.Width(), window.Height()};
}

bool HasNonClientParts(const Window& window) {
    return HasVerticalBar(window) || HasHorizontalBar(window);
}

// The range includes both ends, so 0 to 99 with a page of 10 stops at 90. A page of 0 acts like a
// page of 1, and a page longer than the range gives the minimum.
int MaximumPosition(const ScrollBarState& state) {
    // The page is unsigned: without the cap a huge value would turn negative in the cast.
    int page = static_cast<int>(std::min<UINT>(state.page, 0x7FFFFFFF));
    return std::max(state.min, state.max - std::max(page - 1, 0));
}

BarParts PartsOf(const RECT& bar, bool vertical, const ScrollBarState& state) {
    BarParts parts;
    parts.start = static_cast<int>(vertical ? bar.top : bar.left);
    parts.end = static_cast<int>(vertical ? bar.bottom : bar.right);
    parts.trackStart = parts.start + kScrollBarSize;
    parts.trackEnd = std::max(parts.trackStart, parts.end - kScrollBarSize);
    int trackLength = parts.trackEnd - parts.trackStart;
    int limit = MaximumPosition(state) - state.min;
    int total = state.max - state.min + 1;
    int page = static_cast<int>(std::min<UINT>(state.page, static_cast<UINT>(std::max(total, 0))));
    // A track of 100 pixels with a range of 0 to 99 and a page of 10 gives a thumb of 10; a page
    // of 0 gives the minimum of 8. On a track shorter than 8 the lower bound shrinks with it,
    // since std::clamp needs its bounds in order.
    int thumbLength = std::clamp(trackLength * page / std::max(1, total),
                                 std::min(kMinimumThumb, trackLength), trackLength);
    // Maps the minimum to the track's start and the furthest position to where the thumb touches
    // its end: with the numbers above, position 45 of 90 lies at 90 * 45 / 90 = 45. The position
    // isn't clamped here, so it must already be in range.
    int offset = limit > 0 ? (trackLength - thumbLength) * (state.pos - state.min) / limit : 0;
    parts.thumbStart = parts.trackStart + offset;
    parts.thumbEnd = parts.thumbStart + thumbLength;
    return parts;
}

// The frame and the corner square also answer HTCLIENT; only the two bars have codes of their own.
int NonClientHit(const Window& window, POINT screen) {
    if (!HasNonClientParts(window)) {
        return HTCLIENT;
    }
    POINT origin = WindowScreenOrigin(window);
    POINT point{screen.x - origin.x, screen.y - origin.y};
    NonClientLayout layout = LayoutOf(window);
    if (RectContains(layout.vertical, point)) {
        return HTVSCROLL;
    }
    if (RectContains(layout.horizontal, point)) {
        return HTHSCROLL;
    }
    return HTCLIENT;
}

void PaintNonClient(const Window& window) {
    const Window* topLevel = TopLevelOf(const_cast<Window*>(&window));
    if (!HasNonClientParts(window) || topLevel == nullptr || !topLevel->surface ||
        !IsShown(window)) {
        return;
    }
    POINT windowOrigin = WindowScreenOrigin(window);
    // This is the window's own corner within the surface, not its client corner, so the rectangles
    // of LayoutOf can be drawn unshifted.
    POINT surfaceOrigin{windowOrigin.x - topLevel->rect.left, windowOrigin.y - topLevel->rect.top};
    HDC dc =
        gdi::CreateSurfaceDC(topLevel->surface.get(), surfaceOrigin, VisibleSurfaceRect(window));
    if (dc == nullptr) {
        return;
    }
    NonClientLayout layout = LayoutOf(window);
    if (layout.frame) {
        FrameSolid(dc, {0, 0, window.Width(), window.Height()}, GetSysColor(COLOR_WINDOWTEXT));
    }
    if (!IsEmptyRect(layout.vertical)) {
        PaintBar(dc, layout.vertical, true, window.verticalBar);
    }
    if (!IsEmptyRect(layout.horizontal)) {
        PaintBar(dc, layout.horizontal, false, window.horizontalBar);
    }
    if (!IsEmptyRect(layout.corner)) {
        FillSolid(dc, layout.corner, GetSysColor(COLOR_BTNFACE));
    }
    // This context is not entered among the open ones that ReleaseDC and EndPaint close, so it has
    // to be destroyed here.
    gdi::DestroySurfaceDC(dc);
}

}  // namespace ce::user
