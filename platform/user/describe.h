// SPDX-License-Identifier: MIT
// How a window says what it shows, for the host's `dump` and `press`: the window manager sends
// it kMsgDescribe with its entry, and it adds its flags and the things in it that are not
// windows (menu items, tool bar buttons, tabs, tree items).
#pragma once

#include <optional>
#include <string>

#include "ce/types.h"

namespace ce::user {

// One line of the window tree of `dump`, before formatting.
struct DumpEntry {
    std::string className;
    int id = 0;
    std::u16string text;
    RECT rect{};  // screen pixels
    std::optional<int> image;
    std::optional<std::u16string> tip;
    bool hidden = false;
    bool disabled = false;
    bool checked = false;
    bool focused = false;
    bool active = false;
    bool selected = false;
    bool expanded = false;
    bool children = false;
    int depth = 0;  // indentation level
};

// wParam points to the window's own DumpEntry (to set flags such as checked or selected),
// lParam to a std::vector<DumpEntry> to append sub-items to, with depth relative to the window
// (1 = directly under it).
inline constexpr UINT kMsgDescribe = 0x7F01;

}  // namespace ce::user
