// The board renderer: the tile pictures, the off-screen board surface that always holds the
// current picture of the board area, the cell geometry and its hit test, and the repaint.
#pragma once

#include <cstdint>

#include "ce/windows.h"

constexpr int BOARD_SURFACE_WIDTH = 240;
constexpr int BOARD_SURFACE_HEIGHT = 280;

// Face f of the library's bitmaps 106 + f; edge piece e (a cell's Edges value) of 144 + e;
// the title strip is the program's bitmap 169.
extern HBITMAP FaceBitmaps[36];
extern HBITMAP EdgeBitmaps[8];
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
void DrawCell(HDC dc, int32_t col, int32_t row);
// Inverts a cell holding a tile on dc and on hBoardDC; an empty cell is left alone.
void InvertCell(HDC dc, int32_t col, int32_t row);
// Redraws a cell and the three cells whose edge pieces show its rim: right, below-right and
// below.
void DrawCellGroup(HDC dc, int32_t col, int32_t row);
// Draws the whole board area on dc: white, the title strip, and every cell of columns and rows
// 1 to the far border.
void DrawBoard(HDC dc);
// The tile under client point (x, y) into (col, row), or NO_CELL in both when the point lies
// off the playable area or on an empty cell.
void CellAtPoint(WORD x, WORD y, int32_t& col, int32_t& row);
// WM_PAINT: one copy of the board surface to the window.
void PaintBoard(HWND window);
