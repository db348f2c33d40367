// SPDX-License-Identifier: MIT
// Menu records inside the window manager: what LoadMenuW and AppendMenuW build and what a
// popup menu shows.
#pragma once

#include <string>
#include <vector>

#include "ce/user.h"

namespace ce::user {

struct MenuItem {
    UINT flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
    UINT id = 0;     // the command
    std::u16string text;
    HMENU submenu{};  // MF_POPUP items

    bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool IsGrey() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
    // An item the pen or the keys can choose.
    bool IsChoosable() const { return !IsSeparator() && !IsGrey(); }
};

struct Menu {
    std::vector<MenuItem> items;
};

// The menu behind a handle, or null.
Menu* LookUpMenu(HMENU handle);

}  // namespace ce::user
