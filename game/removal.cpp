// SPDX-License-Identifier: MIT
// Tile removal with gravity and its undo. The stack invariant (the tiles of a column rest
// unbroken on its last playable row) lets removal only clear edge bits and undo only set them.
#include "game/removal.h"

namespace {

// The edge bits that show a tile at (col, row): in the cells right of, below-right of and
// below it.
void ClearRimOf(sBoard& board, int32_t col, int32_t row) {
    board.At(col + 1, row).Edges &= ~EDGE_LEFT;
    board.At(col + 1, row + 1).Edges &= ~EDGE_ABOVE_LEFT;
    board.At(col, row + 1).Edges &= ~EDGE_ABOVE;
}

void SetRimOf(sBoard& board, int32_t col, int32_t row) {
    board.At(col + 1, row).Edges |= EDGE_LEFT;
    board.At(col + 1, row + 1).Edges |= EDGE_ABOVE_LEFT;
    board.At(col, row + 1).Edges |= EDGE_ABOVE;
}

}  // namespace

void RemoveTile(sBoard& board, int32_t col, int32_t row, sTouchedCells& touched) {
    // Row 0 is the border and always empty, so the column's top cell comes out empty.
    for (int32_t k = row; k >= 1; --k) {
        sBoardCell& cell = board.At(col, k);
        const sBoardCell& above = board.At(col, k - 1);
        cell.Face = above.Face;
        cell.Occupied = above.Occupied;
        if (!cell.Occupied) {
            ClearRimOf(board, col, k);
        }
        touched.Add(col, k);
    }
}

void RestoreTile(sBoard& board, int32_t col, int32_t row, int32_t face, sTouchedCells& touched) {
    // Row 1 is empty here, since the removal being undone emptied the top of the column, so
    // row 0 stays empty.
    for (int32_t k = 0; k < row; ++k) {
        sBoardCell& cell = board.At(col, k);
        const sBoardCell& below = board.At(col, k + 1);
        cell.Face = below.Face;
        cell.Occupied = below.Occupied;
        if (cell.Occupied) {
            SetRimOf(board, col, k);
        }
        touched.Add(col, k);
    }
    sBoardCell& cell = board.At(col, row);
    cell.Occupied = true;
    cell.Face = face;
    SetRimOf(board, col, row);
    touched.Add(col, row);
}

sTouchedCells RemovePairTiles(sBoard& board, int32_t tappedCol, int32_t tappedRow,
                              int32_t selectedCol, int32_t selectedRow) {
    board.UndoRecord = {tappedCol,
                        tappedRow,
                        selectedCol,
                        selectedRow,
                        board.At(tappedCol, tappedRow).Face,
                        board.At(selectedCol, selectedRow).Face};
    board.UndoAvailable = true;
    sTouchedCells touched;
    if (tappedRow < selectedRow) {
        RemoveTile(board, tappedCol, tappedRow, touched);
        RemoveTile(board, selectedCol, selectedRow, touched);
    } else {
        RemoveTile(board, selectedCol, selectedRow, touched);
        RemoveTile(board, tappedCol, tappedRow, touched);
    }
    return touched;
}

sTouchedCells RestorePairTiles(sBoard& board) {
    const sUndoRecord pair = board.UndoRecord;
    sTouchedCells touched;
    if (pair.TappedRow > pair.SelectedRow) {
        RestoreTile(board, pair.TappedCol, pair.TappedRow, pair.TappedFace, touched);
        RestoreTile(board, pair.SelectedCol, pair.SelectedRow, pair.SelectedFace, touched);
    } else {
        RestoreTile(board, pair.SelectedCol, pair.SelectedRow, pair.SelectedFace, touched);
        RestoreTile(board, pair.TappedCol, pair.TappedRow, pair.TappedFace, touched);
    }
    return touched;
}
