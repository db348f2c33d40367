// The board model: the grid of cells with its border and edge flags, the current layout and
// skill values, the counters and the selection, and the play state that every deal resets.
#pragma once

#include <cstdint>

#include "ce/types.h"

// A selection or hint position that names no cell; it lies outside every grid index.
constexpr int32_t NO_CELL = 99;
// The Face of a cell without a tile.
constexpr int32_t EMPTY_FACE = 36;
// Number of face pictures.
constexpr int32_t FACE_COUNT = 36;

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
};

// The last removed pair, for the one level of undo.
struct sUndoRecord {
    int32_t TappedCol;  // the tile that completed the pair
    int32_t TappedRow;
    int32_t SelectedCol;  // the tile that was selected first
    int32_t SelectedRow;
    int32_t TappedFace;
    int32_t SelectedFace;
};

// Cell (c, r) is Board[c * BOARD_STRIDE + r], stored column by column.
extern sBoardCell Board[BOARD_STRIDE * BOARD_STRIDE];

inline sBoardCell& CellAt(int32_t col, int32_t row) {
    return Board[col * BOARD_STRIDE + row];
}

// The layout in force, set by each deal: grid size including the border, and the pixel
// position of cell (1, 1) on the board surface.
extern int32_t BoardCols;
extern int32_t BoardRows;
extern int32_t OriginX;
extern int32_t OriginY;

// The skill in force, set by each deal: faces 0 to FaceKinds - 1 are dealt FaceCopies times.
extern int32_t FaceKinds;
extern int32_t FaceCopies;
// Copies of each face not yet dealt.
extern int32_t FacePool[FACE_COUNT];

extern int32_t TilesLeft;
// The selected tile, or NO_CELL in both.
extern int32_t SelCol;
extern int32_t SelRow;

// Play state, cleared by every deal.
extern bool HintShown;
extern sBoardPos HintTile;     // the tile the shown hint was searched from
extern sBoardPos HintPartner;  // its partner
extern bool UndoAvailable;
extern sUndoRecord UndoRecord;

// The main window as the engine addresses it: the window procedure stores its handle here on
// WM_CREATE, before the first deal, because the first deal runs while the window is being
// created and may have to send the New Game command to it (the library's hWnd is set only
// once creation has returned). The engine draws on it and owns its message boxes by it.
extern HWND hGameWindow;
