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
void FillSmallBoard() {
    ClearBoard(11, 10);
    for (int32_t col = 1; col <= 9; ++col) {
        for (int32_t row = 1; row <= 8; ++row) {
            PlaceTile(col, row, FILLER);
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
    for (const PairCase& c : PairCases) {
        FillSmallBoard();
        CellAt(c.first.Col, c.first.Row).Face = FACE;
        CellAt(c.second.Col, c.second.Row).Face = c.secondFace;
        EXPECT_EQ(IsMatch(c.first.Col, c.first.Row, c.second.Col, c.second.Row), c.pairs) << c.name;
        EXPECT_EQ(IsMatch(c.second.Col, c.second.Row, c.first.Col, c.first.Row), c.pairs)
            << c.name << ", tiles exchanged";
    }
}

TEST(IsMatch, ATileIsNeverItsOwnPartner) {
    FillSmallBoard();
    CellAt(4, 4).Face = FACE;
    EXPECT_FALSE(IsMatch(4, 4, 4, 4));
    CandidateCount = 0;
    CollectCandidates(4, 4);
    EXPECT_EQ(CandidateCount, 0);
}

TEST(IsMatch, AnEmptyCellIsNeverAPartner) {
    FillSmallBoard();
    CellAt(4, 4).Face = FACE;
    // An empty cell whose face value happens to equal the tile's.
    CellAt(4, 2).Occupied = false;
    CellAt(4, 2).Face = FACE;
    EXPECT_FALSE(IsMatch(4, 4, 4, 2));
}

// Every pair of tiles on dealt boards of every layout and skill.
TEST(IsMatch, IsSymmetricOnDealtBoards) {
    for (int32_t layout = 0; layout <= 1; ++layout) {
        for (int32_t skill = 0; skill <= 2; ++skill) {
            DealWith(layout, skill, 100 + layout * 3 + skill);
            for (int32_t a = 0; a < BOARD_STRIDE * BOARD_STRIDE; ++a) {
                const int32_t aCol = a / BOARD_STRIDE;
                const int32_t aRow = a % BOARD_STRIDE;
                if (aCol >= BoardCols || aRow >= BoardRows || !CellAt(aCol, aRow).Occupied) {
                    continue;
                }
                for (int32_t b = a + 1; b < BOARD_STRIDE * BOARD_STRIDE; ++b) {
                    const int32_t bCol = b / BOARD_STRIDE;
                    const int32_t bRow = b % BOARD_STRIDE;
                    if (bCol >= BoardCols || bRow >= BoardRows || !CellAt(bCol, bRow).Occupied) {
                        continue;
                    }
                    ASSERT_EQ(IsMatch(aCol, aRow, bCol, bRow), IsMatch(bCol, bRow, aCol, aRow))
                        << "(" << aCol << ", " << aRow << ") and (" << bCol << ", " << bRow << ")";
                }
            }
        }
    }
}

// The partners of (5, 5) in the order the scans find them; taking each away in turn shows the
// next one as the first match.
TEST(FirstMatch, PrefersAboveThenBelowThenLeftThenRightThenTheDiagonals) {
    const sBoardPos order[] = {
        {5, 3}, {5, 1}, {5, 7}, {5, 8}, {3, 5}, {1, 5}, {8, 5}, {4, 4}, {6, 4}, {4, 6}, {6, 6},
    };
    FillSmallBoard();
    CellAt(5, 5).Face = FACE;
    for (const sBoardPos& partner : order) {
        CellAt(partner.Col, partner.Row).Face = FACE;
    }
    // Eight copies at most: the list keeps the first eight in scan order.
    CandidateCount = 0;
    CollectCandidates(5, 5);
    ASSERT_EQ(CandidateCount, MAX_CANDIDATES);
    for (int32_t i = 0; i < MAX_CANDIDATES; ++i) {
        EXPECT_EQ(Candidates[i].Col, order[i].Col) << "candidate " << i;
        EXPECT_EQ(Candidates[i].Row, order[i].Row) << "candidate " << i;
    }
    EXPECT_FALSE(IsMatch(5, 5, 6, 6)) << "a partner beyond the eighth counts";

    for (const sBoardPos& partner : order) {
        int32_t col = 0;
        int32_t row = 0;
        ASSERT_TRUE(FirstMatch(5, 5, col, row));
        EXPECT_EQ(col, partner.Col);
        EXPECT_EQ(row, partner.Row);
        CellAt(partner.Col, partner.Row).Face = FILLER;
    }
    int32_t col = -5;
    int32_t row = -6;
    EXPECT_FALSE(FirstMatch(5, 5, col, row));
    EXPECT_EQ(col, -5) << "outputs are untouched without a partner";
    EXPECT_EQ(row, -6);
}

TEST(FirstMatch, TakesTheTileAboveOverTheOneToTheLeft) {
    FillSmallBoard();
    CellAt(6, 6).Face = FACE;
    CellAt(2, 6).Face = FACE;
    CellAt(6, 2).Face = FACE;
    int32_t col = 0;
    int32_t row = 0;
    ASSERT_TRUE(FirstMatch(6, 6, col, row));
    EXPECT_EQ(col, 6);
    EXPECT_EQ(row, 2);
}

// Rows 5 to 8 of a Small board hold 36 tiles of distinct faces: no pair at all.
void DealDistinctBottomRows() {
    ClearBoard(11, 10);
    int32_t face = 0;
    for (int32_t col = 1; col <= 9; ++col) {
        for (int32_t row = 5; row <= 8; ++row) {
            PlaceTile(col, row, face++);
        }
    }
}

TEST(FindAnyMove, FailsOnABoardWithoutAPair) {
    DealDistinctBottomRows();
    int32_t values[4] = {};
    EXPECT_FALSE(FindAnyMove(values[0], values[1], values[2], values[3]));
    ClearBoard(11, 10);
    EXPECT_FALSE(FindAnyMove(values[0], values[1], values[2], values[3]));
}

TEST(FindAnyMove, FindsAPairThatIsOnlyDiagonal) {
    DealDistinctBottomRows();
    CellAt(2, 5).Face = CellAt(1, 6).Face;
    int32_t tileCol = 0;
    int32_t tileRow = 0;
    int32_t partnerCol = 0;
    int32_t partnerRow = 0;
    ASSERT_TRUE(FindAnyMove(tileCol, tileRow, partnerCol, partnerRow));
    EXPECT_EQ(tileCol, 1);
    EXPECT_EQ(tileRow, 6);
    EXPECT_EQ(partnerCol, 2);
    EXPECT_EQ(partnerRow, 5);
}

// Columns from the left, each from the top down: the first tile that has a partner, with its
// first candidate.
TEST(FindAnyMove, SearchesColumnByColumnFromTheTop) {
    DealDistinctBottomRows();
    CellAt(9, 5).Face = CellAt(9, 8).Face;  // a pair in the last column
    CellAt(6, 7).Face = CellAt(3, 7).Face;  // a pair in row 7
    const int32_t dealtFace = CellAt(3, 5).Face;
    CellAt(3, 5).Face = CellAt(4, 6).Face;  // a diagonal pair, (3, 5) first in column order
    int32_t tileCol = 0;
    int32_t tileRow = 0;
    int32_t partnerCol = 0;
    int32_t partnerRow = 0;
    ASSERT_TRUE(FindAnyMove(tileCol, tileRow, partnerCol, partnerRow));
    EXPECT_EQ(tileCol, 3);
    EXPECT_EQ(tileRow, 5);
    EXPECT_EQ(partnerCol, 4);
    EXPECT_EQ(partnerRow, 6);

    CellAt(3, 5).Face = dealtFace;
    ASSERT_TRUE(FindAnyMove(tileCol, tileRow, partnerCol, partnerRow));
    EXPECT_EQ(tileCol, 3);
    EXPECT_EQ(tileRow, 7);
    EXPECT_EQ(partnerCol, 6);
    EXPECT_EQ(partnerRow, 7);
}

}  // namespace
