// SPDX-License-Identifier: MIT
// SHInitDialog: the shell fits a dialog to the screen below the navigation bar, gives it the
// navigation bar's "ok" button and lowers the input panel, as its flags ask.
#include "ce/shell.h"
#include "ce/user.h"
#include "shell/inputpanel.h"
#include "shell/navbar.h"
#include "user/screen_layout.h"

CE_API BOOL SHInitDialog(SHINITDLGINFO* info) {
    if (!info || !(info->dwMask & SHIDIM_FLAGS) || !IsWindow(info->hDlg)) {
        return FALSE;
    }
    HWND dialog = info->hDlg;
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    int top = ce::kNavBarHeight;
    if (info->dwFlags & SHIDIF_SIZEDLGFULLSCREEN) {
        MoveWindow(dialog, 0, top, width, height - top, TRUE);
    } else if (info->dwFlags & SHIDIF_SIZEDLG) {
        MoveWindow(dialog, 0, top, width, height - top - ce::kMenuBarHeight, TRUE);
    }
    if (info->dwFlags & SHIDIF_DONEBUTTON) {
        ce::shell::ShowDoneButton(dialog, true);
    }
    if (info->dwFlags & SHIDIF_SIPDOWN) {
        ce::shell::SetInputPanelUp(false);
    }
    return TRUE;
}
