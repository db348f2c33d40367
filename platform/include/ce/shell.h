// SPDX-License-Identifier: MIT
// The Pocket PC shell: the menu bar at the bottom of the screen, full-screen dialogs with the
// navigation bar's OK button, the soft input panel, and the settings-change handler.
#pragma once

#include "ce/types.h"
#include "ce/user.h"

// ---- Menu bar ------------------------------------------------------------------------------
#define SHCMBF_EMPTYBAR 0x0001
#define SHCMBF_HIDDEN 0x0002
struct SHMENUBARINFO {
    DWORD cbSize;  // 32 on the device
    HWND hwndParent;
    DWORD dwFlags;
    UINT nToolBarId;
    HINSTANCE hInstRes;
    int nBmpId;
    int cBmpImages;
    HWND hwndMB;  // out: the menu bar window
};
// Creates the menu bar of `info->hwndParent` from the menu bar definition (RT_RCDATA
// `nToolBarId` of `hInstRes`, laid out as below) and fills `hwndMB`.
CE_API BOOL SHCreateMenuBar(SHMENUBARINFO* info);
// The menu bar definition: WORD menu id, WORD button count, then per button six WORDs:
// image (0xFFFE for none), command, state (TBSTATE_*), style (TBSTYLE_*), caption string id,
// submenu index into the menu.
#define I_IMAGENONE 0xFFFE
// wParam 0, lParam the command of a drop-down button: returns its HMENU.
#define SHCMBM_GETSUBMENU (WM_USER + 401)
#define SHCMBM_GETMENU (WM_USER + 402)
// The class of the menu bar window.
#define CE_MENUBAR_CLASS u"MenuBar"

// ---- Dialogs -------------------------------------------------------------------------------
#define SHIDIM_FLAGS 0x0001
#define SHIDIF_DONEBUTTON 0x0001
#define SHIDIF_SIZEDLG 0x0002
#define SHIDIF_SIZEDLGFULLSCREEN 0x0004
#define SHIDIF_SIPDOWN 0x0008
struct SHINITDLGINFO {
    DWORD dwMask;
    HWND hDlg;
    DWORD dwFlags;
};
CE_API BOOL SHInitDialog(SHINITDLGINFO* info);

// ---- Soft input panel ----------------------------------------------------------------------
enum SIPSTATE { SIP_UP = 0, SIP_DOWN, SIP_FORCEDOWN, SIP_UNCHANGED, SIP_INPUTDIALOG };
CE_API BOOL SHSipPreference(HWND window, SIPSTATE state);

// ---- Settings change -----------------------------------------------------------------------
struct SHACTIVATEINFO {
    DWORD cbSize;
    HWND hwndLastFocus;
    UINT fSipUp : 1;
    UINT fSipOnDeactivation : 1;
    UINT fActive : 1;
    UINT fReserved : 29;
};
CE_API BOOL SHHandleWMSettingChange(HWND window, WPARAM wParam, LPARAM lParam,
                                    SHACTIVATEINFO* info);
