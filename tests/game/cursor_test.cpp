// SPDX-License-Identifier: MIT
// The keyboard cursor's movement: the nearest tile in each direction over empty cells and
// empty columns, staying put at the edge, settling on the nearest tile, and every tile of a
// played board within reach of the direction pad.
#include "game/cursor.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine_support.h"
#include "game/match.h"
#include "game/removal.h"

using namespace engine_test;

namespace {

// Playable cells 1 to 5 by 1 to 4 ('x' a tile); column 5 is empty.
const char* const kPicture[] = {
    ".....",
    "x..x.",
    "x.xx.",
    "xxxx.",
};

sBoard PictureBoard() {
    sBoard board;
    ClearBoard(board, 7, 6);
    for (int32_t row = 1; row <= 4; ++row) {
        for (int32_t col = 1; col <= 5; ++col) {
            if (kPicture[row - 1][col - 1] == 'x') {
                PlaceTile(board, col, row, 0);
            }
        }
    }
    return board;
}

struct MoveCase {
    sBoardPos from;
    CursorDirection direction;
    sBoardPos to;
};

class CursorMove : public testing::TestWithParam<MoveCase> {};

TEST_P(CursorMove, ReachesTheNearestTileThatWay) {
    const sBoard board = PictureBoard();
    const sBoardPos to = NextTileInDirection(board, GetParam().from, GetParam().direction);
    EXPECT_EQ(to.Col, GetParam().to.Col);
    EXPECT_EQ(to.Row, GetParam().to.Row);
}

using D = CursorDirection;
INSTANTIATE_TEST_SUITE_P(
    Picture, CursorMove,
    testing::Values(MoveCase{{1, 4}, D::Right, {2, 4}},
                    // The next column holds only a lower tile: the cursor steps down to it.
                    MoveCase{{1, 2}, D::Right, {2, 4}}, MoveCase{{3, 3}, D::Left, {2, 4}},
                    MoveCase{{4, 2}, D::Left, {3, 3}}, MoveCase{{3, 3}, D::Right, {4, 3}},
                    MoveCase{{4, 2}, D::Down, {4, 3}},
                    // Two tiles as near in the next row: the left one.
                    MoveCase{{2, 4}, D::Up, {1, 3}}, MoveCase{{4, 4}, D::Up, {4, 3}},
                    // Nothing that way (an empty column, the top tile, the last row): it stays.
                    MoveCase{{4, 2}, D::Right, {4, 2}}, MoveCase{{1, 2}, D::Up, {1, 2}},
                    MoveCase{{1, 4}, D::Down, {1, 4}}, MoveCase{{1, 3}, D::Left, {1, 3}}));

TEST(CursorSettle, StaysOnATileElseGoesToTheNearestOne) {
    sBoard board = PictureBoard();
    EXPECT_EQ(NearestTile(board, {2, 4}), (sBoardPos{2, 4}));
    EXPECT_EQ(NearestTile(board, {2, 2}), (sBoardPos{1, 2}));
    // Three tiles one cell away: the first in column order.
    EXPECT_EQ(NearestTile(board, {2, 3}), (sBoardPos{1, 3}));
    // The empty column at the far side, and a position off the board.
    EXPECT_EQ(NearestTile(board, {5, 1}), (sBoardPos{4, 2}));
    EXPECT_EQ(NearestTile(board, NO_POS), (sBoardPos{4, 4}));
    ClearBoard(board, 7, 6);
    EXPECT_EQ(NearestTile(board, {2, 3}), NO_POS);
}

// Removes pairs as a player would, then walks the direction pad from one tile: every move
// lands on a tile, and every tile is reached.
TEST(CursorReach, EveryTileOfAPlayedBoardIsWithinReach) {
    for (int32_t layout : {0, 1}) {
        sBoard board;
        DealWith(board, layout, 2, 7 + layout);
        for (int pair = 0; pair < 20; ++pair) {
            sBoardPos tile;
            sBoardPos partner;
            if (!FindAnyMove(board, tile.Col, tile.Row, partner.Col, partner.Row)) {
                break;
            }
            RemovePairTiles(board, tile.Col, tile.Row, partner.Col, partner.Row);
            board.TilesLeft -= 2;
        }
        std::set<std::pair<int32_t, int32_t>> reached;
        std::vector<sBoardPos> pending = {NearestTile(board, {1, 1})};
        while (!pending.empty()) {
            const sBoardPos at = pending.back();
            pending.pop_back();
            if (!reached.insert({at.Col, at.Row}).second) {
                continue;
            }
            ASSERT_TRUE(board.At(at.Col, at.Row).Occupied) << at.Col << ", " << at.Row;
            for (D direction : {D::Left, D::Right, D::Up, D::Down}) {
                pending.push_back(NextTileInDirection(board, at, direction));
            }
        }
        EXPECT_EQ(static_cast<int32_t>(reached.size()), board.TilesLeft) << "layout " << layout;
    }
}

}  // namespace
