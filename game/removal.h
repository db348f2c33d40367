// Removing a pair: each tile's column drops one row into the gap (gravity), redrawing every
// touched cell; the last removed pair can be put back once (undo).
#pragma once

#include <cstdint>

#include "ce/types.h"

// Removes the tile at (col, row) and lets the column above it drop; draws on dc.
void RemoveTile(HDC dc, int32_t col, int32_t row);
// Lifts the column above (col, row) and puts a tile with `face` back at (col, row).
void RestoreTile(HDC dc, int32_t col, int32_t row, int32_t face);
// Removes a valid pair, the tile just tapped and the selected tile, drawing on the main
// window, records it for undo and enables the Undo item.
void RemovePair(int32_t tappedCol, int32_t tappedRow, int32_t selectedCol, int32_t selectedRow);
// The board-changing part of RemovePair: fills UndoRecord, sets UndoAvailable and removes the
// upper tile first (on equal rows the selected one), so that in one column the second tile is
// still where it was recorded.
void RemovePairTiles(HDC dc, int32_t tappedCol, int32_t tappedRow, int32_t selectedCol,
                     int32_t selectedRow);
// The Undo command: takes down a shown hint and the selection, puts the last removed pair
// back, raises TilesLeft by 2 and greys Undo. Nothing happens while UndoAvailable is false.
void UndoMove();
// The board-changing part of UndoMove: puts the pair of UndoRecord back, the lower tile first,
// which in one column reverses the removal exactly.
void RestorePairTiles(HDC dc);
