// SPDX-License-Identifier: MIT
// Creating and destroying windows, and the relations between them (parent, owner, siblings).
#include <algorithm>

#include "ce/kernel.h"
#include "user/classes.h"
#include "user/internal.h"

namespace ce::user {
namespace {

// CW_USEDEFAULT placement: a top-level window gets the screen below the navigation bar.
RECT PlaceWindow(bool child, int x, int y, int width, int height) {
    // Only x is tested for the default: when it is CW_USEDEFAULT, the caller's y is replaced too,
    // whatever it held.
    if (x == CW_USEDEFAULT) {
        x = 0;
        y = child ? 0 : kNavBarHeight;
    }
    // A default width likewise replaces the height. This runs after the position is settled,
    // because the size is what remains of the screen from there: a top-level window placed at y =
    // kNavBarHeight ends exactly at kScreenHeight. A child gets an empty rectangle.
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : std::max(0, kScreenWidth - x);
        height = child ? 0 : std::max(0, kScreenHeight - y);
    }
    // Negative sizes count as zero, so x = 10 with width = -5 gives left = right = 10 and never an
    // inverted rectangle.
    return RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
}

std::unique_ptr<Window> MakeRecord(std::shared_ptr<const WindowClass> windowClass, DWORD exStyle,
                                   LPCWSTR title, DWORD style, RECT rect, HWND parent, HMENU menu,
                                   HINSTANCE instance) {
    auto window = std::make_unique<Window>();
    // The class is read before the shared pointer is moved into the record further down, since the
    // move leaves the parameter null.
    window->procedure = windowClass->procedure;
    // Word-sized slots: GetWindowLongW reads pointer-sized values at any offset in range.
    window->extraBytes.resize((windowClass->windowExtraBytes + sizeof(LONG_PTR) - 1) /
                              sizeof(LONG_PTR) * sizeof(LONG_PTR));
    window->windowClass = std::move(windowClass);
    window->instance = instance;
    window->exStyle = exStyle;
    // The window is shown after WM_CREATE, as ShowWindow would show it.
    window->style = style & ~WS_VISIBLE;
    window->text = ToU16(title);
    window->rect = rect;
    // The `menu` argument of a child carries its numeric id. For any other window `parent` only
    // leads to the owner: naming a control there makes that control's top-level window the owner.
    if (style & WS_CHILD) {
        window->parent = parent;
        window->id = static_cast<LONG_PTR>(reinterpret_cast<uintptr_t>(menu));
    } else if (Window* ownerWindow = TopLevelOf(LookUp(parent))) {
        window->owner = ownerWindow->handle;
    }
    return window;
}

void DestroyOwnedWindows(HWND owner) {
    // The handles are collected first because DestroyWindow removes windows and runs their
    // procedures, which can change the top-level list during the walk. A handle that has died by
    // its turn just makes DestroyWindow return FALSE.
    std::vector<HWND> owned;
    for (HWND topLevel : TopLevelWindows()) {
        if (Window* window = LookUp(topLevel); window != nullptr && window->owner == owner) {
            owned.push_back(topLevel);
        }
    }
    for (HWND handle : owned) {
        DestroyWindow(handle);
    }
}

// WM_DESTROY reaches the window first and then its children, which are still alive while
// their parent handles it.
void SendDestroyAndFree(HWND handle) {
    CallProcedure(handle, WM_DESTROY, 0, 0);
    // The handler may have changed or removed the window, so the record is looked up afresh
    // instead of being held across the call.
    if (Window* window = LookUp(handle)) {
        // A copy is walked because destroying a child can alter the parent's own list.
        std::vector<HWND> children = window->children;
        for (HWND child : children) {
            // A child already marked is being destroyed by a call further up the stack, which will
            // finish it. Marking the others first makes a DestroyWindow from their own WM_DESTROY
            // return FALSE.
            if (Window* childWindow = LookUp(child); childWindow && !childWindow->destroying) {
                childWindow->destroying = true;
                SendDestroyAndFree(child);
            }
        }
    }
    // Cleanup comes after the children's. For parent P with child C the order is WM_DESTROY to P,
    // WM_DESTROY to C, C removed, P removed.
    KillTimersOf(handle);
    DiscardPostedMessagesFor(handle);
    ReleaseDeviceContextsOf(handle);
    RemoveWindow(handle);
}

}  // namespace
}  // namespace ce::user

using namespace ce::user;

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    // Class and parent are checked before a record is added, so these failures leave nothing to
    // undo.
    auto windowClass = FindClass(className, instance);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    Window* parentWindow = LookUp(parent);
    if ((style & WS_CHILD) && parentWindow == nullptr) {
        SetLastError(parent ? ERROR_INVALID_WINDOW_HANDLE : ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    RECT rect = PlaceWindow((style & WS_CHILD) != 0, x, y, width, height);
    Window& window =
        AddWindow(MakeRecord(windowClass, exStyle, title, style, rect, parent, menu, instance));
    // From here on the handle stands for the window: any procedure call below may destroy it, and
    // the reference would then dangle.
    HWND handle = window.handle;
    if (!window.IsChildWindow()) {
        window.surface = std::make_unique<ce::gdi::Surface>();
        FitSurface(window);
    }

    // The procedure sees the placed rectangle, not a CW_USEDEFAULT passed as x or width, and the
    // caller's full style, including the WS_VISIBLE bit that the record doesn't have yet.
    CREATESTRUCTW create{};
    create.lpCreateParams = param;
    create.hInstance = instance;
    create.hMenu = menu;
    create.hwndParent = parent;
    create.cy = rect.bottom - rect.top;
    create.cx = rect.right - rect.left;
    create.y = rect.top;
    create.x = rect.left;
    create.style = static_cast<LONG>(style);
    create.lpszName = title;
    create.lpszClass = className;
    create.dwExStyle = exStyle;
    // A result of -1 refuses the creation, and the window still goes through the normal
    // destruction with its WM_DESTROY.
    if (CallProcedure(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    Window* created = LookUp(handle);
    if (created == nullptr) {
        return nullptr;  // destroyed by its own WM_CREATE
    }
    CallProcedure(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(created->Width(), created->Height()));
    if ((created = LookUp(handle)) != nullptr) {
        CallProcedure(handle, WM_MOVE, 0, MAKELPARAM(created->rect.left, created->rect.top));
    }
    // The caller's style is tested because MakeRecord cleared the bit in the record.
    if (LookUp(handle) != nullptr && (style & WS_VISIBLE)) {
        ShowWindow(handle, SW_SHOW);
    }
    return LookUp(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND handle) {
    Window* window = LookUpOrFail(handle);
    // A repeated call during destruction, such as one from a WM_DESTROY handler, stops here.
    if (window == nullptr || window->destroying) {
        return FALSE;
    }
    window->destroying = true;
    if (!window->IsChildWindow()) {
        DestroyOwnedWindows(handle);
    }
    // Destroying the owned windows ran their procedures, so the pointer may be stale. A window
    // already gone counts as success.
    if ((window = LookUp(handle)) == nullptr) {
        return TRUE;
    }
    // Visibility is read before the bit is cleared; afterwards the parent would not be told to
    // repaint the uncovered area.
    bool wasShown = IsShown(*window);
    window->style &= ~WS_VISIBLE;
    ForgetWindow(handle, false);
    if (wasShown) {
        if (Window* parent = LookUp(window->parent)) {
            RECT area = window->rect;
            InvalidateWindow(*parent, &area, true);
        }
    }
    SendDestroyAndFree(handle);
    return TRUE;
}

BOOL IsWindow(HWND handle) {
    return LookUp(handle) != nullptr;
}

HWND GetParent(HWND handle) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr) {
        return nullptr;
    }
    return window->IsChildWindow() ? window->parent : window->owner;
}

BOOL IsChild(HWND parent, HWND handle) {
    Window* window = LookUp(handle);
    // The search starts at the window's parent, so a window is not its own child, while
    // grandchildren count.
    return window != nullptr && window->IsChildWindow() && window->parent != nullptr &&
           IsSelfOrAncestor(parent, window->parent);
}

HWND GetWindow(HWND handle, UINT relation) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr) {
        return nullptr;
    }
    if (relation == GW_OWNER) {
        return window->IsChildWindow() ? nullptr : window->owner;
    }
    if (relation == GW_CHILD) {
        return window->children.empty() ? nullptr : window->children.front();
    }
    const std::vector<HWND>& siblings =
        window->IsChildWindow() ? LookUp(window->parent)->children : TopLevelWindows();
    auto position = std::find(siblings.begin(), siblings.end(), handle);
    switch (relation) {
        case GW_HWNDFIRST:
            return siblings.front();
        case GW_HWNDLAST:
            return siblings.back();
        case GW_HWNDNEXT:
            // With siblings A, B, C, the next after B is C and the next after C is null.
            return position + 1 == siblings.end() ? nullptr : *(position + 1);
        case GW_HWNDPREV:
            return position == siblings.begin() ? nullptr : *(position - 1);
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
    }
}
