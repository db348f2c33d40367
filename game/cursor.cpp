// SPDX-License-Identifier: MIT
// The keyboard cursor's movement rules over the playable cells, border excluded.
#include "game/cursor.h"

#include <initializer_list>

namespace {

// The range test runs before the cell is read, so callers may pass positions off the grid, NO_CELL
// included. With 14 columns, 1 to 12 are playable.
bool HoldsTile(const sBoard& board, int32_t col, int32_t row) {
    return col >= 1 && col <= board.Cols - 2 && row >= 1 && row <= board.Rows - 2 &&
           board.At(col, row).Occupied;
}

// The tile of one column (or row) nearest to `along`, the lower index on a tie; NO_POS when
// the line holds none.
sBoardPos NearestInLine(const sBoard& board, int32_t line, int32_t along, bool isColumn) {
    // Expects `along` between 1 and `length`. The largest distance, `length` - 1, then reaches
    // from one end to the other: with 12 cells, from 1 to 12.
    const int32_t length = (isColumn ? board.Rows : board.Cols) - 2;
    for (int32_t distance = 0; distance < length; ++distance) {
        // Trying the lower index first settles ties; an index past either end is turned down by
        // HoldsTile.
        for (int32_t index : {along - distance, along + distance}) {
            const int32_t col = isColumn ? line : index;
            const int32_t row = isColumn ? index : line;
            if (HoldsTile(board, col, row)) {
                return {col, row};
            }
        }
    }
    return NO_POS;
}

}  // namespace

sBoardPos NextTileInDirection(const sBoard& board, sBoardPos from, CursorDirection direction) {
    const bool acrossColumns =
        direction == CursorDirection::Left || direction == CursorDirection::Right;
    const int32_t step =
        direction == CursorDirection::Right || direction == CursorDirection::Down ? 1 : -1;
    const int32_t last = (acrossColumns ? board.Cols : board.Rows) - 2;
    const int32_t along = acrossColumns ? from.Row : from.Col;
    // Starts beside `from`, so its own line is not searched. The first line with a tile wins,
    // however far along it: going right from (3, 5), (4, 12) beats (5, 5).
    for (int32_t line = (acrossColumns ? from.Col : from.Row) + step; line >= 1 && line <= last;
         line += step) {
        const sBoardPos found = NearestInLine(board, line, along, acrossColumns);
        if (found != NO_POS) {
            return found;
        }
    }
    return from;
}

sBoardPos NearestTile(const sBoard& board, sBoardPos at) {
    if (HoldsTile(board, at.Col, at.Row)) {
        return at;
    }
    sBoardPos best = NO_POS;
    int32_t bestDistance = 0;
    for (int32_t col = 1; col <= board.Cols - 2; ++col) {
        for (int32_t row = 1; row <= board.Rows - 2; ++row) {
            if (!board.At(col, row).Occupied) {
                continue;
            }
            const int32_t dc = col - at.Col;
            const int32_t dr = row - at.Row;
            // The squared distance orders tiles as the true one would, without a root.
            const int32_t distance = dc * dc + dr * dr;
            // The strict comparison keeps the earlier tile on a tie.
            if (best == NO_POS || distance < bestDistance) {
                best = {col, row};
                bestDistance = distance;
            }
        }
    }
    return best;
}
