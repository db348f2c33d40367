// SPDX-License-Identifier: MIT
// Showing, hiding, enabling and disabling windows.
#include "user/internal.h"

using namespace ce::user;

namespace {

// Sends WM_SHOWWINDOW while the window still counts as visible, then looks the handle up, because
// the procedure may have destroyed or already hidden the window.
void Hide(HWND handle) {
    CallProcedure(handle, WM_SHOWWINDOW, FALSE, 0);
    Window* window = LookUp(handle);
    if (window == nullptr || !window->IsVisible()) {
        return;
    }
    window->style &= ~WS_VISIBLE;
    ForgetWindow(handle, false);
    if (Window* parent = LookUp(window->parent)) {
        // The rectangle is already in the parent's client coordinates, so it names the uncovered
        // area as it stands.
        RECT area = window->rect;
        InvalidateWindow(*parent, &area, true);
    }
}

void Show(HWND handle, bool activate) {
    CallProcedure(handle, WM_SHOWWINDOW, TRUE, 0);
    Window* window = LookUp(handle);
    if (window == nullptr || window->IsVisible()) {
        return;
    }
    window->style |= WS_VISIBLE;
    InvalidateWindow(*window, nullptr, true);
    if (activate && CanActivate(*window)) {
        Activate(handle, WA_ACTIVE);
    }
}

}  // namespace

// Returns whether the window was visible before, not whether the call worked; an unknown handle
// also gives FALSE, with the last error set.
BOOL ShowWindow(HWND handle, int command) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr) {
        return FALSE;
    }
    bool wasVisible = window->IsVisible();
    switch (command) {
        case SW_HIDE:
            if (wasVisible) {
                Hide(handle);
            }
            break;
        case SW_SHOWNOACTIVATE:
        case SW_SHOWNA:
            if (!wasVisible) {
                Show(handle, false);
            }
            break;
        // Every other command lands here. A top-level window that is already visible is still
        // activated; a child is not.
        default:
            if (!wasVisible) {
                Show(handle, !window->IsChildWindow());
            } else if (!window->IsChildWindow() && CanActivate(*window)) {
                Activate(handle, WA_ACTIVE);
            }
            break;
    }
    return wasVisible ? TRUE : FALSE;
}

// Needs the whole parent chain visible, unlike the IsVisible checks in ShowWindow.
BOOL IsWindowVisible(HWND handle) {
    Window* window = LookUp(handle);
    return window != nullptr && IsShown(*window);
}

BOOL EnableWindow(HWND handle, BOOL enable) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr) {
        return FALSE;
    }
    bool wasDisabled = !window->IsEnabled();
    // Both sides are equal when nothing would change: enabling an enabled window compares false
    // with false, so no WM_ENABLE is sent and nothing is redrawn.
    if (wasDisabled == !enable) {
        return wasDisabled ? TRUE : FALSE;
    }
    if (enable) {
        window->style &= ~WS_DISABLED;
    } else {
        window->style |= WS_DISABLED;
        // A disabled window keeps its activation (a modal box takes it next) but loses the
        // focus and the capture.
        ForgetWindow(handle, true);
    }
    CallProcedure(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
    // A control shows its state: it is redrawn, greyed or not.
    if (Window* changed = LookUp(handle); changed != nullptr && changed->IsChildWindow()) {
        InvalidateWindow(*changed, nullptr, true);
    }
    return wasDisabled ? TRUE : FALSE;
}

// Looks at the window's own bit alone; a child of a disabled parent can still count as enabled.
BOOL IsWindowEnabled(HWND handle) {
    Window* window = LookUp(handle);
    return window != nullptr && window->IsEnabled();
}
