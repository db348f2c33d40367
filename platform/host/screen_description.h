// SPDX-License-Identifier: MIT
// What the screen shows, for the script commands `dump` and `press` and for a later start on
// the same device: the window tree and the things in it that are not windows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ce/types.h"
#include "user/describe.h"

namespace ce::host {

// The window tree, top-level windows from the topmost down, each followed by its children in
// z-order and by the things that are not windows but show something (menu items, tool bar
// buttons, tabs, tree items, the navigation bar's OK).
std::vector<user::DumpEntry> DescribeScreen();
// The `dump` text: one line per entry, indented two spaces a level, without the time prefix.
std::string FormatDump(const std::vector<user::DumpEntry>& entries);
// The centre of the first visible thing that shows `text` (press TEXT), in the search order of
// the script language; `#N` finds the control with id N of the active top-level window.
std::optional<POINT> FindPressTarget(const std::u16string& text);

}  // namespace ce::host
