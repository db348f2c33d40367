// SPDX-License-Identifier: MIT
// Removal with gravity and its undo: the order in which the two tiles of a pair go and come
// back, the edge flags they leave, and whole games of removals each put back exactly.
#include "game/removal.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine_support.h"
#include "game/board.h"
#include "game/match.h"

using namespace engine_test;

namespace {

// Border rows 0 and Rows - 1 are included, so an index into the result is the row itself:
// column[3] is the face at row 3. Empty cells read as -1 whatever their Face holds.
std::vector<int32_t> ColumnFaces(const sBoard& board, int32_t col) {
    std::vector<int32_t> faces;
    for (int32_t row = 0; row < board.Rows; ++row) {
        faces.push_back(board.At(col, row).Occupied ? board.At(col, row).Face : -1);
    }
    return faces;
}

// Every cell whose tile or edge piece differs from `before` lies in a touched group (the cell
// and its right, below-right and below neighbours), so redrawing the groups shows the change.
void ExpectChangesTouched(const sBoard& board, const BoardSnapshot& before,
                          const sTouchedCells& touched) {
    // A group is named by its top left cell and covers two by two: group (4, 2) holds (4, 2), (5,
    // 2), (4, 3) and (5, 3).
    auto inGroups = [&](int32_t col, int32_t row) {
        for (int32_t i = 0; i < touched.Count; ++i) {
            const sBoardPos& group = touched.Groups[i];
            if ((col == group.Col || col == group.Col + 1) &&
                (row == group.Row || row == group.Row + 1)) {
                return true;
            }
        }
        return false;
    };
    // Runs through the far border column and row, whose cells show edge pieces too; column 0 and
    // row 0 are left out.
    for (int32_t col = 1; col < board.Cols; ++col) {
        for (int32_t row = 1; row < board.Rows; ++row) {
            // A snapshot is indexed by the fixed BOARD_STRIDE, not by the board's current size, so
            // the same formula serves both layouts.
            const sBoardCell& was = before[col * BOARD_STRIDE + row];
            const sBoardCell& now = board.At(col, row);
            // An occupied cell is compared by its face and an empty one by its edge piece. A
            // changed rim under a tile, or a changed face in an empty cell, does not count.
            const bool changed = was.Occupied != now.Occupied ||
                                 (now.Occupied && was.Face != now.Face) ||
                                 (!now.Occupied && was.Edges != now.Edges);
            EXPECT_TRUE(!changed || inGroups(col, row))
                << "cell (" << col << ", " << row << ") changed but is in no touched group";
        }
    }
}

struct ColumnPairCase {
    const char* name;
    sBoardPos tapped;
    sBoardPos selected;
};

TEST(RemovePairTiles, TwoTilesOfAFullColumnDropTheOthersAndUndoPutsThemBack) {
    sBoard board;
    // Order matters inside one column: if row 4 goes first, the tile of row 2 has dropped to row 3
    // before its own turn; if row 2 goes first, row 4 stays put. Both orders must end in the same
    // column.
    const ColumnPairCase cases[] = {
        {"upper tile tapped", {4, 2}, {4, 4}},
        {"lower tile tapped", {4, 4}, {4, 2}},
    };
    for (const ColumnPairCase& c : cases) {
        DealWith(board, 0, 1, 21);
        const BoardSnapshot before = TakeSnapshot(board);
        const std::vector<int32_t> column = ColumnFaces(board, 4);
        // Read before the removal, which overwrites these cells. Nothing here checks that the two
        // faces match: RemovePairTiles takes the tiles it is given, and the record keeps a face
        // for each.
        const int32_t tappedFace = board.At(c.tapped.Col, c.tapped.Row).Face;
        const int32_t selectedFace = board.At(c.selected.Col, c.selected.Row).Face;

        RemovePairTiles(board, c.tapped.Col, c.tapped.Row, c.selected.Col, c.selected.Row);

        EXPECT_TRUE(board.UndoAvailable) << c.name;
        EXPECT_EQ(board.UndoRecord.TappedCol, c.tapped.Col);
        EXPECT_EQ(board.UndoRecord.TappedRow, c.tapped.Row);
        EXPECT_EQ(board.UndoRecord.SelectedCol, c.selected.Col);
        EXPECT_EQ(board.UndoRecord.SelectedRow, c.selected.Row);
        EXPECT_EQ(board.UndoRecord.TappedFace, tappedFace);
        EXPECT_EQ(board.UndoRecord.SelectedFace, selectedFace);
        // Rows 1, 3, 5, 6, 7, 8 keep their order and rest on the last row.
        const std::vector<int32_t> expected = {
            -1, -1, -1, column[1], column[3], column[5], column[6], column[7], column[8], -1};
        // Only two tiles move: row 1 drops two rows to row 3, and row 3 drops one to row 4. Rows 5
        // to 8 lie below both gaps and stay.
        EXPECT_EQ(ColumnFaces(board, 4), expected) << c.name;
        ExpectBoardInvariants(board);

        // Takes nothing but the board, so all it needs to reverse the move has to be in UndoRecord
        // and the cells.
        RestorePairTiles(board);
        ExpectBoardEquals(board, before);
    }
}

TEST(RemovePairTiles, TilesOfOneRowInDifferentColumns) {
    sBoard board;
    DealWith(board, 0, 2, 22);
    const BoardSnapshot before = TakeSnapshot(board);
    const std::vector<int32_t> left = ColumnFaces(board, 1);
    const std::vector<int32_t> right = ColumnFaces(board, 9);
    // Each column loses one tile and drops by itself: rows 1 to 4 move down one, so row 5 shows
    // the old row 4, row 1 is empty, and row 6 below the gap is unchanged.
    RemovePairTiles(board, 1, 5, 9, 5);
    EXPECT_FALSE(board.At(1, 1).Occupied);
    EXPECT_FALSE(board.At(9, 1).Occupied);
    EXPECT_EQ(board.At(1, 5).Face, left[4]);
    EXPECT_EQ(board.At(9, 5).Face, right[4]);
    EXPECT_EQ(board.At(1, 6).Face, left[6]);
    ExpectBoardInvariants(board);
    RestorePairTiles(board);
    ExpectBoardEquals(board, before);
}

TEST(RemoveTile, TheTopTileOfAColumnLeavesEveryOtherTile) {
    sBoard board;
    DealWith(board, 0, 1, 23);
    RemovePairTiles(board, 6, 3, 6, 1);  // column 6 now starts at row 3
    // Checks the setup: with rows 1 and 3 gone, the six tiles left fill rows 3 to 8, so (6, 3) has
    // nothing above it to fall.
    ASSERT_FALSE(board.At(6, 2).Occupied);
    ASSERT_TRUE(board.At(6, 3).Occupied);
    const BoardSnapshot before = TakeSnapshot(board);

    sTouchedCells touched;
    RemoveTile(board, 6, 3, touched);

    for (int32_t col = 0; col < board.Cols; ++col) {
        for (int32_t row = 0; row < board.Rows; ++row) {
            const sBoardCell& was = before[col * BOARD_STRIDE + row];
            // Edges are not compared cell by cell, since the rims around the removed tile may
            // change; ExpectBoardInvariants looks at the board afterwards.
            if (col == 6 && row == 3) {
                EXPECT_FALSE(board.At(col, row).Occupied);
                EXPECT_EQ(board.At(col, row).Face, EMPTY_FACE);
            } else {
                EXPECT_EQ(board.At(col, row).Occupied, was.Occupied) << col << ", " << row;
                EXPECT_EQ(board.At(col, row).Face, was.Face) << col << ", " << row;
            }
        }
    }
    ExpectBoardInvariants(board);
}

TEST(RemoveTile, RowOneOfAFullColumnEmptiesOnlyThatCellAndComesBack) {
    sBoard board;
    for (int32_t layout = 0; layout <= 1; ++layout) {
        DealWith(board, layout, 0, 24);
        // The last playable column, 9 on the Small board; the column to its right is border and
        // shows the rim of this tile.
        const int32_t lastCol = board.Cols - 2;
        const BoardSnapshot before = TakeSnapshot(board);
        // RestoreTile is told the face by its caller, so it has to be saved before RemoveTile sets
        // the cell to EMPTY_FACE.
        const int32_t face = board.At(lastCol, 1).Face;

        sTouchedCells touched;
        RemoveTile(board, lastCol, 1, touched);
        EXPECT_FALSE(board.At(lastCol, 1).Occupied);
        EXPECT_EQ(board.At(lastCol, 1).Face, EMPTY_FACE);
        EXPECT_TRUE(board.At(lastCol, 2).Occupied);
        EXPECT_EQ(board.At(lastCol + 1, 1).Edges, 0u) << "the border cell loses the rim";
        ExpectBoardInvariants(board);

        RestoreTile(board, lastCol, 1, face, touched);
        // Putting a tile back lifts the ones above it by a row. At row 1 only the border row 0
        // lies above, and it must come out empty.
        EXPECT_FALSE(board.At(lastCol, 0).Occupied);
        EXPECT_EQ(board.At(lastCol, 0).Face, EMPTY_FACE);
        ExpectBoardEquals(board, before);
    }
}

// Whole games: every pair that the search offers is removed, put back, and removed again,
// tapped tile first on one move and second on the next, until no pair is left. Each change
// reports every cell whose picture it changed.
TEST(RemovePairTiles, EveryRemovalOfAGameIsUndoneExactly) {
    sBoard board;
    for (int32_t layout = 0; layout <= 1; ++layout) {
        for (int32_t skill = 0; skill <= 2; ++skill) {
            for (uint32_t seed = 0; seed < 3; ++seed) {
                DealWith(board, layout, skill, 500 + seed);
                // Counted down here, two for each pair, to give the final count of occupied cells
                // something independent to agree with.
                int32_t tiles = board.TilesLeft;
                bool tappedFirst = true;
                int32_t tileCol = 0;
                int32_t tileRow = 0;
                int32_t partnerCol = 0;
                int32_t partnerRow = 0;
                // Fills in all four coordinates and returns false once no pair is left. Each round
                // ends two tiles down, so the loop must finish.
                while (FindAnyMove(board, tileCol, tileRow, partnerCol, partnerRow)) {
                    const BoardSnapshot before = TakeSnapshot(board);
                    const sTouchedCells removed =
                        tappedFirst
                            ? RemovePairTiles(board, tileCol, tileRow, partnerCol, partnerRow)
                            : RemovePairTiles(board, partnerCol, partnerRow, tileCol, tileRow);
                    ExpectBoardInvariants(board);
                    ExpectChangesTouched(board, before, removed);
                    // The undo is judged against the board just after the removal, because its
                    // touched cells describe the way back from there and not from `before`.
                    const BoardSnapshot afterRemoval = TakeSnapshot(board);
                    const sTouchedCells restored = RestorePairTiles(board);
                    ExpectBoardEquals(board, before);
                    ExpectChangesTouched(board, afterRemoval, restored);
                    // Failures inside the helpers do not stop this test by themselves; ending at
                    // the first bad move keeps one fault from being reported again for every later
                    // move and game.
                    if (HasFailure()) {
                        return;
                    }
                    // This removal moves the game on, so it passes the tile first whichever order
                    // was tested above.
                    RemovePairTiles(board, tileCol, tileRow, partnerCol, partnerRow);
                    tiles -= 2;
                    tappedFirst = !tappedFirst;
                }
                int32_t occupied = 0;
                for (int32_t col = 0; col < board.Cols; ++col) {
                    for (int32_t row = 0; row < board.Rows; ++row) {
                        occupied += board.At(col, row).Occupied ? 1 : 0;
                    }
                }
                // Compared with the running count and not with zero, because a game may run out of
                // pairs while tiles remain.
                EXPECT_EQ(occupied, tiles);
                ExpectBoardInvariants(board);
            }
        }
    }
}

}  // namespace
