// SPDX-License-Identifier: MIT
// The match rule and the move search: which tiles pair with a given tile, and whether any
// pair is left on the board.
#pragma once

#include <cstdint>

#include "game/board.h"

// A tile has at most 7 partners: a face has at most 8 copies on the board.
constexpr int32_t MAX_CANDIDATES = 8;

// The partners of one tile, in scan order.
struct sCandidates {
    sBoardPos Cells[MAX_CANDIDATES];
    int32_t Count = 0;
};

// Appends the partners of the tile at (col, row) to `found`.
void CollectCandidates(const sBoard& board, int32_t col, int32_t row, sCandidates& found);
// Appends (candCol, candRow) if the list has room, its face equals that of the tile at
// (tileCol, tileRow) and it is not listed yet.
void AddCandidate(const sBoard& board, int32_t candCol, int32_t candRow, int32_t tileCol,
                  int32_t tileRow, sCandidates& found);
// True if the tile at (otherCol, otherRow) is among the partners of the tile at (col, row).
bool IsMatch(const sBoard& board, int32_t col, int32_t row, int32_t otherCol, int32_t otherRow);
// True with the first partner of the tile at (col, row); the outputs are untouched otherwise.
bool FirstMatch(const sBoard& board, int32_t col, int32_t row, int32_t& partnerCol,
                int32_t& partnerRow);
// True with the first tile in column order that has a partner, and that partner.
bool FindAnyMove(const sBoard& board, int32_t& tileCol, int32_t& tileRow, int32_t& partnerCol,
                 int32_t& partnerRow);
// True when the board holds a pair.
bool HasAnyMove(const sBoard& board);
