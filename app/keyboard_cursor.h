// SPDX-License-Identifier: MIT
// The keyboard cursor of the main window: the direction pad shows it and moves it from tile to
// tile, the action key taps the tile under it exactly as the pen would, and a pen tap hides it.
#pragma once

#include "ce/windows.h"
#include "game/board.h"

// The cell the cursor frames while it shows; kept while hidden, for the next time it shows.
extern sBoardPos KeyCursorCell;
extern bool KeyCursorShown;

// WM_KEYDOWN of the main window: true when `key` was the direction pad's or the action key.
bool BoardKey(WPARAM key);
// A pen tap on the board: the cursor goes.
void HideKeyCursor();
// Around a change of the board's picture on dc: the frame comes off before anything is drawn,
// and afterwards the cursor settles on a tile (its own cell if that still holds one, else the
// nearest tile) and its frame goes back on top.
void LiftCursorFrame(HDC dc);
void SettleCursorFrame(HDC dc);
// After a new deal, before its repaint: the cursor settles on a tile of the new board.
void SettleKeyCursor();
// The cell whose frame a repaint draws, or NO_POS; the frame counts as drawn from then on.
sBoardPos CursorCellToPaint();
