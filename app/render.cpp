// SPDX-License-Identifier: MIT
// The board renderer. Every cell change is drawn twice, on the caller's drawing context and on
// the board surface, so that a repaint is one copy of the surface.
#include "app/render.h"

#include "app/resource_ids.h"
#include "game/board.h"
#include "records/quenzolar.h"

// Draws cells, marks and the cursor frame from pictures loaded once, and turns a tapped point back
// into a cell. CellRect holds the geometry for drawing: cell (1, 1) lies at the board's origin and
// face picture 0 sets the step; CellAtPoint reverses it. LoadBoardBitmaps and CreateBoardSurface
// must both run before anything is drawn. The surface carries tiles and marks but not the cursor
// frame, which is why PaintBoard adds the frame after its copy and EraseCursorFrame can wipe it by
// copying the cell back.
HBITMAP FaceBitmaps[FACE_COUNT];
HBITMAP EdgeBitmaps[EDGE_PIECE_COUNT];
HBITMAP hTitleStrip;
HBITMAP hBoardBitmap;
HDC hBoardDC;

namespace {

// Holds one picture at a time while it is copied; made with the pictures so that drawing
// allocates nothing.
HDC hPictureDC;

constexpr int TITLE_STRIP_X = 2;

// The cursor's frame: an orange band, a colour no tile picture holds and no inverted picture
// makes, with a black line inside it, so that it shows on plain and on marked tiles alike.
constexpr COLORREF CURSOR_BAND_COLOUR = RGB(255, 128, 0);
constexpr COLORREF CURSOR_LINE_COLOUR = RGB(0, 0, 0);
constexpr int CURSOR_BAND_WIDTH = 2;
HBRUSH hCursorBand;
HBRUSH hCursorLine;

// A null picture or a failed query gives 0 by 0, which CellAtPoint takes to mean that there are no
// cells.
SIZE PictureSize(HBITMAP picture) {
    BITMAP info = {};
    if (picture == nullptr || GetObjectW(picture, sizeof(info), &info) == 0) {
        return {0, 0};
    }
    return {info.bmWidth, info.bmHeight};
}

// The cell size is that of face picture 0.
SIZE TileSize() {
    return PictureSize(FaceBitmaps[0]);
}

void CopyPicture(HDC dc, HBITMAP picture, int x, int y, int width, int height) {
    if (picture == nullptr) {
        return;
    }
    // The previous object goes back afterwards because DeleteObject fails on a bitmap that is
    // still selected into a context.
    const HGDIOBJ previous = SelectObject(hPictureDC, picture);
    BitBlt(dc, x, y, width, height, hPictureDC, 0, 0, SRCCOPY);
    SelectObject(hPictureDC, previous);
}

// Right and bottom are exclusive. With an origin of (4, 30) and tiles of 20 by 24, cell (3, 2)
// spans x 44 to 64 and y 54 to 78.
RECT CellRect(const sBoard& board, int32_t col, int32_t row) {
    const SIZE tile = TileSize();
    const LONG left = board.OriginX + (col - 1) * tile.cx;
    const LONG top = board.OriginY + (row - 1) * tile.cy;
    return {left, top, left + tile.cx, top + tile.cy};
}

// Fills the ring of `width` pixels just inside `rect`.
void FillRing(HDC dc, RECT rect, int width, HBRUSH brush) {
    // The top and bottom bars take the full width and the side bars fit between them, so no pixel
    // is filled twice.
    const RECT bars[] = {
        {rect.left, rect.top, rect.right, rect.top + width},
        {rect.left, rect.bottom - width, rect.right, rect.bottom},
        {rect.left, rect.top + width, rect.left + width, rect.bottom - width},
        {rect.right - width, rect.top + width, rect.right, rect.bottom - width},
    };
    for (const RECT& bar : bars) {
        FillRect(dc, &bar, brush);
    }
}

}  // namespace

void LoadBoardBitmaps() {
    for (int face = 0; face < FACE_COUNT; ++face) {
        // Resource ids run on from the first one, so a cell's Face, and below its Edges, index
        // these arrays directly.
        FaceBitmaps[face] = LoadBitmapW(dllInst, MAKEINTRESOURCEW(IDB_FIRST_FACE + face));
    }
    for (int edges = 0; edges < EDGE_PIECE_COUNT; ++edges) {
        EdgeBitmaps[edges] = LoadBitmapW(dllInst, MAKEINTRESOURCEW(IDB_FIRST_EDGE + edges));
    }
    hTitleStrip = LoadBitmapW(hInst, MAKEINTRESOURCEW(IDB_TITLE_STRIP));
    hPictureDC = CreateCompatibleDC(nullptr);
    hCursorBand = CreateSolidBrush(CURSOR_BAND_COLOUR);
    hCursorLine = CreateSolidBrush(CURSOR_LINE_COLOUR);
}

void FreeBoardBitmaps() {
    for (HBITMAP& picture : FaceBitmaps) {
        DeleteObject(picture);
        picture = nullptr;
    }
    for (HBITMAP& picture : EdgeBitmaps) {
        DeleteObject(picture);
        picture = nullptr;
    }
    DeleteObject(hTitleStrip);
    hTitleStrip = nullptr;
    DeleteDC(hPictureDC);
    hPictureDC = nullptr;
    DeleteObject(hCursorBand);
    hCursorBand = nullptr;
    DeleteObject(hCursorLine);
    hCursorLine = nullptr;
    // The context goes first: hBoardBitmap is still selected into it and could not be deleted
    // before.
    DeleteDC(hBoardDC);
    hBoardDC = nullptr;
    DeleteObject(hBoardBitmap);
    hBoardBitmap = nullptr;
}

void CreateBoardSurface(HWND window) {
    const HDC windowDC = GetDC(window);
    // Made from the window's context because a new memory context holds a monochrome bitmap, and a
    // surface compatible with that would lose its colours.
    hBoardBitmap = CreateCompatibleBitmap(windowDC, BOARD_SURFACE_WIDTH, BOARD_SURFACE_HEIGHT);
    hBoardDC = CreateCompatibleDC(windowDC);
    SelectObject(hBoardDC, hBoardBitmap);
    ReleaseDC(window, windowDC);
}

void DrawCell(HDC dc, const sBoard& board, int32_t col, int32_t row) {
    const sBoardCell& cell = board.At(col, row);
    const HBITMAP picture = cell.Occupied ? FaceBitmaps[cell.Face] : EdgeBitmaps[cell.Edges];
    const RECT rect = CellRect(board, col, row);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    CopyPicture(dc, picture, rect.left, rect.top, width, height);
    CopyPicture(hBoardDC, picture, rect.left, rect.top, width, height);
}

// Inverting twice restores the picture, so the same call sets and removes a mark. dc must not be
// hBoardDC, or the two inversions below would cancel out. A cell without a tile is left alone.
void InvertCell(HDC dc, const sBoard& board, int32_t col, int32_t row) {
    if (!board.At(col, row).Occupied) {
        return;
    }
    const RECT rect = CellRect(board, col, row);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    BitBlt(dc, rect.left, rect.top, width, height, nullptr, 0, 0, DSTINVERT);
    BitBlt(hBoardDC, rect.left, rect.top, width, height, nullptr, 0, 0, DSTINVERT);
}

// Redraws a two by two block with (col, row) at its top left: a group at (3, 2) covers (3, 2), (4,
// 2), (4, 3) and (3, 3).
void DrawCellGroup(HDC dc, const sBoard& board, int32_t col, int32_t row) {
    DrawCell(dc, board, col, row);
    DrawCell(dc, board, col + 1, row);
    DrawCell(dc, board, col + 1, row + 1);
    DrawCell(dc, board, col, row + 1);
}

void DrawTouchedCells(HDC dc, const sBoard& board, const sTouchedCells& touched) {
    for (int32_t i = 0; i < touched.Count; ++i) {
        DrawCellGroup(dc, board, touched.Groups[i].Col, touched.Groups[i].Row);
    }
}

void DrawBoard(HDC dc, const sBoard& board) {
    // Unlike the cells, the white ground and the title strip go to dc alone, so they reach the
    // surface only when dc is hBoardDC, as it is when NewGame is called from the main window.
    PatBlt(dc, 0, 0, BOARD_SURFACE_WIDTH, BOARD_SURFACE_HEIGHT, WHITENESS);
    const SIZE strip = PictureSize(hTitleStrip);
    CopyPicture(dc, hTitleStrip, TITLE_STRIP_X, 0, strip.cx, strip.cy);
    for (int32_t col = 1; col < board.Cols; ++col) {
        for (int32_t row = 1; row < board.Rows; ++row) {
            DrawCell(dc, board, col, row);
        }
    }
}

void DrawCursorFrame(HDC dc, const sBoard& board, sBoardPos cell) {
    const RECT rect = CellRect(board, cell.Col, cell.Row);
    FillRing(dc, rect, CURSOR_BAND_WIDTH, hCursorBand);
    // The line runs directly inside the band, so the whole frame takes three pixels on each side
    // of the cell.
    const RECT inside = {rect.left + CURSOR_BAND_WIDTH, rect.top + CURSOR_BAND_WIDTH,
                         rect.right - CURSOR_BAND_WIDTH, rect.bottom - CURSOR_BAND_WIDTH};
    FillRing(dc, inside, 1, hCursorLine);
}

// The surface must still hold the cell as it looked under the frame, so this runs before the cell
// is redrawn or inverted. A marked tile comes back marked.
void EraseCursorFrame(HDC dc, const sBoard& board, sBoardPos cell) {
    const RECT rect = CellRect(board, cell.Col, cell.Row);
    BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, hBoardDC,
           rect.left, rect.top, SRCCOPY);
}

// The point leads back to the same cell in CellAtPoint: for the cell spanning x 44 to 64 and y 54
// to 78 it is (54, 66), and (54 - 4) / 20 + 1 gives column 3, (66 - 30) / 24 + 1 row 2.
POINT CellCentre(const sBoard& board, sBoardPos cell) {
    const RECT rect = CellRect(board, cell.Col, cell.Row);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void CellAtPoint(const sBoard& board, WORD x, WORD y, int32_t& col, int32_t& row) {
    // Set first, so that each early return below reports no cell.
    col = NO_CELL;
    row = NO_CELL;
    const SIZE tile = TileSize();
    // Without a face picture there is no cell size, and so no cell.
    if (tile.cx <= 0 || tile.cy <= 0 || x < board.OriginX || y < board.OriginY) {
        return;
    }
    // Division truncates toward zero, so without the origin test above a tap at x 0 with an origin
    // of 4 would count as column 1.
    const int32_t tapCol = (x - board.OriginX) / tile.cx + 1;
    const int32_t tapRow = (y - board.OriginY) / tile.cy + 1;
    // Taps reach one column and one row less than DrawBoard draws: with Cols at 10, columns 1 to 9
    // are drawn and 1 to 8 can be tapped.
    if (tapCol >= board.Cols - 1 || tapRow >= board.Rows - 1) {
        return;
    }
    if (!board.At(tapCol, tapRow).Occupied) {
        return;
    }
    col = tapCol;
    row = tapRow;
}

void PaintBoard(HWND window, const sBoard& board, sBoardPos cursorCell) {
    PAINTSTRUCT paint = {};
    const HDC dc = BeginPaint(window, &paint);
    // BeginPaint limits this copy to the area that needs repainting and marks that area as valid,
    // so WM_PAINT does not keep coming back.
    BitBlt(dc, 0, 0, BOARD_SURFACE_WIDTH, BOARD_SURFACE_HEIGHT, hBoardDC, 0, 0, SRCCOPY);
    if (cursorCell != NO_POS) {
        DrawCursorFrame(dc, board, cursorCell);
    }
    EndPaint(window, &paint);
}
