// SPDX-License-Identifier: MIT
// The renderer with the shipped pictures: what the board surface shows after a whole-board
// draw, after inversions and after the cell-by-cell redrawing of removals and undos, and the
// hit test that turns a tap into a cell.
#include "app/render.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/play.h"
#include "ce/windows.h"
#include "engine_support.h"
#include "game/board.h"
#include "game/match.h"
#include "game/removal.h"
#include "records/quenzolar.h"

using namespace engine_test;

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);

// What the 240x280 board area should show, built from the pictures and the board.
class ExpectedSurface {
public:
    ExpectedSurface() : pixels_(BOARD_SURFACE_WIDTH * BOARD_SURFACE_HEIGHT, WHITE) {}

    void Put(const Picture& picture, int left, int top) {
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const int px = left + x;
                const int py = top + y;
                if (px >= 0 && py >= 0 && px < BOARD_SURFACE_WIDTH && py < BOARD_SURFACE_HEIGHT) {
                    pixels_[py * BOARD_SURFACE_WIDTH + px] = picture.pixels[y * picture.width + x];
                }
            }
        }
    }

    // Compares with dc, naming the first pixel that differs.
    void ExpectShownOn(HDC dc, const char* what) const {
        for (int y = 0; y < BOARD_SURFACE_HEIGHT; ++y) {
            for (int x = 0; x < BOARD_SURFACE_WIDTH; ++x) {
                const COLORREF want = pixels_[y * BOARD_SURFACE_WIDTH + x];
                const COLORREF got = GetPixel(dc, x, y);
                if (want != got) {
                    ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << std::hex
                                  << got << ", expected " << want;
                    return;
                }
            }
        }
    }

private:
    std::vector<COLORREF> pixels_;
};

class RenderTest : public BoardSurfaceTest {
protected:
    sBoard& board = GameBoard;

    // The board as a whole-board draw shows it.
    ExpectedSurface ExpectedBoard() const {
        ExpectedSurface expected;
        expected.Put(titleStrip_, 2, 0);
        for (int32_t col = 1; col < board.Cols; ++col) {
            for (int32_t row = 1; row < board.Rows; ++row) {
                const sBoardCell& cell = board.At(col, row);
                expected.Put(cell.Occupied ? faces_[cell.Face] : edgePieces_[cell.Edges],
                             board.OriginX + (col - 1) * 17, board.OriginY + (row - 1) * 22);
            }
        }
        return expected;
    }
};

TEST_F(RenderTest, DrawBoardShowsTheTitleStripAndEveryCellOfBothLayouts) {
    for (int32_t layout = 0; layout <= 1; ++layout) {
        DealWith(board, layout, 1, 31);
        // Empty cells with each kind of rim, and plain white ones.
        RemovePairTiles(board, 3, 1, 3, 4);
        RemovePairTiles(board, 4, 1, 4, 2);
        const ExpectedSurface expected = ExpectedBoard();
        DrawBoard(hBoardDC, board);
        expected.ExpectShownOn(hBoardDC, "board surface");
        // Drawn on another context, the cells go onto the board surface as well.
        DrawBoard(windowDC_, board);
        expected.ExpectShownOn(windowDC_, "window");
        expected.ExpectShownOn(hBoardDC, "board surface after drawing the window");
    }
}

TEST_F(RenderTest, InvertCellMarksATileOnBothAndTwiceRestoresIt) {
    DealWith(board, 0, 0, 32);
    RemovePairTiles(board, 5, 1, 5, 2);
    DrawBoard(hBoardDC, board);
    DrawBoard(windowDC_, board);
    const ExpectedSurface plain = ExpectedBoard();

    InvertCell(windowDC_, board, 5, 1);  // an empty cell
    plain.ExpectShownOn(windowDC_, "window after inverting an empty cell");
    plain.ExpectShownOn(hBoardDC, "board surface after inverting an empty cell");

    InvertCell(windowDC_, board, 2, 3);
    Picture inverted = faces_[board.At(2, 3).Face];
    for (COLORREF& pixel : inverted.pixels) {
        pixel ^= 0xFFFFFF;
    }
    ExpectedSurface marked = ExpectedBoard();
    marked.Put(inverted, board.OriginX + 17, board.OriginY + 2 * 22);
    marked.ExpectShownOn(windowDC_, "window with a marked tile");
    marked.ExpectShownOn(hBoardDC, "board surface with a marked tile");

    InvertCell(windowDC_, board, 2, 3);
    plain.ExpectShownOn(windowDC_, "window after unmarking");
    plain.ExpectShownOn(hBoardDC, "board surface after unmarking");
}

// Removals and undos redraw only the cells they touch; the result must be what a whole-board
// draw of the new board shows, row 0 of an undo and the clipped Large border included.
TEST_F(RenderTest, RedrawingOfRemovalsAndUndosMatchesAWholeBoardDraw) {
    for (int32_t layout = 0; layout <= 1; ++layout) {
        DealWith(board, layout, 0, 33);
        DrawBoard(hBoardDC, board);
        DrawBoard(windowDC_, board);
        for (int move = 0; move < 12; ++move) {
            int32_t tileCol = 0;
            int32_t tileRow = 0;
            int32_t partnerCol = 0;
            int32_t partnerRow = 0;
            ASSERT_TRUE(FindAnyMove(board, tileCol, tileRow, partnerCol, partnerRow));
            DrawTouchedCells(windowDC_, board,
                             RemovePairTiles(board, partnerCol, partnerRow, tileCol, tileRow));
            const ExpectedSurface removed = ExpectedBoard();
            removed.ExpectShownOn(windowDC_, "window after a removal");
            removed.ExpectShownOn(hBoardDC, "board surface after a removal");
            if (move % 3 == 0) {
                DrawTouchedCells(windowDC_, board, RestorePairTiles(board));
                const ExpectedSurface restored = ExpectedBoard();
                restored.ExpectShownOn(windowDC_, "window after an undo");
                restored.ExpectShownOn(hBoardDC, "board surface after an undo");
                DrawTouchedCells(windowDC_, board,
                                 RemovePairTiles(board, partnerCol, partnerRow, tileCol, tileRow));
            }
            if (HasFailure()) {
                return;
            }
        }
    }
}

struct TapCase {
    int x;
    int y;
    int32_t col;
    int32_t row;
};

TEST_F(RenderTest, CellAtPointNamesTheTileUnderTheTap) {
    DealWith(board, 0, 1, 34);
    RemovePairTiles(board, 7, 1, 7, 2);  // (7, 1) and (7, 2) are empty now
    const TapCase small[] = {
        {50, 35, 1, 1},
        {66, 56, 1, 1},
        {67, 57, 2, 2},
        {202, 210, 9, 8},
        {49, 35, NO_CELL, NO_CELL},
        {50, 34, NO_CELL, NO_CELL},
        {203, 35, NO_CELL, NO_CELL},  // the far border column
        {50, 211, NO_CELL, NO_CELL},  // the far border row
        {155, 40, NO_CELL, NO_CELL},  // the empty cell (7, 1)
        {160, 60, NO_CELL, NO_CELL},  // the empty cell (7, 2)
        {160, 80, 7, 3},
        {0, 0, NO_CELL, NO_CELL},
        {0xFFFF, 0xFFFF, NO_CELL, NO_CELL},
    };
    for (const TapCase& tap : small) {
        int32_t col = 0;
        int32_t row = 0;
        CellAtPoint(board, static_cast<WORD>(tap.x), static_cast<WORD>(tap.y), col, row);
        EXPECT_EQ(col, tap.col) << "Small, tap " << tap.x << ", " << tap.y;
        EXPECT_EQ(row, tap.row) << "Small, tap " << tap.x << ", " << tap.y;
    }

    DealWith(board, 1, 1, 35);
    const TapCase large[] = {
        {28, 1, 1, 1},
        {231, 264, 12, 12},
        {27, 1, NO_CELL, NO_CELL},
        {28, 0, NO_CELL, NO_CELL},
        {232, 100, NO_CELL, NO_CELL},
        {100, 265, NO_CELL, NO_CELL},
    };
    for (const TapCase& tap : large) {
        int32_t col = 0;
        int32_t row = 0;
        CellAtPoint(board, static_cast<WORD>(tap.x), static_cast<WORD>(tap.y), col, row);
        EXPECT_EQ(col, tap.col) << "Large, tap " << tap.x << ", " << tap.y;
        EXPECT_EQ(row, tap.row) << "Large, tap " << tap.x << ", " << tap.y;
    }
}

// Without a face picture there is no cell size: no tap names a cell, and nothing divides by 0.
TEST_F(RenderTest, CellAtPointWithoutPicturesNamesNoCell) {
    DealWith(board, 0, 1, 36);
    FreeBoardBitmaps();
    int32_t col = 0;
    int32_t row = 0;
    CellAtPoint(board, 60, 40, col, row);
    EXPECT_EQ(col, NO_CELL);
    EXPECT_EQ(row, NO_CELL);
    DrawBoard(nullptr, board);
}

}  // namespace
