// SPDX-License-Identifier: MIT
// DefWindowProcW: what a window does with the messages its procedure leaves to the system.
#include <algorithm>

#include "ce/gdi.h"
#include "user/internal.h"
#include "user/nonclient.h"
#include "user/shell_hooks.h"

using namespace ce::user;

namespace {

// `maxCount` includes the terminator, the returned count does not: a text of 5 characters with a
// `maxCount` of 4 gives 3 characters, the terminator and a result of 3.
LRESULT CopyText(const Window& window, WPARAM maxCount, LPARAM buffer) {
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    if (out == nullptr || maxCount == 0) {
        return 0;
    }
    // The subtraction cannot wrap round, since a `maxCount` of 0 has already returned.
    size_t count = std::min<size_t>(window.text.size(), maxCount - 1);
    std::copy_n(window.text.begin(), count, out);
    out[count] = u'\0';
    return static_cast<LRESULT>(count);
}

// Fills the client area with the class background; a value below 32 names a system colour
// plus one, as window classes may give it.
LRESULT EraseBackground(const Window& window, HDC dc) {
    HBRUSH background = window.windowClass->background;
    if (background == nullptr || dc == nullptr) {
        // Zero tells the sender that the background was not erased.
        return 0;
    }
    RECT client = ClientRectInWindow(window);
    // Moved to start at 0,0 with its size kept: {2, 20, 102, 80} becomes {0, 0, 100, 60}.
    client = RECT{0, 0, client.right - client.left, client.bottom - client.top};
    auto value = reinterpret_cast<uintptr_t>(background);
    if (value <= 32) {
        // A value of 6 gives colour index 5; 0 went out as null above, so the index is never
        // negative. This brush is made for one fill and deleted after it, while the class's own
        // brush below is kept for later fills.
        HBRUSH brush = CreateSolidBrush(GetSysColor(static_cast<int>(value) - 1));
        FillRect(dc, &client, brush);
        DeleteObject(brush);
    } else {
        FillRect(dc, &client, background);
    }
    return 1;
}

// F10, or Alt pressed and released alone, opens the first menu of the window's menu bar.
LRESULT MenuKey(Window& window, UINT message, WPARAM key) {
    bool opens = (message == WM_KEYDOWN && key == VK_F10) ||
                 (message == WM_KEYUP && key == VK_MENU && AltReleasedAlone());
    if (opens) {
        // The key arrives at the focused window, often a child, but the menu is opened for its
        // top-level window, and not while that is disabled, as under a modal dialog.
        const Window* topLevel = TopLevelOf(&window);
        if (topLevel != nullptr && topLevel->IsEnabled()) {
            TheShellHooks().openFirstMenu(topLevel->handle);
        }
    }
    return 0;
}

}  // namespace

LRESULT DefWindowProcW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = LookUp(handle);
    if (window == nullptr) {
        return 0;
    }
    switch (message) {
        case WM_SETTEXT:
            window->text = ToU16(reinterpret_cast<LPCWSTR>(lParam));
            // The new text is stored for any window, but only a child is repainted from here.
            if (window->IsChildWindow()) {
                InvalidateWindow(*window, nullptr, true);
            }
            return TRUE;
        case WM_GETTEXT:
            return CopyText(*window, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(window->text.size());
        case WM_CLOSE:
            // A procedure that wants to keep its window open must handle WM_CLOSE and not pass it
            // on.
            DestroyWindow(handle);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // The empty pair marks the window as painted; without it WM_PAINT would keep coming.
            BeginPaint(handle, &paint);
            EndPaint(handle, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return EraseBackground(*window, reinterpret_cast<HDC>(wParam));
        case WM_NCHITTEST:
            // The casts keep the sign of each coordinate: 0xFFFF is -1, not 65535.
            return NonClientHit(*window, POINT{static_cast<short>(LOWORD(lParam)),
                                               static_cast<short>(HIWORD(lParam))});
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            StartScrollBarPen(
                handle, static_cast<int>(wParam),
                POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
            return MenuKey(*window, message, wParam);
        default:
            return 0;
    }
}
