// SPDX-License-Identifier: MIT
// The dialog item functions: finding controls by id, their texts and check marks, the tab
// order, and dialog units in pixels.
#include "ce/controls.h"
#include "ce/kernel.h"
#include "user/dialog.h"

using namespace ce::user::dialog;

namespace {

// A control's own styles count, so that the tab order is known before the dialog shows.
bool IsTabStop(HWND control) {
    auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

HWND Step(HWND dialog, HWND control, bool backwards) {
    HWND next = GetWindow(control, backwards ? GW_HWNDPREV : GW_HWNDNEXT);
    if (next) {
        return next;
    }
    HWND first = GetWindow(dialog, GW_CHILD);
    return backwards && first ? GetWindow(first, GW_HWNDLAST) : first;
}

}  // namespace

HWND GetDlgItem(HWND dialog, int id) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(child) == id) {
            return child;
        }
    }
    return nullptr;
}

int GetDlgCtrlID(HWND window) {
    return static_cast<int>(GetWindowLongW(window, GWL_ID));
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessageW(control, message, wParam, lParam) : 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SetWindowTextW(control, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int maxCount) {
    if (!buffer || maxCount <= 0) {
        return 0;
    }
    buffer[0] = u'\0';
    HWND control = GetDlgItem(dialog, id);
    return control ? static_cast<UINT>(GetWindowTextW(control, buffer, maxCount)) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) {
        return FALSE;
    }
    SendMessageW(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0));
}

// The next (or previous) control after `control` that is a visible, enabled tab stop, going
// round the dialog's controls in their order; without `control` the first (or last) one.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    HWND first = GetWindow(dialog, GW_CHILD);
    if (!first) {
        return nullptr;
    }
    bool backwards = previous != FALSE;
    HWND start =
        control && IsChild(dialog, control) && GetParent(control) == dialog ? control : nullptr;
    HWND candidate = start ? Step(dialog, start, backwards)
                           : (backwards ? GetWindow(first, GW_HWNDLAST) : first);
    HWND stop = candidate;
    do {
        if (IsTabStop(candidate)) {
            return candidate;
        }
        candidate = Step(dialog, candidate, backwards);
    } while (candidate && candidate != stop);
    return start;
}

BOOL MapDialogRect(HWND, LPRECT rect) {
    if (!rect) {
        return FALSE;
    }
    *rect = {HorizontalPixels(rect->left), VerticalPixels(rect->top), HorizontalPixels(rect->right),
             VerticalPixels(rect->bottom)};
    return TRUE;
}
