// SPDX-License-Identifier: MIT
// Dealing a new board. Every "R mod n" below is a fresh value of the random source, so a
// replayed list of values gives a known deal.
#include "game/deal.h"

#include <array>
#include <cstdint>

namespace {

struct sLayoutInfo {
    int32_t Cols;
    int32_t Rows;
    int32_t OriginX;
    int32_t OriginY;
};

struct sSkillInfo {
    int32_t Kinds;
    int32_t Copies;
};

// Indexed by Layout: 0 Small, 1 Large. Columns and rows include the border.
constexpr sLayoutInfo Layouts[2] = {{11, 10, 50, 35}, {14, 14, 28, 1}};
// Indexed by Layout, then Skill: 0 Easy, 1 Normal, 2 Hard.
constexpr sSkillInfo Skills[2][3] = {{{12, 6}, {18, 4}, {36, 2}}, {{18, 8}, {24, 6}, {36, 4}}};

// R mod n for the small n of a deal without a division (Lemire's method: exact for every
// 32-bit R), since a deal takes several hundred of them.
__extension__ using Uint128 = unsigned __int128;
constexpr uint32_t FAST_DIVISOR_LIMIT = 64;

constexpr std::array<uint64_t, FAST_DIVISOR_LIMIT> Reciprocals = [] {
    std::array<uint64_t, FAST_DIVISOR_LIMIT> reciprocals{};
    for (uint32_t n = 1; n < FAST_DIVISOR_LIMIT; ++n) {
        reciprocals[n] = UINT64_MAX / n + 1;
    }
    return reciprocals;
}();

uint32_t RandomBelow(RandomSource random, int32_t n) {
    const uint32_t value = random();
    const auto divisor = static_cast<uint32_t>(n);
    if (divisor == 0 || divisor >= FAST_DIVISOR_LIMIT) {
        return value % divisor;
    }
    const uint64_t fraction = Reciprocals[divisor] * value;
    return static_cast<uint32_t>((static_cast<Uint128>(fraction) * divisor) >> 64);
}

void TakeLayoutAndSkill(sBoard& board, int32_t layout, int32_t skill) {
    if (layout < 0 || layout > 1) {
        return;
    }
    board.Cols = Layouts[layout].Cols;
    board.Rows = Layouts[layout].Rows;
    board.OriginX = Layouts[layout].OriginX;
    board.OriginY = Layouts[layout].OriginY;
    if (skill < 0 || skill > 2) {
        return;
    }
    board.FaceKinds = Skills[layout][skill].Kinds;
    board.FaceCopies = Skills[layout][skill].Copies;
}

}  // namespace

// The walk works on locals, which stay in registers while cells are read, and hands its
// result out at the end.
bool PickEmptyCell(const sBoard& board, RandomSource random, int32_t& outCol, int32_t& outRow) {
    const int32_t lastCol = board.Cols - 2;
    const int32_t lastRow = board.Rows - 2;
    int32_t col = 1 + static_cast<int32_t>(RandomBelow(random, lastCol));
    int32_t row = 1 + static_cast<int32_t>(RandomBelow(random, lastRow));
    outCol = col;
    outRow = row;
    if (board.At(col, row).Face == EMPTY_FACE) {
        return true;
    }
    // Every other playable cell is visited once before the walk is back where it started.
    int32_t othersLeft = lastCol * lastRow - 1;
    const int32_t step = (random() & 1) != 0 ? 1 : -1;
    const bool alongRows = (random() & 1) != 0;
    // The walk visits the playable cells in reading order (along the rows) or in column order,
    // forwards or backwards, wrapping from the last playable cell to the first.
    for (;;) {
        if (alongRows) {
            col += step;
            if (col == 0) {
                col = lastCol;
                if (--row == 0) {
                    row = lastRow;
                }
            } else if (col == lastCol + 1) {
                col = 1;
                if (++row == lastRow + 1) {
                    row = 1;
                }
            }
        } else {
            row += step;
            if (row == 0) {
                row = lastRow;
                if (--col == 0) {
                    col = lastCol;
                }
            } else if (row == lastRow + 1) {
                row = 1;
                if (++col == lastCol + 1) {
                    col = 1;
                }
            }
        }
        if (othersLeft-- == 0) {
            return false;
        }
        if (board.At(col, row).Face == EMPTY_FACE) {
            outCol = col;
            outRow = row;
            return true;
        }
    }
}

int32_t PickFace(sBoard& board, RandomSource random) {
    const int32_t first = static_cast<int32_t>(RandomBelow(random, board.FaceKinds));
    int32_t face = first;
    do {
        if (board.FacePool[face] > 0) {
            --board.FacePool[face];
            return face;
        }
        if (++face == board.FaceKinds) {
            face = 0;
        }
    } while (face != first);
    return 0;
}

void DealBoard(sBoard& board, int32_t layout, int32_t skill, RandomSource random) {
    board.HintShown = false;
    board.UndoAvailable = false;
    board.SelCol = NO_CELL;
    board.SelRow = NO_CELL;

    TakeLayoutAndSkill(board, layout, skill);
    const int32_t lastCol = board.Cols - 2;
    const int32_t lastRow = board.Rows - 2;
    const int32_t tileCount = lastCol * lastRow;
    board.TilesLeft = tileCount;
    for (int32_t face = 0; face < board.FaceKinds; ++face) {
        board.FacePool[face] = board.FaceCopies;
    }
    for (int32_t col = 0; col < board.Cols; ++col) {
        for (int32_t row = 0; row < board.Rows; ++row) {
            board.At(col, row) = {false, EMPTY_FACE, 0};
        }
    }

    // Each dealt cell gets the flags it has once the playable area is full, so the order in
    // which cells are dealt doesn't matter; the far border row and column get theirs from the
    // cells next to them.
    for (int32_t tile = 0; tile < tileCount; ++tile) {
        int32_t col = 0;
        int32_t row = 0;
        PickEmptyCell(board, random, col, row);
        sBoardCell& cell = board.At(col, row);
        cell.Occupied = true;
        cell.Face = PickFace(board, random);
        if (col == 1) {
            cell.Edges = row == 1 ? 0 : EDGE_ABOVE;
        } else {
            cell.Edges = row == 1 ? EDGE_LEFT : EDGE_ABOVE | EDGE_ABOVE_LEFT | EDGE_LEFT;
        }
        if (row == lastRow) {
            board.At(col, row + 1).Edges = col == 1 ? EDGE_ABOVE : EDGE_ABOVE | EDGE_ABOVE_LEFT;
        }
        if (col == lastCol) {
            board.At(col + 1, row).Edges = row == 1 ? EDGE_LEFT : EDGE_LEFT | EDGE_ABOVE_LEFT;
        }
    }
    board.At(lastCol + 1, lastRow + 1).Edges = EDGE_ABOVE_LEFT;
}
