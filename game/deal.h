// SPDX-License-Identifier: MIT
// Dealing a new board: the layout and skill it is given, a random arrangement of the faces in
// play from the random source it is handed, and the edge flags.
#pragma once

#include <cstdint>

#include "game/board.h"

// One unsigned 32-bit value per call.
using RandomSource = uint32_t (*)();

// Deals a board: clears the play state, takes the layout and skill (0 Small, 1 Large; 0 Easy,
// 1 Normal, 2 Hard; an out-of-range layout keeps the previous layout and skill, an
// out-of-range skill the previous skill), fills the playable area and sets every edge flag.
void DealBoard(sBoard& board, int32_t layout, int32_t skill, RandomSource random);
// Picks a playable cell whose Face is EMPTY_FACE into (col, row) and returns true; false after
// a walk over the whole playable area, with (col, row) left at the starting cell.
bool PickEmptyCell(const sBoard& board, RandomSource random, int32_t& col, int32_t& row);
// Returns a face in play and takes one copy of it out of FacePool; face 0 once the pool is dry.
int32_t PickFace(sBoard& board, RandomSource random);
