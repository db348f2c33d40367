// SPDX-License-Identifier: MIT
// Removing a pair: each tile's column drops one row into the gap (gravity); the last removed
// pair can be put back once (undo). Both report the cells whose pictures they changed.
#pragma once

#include <cstdint>

#include "game/board.h"

// A removal or restore of one tile touches at most one group per row of its column.
constexpr int32_t MAX_TOUCHED_GROUPS = 2 * BOARD_STRIDE;

// The cell groups whose pictures a change left out of date, in the order they were touched.
// A group is a cell and the three cells whose edge pieces show its rim: right, below-right
// and below.
struct sTouchedCells {
    sBoardPos Groups[MAX_TOUCHED_GROUPS];
    int32_t Count = 0;

    void Add(int32_t col, int32_t row) { Groups[Count++] = {col, row}; }
};

// Removes the tile at (col, row) and lets the column above it drop.
void RemoveTile(sBoard& board, int32_t col, int32_t row, sTouchedCells& touched);
// Lifts the column above (col, row) and puts a tile with `face` back at (col, row).
void RestoreTile(sBoard& board, int32_t col, int32_t row, int32_t face, sTouchedCells& touched);
// Removes a valid pair, the tile just tapped and the selected tile: fills UndoRecord, sets
// UndoAvailable and removes the upper tile first (on equal rows the selected one), so that in
// one column the second tile is still where it was recorded.
sTouchedCells RemovePairTiles(sBoard& board, int32_t tappedCol, int32_t tappedRow,
                              int32_t selectedCol, int32_t selectedRow);
// Puts the pair of UndoRecord back, the lower tile first, which in one column reverses the
// removal exactly.
sTouchedCells RestorePairTiles(sBoard& board);
