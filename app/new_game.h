// SPDX-License-Identifier: MIT
// Starting a game: a deal from the settings' layout and skill and the device's random source,
// dealt again until it offers a move (with the host's --winnable, until the solver clears it),
// drawn, with Undo greyed and the New Game sound.
#pragma once

#include "ce/windows.h"

// Starts a game on GameBoard, drawing the whole board into dc. The clock value starts from 0;
// the callers let it run.
void NewGame(HDC dc);
