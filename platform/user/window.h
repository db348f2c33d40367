// SPDX-License-Identifier: MIT
// The window manager's records: window classes and windows, the window table and the
// top-level z-order, shared by the files of the window manager.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ce/user.h"
#include "gdi/surface.h"
#include "user/screen_layout.h"

namespace ce::user {

struct WindowClass {
    std::u16string name;
    HINSTANCE instance{};  // null: a system class, found by every module
    UINT style = 0;
    WNDPROC procedure{};
    int windowExtraBytes = 0;
    HBRUSH background{};
    HICON icon{};
};

// What SetScrollInfo set for one of a window's scroll bars.
struct ScrollBarState {
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
};

// A window. The client area is the whole window, except for the scroll bars of WS_VSCROLL and
// WS_HSCROLL (with WS_BORDER, a one-pixel frame around them): the device draws no other
// frames or captions around windows, controls draw their own borders.
struct Window {
    HWND handle{};
    std::shared_ptr<const WindowClass> windowClass;
    WNDPROC procedure{};
    HINSTANCE instance{};
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent{};               // child windows only
    HWND owner{};                // top-level windows only
    std::vector<HWND> children;  // z-order, topmost (first created) first
    RECT rect{};  // in the parent's client coordinates, screen coordinates for a top-level
    std::u16string text;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    std::vector<std::byte> extraBytes;
    bool destroying = false;

    // Painting: the bounding box of what needs repainting, in client coordinates.
    std::optional<RECT> update;
    bool eraseNeeded = false;
    bool frameUpdate = false;    // the non-client parts (frame, scroll bars) need drawing
    uint64_t invalidations = 0;  // counts InvalidateRect calls, to notice a repaint request

    ScrollBarState horizontalBar;
    ScrollBarState verticalBar;

    // Top-level windows draw into a surface of their own size; children into their
    // top-level's surface at their offset.
    std::unique_ptr<gdi::Surface> surface;

    bool IsChildWindow() const { return (style & WS_CHILD) != 0; }
    bool IsVisible() const { return (style & WS_VISIBLE) != 0; }
    bool IsEnabled() const { return (style & WS_DISABLED) == 0; }
    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
};

// Enters a new window into the table, gives it its handle and links it into the z-order:
// a top-level window on top, a child below its siblings.
Window& AddWindow(std::unique_ptr<Window> window);
// Unlinks the window and frees its record.
void RemoveWindow(HWND handle);
// Moves the window in its siblings' z-order just below `after` (to the top for null).
void PlaceAfter(HWND handle, HWND after);

// The live window behind a handle, or null (destroyed, never made, or a proxy).
Window* LookUp(HWND handle);
// As LookUp, and sets ERROR_INVALID_WINDOW_HANDLE when there is none.
Window* LookUpOrFail(HWND handle);
// The top-level windows, topmost first.
const std::vector<HWND>& TopLevelWindows();
// Moves a top-level window to the top of the z-order, with its owned windows above it.
void BringToTop(HWND handle);
// Every live window, parents before children (for sweeps such as painting).
std::vector<HWND> AllWindowsInTreeOrder();

Window* TopLevelOf(Window* window);
// The client area within the whole window, in coordinates from the window's top-left corner.
RECT ClientRectInWindow(const Window& window);
// The window's client origin on the screen, and on its top-level window's surface.
POINT ScreenOrigin(const Window& window);
POINT SurfaceOrigin(const Window& window);
// The top-left corner of the whole window (its non-client parts included) on the screen.
POINT WindowScreenOrigin(const Window& window);
RECT ScreenRect(const Window& window);
// The window and all its ancestors are visible.
bool IsShown(const Window& window);
// The part of the whole window that its ancestors' client areas let show, in its top-level's
// surface coordinates.
RECT VisibleSurfaceRect(const Window& window);
// `ancestor` is `window` or one of its parents.
bool IsSelfOrAncestor(HWND ancestor, HWND window);

bool IsEmptyRect(const RECT& rect);
RECT IntersectRects(const RECT& a, const RECT& b);
RECT UnionRects(const RECT& a, const RECT& b);
bool RectContains(const RECT& rect, POINT point);
RECT OffsetRectBy(const RECT& rect, int dx, int dy);

// How the message a window procedure is handling reached it: sent (SendMessageW and the window
// manager's own calls) or taken from the queue and dispatched.
enum class Delivery { kSent, kPosted };

// Calls the window procedure (the core of SendMessageW and DispatchMessageW).
LRESULT CallProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam,
                      Delivery delivery = Delivery::kSent);
// The delivery of the message the innermost running window procedure is handling (kSent when
// none runs), for the tests' message log.
Delivery CurrentDelivery();

// Compares class names and other identifiers as the platform does: without letter case.
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b);
std::u16string ToU16(LPCWSTR text);

}  // namespace ce::user
