// The match rule and the move search: which tiles pair with a given tile, and whether any
// pair is left on the board. Every query refills the shared candidate list.
#pragma once

#include <cstdint>

#include "game/board.h"

// A tile has at most 7 partners: a face has at most 8 copies on the board.
constexpr int32_t MAX_CANDIDATES = 8;

// The partners found by the last query, in scan order; meaningless between queries.
extern sBoardPos Candidates[MAX_CANDIDATES];
extern int32_t CandidateCount;

// Appends the partners of the tile at (col, row) to Candidates; the caller empties the list.
void CollectCandidates(int32_t col, int32_t row);
// Appends (candCol, candRow) if the list has room, its face equals that of the tile at
// (tileCol, tileRow) and it is not listed yet.
void AddCandidate(int32_t candCol, int32_t candRow, int32_t tileCol, int32_t tileRow);
// True if the tile at (otherCol, otherRow) is among the partners of the tile at (col, row).
bool IsMatch(int32_t col, int32_t row, int32_t otherCol, int32_t otherRow);
// True with the first partner of the tile at (col, row); the outputs are untouched otherwise.
bool FirstMatch(int32_t col, int32_t row, int32_t& partnerCol, int32_t& partnerRow);
// True with the first tile in column order that has a partner, and that partner.
bool FindAnyMove(int32_t& tileCol, int32_t& tileRow, int32_t& partnerCol, int32_t& partnerRow);
