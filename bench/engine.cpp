// SPDX-License-Identifier: MIT
// Benchmarks of the game engine and the renderer: a deal, the whole-board move search, a
// pair-removing tap with its undo, and the whole-board draw.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

#include "app/mainwnd.h"
#include "app/new_game.h"
#include "app/play.h"
#include "app/render.h"
#include "ce/windows.h"
#include "game/board.h"
#include "game/deal.h"
#include "game/match.h"
#include "game/removal.h"
#include "kernel/device.h"
#include "records/quenzolar.h"

namespace {

// The library, the pictures and the board's memory DC, which holds its one-pixel default
// bitmap until a board surface is selected into it.
void LoadPicturesAndBoardDc() {
    dllInst = LoadLibraryW(u"quenzolar.dll");
    hInst = GetModuleHandleW(nullptr);
    LoadBoardBitmaps();
    hBoardDC = CreateCompatibleDC(nullptr);
}

// Pictures and a board surface, as the main window has them; the window's own drawing
// context is a second memory surface.
struct Surfaces {
    Surfaces() {
        LoadPicturesAndBoardDc();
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

// The game's work alone: the pictures are loaded, but the board surface is a memory DC
// holding its one-pixel default bitmap and the game window has no client area, so every
// picture copy is clipped to (almost) nothing.
struct EmptySurfaces {
    EmptySurfaces() {
        LoadPicturesAndBoardDc();
        hGameWindow = CreateWindowExW(0, u"STATIC", u"", WS_VISIBLE, 0, 0, 0, 0, nullptr, nullptr,
                                      nullptr, nullptr);
    }
    ~EmptySurfaces() {
        DestroyWindow(hGameWindow);
        hGameWindow = nullptr;
        FreeBoardBitmaps();
    }
};

// More values than a deal draws, for the device's random source to replay.
std::vector<uint32_t> ValuesFrom(std::mt19937& source) {
    std::vector<uint32_t> values(4096);
    for (uint32_t& value : values) {
        value = source();
    }
    return values;
}

// The same Large deal in every run, so that the figures of one board can be compared: a fixed
// list of values for the deal, then the device's generator again.
void DealTheSameBoard() {
    std::mt19937 source(2026);
    ce::device::SetRandomReplay(ValuesFrom(source));
    DealBoard(GameBoard, FileRecord.Layout, FileRecord.Skill, Random);
    ce::device::SetRandomReplay({});
}

void UseLargeNormal() {
    FileRecord.Layout = 1;
    FileRecord.Skill = 1;
    FileRecord.Mute = 1;
}

template <typename Drawing>
void BM_NewGame(benchmark::State& state) {
    Drawing drawing;
    UseLargeNormal();
    for (auto _ : state) {
        NewGame(hBoardDC);
    }
}
BENCHMARK(BM_NewGame<Surfaces>)->Name("BM_NewGame");
BENCHMARK(BM_NewGame<EmptySurfaces>)->Name("BM_NewGame/game_work");

// The game work of NewGame without its whole-board draw: the deal and the search for a move.
void BM_DealBoardAndFindAnyMove(benchmark::State& state) {
    UseLargeNormal();
    int32_t tileCol = 0;
    int32_t tileRow = 0;
    int32_t partnerCol = 0;
    int32_t partnerRow = 0;
    for (auto _ : state) {
        DealBoard(GameBoard, FileRecord.Layout, FileRecord.Skill, Random);
        benchmark::DoNotOptimize(FindAnyMove(GameBoard, tileCol, tileRow, partnerCol, partnerRow));
    }
}
BENCHMARK(BM_DealBoardAndFindAnyMove);

void BM_FindAnyMoveOnAFullLargeBoard(benchmark::State& state) {
    UseLargeNormal();
    DealTheSameBoard();
    int32_t tileCol = 0;
    int32_t tileRow = 0;
    int32_t partnerCol = 0;
    int32_t partnerRow = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindAnyMove(GameBoard, tileCol, tileRow, partnerCol, partnerRow));
    }
}
BENCHMARK(BM_FindAnyMoveOnAFullLargeBoard);

// The search's worst case: a full Large board whose only pair stands in the last column.
void BM_FindAnyMoveWithoutAnEarlyPair(benchmark::State& state) {
    GameBoard.Cols = 14;
    GameBoard.Rows = 14;
    for (int32_t col = 0; col < 14; ++col) {
        for (int32_t row = 0; row < 14; ++row) {
            const bool playable = col >= 1 && row >= 1 && col <= 12 && row <= 12;
            // Faces follow the anti-diagonals, so tiles of one face never share a column, a
            // row or a diagonal neighbourhood, except the pair put into column 12.
            GameBoard.At(col, row) = {playable, playable ? (col * 5 + row * 7) % 36 : EMPTY_FACE,
                                      0};
        }
    }
    GameBoard.At(12, 12).Face = GameBoard.At(12, 1).Face;
    int32_t tileCol = 0;
    int32_t tileRow = 0;
    int32_t partnerCol = 0;
    int32_t partnerRow = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindAnyMove(GameBoard, tileCol, tileRow, partnerCol, partnerRow));
    }
}
BENCHMARK(BM_FindAnyMoveWithoutAnEarlyPair);

// Sixteen Large deals, each with the first pair the move search finds, so that a tap is
// measured over pairs at many depths (a deeper tile redraws more of its column).
struct DealWithPair {
    sBoardCell board[BOARD_STRIDE * BOARD_STRIDE];
    int32_t tileCol, tileRow, partnerCol, partnerRow;
};

std::vector<DealWithPair> SixteenDeals() {
    std::vector<DealWithPair> deals;
    std::mt19937 source(2026);
    while (deals.size() < 16) {
        ce::device::SetRandomReplay(ValuesFrom(source));
        DealBoard(GameBoard, FileRecord.Layout, FileRecord.Skill, Random);
        DealWithPair deal{};
        if (FindAnyMove(GameBoard, deal.tileCol, deal.tileRow, deal.partnerCol, deal.partnerRow)) {
            std::copy(std::begin(GameBoard.Cells), std::end(GameBoard.Cells), deal.board);
            deals.push_back(deal);
        }
    }
    ce::device::SetRandomReplay({});
    return deals;
}

// A tap that completes a pair (removal, status boxes, move search, match sound) and the undo
// that puts it back, on a full Large board.
template <typename Drawing>
void BM_PairTapAndUndo(benchmark::State& state) {
    Drawing drawing;
    UseLargeNormal();
    const std::vector<DealWithPair> deals = SixteenDeals();
    size_t next = 0;
    for (auto _ : state) {
        const DealWithPair& deal = deals[next];
        next = (next + 1) % deals.size();
        std::copy(std::begin(deal.board), std::end(deal.board), GameBoard.Cells);
        GameBoard.SelCol = deal.tileCol;
        GameBoard.SelRow = deal.tileRow;
        BoardTap(MAKELPARAM(GameBoard.OriginX + (deal.partnerCol - 1) * 17 + 8,
                            GameBoard.OriginY + (deal.partnerRow - 1) * 22 + 11));
        if (!GameBoard.UndoAvailable) {
            state.SkipWithError("the tap removed no pair");
            return;
        }
        UndoCommand();
    }
}
BENCHMARK(BM_PairTapAndUndo<Surfaces>)->Name("BM_PairTapAndUndo");
BENCHMARK(BM_PairTapAndUndo<EmptySurfaces>)->Name("BM_PairTapAndUndo/game_work");

void BM_DrawBoard(benchmark::State& state) {
    Surfaces surfaces;
    UseLargeNormal();
    DealTheSameBoard();
    for (auto _ : state) {
        DrawBoard(surfaces.windowDC, GameBoard);
    }
}
BENCHMARK(BM_DrawBoard);

}  // namespace

BENCHMARK_MAIN();
