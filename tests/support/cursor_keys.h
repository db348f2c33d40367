// SPDX-License-Identifier: MIT
// The direction pad presses that bring the game's keyboard cursor to a tile from wherever it
// is, worked out from the board alone, for tests that play by keys.
#pragma once

#include <string>
#include <vector>

#include "support/solver.h"

namespace ce::test {

// Key names ("left", "right", "up", "down") that reach (col, row) by the movement rule alone:
// far left, down to the last row (a column that holds tiles holds one there, as tiles rest on
// each other), right column by column, then up.
std::vector<std::string> CursorKeysTo(const PaperBoard& board, int col, int row);

}  // namespace ce::test
