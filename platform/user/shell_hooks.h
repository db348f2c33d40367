// SPDX-License-Identifier: MIT
// What the window manager asks of the shell, which owns the navigation bar across the top of
// the screen, the programs' menu bars and the input panel. The shell fills the hooks in when
// the library is loaded; until then each does nothing (no bar takes the pen, no dialog has an
// "ok" on it, no window has a menu to open).
#pragma once

#include "ce/types.h"
#include "user/host_input.h"

namespace ce::user {

struct ShellHooks {
    // The pen on the navigation bar, where no window covers the screen. Returns true while the
    // bar follows the pen (pressed on its "ok"), so that the lifting pen comes back to it.
    bool (*navBarPen)(PenAction action, POINT point);
    // Whether the bar follows the pen.
    bool (*navBarHasPen)();
    // Presses the bar's "ok" for `dialog` if it shows for it (Escape in a dialog whose only
    // way out it is); false when it does not show.
    bool (*pressDoneButton)(HWND dialog);
    // Opens the first drop-down menu of the menu bar `owner` created (F10, Alt alone); false
    // when `owner` has no bar with a menu.
    bool (*openFirstMenu)(HWND owner);
    // Puts the input panel back above the other top-level windows after a new one came to the
    // top.
    void (*keepInputPanelOnTop)();
};

void SetShellHooks(const ShellHooks& hooks);
const ShellHooks& TheShellHooks();

}  // namespace ce::user
