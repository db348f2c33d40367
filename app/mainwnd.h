// The main window: its class, creation, activation rule, commands and the way dialogs are run
// from it.
#pragma once

#include "ce/windows.h"

extern BYTE DialogOpen;
extern BYTE ExitConfirmOpen;
extern BYTE SkipNextTap;

BOOL StartInstance(HINSTANCE instance, int showCommand);
void DefineMainClass(HINSTANCE instance, LPCWSTR className);
LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs dialog template `templateId` of `module` modally over the main window with `procedure`,
// with DialogOpen set while it is open.
void RunMainDialog(HINSTANCE module, int templateId, DLGPROC procedure);
