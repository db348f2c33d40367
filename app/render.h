// SPDX-License-Identifier: MIT
// The board renderer: the tile pictures, the off-screen board surface that always holds the
// current picture of the board area, the cell geometry and its hit test, and the repaint.
#pragma once

#include <cstdint>

#include "ce/windows.h"
#include "game/board.h"
#include "game/removal.h"

constexpr int BOARD_SURFACE_WIDTH = 240;
constexpr int BOARD_SURFACE_HEIGHT = 280;

// The number of edge pieces: every value of a cell's Edges.
constexpr int EDGE_PIECE_COUNT = 8;

// The library's face pictures and edge pieces (a cell's Edges value picks one) and the
// program's title strip.
extern HBITMAP FaceBitmaps[FACE_COUNT];
extern HBITMAP EdgeBitmaps[EDGE_PIECE_COUNT];
extern HBITMAP hTitleStrip;
// The board surface, 240x280, selected into the memory drawing context hBoardDC.
extern HBITMAP hBoardBitmap;
extern HDC hBoardDC;

// Loads the faces and edge pieces from dllInst and the title strip from hInst.
void LoadBoardBitmaps();
// Releases what LoadBoardBitmaps loaded, and the board surface; at window destruction.
void FreeBoardBitmaps();
// Creates the board surface compatible with the window's drawing context.
void CreateBoardSurface(HWND window);

// Draws the cell's face, or for an empty cell the edge piece of its Edges, on dc and on
// hBoardDC.
void DrawCell(HDC dc, const sBoard& board, int32_t col, int32_t row);
// Inverts a cell holding a tile on dc and on hBoardDC; an empty cell is left alone.
void InvertCell(HDC dc, const sBoard& board, int32_t col, int32_t row);
// Redraws a cell and the three cells whose edge pieces show its rim: right, below-right and
// below.
void DrawCellGroup(HDC dc, const sBoard& board, int32_t col, int32_t row);
// Redraws the groups a removal or a restore touched, in their order.
void DrawTouchedCells(HDC dc, const sBoard& board, const sTouchedCells& touched);
// Draws the whole board area on dc: white, the title strip, and every cell of columns and rows
// 1 to the far border.
void DrawBoard(HDC dc, const sBoard& board);
// The keyboard cursor's frame around a cell, drawn on dc only: it is no part of the board's
// picture, so the board surface never holds it. Erasing copies the cell back from the surface.
void DrawCursorFrame(HDC dc, const sBoard& board, sBoardPos cell);
void EraseCursorFrame(HDC dc, const sBoard& board, sBoardPos cell);
// The client point at the centre of a cell.
POINT CellCentre(const sBoard& board, sBoardPos cell);
// The tile under client point (x, y) into (col, row), or NO_CELL in both when the point lies
// off the playable area or on an empty cell.
void CellAtPoint(const sBoard& board, WORD x, WORD y, int32_t& col, int32_t& row);
// WM_PAINT: one copy of the board surface to the window, and the cursor's frame around
// `cursorCell` unless that is NO_POS.
void PaintBoard(HWND window, const sBoard& board, sBoardPos cursorCell);
