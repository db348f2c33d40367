// Tile removal with gravity and its undo. The stack invariant (the tiles of a column rest
// unbroken on its last playable row) lets removal only clear edge bits and undo only set them.
#include "game/removal.h"

#include "app/menubar.h"
#include "app/render.h"
#include "ce/windows.h"
#include "game/board.h"

namespace {

// The edge bits that show a tile at (col, row): in the cells right of, below-right of and
// below it.
void ClearRimOf(int32_t col, int32_t row) {
    CellAt(col + 1, row).Edges &= ~EDGE_LEFT;
    CellAt(col + 1, row + 1).Edges &= ~EDGE_ABOVE_LEFT;
    CellAt(col, row + 1).Edges &= ~EDGE_ABOVE;
}

void SetRimOf(int32_t col, int32_t row) {
    CellAt(col + 1, row).Edges |= EDGE_LEFT;
    CellAt(col + 1, row + 1).Edges |= EDGE_ABOVE_LEFT;
    CellAt(col, row + 1).Edges |= EDGE_ABOVE;
}

}  // namespace

void RemoveTile(HDC dc, int32_t col, int32_t row) {
    // Row 0 is the border and always empty, so the column's top cell comes out empty.
    for (int32_t k = row; k >= 1; --k) {
        sBoardCell& cell = CellAt(col, k);
        const sBoardCell& above = CellAt(col, k - 1);
        cell.Face = above.Face;
        cell.Occupied = above.Occupied;
        if (!cell.Occupied) {
            ClearRimOf(col, k);
        }
        DrawCellGroup(dc, col, k);
    }
}

void RestoreTile(HDC dc, int32_t col, int32_t row, int32_t face) {
    // Row 1 is empty here, since the removal being undone emptied the top of the column, so
    // row 0 stays empty.
    for (int32_t k = 0; k < row; ++k) {
        sBoardCell& cell = CellAt(col, k);
        const sBoardCell& below = CellAt(col, k + 1);
        cell.Face = below.Face;
        cell.Occupied = below.Occupied;
        if (cell.Occupied) {
            SetRimOf(col, k);
        }
        DrawCellGroup(dc, col, k);
    }
    sBoardCell& cell = CellAt(col, row);
    cell.Occupied = true;
    cell.Face = face;
    SetRimOf(col, row);
    DrawCellGroup(dc, col, row);
}

void RemovePairTiles(HDC dc, int32_t tappedCol, int32_t tappedRow, int32_t selectedCol,
                     int32_t selectedRow) {
    UndoRecord = {tappedCol,
                  tappedRow,
                  selectedCol,
                  selectedRow,
                  CellAt(tappedCol, tappedRow).Face,
                  CellAt(selectedCol, selectedRow).Face};
    UndoAvailable = true;
    if (tappedRow < selectedRow) {
        RemoveTile(dc, tappedCol, tappedRow);
        RemoveTile(dc, selectedCol, selectedRow);
    } else {
        RemoveTile(dc, selectedCol, selectedRow);
        RemoveTile(dc, tappedCol, tappedRow);
    }
}

void RemovePair(int32_t tappedCol, int32_t tappedRow, int32_t selectedCol, int32_t selectedRow) {
    const HDC dc = GetDC(hGameWindow);
    RemovePairTiles(dc, tappedCol, tappedRow, selectedCol, selectedRow);
    ReleaseDC(hGameWindow, dc);
    EnableGameUndo(TRUE);
}

void RestorePairTiles(HDC dc) {
    const sUndoRecord& pair = UndoRecord;
    if (pair.TappedRow > pair.SelectedRow) {
        RestoreTile(dc, pair.TappedCol, pair.TappedRow, pair.TappedFace);
        RestoreTile(dc, pair.SelectedCol, pair.SelectedRow, pair.SelectedFace);
    } else {
        RestoreTile(dc, pair.SelectedCol, pair.SelectedRow, pair.SelectedFace);
        RestoreTile(dc, pair.TappedCol, pair.TappedRow, pair.TappedFace);
    }
}

void UndoMove() {
    UpdateWindow(hGameWindow);
    if (!UndoAvailable) {
        return;
    }
    const HDC dc = GetDC(hGameWindow);
    if (HintShown) {
        InvertCell(dc, HintTile.Col, HintTile.Row);
        InvertCell(dc, HintPartner.Col, HintPartner.Row);
        HintShown = false;
    }
    if (SelCol != NO_CELL) {
        InvertCell(dc, SelCol, SelRow);
        SelCol = NO_CELL;
        SelRow = NO_CELL;
    }
    RestorePairTiles(dc);
    ReleaseDC(hGameWindow, dc);
    TilesLeft += 2;
    UpdateStatusBoxes();
    UndoAvailable = false;
    EnableGameUndo(FALSE);
}
