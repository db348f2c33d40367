// SPDX-License-Identifier: MIT
// The board model: the grid of cells with its border and edge flags, the layout and skill in
// force, the counters, and the play state (selection, hint, undo) that every deal resets.
#pragma once

#include <cstdint>

// A selection or hint position that names no cell; it lies outside every grid index.
constexpr int32_t NO_CELL = 99;
// Number of face pictures.
constexpr int32_t FACE_COUNT = 36;
// The Face of a cell without a tile.
constexpr int32_t EMPTY_FACE = FACE_COUNT;

// Bits of sBoardCell::Edges: which neighbours of the cell hold a tile.
constexpr uint32_t EDGE_ABOVE = 1;       // (c, r - 1)
constexpr uint32_t EDGE_ABOVE_LEFT = 2;  // (c - 1, r - 1)
constexpr uint32_t EDGE_LEFT = 4;        // (c - 1, r)

// The grid is sized for the Large layout; the Small layout uses its top-left corner.
constexpr int32_t BOARD_STRIDE = 14;

struct sBoardCell {
    bool Occupied;   // a tile stands in the cell
    int32_t Face;    // 0 to 35, EMPTY_FACE without a tile
    uint32_t Edges;  // EDGE_* bits, kept for every cell of columns and rows 1 and up
};

// A board position: column and row, counted from the border column and row 0.
struct sBoardPos {
    int32_t Col;
    int32_t Row;

    bool operator==(const sBoardPos&) const = default;
};

constexpr sBoardPos NO_POS = {NO_CELL, NO_CELL};

// The last removed pair, for the one level of undo.
struct sUndoRecord {
    int32_t TappedCol;  // the tile that completed the pair
    int32_t TappedRow;
    int32_t SelectedCol;  // the tile that was selected first
    int32_t SelectedRow;
    int32_t TappedFace;
    int32_t SelectedFace;
};

// One game's board. Before the first deal it describes the Large layout at Hard, the values
// that stay in force when a deal is given a layout or skill outside the tables.
struct sBoard {
    // Cell (c, r) is Cells[c * BOARD_STRIDE + r], stored column by column.
    sBoardCell Cells[BOARD_STRIDE * BOARD_STRIDE] = {};

    // The layout in force, set by each deal: grid size including the border, and the pixel
    // position of cell (1, 1) on the board surface.
    int32_t Cols = 14;
    int32_t Rows = 14;
    int32_t OriginX = 28;
    int32_t OriginY = 1;

    // The skill in force, set by each deal: faces 0 to FaceKinds - 1 are dealt FaceCopies
    // times. FacePool holds the copies of each face not yet dealt.
    int32_t FaceKinds = 36;
    int32_t FaceCopies = 4;
    int32_t FacePool[FACE_COUNT] = {};

    int32_t TilesLeft = 144;

    // Play state, cleared by every deal: the selected tile (NO_CELL in both without one), a
    // shown hint and the undo of the last removed pair.
    int32_t SelCol = NO_CELL;
    int32_t SelRow = NO_CELL;
    bool HintShown = false;
    sBoardPos HintTile = {};     // the tile the shown hint was searched from
    sBoardPos HintPartner = {};  // its partner
    bool UndoAvailable = false;
    sUndoRecord UndoRecord = {};

    sBoardCell& At(int32_t col, int32_t row) { return Cells[col * BOARD_STRIDE + row]; }
    const sBoardCell& At(int32_t col, int32_t row) const { return Cells[col * BOARD_STRIDE + row]; }
    bool HasSelection() const { return SelCol != NO_CELL; }
};
