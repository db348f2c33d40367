// SPDX-License-Identifier: MIT
// The direction pad presses to a tile, for tests that play by keys.
#include "support/cursor_keys.h"

namespace ce::test {

std::vector<std::string> CursorKeysTo(const PaperBoard& board, int col, int row) {
    std::vector<std::string> keys(board.cols, "left");
    keys.insert(keys.end(), board.rows, "down");
    for (int c = 1; c < col; ++c) {
        if (board.At(c, board.rows) != -1) {
            keys.push_back("right");
        }
    }
    keys.insert(keys.end(), board.rows - row, "up");
    return keys;
}

}  // namespace ce::test
