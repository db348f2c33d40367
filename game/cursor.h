// SPDX-License-Identifier: MIT
// The keyboard cursor's movement rules: the nearest tile in a direction of the direction pad,
// and the tile a cursor settles on when its cell has no tile.
#pragma once

#include "game/board.h"

enum class CursorDirection { Left, Right, Up, Down };

// The tile the cursor reaches from `from` in `direction`: in the nearest column (Left, Right)
// or row (Up, Down) that way holding a tile, the one nearest to `from`'s row or column, the
// upper or left one on a tie. `from` itself when no tile lies that way.
sBoardPos NextTileInDirection(const sBoard& board, sBoardPos from, CursorDirection direction);
// `at` when it holds a tile, else the tile nearest to it (the first in column order on a tie);
// NO_POS on an empty board.
sBoardPos NearestTile(const sBoard& board, sBoardPos at);
