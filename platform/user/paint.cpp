// SPDX-License-Identifier: MIT
// Painting: update areas, WM_PAINT and WM_ERASEBKGND, and the device contexts of windows,
// which draw into the top-level window's surface clipped to the window and its ancestors.
#include <algorithm>
#include <map>

#include "ce/kernel.h"
#include "user/internal.h"
#include "user/nonclient.h"

namespace ce::user {
namespace {

// Collects the areas of windows that need painting and hands out device contexts that draw on a
// top-level window's surface. InvalidateWindow grows a window's update rectangle and those of the
// children it touches; the queue or UpdateWindow then calls the procedure with WM_PAINT, in which
// BeginPaint takes the rectangle and turns it into a clip. FinishPaintDispatch compares the
// `invalidations` counter with its value from before that call to decide whether the window still
// needs painting. Contexts opened by BeginPaint or GetDC stay in one table until EndPaint,
// ReleaseDC or ReleaseDeviceContextsOf closes them.
struct OpenContext {
    HWND window{};
    HWND topLevel{};
};

std::map<HDC, OpenContext>& OpenContexts() {
    static std::map<HDC, OpenContext> contexts;
    return contexts;
}

// What GetDC(null) draws on: a screen-sized surface that nothing shows, good for measuring
// text and for making compatible bitmaps.
gdi::Surface& DesktopSurface() {
    static gdi::Surface surface = [] {
        gdi::Surface made;
        made.Resize(kScreenWidth, kScreenHeight);
        return made;
    }();
    return surface;
}

// A DC on the window's part of its top-level surface, clipped to `clientClip` (client
// coordinates) and to what the window's ancestors let show.
HDC OpenWindowContext(Window& window, const RECT& clientClip) {
    Window* topLevel = TopLevelOf(&window);
    POINT origin = SurfaceOrigin(window);
    // Both rectangles must be in surface coordinates before they are intersected: for a window
    // whose origin is (10, 40), a client clip of {0, 0, 50, 20} becomes {10, 40, 60, 60}.
    RECT clip =
        IntersectRects(VisibleSurfaceRect(window), OffsetRectBy(clientClip, origin.x, origin.y));
    HDC dc = gdi::CreateSurfaceDC(topLevel->surface.get(), origin, clip);
    if (dc != nullptr) {
        OpenContexts()[dc] = OpenContext{window.handle, topLevel->handle};
    }
    return dc;
}

void CloseContext(HDC dc) {
    auto& contexts = OpenContexts();
    auto found = contexts.find(dc);
    if (found != contexts.end()) {
        contexts.erase(found);
        gdi::DestroySurfaceDC(dc);
    }
}

RECT ClientRectOf(const Window& window) {
    RECT client = ClientRectInWindow(window);
    return RECT{0, 0, client.right - client.left, client.bottom - client.top};
}

// The whole window, its non-client parts included, in its client coordinates.
RECT WholeWindowInClient(const Window& window) {
    RECT client = ClientRectInWindow(window);
    return RECT{-client.left, -client.top, window.Width() - client.left,
                window.Height() - client.top};
}

// The area reaches outside the client area onto the window's frame or scroll bars.
bool TouchesNonClient(const Window& window, const RECT* clientRect) {
    if (!HasNonClientParts(window)) {
        return false;
    }
    if (clientRect == nullptr) {
        return true;
    }
    RECT inWindow = IntersectRects(WholeWindowInClient(window), *clientRect);
    RECT client = ClientRectOf(window);
    return !IsEmptyRect(inWindow) &&
           (inWindow.left < client.left || inWindow.top < client.top ||
            inWindow.right > client.right || inWindow.bottom > client.bottom);
}

void PaintPendingNonClient(Window& window) {
    if (window.frameUpdate) {
        window.frameUpdate = false;
        PaintNonClient(window);
    }
}

}  // namespace

void InvalidateWindow(Window& window, const RECT* clientRect, bool erase) {
    RECT area = ClientRectOf(window);
    if (clientRect != nullptr) {
        area = IntersectRects(area, *clientRect);
    }
    ++window.invalidations;
    bool frame = TouchesNonClient(window, clientRect);
    if (IsEmptyRect(area) && !frame) {
        return;
    }
    // A window whose frame alone needs drawing still gets a WM_PAINT, with nothing to paint.
    window.update = UnionRects(window.update.value_or(RECT{0, 0, 0, 0}), area);
    window.eraseNeeded = window.eraseNeeded || erase;
    window.frameUpdate = window.frameUpdate || frame;
    // A parent paints over its children, so they are repainted after it.
    for (HWND child : window.children) {
        Window* childWindow = LookUp(child);
        if (childWindow == nullptr) {
            continue;
        }
        RECT childClient = ClientRectInWindow(*childWindow);
        RECT childArea = OffsetRectBy(area, -childWindow->rect.left - childClient.left,
                                      -childWindow->rect.top - childClient.top);
        if (!IsEmptyRect(IntersectRects(childArea, WholeWindowInClient(*childWindow)))) {
            InvalidateWindow(*childWindow, &childArea, erase);
        }
    }
}

HWND NextWindowToPaint(HWND filter) {
    for (HWND handle : AllWindowsInTreeOrder()) {
        Window* window = LookUp(handle);
        if (window->update && IsShown(*window) &&
            (filter == nullptr || IsSelfOrAncestor(filter, handle))) {
            return handle;
        }
    }
    return nullptr;
}

void FinishPaintDispatch(HWND handle, uint64_t invalidationsBefore) {
    Window* window = LookUp(handle);
    if (window != nullptr && window->invalidations == invalidationsBefore) {
        window->update.reset();
        window->eraseNeeded = false;
    }
    // A window procedure that painted without BeginPaint still has its frame drawn.
    if (window != nullptr) {
        PaintPendingNonClient(*window);
    }
}

void ReleaseDeviceContextsOf(HWND handle) {
    // CloseContext erases from the table, which would invalidate the iterator of the loop below,
    // so the DCs are gathered first.
    std::vector<HDC> closing;
    for (const auto& [dc, context] : OpenContexts()) {
        if (context.window == handle || context.topLevel == handle) {
            closing.push_back(dc);
        }
    }
    for (HDC dc : closing) {
        CloseContext(dc);
    }
}

void FitSurface(Window& window) {
    window.surface->Resize(std::max(0, window.Width()), std::max(0, window.Height()));
}

}  // namespace ce::user

using namespace ce::user;

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
    if (handle == nullptr) {
        for (HWND topLevel : TopLevelWindows()) {
            InvalidateWindow(*LookUp(topLevel), nullptr, erase != FALSE);
        }
        return TRUE;
    }
    Window* window = LookUpOrFail(handle);
    if (window == nullptr) {
        return FALSE;
    }
    InvalidateWindow(*window, rect, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND handle, const RECT* rect) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr) {
        return FALSE;
    }
    if (!window->update) {
        return TRUE;
    }
    // The update area is a rectangle: validating part of it leaves all of it to paint.
    RECT update = *window->update;
    // A null `rect` validates everything. With an update of {0, 0, 100, 100}, a `rect` of {0, 0,
    // 100, 50} covers only half, so nothing is cleared.
    RECT covered = rect != nullptr ? IntersectRects(update, *rect) : update;
    if (covered.left == update.left && covered.top == update.top && covered.right == update.right &&
        covered.bottom == update.bottom) {
        window->update.reset();
        window->eraseNeeded = false;
    }
    return TRUE;
}

BOOL UpdateWindow(HWND handle) {
    if (LookUpOrFail(handle) == nullptr) {
        return FALSE;
    }
    for (HWND current : AllWindowsInTreeOrder()) {
        // A window procedure called earlier in this loop may have destroyed this window, so it is
        // looked up afresh.
        Window* window = LookUp(current);
        if (window == nullptr || !IsSelfOrAncestor(handle, current) || !window->update ||
            !IsShown(*window)) {
            continue;
        }
        uint64_t before = window->invalidations;
        CallProcedure(current, WM_PAINT, 0, 0);
        FinishPaintDispatch(current, before);
    }
    return TRUE;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr || paint == nullptr) {
        return nullptr;
    }
    RECT update = window->update.value_or(RECT{0, 0, 0, 0});
    bool erase = window->eraseNeeded;
    window->update.reset();
    window->eraseNeeded = false;
    PaintPendingNonClient(*window);
    HDC dc = OpenWindowContext(*window, update);
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = update;
    if (erase && dc != nullptr) {
        paint->fErase = CallProcedure(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    }
    return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (paint == nullptr || paint->hdc == nullptr) {
        return FALSE;
    }
    CloseContext(paint->hdc);
    return TRUE;
}

HDC GetDC(HWND handle) {
    if (handle == nullptr) {
        ce::gdi::Surface& desktop = DesktopSurface();
        HDC dc = ce::gdi::CreateSurfaceDC(&desktop, POINT{0, 0},
                                          RECT{0, 0, desktop.width, desktop.height});
        if (dc != nullptr) {
            // The entry has null handles: ReleaseDC finds the DC, but the destruction of a window
            // does not close it.
            OpenContexts()[dc] = OpenContext{};
        }
        return dc;
    }
    Window* window = LookUpOrFail(handle);
    if (window == nullptr) {
        return nullptr;
    }
    return OpenWindowContext(*window, ClientRectOf(*window));
}

int ReleaseDC(HWND, HDC dc) {
    if (OpenContexts().count(dc) == 0) {
        return 0;
    }
    CloseContext(dc);
    return 1;
}
