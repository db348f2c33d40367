// SPDX-License-Identifier: MIT
// What a window carries besides its place: the GetWindowLongW values, its extra bytes and its
// text.
#include <algorithm>
#include <cstring>

#include "ce/kernel.h"
#include "user/internal.h"

using namespace ce::user;

namespace {

// Extra bytes are read and written a pointer-sized value at a time.
std::byte* ExtraSlot(Window& window, int index) {
    // The sign is tested first because a negative index would wrap in the unsigned sum: with
    // 8-byte values, -4 becomes a huge number, and adding 8 gives 4, which could pass. With 16
    // extra bytes the last valid index is 8, since 8 + 8 = 16.
    if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > window.extraBytes.size()) {
        return nullptr;
    }
    return window.extraBytes.data() + index;
}

}  // namespace

// A result of 0 may be a stored value or a failure; only the failing paths set the last error. The
// named indices are tried first, and everything else is taken as a byte offset into the extra
// bytes.
LONG_PTR GetWindowLongW(HWND handle, int index) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr) {
        return 0;
    }
    switch (index) {
        case GWL_WNDPROC:
            return reinterpret_cast<LONG_PTR>(window->procedure);
        case GWL_STYLE:
            return static_cast<LONG_PTR>(window->style);
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(window->exStyle);
        case GWL_USERDATA:
            return window->userData;
        case GWL_ID:
            return window->id;
        default:
            break;
    }
    std::byte* slot = ExtraSlot(*window, index);
    if (slot == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    LONG_PTR value;
    // Copied bytewise because the offset need not be aligned for a LONG_PTR.
    std::memcpy(&value, slot, sizeof value);
    return value;
}

// Returns the replaced value. Only the record is written: a style changed here sends no message
// and causes no repaint, unlike a change made through ShowWindow.
LONG_PTR SetWindowLongW(HWND handle, int index, LONG_PTR value) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr) {
        return 0;
    }
    LONG_PTR previous = 0;
    switch (index) {
        case GWL_WNDPROC:
            // A null procedure would make CallProcedure answer 0 to every message, so it is
            // refused and the old one stays.
            if (value == 0) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return 0;
            }
            previous = reinterpret_cast<LONG_PTR>(window->procedure);
            window->procedure = reinterpret_cast<WNDPROC>(value);
            return previous;
        case GWL_STYLE:
            previous = static_cast<LONG_PTR>(window->style);
            // WS_CHILD says where a window lives in the tree; it does not change afterwards.
            window->style = (static_cast<DWORD>(value) & ~WS_CHILD) | (window->style & WS_CHILD);
            return previous;
        case GWL_EXSTYLE:
            previous = static_cast<LONG_PTR>(window->exStyle);
            window->exStyle = static_cast<DWORD>(value);
            return previous;
        case GWL_USERDATA:
            previous = window->userData;
            window->userData = value;
            return previous;
        case GWL_ID:
            previous = window->id;
            window->id = value;
            return previous;
        default:
            break;
    }
    std::byte* slot = ExtraSlot(*window, index);
    if (slot == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::memcpy(&previous, slot, sizeof previous);
    std::memcpy(slot, &value, sizeof value);
    return previous;
}

// The text is not stored here: the window's own procedure gets WM_SETTEXT, and its answer decides
// the result.
BOOL SetWindowTextW(HWND handle, LPCWSTR text) {
    if (LookUpOrFail(handle) == nullptr) {
        return FALSE;
    }
    return CallProcedure(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextW(HWND handle, LPWSTR buffer, int maxCount) {
    if (buffer == nullptr || maxCount <= 0) {
        return 0;
    }
    // Terminated before the lookup, so the caller gets an empty string for an unknown handle or a
    // procedure that ignores WM_GETTEXT.
    buffer[0] = u'\0';
    if (LookUpOrFail(handle) == nullptr) {
        return 0;
    }
    return static_cast<int>(CallProcedure(handle, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                          reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND handle) {
    if (LookUpOrFail(handle) == nullptr) {
        return 0;
    }
    return static_cast<int>(CallProcedure(handle, WM_GETTEXTLENGTH, 0, 0));
}
