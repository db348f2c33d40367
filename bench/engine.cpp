// Benchmarks of the game engine and the renderer: a deal, the whole-board move search, a
// pair-removing tap with its undo, and the whole-board draw.
#include <benchmark/benchmark.h>

#include "app/render.h"
#include "ce/windows.h"
#include "game/board.h"
#include "game/deal.h"
#include "game/match.h"
#include "game/playflow.h"
#include "game/removal.h"
#include "records/quenzolar.h"

namespace {

// Pictures and a board surface, as the main window has them; the window's own drawing
// context is a second memory surface.
struct Surfaces {
    Surfaces() {
        dllInst = LoadLibraryW(u"quenzolar.dll");
        hInst = GetModuleHandleW(nullptr);
        LoadBoardBitmaps();
        hBoardDC = CreateCompatibleDC(nullptr);
        hBoardBitmap = CreateCompatibleBitmap(hBoardDC, BOARD_SURFACE_WIDTH, BOARD_SURFACE_HEIGHT);
        SelectObject(hBoardDC, hBoardBitmap);
        windowDC = CreateCompatibleDC(nullptr);
        windowBitmap = CreateCompatibleBitmap(windowDC, BOARD_SURFACE_WIDTH, BOARD_SURFACE_HEIGHT);
        SelectObject(windowDC, windowBitmap);
    }
    ~Surfaces() {
        FreeBoardBitmaps();
        DeleteDC(windowDC);
        DeleteObject(windowBitmap);
    }
    HDC windowDC = nullptr;
    HBITMAP windowBitmap = nullptr;
};

void UseLargeNormal() {
    FileRecord.Layout = 1;
    FileRecord.Skill = 1;
    FileRecord.Mute = 1;
}

void BM_NewGame(benchmark::State& state) {
    Surfaces surfaces;
    UseLargeNormal();
    for (auto _ : state) {
        NewGame(hBoardDC);
    }
}
BENCHMARK(BM_NewGame);

void BM_FindAnyMoveOnAFullLargeBoard(benchmark::State& state) {
    UseLargeNormal();
    DealBoard();
    int32_t tileCol = 0;
    int32_t tileRow = 0;
    int32_t partnerCol = 0;
    int32_t partnerRow = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindAnyMove(tileCol, tileRow, partnerCol, partnerRow));
    }
}
BENCHMARK(BM_FindAnyMoveOnAFullLargeBoard);

// The search's worst case: a full Large board whose only pair stands in the last column.
void BM_FindAnyMoveWithoutAnEarlyPair(benchmark::State& state) {
    BoardCols = 14;
    BoardRows = 14;
    for (int32_t col = 0; col < 14; ++col) {
        for (int32_t row = 0; row < 14; ++row) {
            const bool playable = col >= 1 && row >= 1 && col <= 12 && row <= 12;
            // Faces follow the anti-diagonals, so tiles of one face never share a column, a
            // row or a diagonal neighbourhood, except the pair put into column 12.
            CellAt(col, row) = {playable, playable ? (col * 5 + row * 7) % 36 : EMPTY_FACE, 0};
        }
    }
    CellAt(12, 12).Face = CellAt(12, 1).Face;
    int32_t tileCol = 0;
    int32_t tileRow = 0;
    int32_t partnerCol = 0;
    int32_t partnerRow = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindAnyMove(tileCol, tileRow, partnerCol, partnerRow));
    }
}
BENCHMARK(BM_FindAnyMoveWithoutAnEarlyPair);

// A tap that completes a pair (removal, status boxes, move search, match sound) and the undo
// that puts it back, on a full Large board.
void BM_PairTapAndUndo(benchmark::State& state) {
    Surfaces surfaces;
    UseLargeNormal();
    DealBoard();
    DrawBoard(hBoardDC);
    int32_t tileCol = 0;
    int32_t tileRow = 0;
    int32_t partnerCol = 0;
    int32_t partnerRow = 0;
    if (!FindAnyMove(tileCol, tileRow, partnerCol, partnerRow)) {
        state.SkipWithError("the deal has no pair");
        return;
    }
    const LPARAM tap =
        MAKELPARAM(OriginX + (partnerCol - 1) * 17 + 8, OriginY + (partnerRow - 1) * 22 + 11);
    for (auto _ : state) {
        SelCol = tileCol;
        SelRow = tileRow;
        BoardTap(tap);
        UndoMove();
    }
}
BENCHMARK(BM_PairTapAndUndo);

void BM_DrawBoard(benchmark::State& state) {
    Surfaces surfaces;
    UseLargeNormal();
    DealBoard();
    for (auto _ : state) {
        DrawBoard(surfaces.windowDC);
    }
}
BENCHMARK(BM_DrawBoard);

}  // namespace

BENCHMARK_MAIN();
