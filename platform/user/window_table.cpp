// SPDX-License-Identifier: MIT
// The window table: handles, the top-level z-order, and the geometry helpers every part of the
// window manager uses.
#include <algorithm>
#include <unordered_map>
#include <utility>

#include "ce/kernel.h"
#include "ce/shell.h"
#include "user/window.h"

namespace ce::user {
namespace {

// Keeps each window alive in one map keyed by handle and answers questions about order, ancestry
// and position from it. Windows refer to parents, owners and children by handle rather than by
// pointer, so each step along such a chain goes through LookUp, and a handle with no entry ends
// the walk. AddWindow and RemoveWindow keep the map in step with the sibling lists, while
// BringToTop and PlaceAfter only reorder those lists. The geometry helpers add up parent offsets
// to turn stored rectangles into screen or surface coordinates. CallProcedure runs a window's
// procedure and records how the message was delivered for CurrentDelivery to report.
struct Table {
    std::unordered_map<uintptr_t, std::unique_ptr<Window>> windows;
    std::vector<HWND> topLevels;  // topmost first
    uintptr_t nextSerial = 1;
};

// Letters of the Latin-1 range compare without case, which covers the names the device uses.
char16_t FoldCase(char16_t c) {
    if (c >= u'A' && c <= u'Z') {
        return static_cast<char16_t>(c - u'A' + u'a');
    }
    // The capitals from 0xC0 to 0xDE lie 0x20 below their small letters, so 0xC9 becomes 0xE9.
    // 0xD7 is the multiplication sign, which has no case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return static_cast<char16_t>(c + 0x20);
    }
    return c;
}

Table& TheTable() {
    static Table table;
    return table;
}

// Owned windows stay above their owner, except the shell's menu bar: it keeps its own place,
// and its owner, activated, comes above it.
bool IsOwnedBy(Window* window, HWND owner) {
    if (window != nullptr && EqualsIgnoringCase(window->windowClass->name, CE_MENUBAR_CLASS)) {
        return false;
    }
    // Follows the chain of owners, so indirect ownership counts too: a dialog owned by a dialog of
    // `owner` is found on the second step.
    for (Window* current = window; current != nullptr; current = LookUp(current->owner)) {
        if (current->owner == owner) {
            return true;
        }
        // A window that names itself as owner would keep this loop running forever.
        if (current->owner == current->handle) {
            break;
        }
    }
    return false;
}

// Lists a window before its children, depth first; a handle without an entry adds nothing.
void AppendSubtree(HWND handle, std::vector<HWND>& out) {
    Window* window = LookUp(handle);
    if (window == nullptr) {
        return;
    }
    out.push_back(handle);
    for (HWND child : window->children) {
        AppendSubtree(child, out);
    }
}

}  // namespace

// The pointer is borrowed from the table and dies with RemoveWindow, so code that may destroy
// windows should keep the handle and look it up again. A null handle gives null, since no window
// is numbered 0.
Window* LookUp(HWND handle) {
    auto& windows = TheTable().windows;
    auto found = windows.find(reinterpret_cast<uintptr_t>(handle));
    return found == windows.end() ? nullptr : found->second.get();
}

Window* LookUpOrFail(HWND handle) {
    Window* window = LookUp(handle);
    if (window == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    }
    return window;
}

// Takes ownership and assigns the handle; the first one is (0x1000 + 1) << 4 = 0x10010. A child's
// parent must already be in the table.
Window& AddWindow(std::unique_ptr<Window> window) {
    Table& table = TheTable();
    // Handles are never reused, and their two lowest bits stay clear: SetForegroundWindow
    // reads the lowest bit as a flag.
    window->handle = reinterpret_cast<HWND>((0x1000 + table.nextSerial++) << 4);
    // Taken before the move empties `window`. The reference stays good because the Window itself
    // doesn't move, even when the map grows.
    Window& added = *window;
    table.windows.emplace(reinterpret_cast<uintptr_t>(added.handle), std::move(window));
    if (added.IsChildWindow()) {
        // New children go to the bottom of their siblings, so that z-order is creation order.
        LookUp(added.parent)->children.push_back(added.handle);
    } else {
        table.topLevels.insert(table.topLevels.begin(), added.handle);
    }
    return added;
}

// Removes this window alone: its children keep their entries and their parent handle, which no
// longer resolves.
void RemoveWindow(HWND handle) {
    Table& table = TheTable();
    Window* window = LookUp(handle);
    if (window == nullptr) {
        return;
    }
    if (Window* parent = LookUp(window->parent)) {
        std::erase(parent->children, handle);
    }
    std::erase(table.topLevels, handle);
    // Comes last because it destroys the Window, whose parent handle is needed above.
    table.windows.erase(reinterpret_cast<uintptr_t>(handle));
}

// This is the live list, not a copy: adding, removing or raising a window during a loop over it
// can invalidate the iterators.
const std::vector<HWND>& TopLevelWindows() {
    return TheTable().topLevels;
}

// Moves a top-level window to the front together with the windows it owns, both parts keeping
// their relative order. With A, B, C, D from the top and C owned by D, raising D gives C, D, A, B.
// Child windows aren't in this list and are left alone.
void BringToTop(HWND handle) {
    auto& order = TheTable().topLevels;
    if (std::find(order.begin(), order.end(), handle) == order.end()) {
        return;
    }
    std::vector<HWND> group;
    std::vector<HWND> rest;
    for (HWND other : order) {
        if (other != handle && IsOwnedBy(LookUp(other), handle)) {
            group.push_back(other);
        } else if (other != handle) {
            rest.push_back(other);
        }
    }
    group.push_back(handle);
    group.insert(group.end(), rest.begin(), rest.end());
    order = std::move(group);
}

// Puts a window directly below `after` among its siblings, or topmost when `after` is null. An
// `after` that isn't a sibling changes nothing, which is why it is checked before the erase.
void PlaceAfter(HWND handle, HWND after) {
    Window* window = LookUp(handle);
    if (window == nullptr) {
        return;
    }
    std::vector<HWND>* order = &TheTable().topLevels;
    if (window->IsChildWindow()) {
        order = &LookUp(window->parent)->children;
    }
    auto afterPosition = std::find(order->begin(), order->end(), after);
    if (after != nullptr && afterPosition == order->end()) {
        return;
    }
    std::erase(*order, handle);
    if (after == nullptr) {
        order->insert(order->begin(), handle);
    } else {
        // Searched again because the erase shifted the elements and invalidated the earlier
        // position.
        order->insert(std::find(order->begin(), order->end(), after) + 1, handle);
    }
}

std::vector<HWND> AllWindowsInTreeOrder() {
    std::vector<HWND> out;
    for (HWND topLevel : TheTable().topLevels) {
        AppendSubtree(topLevel, out);
    }
    return out;
}

// Gives null for null, and also when a parent on the way up has no entry.
Window* TopLevelOf(Window* window) {
    while (window != nullptr && window->IsChildWindow()) {
        window = LookUp(window->parent);
    }
    return window;
}

// A child's rectangle is in its parent's client coordinates, a top-level window's on the
// screen.
POINT WindowScreenOrigin(const Window& window) {
    POINT origin{window.rect.left, window.rect.top};
    if (const Window* parent = LookUp(window.parent); parent != nullptr) {
        // ScreenOrigin calls back into this function for the parent, so the recursion climbs one
        // level at a time. A child at left 10, in a parent at 100 whose client area starts 2 in,
        // lands at 112.
        POINT parentOrigin = ScreenOrigin(*parent);
        origin.x += parentOrigin.x;
        origin.y += parentOrigin.y;
    }
    return origin;
}

POINT ScreenOrigin(const Window& window) {
    POINT origin = WindowScreenOrigin(window);
    RECT client = ClientRectInWindow(window);
    return POINT{origin.x + client.left, origin.y + client.top};
}

// The client area's origin measured from the top-level window's outer corner, not from its client
// area.
POINT SurfaceOrigin(const Window& window) {
    POINT origin = ScreenOrigin(window);
    const Window* topLevel = TopLevelOf(const_cast<Window*>(&window));
    origin.x -= topLevel->rect.left;
    origin.y -= topLevel->rect.top;
    return origin;
}

RECT ScreenRect(const Window& window) {
    POINT origin = WindowScreenOrigin(window);
    return RECT{origin.x, origin.y, origin.x + window.Width(), origin.y + window.Height()};
}

// A window counts as shown only if it and all its ancestors are visible.
bool IsShown(const Window& window) {
    for (const Window* current = &window; current != nullptr; current = LookUp(current->parent)) {
        if (!current->IsVisible()) {
            return false;
        }
    }
    return true;
}

// The part of the window that its ancestors leave uncut, relative to the top-level window's
// corner. Siblings lying over it aren't subtracted.
RECT VisibleSurfaceRect(const Window& window) {
    if (!IsShown(window)) {
        return RECT{0, 0, 0, 0};
    }
    const Window* topLevel = TopLevelOf(const_cast<Window*>(&window));
    POINT topLeft = WindowScreenOrigin(*topLevel);
    auto onSurface = [&](RECT rect) { return OffsetRectBy(rect, -topLeft.x, -topLeft.y); };
    RECT visible = onSurface(ScreenRect(window));
    for (const Window* parent = LookUp(window.parent); parent != nullptr;
         parent = LookUp(parent->parent)) {
        POINT origin = ScreenOrigin(*parent);
        RECT client = ClientRectInWindow(*parent);
        // Each ancestor clips to its client area, so a child never reaches over a parent's frame.
        // Once the result is empty it stays empty.
        visible = IntersectRects(
            visible, onSurface(RECT{origin.x, origin.y, origin.x + client.right - client.left,
                                    origin.y + client.bottom - client.top}));
    }
    return visible;
}

// A handle without an entry gives false, even when both arguments are equal.
bool IsSelfOrAncestor(HWND ancestor, HWND handle) {
    for (Window* current = LookUp(handle); current != nullptr; current = LookUp(current->parent)) {
        if (current->handle == ancestor) {
            return true;
        }
    }
    return false;
}

bool IsEmptyRect(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

RECT IntersectRects(const RECT& a, const RECT& b) {
    RECT result{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
    // Rectangles that don't meet would give crossed edges; these are turned into the one all-zero
    // rectangle.
    return IsEmptyRect(result) ? RECT{0, 0, 0, 0} : result;
}

// An empty rectangle is ignored, as its coordinates would otherwise stretch the result, for
// example towards 0, 0.
RECT UnionRects(const RECT& a, const RECT& b) {
    if (IsEmptyRect(a)) {
        return b;
    }
    if (IsEmptyRect(b)) {
        return a;
    }
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// The right and bottom edges are outside: a rectangle from 0 to 10 holds 9 but not 10, so
// adjoining rectangles share no point.
bool RectContains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

RECT OffsetRectBy(const RECT& rect, int dx, int dy) {
    return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

namespace {

// Starts as kSent, which is therefore what CurrentDelivery reports outside any procedure.
Delivery& DeliveryInProgress() {
    static Delivery delivery = Delivery::kSent;
    return delivery;
}

}  // namespace

LRESULT CallProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, Delivery delivery) {
    Window* window = LookUp(handle);
    if (window == nullptr || window->procedure == nullptr) {
        return 0;
    }
    // Saved and put back, so that a message sent while handling a posted one is marked sent
    // and the posted one is still marked posted after the send returns.
    Delivery outer = std::exchange(DeliveryInProgress(), delivery);
    // The procedure may remove this very window, so `window` must not be used after the call.
    LRESULT result = window->procedure(handle, message, wParam, lParam);
    DeliveryInProgress() = outer;
    return result;
}

Delivery CurrentDelivery() {
    return DeliveryInProgress();
}

// The sizes are compared first because std::equal takes no end for `b` and would read past a
// shorter one.
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto x, auto y) {
               return FoldCase(x) == FoldCase(y);
           });
}

std::u16string ToU16(LPCWSTR text) {
    // Constructing a string from a null pointer isn't allowed, so null becomes an empty string.
    return text == nullptr ? std::u16string() : text;
}

}  // namespace ce::user
