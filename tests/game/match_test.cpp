// SPDX-License-Identifier: MIT
// The match rule and the move search: which positions pair, the order of the candidates, and
// the column order of the whole-board search.
#include "game/match.h"

#include <gtest/gtest.h>

#include "engine_support.h"
#include "game/board.h"

using namespace engine_test;

namespace {

constexpr int32_t FILLER = 35;
constexpr int32_t FACE = 7;

// A full Small board of filler tiles, which never pair with the tiles under test.
void FillSmallBoard(sBoard& board) {
    ClearBoard(board, 11, 10);
    for (int32_t col = 1; col <= 9; ++col) {
        for (int32_t row = 1; row <= 8; ++row) {
            PlaceTile(board, col, row, FILLER);
        }
    }
}

struct PairCase {
    const char* name;
    sBoardPos first;
    sBoardPos second;
    int32_t secondFace;
    bool pairs;
};

const PairCase PairCases[] = {
    {"same column, tiles between", {3, 1}, {3, 8}, FACE, true},
    {"same column, neighbours", {3, 4}, {3, 5}, FACE, true},
    {"same row, tiles between", {1, 6}, {9, 6}, FACE, true},
    {"diagonal up-left", {5, 5}, {4, 4}, FACE, true},
    {"diagonal up-right", {5, 5}, {6, 4}, FACE, true},
    {"diagonal down-left", {5, 5}, {4, 6}, FACE, true},
    {"diagonal down-right", {5, 5}, {6, 6}, FACE, true},
    {"knight's move, two columns", {5, 5}, {7, 6}, FACE, false},
    {"knight's move, two rows", {5, 5}, {4, 7}, FACE, false},
    {"two steps on a diagonal", {5, 5}, {7, 7}, FACE, false},
    {"far apart", {1, 1}, {9, 8}, FACE, false},
    {"same column, another face", {3, 1}, {3, 8}, FACE + 1, false},
    {"diagonal, another face", {5, 5}, {6, 6}, FACE + 1, false},
};

TEST(IsMatch, FollowsTheRuleWithEitherTileFirst) {
    sBoard board;
    for (const PairCase& c : PairCases) {
        FillSmallBoard(board);
        board.At(c.first.Col, c.first.Row).Face = FACE;
        board.At(c.second.Col, c.second.Row).Face = c.secondFace;
        EXPECT_EQ(IsMatch(board, c.first.Col, c.first.Row, c.second.Col, c.second.Row), c.pairs)
            << c.name;
        EXPECT_EQ(IsMatch(board, c.second.Col, c.second.Row, c.first.Col, c.first.Row), c.pairs)
            << c.name << ", tiles exchanged";
    }
}

TEST(IsMatch, ATileIsNeverItsOwnPartner) {
    sBoard board;
    FillSmallBoard(board);
    board.At(4, 4).Face = FACE;
    EXPECT_FALSE(IsMatch(board, 4, 4, 4, 4));
    sCandidates found;
    CollectCandidates(board, 4, 4, found);
    EXPECT_EQ(found.Count, 0);
}

TEST(IsMatch, AnEmptyCellIsNeverAPartner) {
    sBoard board;
    FillSmallBoard(board);
    board.At(4, 4).Face = FACE;
    // An empty cell whose face value happens to equal the tile's.
    board.At(4, 2).Occupied = false;
    board.At(4, 2).Face = FACE;
    EXPECT_FALSE(IsMatch(board, 4, 4, 4, 2));
}

// Every pair of tiles on dealt boards of every layout and skill.
TEST(IsMatch, IsSymmetricOnDealtBoards) {
    sBoard board;
    for (int32_t layout = 0; layout <= 1; ++layout) {
        for (int32_t skill = 0; skill <= 2; ++skill) {
            DealWith(board, layout, skill, 100 + layout * 3 + skill);
            for (int32_t a = 0; a < BOARD_STRIDE * BOARD_STRIDE; ++a) {
                const int32_t aCol = a / BOARD_STRIDE;
                const int32_t aRow = a % BOARD_STRIDE;
                if (aCol >= board.Cols || aRow >= board.Rows || !board.At(aCol, aRow).Occupied) {
                    continue;
                }
                for (int32_t b = a + 1; b < BOARD_STRIDE * BOARD_STRIDE; ++b) {
                    const int32_t bCol = b / BOARD_STRIDE;
                    const int32_t bRow = b % BOARD_STRIDE;
                    if (bCol >= board.Cols || bRow >= board.Rows ||
                        !board.At(bCol, bRow).Occupied) {
                        continue;
                    }
                    ASSERT_EQ(IsMatch(board, aCol, aRow, bCol, bRow),
                              IsMatch(board, bCol, bRow, aCol, aRow))
                        << "(" << aCol << ", " << aRow << ") and (" << bCol << ", " << bRow << ")";
                }
            }
        }
    }
}

// The partners of (5, 5) in the order the scans find them; taking each away in turn shows the
// next one as the first match.
TEST(FirstMatch, PrefersAboveThenBelowThenLeftThenRightThenTheDiagonals) {
    sBoard board;
    const sBoardPos order[] = {
        {5, 3}, {5, 1}, {5, 7}, {5, 8}, {3, 5}, {1, 5}, {8, 5}, {4, 4}, {6, 4}, {4, 6}, {6, 6},
    };
    FillSmallBoard(board);
    board.At(5, 5).Face = FACE;
    for (const sBoardPos& partner : order) {
        board.At(partner.Col, partner.Row).Face = FACE;
    }
    // Eight copies at most: the list keeps the first eight in scan order.
    sCandidates found;
    CollectCandidates(board, 5, 5, found);
    ASSERT_EQ(found.Count, MAX_CANDIDATES);
    for (int32_t i = 0; i < MAX_CANDIDATES; ++i) {
        EXPECT_EQ(found.Cells[i].Col, order[i].Col) << "candidate " << i;
        EXPECT_EQ(found.Cells[i].Row, order[i].Row) << "candidate " << i;
    }
    EXPECT_FALSE(IsMatch(board, 5, 5, 6, 6)) << "a partner beyond the eighth counts";

    for (const sBoardPos& partner : order) {
        int32_t col = 0;
        int32_t row = 0;
        ASSERT_TRUE(FirstMatch(board, 5, 5, col, row));
        EXPECT_EQ(col, partner.Col);
        EXPECT_EQ(row, partner.Row);
        board.At(partner.Col, partner.Row).Face = FILLER;
    }
    int32_t col = -5;
    int32_t row = -6;
    EXPECT_FALSE(FirstMatch(board, 5, 5, col, row));
    EXPECT_EQ(col, -5) << "outputs are untouched without a partner";
    EXPECT_EQ(row, -6);
}

TEST(FirstMatch, TakesTheTileAboveOverTheOneToTheLeft) {
    sBoard board;
    FillSmallBoard(board);
    board.At(6, 6).Face = FACE;
    board.At(2, 6).Face = FACE;
    board.At(6, 2).Face = FACE;
    int32_t col = 0;
    int32_t row = 0;
    ASSERT_TRUE(FirstMatch(board, 6, 6, col, row));
    EXPECT_EQ(col, 6);
    EXPECT_EQ(row, 2);
}

// Rows 5 to 8 of a Small board hold 36 tiles of distinct faces: no pair at all.
void DealDistinctBottomRows(sBoard& board) {
    ClearBoard(board, 11, 10);
    int32_t face = 0;
    for (int32_t col = 1; col <= 9; ++col) {
        for (int32_t row = 5; row <= 8; ++row) {
            PlaceTile(board, col, row, face++);
        }
    }
}

TEST(FindAnyMove, FailsOnABoardWithoutAPair) {
    sBoard board;
    DealDistinctBottomRows(board);
    int32_t values[4] = {};
    EXPECT_FALSE(FindAnyMove(board, values[0], values[1], values[2], values[3]));
    ClearBoard(board, 11, 10);
    EXPECT_FALSE(FindAnyMove(board, values[0], values[1], values[2], values[3]));
}

TEST(FindAnyMove, FindsAPairThatIsOnlyDiagonal) {
    sBoard board;
    DealDistinctBottomRows(board);
    board.At(2, 5).Face = board.At(1, 6).Face;
    int32_t tileCol = 0;
    int32_t tileRow = 0;
    int32_t partnerCol = 0;
    int32_t partnerRow = 0;
    ASSERT_TRUE(FindAnyMove(board, tileCol, tileRow, partnerCol, partnerRow));
    EXPECT_EQ(tileCol, 1);
    EXPECT_EQ(tileRow, 6);
    EXPECT_EQ(partnerCol, 2);
    EXPECT_EQ(partnerRow, 5);
}

// Columns from the left, each from the top down: the first tile that has a partner, with its
// first candidate.
TEST(FindAnyMove, SearchesColumnByColumnFromTheTop) {
    sBoard board;
    DealDistinctBottomRows(board);
    board.At(9, 5).Face = board.At(9, 8).Face;  // a pair in the last column
    board.At(6, 7).Face = board.At(3, 7).Face;  // a pair in row 7
    const int32_t dealtFace = board.At(3, 5).Face;
    board.At(3, 5).Face = board.At(4, 6).Face;  // a diagonal pair, (3, 5) first in column order
    int32_t tileCol = 0;
    int32_t tileRow = 0;
    int32_t partnerCol = 0;
    int32_t partnerRow = 0;
    ASSERT_TRUE(FindAnyMove(board, tileCol, tileRow, partnerCol, partnerRow));
    EXPECT_EQ(tileCol, 3);
    EXPECT_EQ(tileRow, 5);
    EXPECT_EQ(partnerCol, 4);
    EXPECT_EQ(partnerRow, 6);

    board.At(3, 5).Face = dealtFace;
    ASSERT_TRUE(FindAnyMove(board, tileCol, tileRow, partnerCol, partnerRow));
    EXPECT_EQ(tileCol, 3);
    EXPECT_EQ(tileRow, 7);
    EXPECT_EQ(partnerCol, 6);
    EXPECT_EQ(partnerRow, 7);
}

}  // namespace
