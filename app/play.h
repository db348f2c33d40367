// SPDX-License-Identifier: MIT
// The game on the main window: a tap turned into a cell for the play flow, and the Hint,
// Deselect and Undo commands; what they changed is drawn, sounded and shown.
#pragma once

#include "ce/windows.h"
#include "game/board.h"

// The board of the game on screen.
extern sBoard GameBoard;

// A tap of the pen on the board: lParam of WM_LBUTTONDOWN, client x in the low and y in the
// high word. It hides the keyboard cursor, then taps as TapBoardPoint.
void BoardTap(LPARAM lParam);
// A tap at a client point, from the pen or from the keyboard cursor's action key: every
// consequence of a tap (select, move the selection, remove a pair, the popup, the sounds, the
// end of the game).
void TapBoardPoint(LPARAM lParam);
// The Hint command: marks a pair and adds its penalty to the clock.
void HintCommand();
// The Deselect command.
void DeselectCommand();
// The Undo command: puts the last removed pair back and greys Undo.
void UndoCommand();
