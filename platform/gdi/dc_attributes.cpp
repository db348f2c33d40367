// SPDX-License-Identifier: MIT
// The drawing attributes of a device context: text and background colours, background mode,
// the clip rectangle and the viewport origin.
#include <utility>

#include "gdi/dc.h"
#include "gdi/geometry.h"

using namespace ce::gdi;

COLORREF SetTextColor(HDC handle, COLORREF colour) {
    DcObject* dc = FindDc(handle);
    if (dc == nullptr) {
        return CLR_INVALID;
    }
    return std::exchange(dc->state.textColour, colour & 0x00FFFFFF);
}

COLORREF SetBkColor(HDC handle, COLORREF colour) {
    DcObject* dc = FindDc(handle);
    if (dc == nullptr) {
        return CLR_INVALID;
    }
    return std::exchange(dc->state.backgroundColour, colour & 0x00FFFFFF);
}

int SetBkMode(HDC handle, int mode) {
    DcObject* dc = FindDc(handle);
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) {
        return 0;
    }
    return std::exchange(dc->state.backgroundMode, mode);
}

// The clip lives in surface coordinates, so a later viewport change does not move it.
int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
    DcObject* dc = FindDc(handle);
    if (dc == nullptr) {
        return 0;
    }
    POINT offset = LogicalToSurfaceOffset(*dc);
    RECT added = OffsetRectBy(RectFromCornerAndSize(left, top, right - left, bottom - top),
                              offset.x, offset.y);
    RECT clip = dc->state.clip ? IntersectRects(*dc->state.clip, added) : added;
    dc->state.clip = clip;
    std::optional<DrawTarget> target = ResolveTarget(handle);
    return target && !IsEmptyRect(target->clip) ? SIMPLEREGION : NULLREGION;
}

BOOL SetViewportOrgEx(HDC handle, int x, int y, LPPOINT previous) {
    DcObject* dc = FindDc(handle);
    if (dc == nullptr) {
        return FALSE;
    }
    if (previous != nullptr) {
        *previous = dc->state.viewportOrigin;
    }
    dc->state.viewportOrigin = POINT{x, y};
    return TRUE;
}
