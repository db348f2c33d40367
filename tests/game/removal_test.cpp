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

// No pictures are loaded here, so the redrawing draws nothing; the renderer's tests check
// what it draws.
const HDC NoDC = nullptr;

std::vector<int32_t> ColumnFaces(int32_t col) {
    std::vector<int32_t> faces;
    for (int32_t row = 0; row < BoardRows; ++row) {
        faces.push_back(CellAt(col, row).Occupied ? CellAt(col, row).Face : -1);
    }
    return faces;
}

struct ColumnPairCase {
    const char* name;
    sBoardPos tapped;
    sBoardPos selected;
};

TEST(RemovePairTiles, TwoTilesOfAFullColumnDropTheOthersAndUndoPutsThemBack) {
    const ColumnPairCase cases[] = {
        {"upper tile tapped", {4, 2}, {4, 4}},
        {"lower tile tapped", {4, 4}, {4, 2}},
    };
    for (const ColumnPairCase& c : cases) {
        DealWith(0, 1, 21);
        const BoardSnapshot before = TakeSnapshot();
        const std::vector<int32_t> column = ColumnFaces(4);
        const int32_t tappedFace = CellAt(c.tapped.Col, c.tapped.Row).Face;
        const int32_t selectedFace = CellAt(c.selected.Col, c.selected.Row).Face;

        RemovePairTiles(NoDC, c.tapped.Col, c.tapped.Row, c.selected.Col, c.selected.Row);

        EXPECT_TRUE(UndoAvailable) << c.name;
        EXPECT_EQ(UndoRecord.TappedCol, c.tapped.Col);
        EXPECT_EQ(UndoRecord.TappedRow, c.tapped.Row);
        EXPECT_EQ(UndoRecord.SelectedCol, c.selected.Col);
        EXPECT_EQ(UndoRecord.SelectedRow, c.selected.Row);
        EXPECT_EQ(UndoRecord.TappedFace, tappedFace);
        EXPECT_EQ(UndoRecord.SelectedFace, selectedFace);
        // Rows 1, 3, 5, 6, 7, 8 keep their order and rest on the last row.
        const std::vector<int32_t> expected = {
            -1, -1, -1, column[1], column[3], column[5], column[6], column[7], column[8], -1};
        EXPECT_EQ(ColumnFaces(4), expected) << c.name;
        ExpectBoardInvariants();

        RestorePairTiles(NoDC);
        ExpectBoardEquals(before);
    }
}

TEST(RemovePairTiles, TilesOfOneRowInDifferentColumns) {
    DealWith(0, 2, 22);
    const BoardSnapshot before = TakeSnapshot();
    const std::vector<int32_t> left = ColumnFaces(1);
    const std::vector<int32_t> right = ColumnFaces(9);
    RemovePairTiles(NoDC, 1, 5, 9, 5);
    EXPECT_FALSE(CellAt(1, 1).Occupied);
    EXPECT_FALSE(CellAt(9, 1).Occupied);
    EXPECT_EQ(CellAt(1, 5).Face, left[4]);
    EXPECT_EQ(CellAt(9, 5).Face, right[4]);
    EXPECT_EQ(CellAt(1, 6).Face, left[6]);
    ExpectBoardInvariants();
    RestorePairTiles(NoDC);
    ExpectBoardEquals(before);
}

TEST(RemoveTile, TheTopTileOfAColumnLeavesEveryOtherTile) {
    DealWith(0, 1, 23);
    RemovePairTiles(NoDC, 6, 3, 6, 1);  // column 6 now starts at row 3
    ASSERT_FALSE(CellAt(6, 2).Occupied);
    ASSERT_TRUE(CellAt(6, 3).Occupied);
    const BoardSnapshot before = TakeSnapshot();

    RemoveTile(NoDC, 6, 3);

    for (int32_t col = 0; col < BoardCols; ++col) {
        for (int32_t row = 0; row < BoardRows; ++row) {
            const sBoardCell& was = before[col * BOARD_STRIDE + row];
            if (col == 6 && row == 3) {
                EXPECT_FALSE(CellAt(col, row).Occupied);
                EXPECT_EQ(CellAt(col, row).Face, EMPTY_FACE);
            } else {
                EXPECT_EQ(CellAt(col, row).Occupied, was.Occupied) << col << ", " << row;
                EXPECT_EQ(CellAt(col, row).Face, was.Face) << col << ", " << row;
            }
        }
    }
    ExpectBoardInvariants();
}

TEST(RemoveTile, RowOneOfAFullColumnEmptiesOnlyThatCellAndComesBack) {
    for (int32_t layout = 0; layout <= 1; ++layout) {
        DealWith(layout, 0, 24);
        const int32_t lastCol = BoardCols - 2;
        const BoardSnapshot before = TakeSnapshot();
        const int32_t face = CellAt(lastCol, 1).Face;

        RemoveTile(NoDC, lastCol, 1);
        EXPECT_FALSE(CellAt(lastCol, 1).Occupied);
        EXPECT_EQ(CellAt(lastCol, 1).Face, EMPTY_FACE);
        EXPECT_TRUE(CellAt(lastCol, 2).Occupied);
        EXPECT_EQ(CellAt(lastCol + 1, 1).Edges, 0u) << "the border cell loses the rim";
        ExpectBoardInvariants();

        RestoreTile(NoDC, lastCol, 1, face);
        EXPECT_FALSE(CellAt(lastCol, 0).Occupied);
        EXPECT_EQ(CellAt(lastCol, 0).Face, EMPTY_FACE);
        ExpectBoardEquals(before);
    }
}

// Whole games: every pair that the search offers is removed, put back, and removed again,
// tapped tile first on one move and second on the next, until no pair is left.
TEST(RemovePairTiles, EveryRemovalOfAGameIsUndoneExactly) {
    for (int32_t layout = 0; layout <= 1; ++layout) {
        for (int32_t skill = 0; skill <= 2; ++skill) {
            for (uint32_t seed = 0; seed < 3; ++seed) {
                DealWith(layout, skill, 500 + seed);
                int32_t tiles = TilesLeft;
                bool tappedFirst = true;
                int32_t tileCol = 0;
                int32_t tileRow = 0;
                int32_t partnerCol = 0;
                int32_t partnerRow = 0;
                while (FindAnyMove(tileCol, tileRow, partnerCol, partnerRow)) {
                    const BoardSnapshot before = TakeSnapshot();
                    if (tappedFirst) {
                        RemovePairTiles(NoDC, tileCol, tileRow, partnerCol, partnerRow);
                    } else {
                        RemovePairTiles(NoDC, partnerCol, partnerRow, tileCol, tileRow);
                    }
                    ExpectBoardInvariants();
                    RestorePairTiles(NoDC);
                    ExpectBoardEquals(before);
                    if (HasFailure()) {
                        return;
                    }
                    RemovePairTiles(NoDC, tileCol, tileRow, partnerCol, partnerRow);
                    tiles -= 2;
                    tappedFirst = !tappedFirst;
                }
                int32_t occupied = 0;
                for (int32_t col = 0; col < BoardCols; ++col) {
                    for (int32_t row = 0; row < BoardRows; ++row) {
                        occupied += CellAt(col, row).Occupied ? 1 : 0;
                    }
                }
                EXPECT_EQ(occupied, tiles);
                ExpectBoardInvariants();
            }
        }
    }
}

}  // namespace
