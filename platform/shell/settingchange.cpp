// SPDX-License-Identifier: MIT
// SHHandleWMSettingChange: the shell's handling of a settings change for a window. The device
// has no settings that change under a running program, so there is nothing to adjust.
#include "ce/shell.h"

BOOL SHHandleWMSettingChange(HWND, WPARAM, LPARAM, SHACTIVATEINFO*) {
    return TRUE;
}
