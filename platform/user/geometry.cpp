// SPDX-License-Identifier: MIT
// Window rectangles: reading them, moving and sizing, coordinate conversion, and the window
// under a point.
#include <algorithm>

#include "user/internal.h"

using namespace ce::user;

namespace {

// Moves and sizes the window, tells it with WM_MOVE and WM_SIZE, and repaints what changed.
void Reposition(HWND handle, RECT newRect, bool repaint) {
    // The handle must be live: both callers check it with LookUpOrFail first, as the result is
    // used unchecked here.
    Window* window = LookUp(handle);
    RECT oldRect = window->rect;
    // Moving looks at the top-left corner alone and sizing at the extents: {10,10,50,50} to
    // {20,10,60,50} is moved but not sized.
    bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    bool sized = (newRect.right - newRect.left) != window->Width() ||
                 (newRect.bottom - newRect.top) != window->Height();
    if (!moved && !sized) {
        return;
    }
    // Stored before any repaint or message, so that a window procedure asking for the rectangle
    // already gets the new one.
    window->rect = newRect;
    if (sized && window->surface) {
        FitSurface(*window);
    }
    if (Window* parent = LookUp(window->parent); parent != nullptr && window->IsVisible()) {
        RECT uncovered = oldRect;
        InvalidateWindow(*parent, &uncovered, true);
    }
    // A top-level window that only moved is left unpainted when `repaint` is false.
    if (sized || repaint || window->IsChildWindow()) {
        InvalidateWindow(*window, nullptr, true);
    }
    if (moved) {
        CallProcedure(handle, WM_MOVE, 0, MAKELPARAM(newRect.left, newRect.top));
    }
    // The WM_MOVE handler may have destroyed the window, so the handle is looked up again and
    // `window` is no longer used.
    if (sized && LookUp(handle) != nullptr) {
        CallProcedure(handle, WM_SIZE, SIZE_RESTORED,
                      MAKELPARAM(newRect.right - newRect.left, newRect.bottom - newRect.top));
    }
}

// A negative width or height counts as 0: x 10 with width -5 gives right 10, never an inverted
// rectangle.
RECT SizedRect(int x, int y, int width, int height) {
    return RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
}

}  // namespace

BOOL GetWindowRect(HWND handle, LPRECT rect) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = ScreenRect(*window);
    return TRUE;
}

BOOL GetClientRect(HWND handle, LPRECT rect) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr || rect == nullptr) {
        return FALSE;
    }
    RECT client = ClientRectInWindow(*window);
    *rect = RECT{0, 0, client.right - client.left, client.bottom - client.top};
    return TRUE;
}

BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint) {
    if (LookUpOrFail(handle) == nullptr) {
        return FALSE;
    }
    Reposition(handle, SizedRect(x, y, width, height), repaint != FALSE);
    return TRUE;
}

BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr) {
        return FALSE;
    }
    // Starting from the current rectangle lets SWP_NOMOVE and SWP_NOSIZE each keep their part:
    // {10,10,50,40} moved to 20,30 without sizing becomes {20,30,60,60}.
    RECT target = window->rect;
    if (!(flags & SWP_NOMOVE)) {
        target = OffsetRectBy(target, x - target.left, y - target.top);
    }
    if (!(flags & SWP_NOSIZE)) {
        target = SizedRect(target.left, target.top, width, height);
    }
    Reposition(handle, target, true);
    // Reposition runs window procedures that may destroy the window, so this step and the later
    // ones look the handle up afresh.
    if (!(flags & SWP_NOZORDER) && LookUp(handle) != nullptr) {
        PlaceAfter(handle, insertAfter);
        if (Window* placed = LookUp(handle); placed != nullptr && !placed->IsChildWindow()) {
            InvalidateWindow(*placed, nullptr, false);
        }
    }
    if ((flags & SWP_SHOWWINDOW) && LookUp(handle) != nullptr) {
        ShowWindow(handle, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    }
    if ((flags & SWP_HIDEWINDOW) && LookUp(handle) != nullptr) {
        ShowWindow(handle, SW_HIDE);
    }
    // The pointer from the start may be stale by now. Hiding rules out activation even without
    // SWP_NOACTIVATE.
    window = LookUp(handle);
    if (window != nullptr && !(flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW)) && CanActivate(*window)) {
        Activate(handle, WA_ACTIVE);
    }
    return TRUE;
}

BOOL ScreenToClient(HWND handle, LPPOINT point) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr || point == nullptr) {
        return FALSE;
    }
    // With the origin at 5,30 the screen point 12,50 becomes 7,20; ClientToScreen adds the same
    // origin back.
    POINT origin = ScreenOrigin(*window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL ClientToScreen(HWND handle, LPPOINT point) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr || point == nullptr) {
        return FALSE;
    }
    POINT origin = ScreenOrigin(*window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

// PenTarget sends WM_NCHITTEST on its way down, so this can run window procedures; a disabled
// child yields its parent.
HWND WindowFromPoint(POINT point) {
    return PenTarget(point);
}
