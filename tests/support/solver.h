// SPDX-License-Identifier: MIT
// Plays a board on paper: finds a sequence of valid pairs that clears it, or one that ends
// with tiles left and no pair, following the game's rules (same column or row at any distance,
// or diagonal neighbours; the tiles above a gap drop).
#pragma once

#include <optional>
#include <vector>

namespace ce::test {

struct Move {
    int firstCol, firstRow;    // tapped first (selected)
    int secondCol, secondRow;  // tapped second
};

struct PaperBoard {
    int cols;
    int rows;
    std::vector<int> faces;  // column by column, -1 empty; rows counted from 1 at the top

    int At(int col, int row) const { return faces[(col - 1) * rows + (row - 1)]; }
    int TilesLeft() const;
    std::vector<Move> ValidMoves() const;
    PaperBoard After(const Move& move) const;
};

// A sequence that clears the board, if one is found within the search budget.
std::optional<std::vector<Move>> FindWinningSequence(const PaperBoard& board);
// A sequence after which tiles remain but no pair does, if one is found.
std::optional<std::vector<Move>> FindLosingSequence(const PaperBoard& board);

}  // namespace ce::test
