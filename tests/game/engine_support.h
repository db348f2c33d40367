// SPDX-License-Identifier: MIT
// Helpers for the engine tests: choosing the layout and skill, replaying random values, and
// checking the board's invariants.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ce/windows.h"
#include "game/board.h"

namespace engine_test {

// Sets the settings' layout and skill, read by the program's next deal.
void UseSettings(int32_t layout, int32_t skill);
// ReplayedRandom, and the device's random source too, replay `values`, from the first,
// repeating when they run out.
void ReplayRandom(std::vector<uint32_t> values);
// The random source handed to the core's deal in these tests.
uint32_t ReplayedRandom();
// A fixed list of well-mixed values, enough for any deal, different for each `seed`.
std::vector<uint32_t> MixedValues(uint32_t seed, size_t count = 2000);
// Deals a board from MixedValues(seed) with the given layout and skill.
void DealWith(sBoard& board, int32_t layout, int32_t skill, uint32_t seed);

// Makes the grid an empty board of the given size (border included), without edge bits.
void ClearBoard(sBoard& board, int32_t cols, int32_t rows);
// Puts a tile on (col, row) and keeps the edge bits of its neighbours in step.
void PlaceTile(sBoard& board, int32_t col, int32_t row, int32_t face);

// The edge bits that the Occupied flags of the cell's three neighbours give.
uint32_t EdgesFromNeighbours(const sBoard& board, int32_t col, int32_t row);
// Checks that every edge flag matches its neighbours, each playable column is one stack
// resting on the last playable row, border cells hold no tile, and empty cells hold
// EMPTY_FACE.
void ExpectBoardInvariants(const sBoard& board);

using BoardSnapshot = std::array<sBoardCell, BOARD_STRIDE * BOARD_STRIDE>;
BoardSnapshot TakeSnapshot(const sBoard& board);
// Compares the cells of the current layout, naming the first cell that differs.
void ExpectBoardEquals(const sBoard& board, const BoardSnapshot& expected);

// Records the device's trace into a temporary file while it lives.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    // The events written so far that start with `prefix`, without their time stamps; ends the
    // capture.
    std::vector<std::string> Events(const std::string& prefix);

private:
    std::filesystem::path path_;
};

// The pixels of a picture, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
};
Picture ReadPicture(HBITMAP bitmap);

// The shipped pictures loaded as the main window loads them, and a board surface; the
// window's drawing context is a second memory surface. The board drawn is the program's
// GameBoard.
class BoardSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // How a cell of the board surface looks against the picture its contents select.
    enum class CellLooks { Plain, Inverted, Other };
    CellLooks CellOnSurface(int32_t col, int32_t row) const;
    // The client point at the middle of a cell.
    static LPARAM TapPoint(int32_t col, int32_t row);

    Picture faces_[36];
    Picture edgePieces_[8];
    Picture titleStrip_;
    HDC windowDC_ = nullptr;
    HBITMAP windowBitmap_ = nullptr;
};

}  // namespace engine_test
