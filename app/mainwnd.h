// SPDX-License-Identifier: MIT
// The main window: its class, creation, activation rule and commands.
#pragma once

#include "ce/windows.h"

// The main window as the game addresses it: the window procedure stores its handle here on
// WM_CREATE, before the first deal, since the library's hWnd is set only once creation has
// returned. The game draws on it and owns its message boxes by it.
extern HWND hGameWindow;
extern BYTE ExitConfirmOpen;
extern BYTE SkipNextTap;

BOOL StartInstance(HINSTANCE instance, int showCommand);
void DefineMainClass(HINSTANCE instance, LPCWSTR className);
LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
