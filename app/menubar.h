// SPDX-License-Identifier: MIT
// The main window's menu bar: the Game menu, the New Game and About buttons, the time and
// tiles status boxes, the one-second clock, the Undo item and the tile popup menu.
#pragma once

#include "ce/windows.h"

extern HWND hMenuBar;

HWND CreateMenuBar(HWND window);
void SetUpMenuBar(void);
void UpdateStatusBoxes(void);
void CALLBACK ClockTick(HWND window, UINT message, UINT_PTR id, DWORD time);
void EnableGameUndo(BOOL enable);
void ShowTilePopup(HWND window, int x, int y);
