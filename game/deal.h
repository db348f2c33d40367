// Dealing a new board: the layout and skill from the settings, a random arrangement of the
// faces in play, the edge flags, the drawing, and a redeal while the board offers no move.
#pragma once

#include <cstdint>

#include "ce/types.h"

// The New Game command of the main window.
constexpr WORD CMD_NEW_GAME = 40046;

// Starts a game: deals, draws the whole board into dc and greys Undo. A board without a move
// is dealt again at once through the New Game command sent to hGameWindow; the board the
// player gets plays the New Game sound.
void NewGame(HDC dc);
// The board-changing part of NewGame: resets the clock value and the play state, takes the
// layout and skill from the settings (out-of-range values keep the previous ones), fills the
// playable area and sets every edge flag.
void DealBoard();
// Picks a playable cell whose Face is EMPTY_FACE into (col, row) and returns true; false after
// a walk over the whole playable area, with (col, row) left at the starting cell.
bool PickEmptyCell(int32_t& col, int32_t& row);
// Returns a face in play and takes one copy of it out of FacePool; face 0 once the pool is dry.
int32_t PickFace();
