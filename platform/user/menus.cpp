// SPDX-License-Identifier: MIT
// Menus: loading them from resources, building them item by item, and their items' states.
#include "user/menus.h"

#include <algorithm>
#include <map>
#include <memory>
#include <span>

#include "ce/kernel.h"
#include "kernel/modules.h"

namespace ce::user {
namespace {

// Keeps the menus in one table keyed by handle, behind the public calls that load, build, query,
// change and destroy them. LoadMenuW builds a whole tree through BuildMenu, while CreatePopupMenu
// and AppendMenuW put one together step by step; both produce the same records. A popup item holds
// its submenu's handle rather than a pointer, so users look it up each time and a submenu
// destroyed on its own is found missing instead of being followed.
struct MenuTable {
    std::map<uintptr_t, std::unique_ptr<Menu>> menus;
    uintptr_t nextSerial = 1;
};

MenuTable& Menus() {
    static MenuTable table;
    return table;
}

HMENU AddMenu() {
    MenuTable& table = Menus();
    // Serial 1 gives 0x20000010 and serial 2 gives 0x20000020. The serial isn't taken back when a
    // menu is destroyed, so a stale handle doesn't come to mean a newer menu.
    auto handle = (uintptr_t{0x2000000} + table.nextSerial++) << 4;
    table.menus.emplace(handle, std::make_unique<Menu>());
    return reinterpret_cast<HMENU>(handle);
}

Menu* LookUpOrFail(HMENU handle) {
    Menu* menu = LookUpMenu(handle);
    if (menu == nullptr) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
    }
    return menu;
}

// The platform's "&" marks the next letter as a shortcut; "&&" is a plain ampersand. The
// device has no menu shortcut keys, so the marks only come off.
std::u16string ShownText(LPCWSTR text) {
    std::u16string shown;
    for (const WCHAR* c = text; c != nullptr && *c != u'\0'; ++c) {
        // "&Open" becomes "Open" and "A&&B" becomes "A&B". A final "&" has nothing to mark and is
        // kept; skipping it would step onto the terminator and carry the loop past the end.
        if (*c == u'&' && c[1] != u'\0') {
            ++c;
        }
        shown += *c;
    }
    return shown;
}

HMENU BuildMenu(std::span<const CeMenuItem> items) {
    HMENU handle = AddMenu();
    for (const CeMenuItem& source : items) {
        MenuItem item;
        item.flags = source.flags;
        item.id = source.id;
        item.text = ShownText(source.text);
        // An item marked as a popup but without children loses the mark and becomes a plain
        // command, so here MF_POPUP goes together with a real submenu.
        if ((source.flags & MF_POPUP) && source.children != nullptr && source.childCount > 0) {
            item.submenu =
                BuildMenu(std::span(source.children, static_cast<size_t>(source.childCount)));
        } else {
            item.flags &= ~MF_POPUP;
        }
        LookUpMenu(handle)->items.push_back(std::move(item));
    }
    return handle;
}

// The item `item` names in `menu`: a position with MF_BYPOSITION, otherwise a command,
// looked for in the submenus too.
MenuItem* FindItem(Menu& menu, UINT item, UINT flags) {
    if (flags & MF_BYPOSITION) {
        return item < menu.items.size() ? &menu.items[item] : nullptr;
    }
    for (MenuItem& candidate : menu.items) {
        // Depth-first in item order, and the first match wins. A popup item is searched but
        // doesn't match by its own id, and separators are passed over so that their id isn't taken
        // for a command.
        if (candidate.flags & MF_POPUP) {
            if (Menu* submenu = LookUpMenu(candidate.submenu)) {
                if (MenuItem* found = FindItem(*submenu, item, flags)) {
                    return found;
                }
            }
        } else if (!candidate.IsSeparator() && candidate.id == item) {
            return &candidate;
        }
    }
    return nullptr;
}

}  // namespace

Menu* LookUpMenu(HMENU handle) {
    auto& menus = Menus().menus;
    auto found = menus.find(reinterpret_cast<uintptr_t>(handle));
    return found == menus.end() ? nullptr : found->second.get();
}

}  // namespace ce::user

using namespace ce::user;

HMENU LoadMenuW(HINSTANCE module, LPCWSTR name) {
    // Only integer ids are looked up; a name given as a string fails here.
    if (!IS_INTRESOURCE(name)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    auto id = static_cast<UINT>(reinterpret_cast<uintptr_t>(name));
    const auto* data =
        static_cast<const CeMenuData*>(ce::kernel::FindResourceData(module, RT_MENU, id));
    // A positive count without an item array is refused, while a count of zero or less gives an
    // empty menu.
    if (data == nullptr || (data->itemCount > 0 && data->items == nullptr)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return BuildMenu(std::span(data->items, static_cast<size_t>(std::max(0, data->itemCount))));
}

HMENU CreatePopupMenu(void) {
    return AddMenu();
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR text) {
    Menu* target = LookUpOrFail(menu);
    if (target == nullptr) {
        return FALSE;
    }
    MenuItem item;
    // Only the bits a MenuItem stores are kept; others, such as MF_BYPOSITION, drop out.
    item.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
    if (flags & MF_POPUP) {
        auto submenu = reinterpret_cast<HMENU>(id);
        // For a popup, `id` carries the submenu's handle. A menu appended to itself would send
        // FindItem round without end.
        if (LookUpMenu(submenu) == nullptr || submenu == menu) {
            SetLastError(ERROR_INVALID_MENU_HANDLE);
            return FALSE;
        }
        item.submenu = submenu;
    } else {
        item.id = static_cast<UINT>(id);
    }
    if (!(flags & MF_SEPARATOR)) {
        item.text = ShownText(text);
    }
    target->items.push_back(std::move(item));
    return TRUE;
}

// A bad position or an item that is no popup gives null without setting an error; only an unknown
// menu sets one.
HMENU GetSubMenu(HMENU menu, int position) {
    Menu* source = LookUpOrFail(menu);
    if (source == nullptr || position < 0 ||
        static_cast<size_t>(position) >= source->items.size()) {
        return nullptr;
    }
    const MenuItem& item = source->items[static_cast<size_t>(position)];
    return (item.flags & MF_POPUP) ? item.submenu : nullptr;
}

int GetMenuItemCount(HMENU menu) {
    Menu* source = LookUpOrFail(menu);
    return source == nullptr ? -1 : static_cast<int>(source->items.size());
}

DWORD EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    Menu* source = LookUpOrFail(menu);
    MenuItem* found = source ? FindItem(*source, item, flags) : nullptr;
    if (found == nullptr) {
        return static_cast<DWORD>(-1);
    }
    constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED;
    DWORD previous = found->flags & kStateBits;
    // Only the two state bits change. Enabling a checked, greyed item returns MF_GRAYED and leaves
    // MF_CHECKED set.
    found->flags = (found->flags & ~kStateBits) | (flags & kStateBits);
    return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    Menu* source = LookUpOrFail(menu);
    MenuItem* found = source ? FindItem(*source, item, flags) : nullptr;
    if (found == nullptr) {
        return static_cast<UINT>(-1);
    }
    UINT state = found->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
    if (found->flags & MF_POPUP) {
        // A popup item tells how many items its submenu has in the high byte instead.
        Menu* submenu = LookUpMenu(found->submenu);
        // A popup with 3 items gives 0x0310: MF_POPUP below, the count above. The mask removes
        // MF_SEPARATOR (0x800), which would otherwise read as part of the count.
        state = (state & 0xFF) | (static_cast<UINT>(submenu ? submenu->items.size() : 0) << 8);
    }
    return state;
}

BOOL DestroyMenu(HMENU menu) {
    Menu* target = LookUpOrFail(menu);
    if (target == nullptr) {
        return FALSE;
    }
    // The handles are copied because erasing the menu frees its items. Erasing before descending
    // also means that a submenu reached twice is found missing the second time and skipped.
    std::vector<HMENU> submenus;
    for (const MenuItem& item : target->items) {
        if (item.flags & MF_POPUP) {
            submenus.push_back(item.submenu);
        }
    }
    Menus().menus.erase(reinterpret_cast<uintptr_t>(menu));
    for (HMENU submenu : submenus) {
        if (LookUpMenu(submenu) != nullptr) {
            DestroyMenu(submenu);
        }
    }
    return TRUE;
}
