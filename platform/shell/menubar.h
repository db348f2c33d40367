// SPDX-License-Identifier: MIT
// The shell's menu bar: a top-level window across the bottom of the screen that holds a
// command bar built from a menu bar definition and sends its commands to its parent.
#pragma once

#include "ce/shell.h"

namespace ce::shell {

// Opens the first drop-down menu of the menu bar that `owner` created, as a tap on its button
// does (the keyboard's way into the menus). False when `owner` has no bar with a menu.
bool OpenFirstMenu(HWND owner);

}  // namespace ce::shell
