// SPDX-License-Identifier: MIT
// The deal: board dimensions and face counts per layout and skill, the edge flags of a full
// board, the two random pickers, replayed deals, and a layout or skill outside the tables.
#include "game/deal.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine_support.h"
#include "game/board.h"

using namespace engine_test;

namespace {

// Deals boards from replayed random values and checks the results against tables of expected
// numbers. The parameterized tests run each layout and skill pair through DealWith and check
// dimensions, face counts and edge flags, while the plain tests cover the reset of play state,
// repeatability and settings outside the tables. The last two groups call PickEmptyCell and
// PickFace directly on hand-built boards. The random source is shared state outside the board, so
// ReplayRandom has to load the values before ReplayedRandom is passed to a picker or to DealBoard.
struct DealCase {
    int32_t layout;
    int32_t skill;
    // The grid counts include a border one cell wide on every side that holds no tiles, so 11 x 10
    // leaves 9 x 8 playable cells.
    int32_t cols;
    int32_t rows;
    int32_t kinds;
    int32_t copies;
};

// In each row kinds times copies equals the number of playable cells: 72 for the Small layout (12
// x 6, 18 x 4, 36 x 2) and 144 for the Large one (18 x 8, 24 x 6, 36 x 4). A row that breaks this
// would fail the checks for exact copies and an emptied pool.
const DealCase DealCases[] = {
    {0, 0, 11, 10, 12, 6}, {0, 1, 11, 10, 18, 4}, {0, 2, 11, 10, 36, 2},
    {1, 0, 14, 14, 18, 8}, {1, 1, 14, 14, 24, 6}, {1, 2, 14, 14, 36, 4},
};

class DealTest : public ::testing::TestWithParam<DealCase> {};

TEST_P(DealTest, FillsThePlayableAreaWithEachFaceInPlayFaceCopiesTimes) {
    // One board serves all five seeds, so from the second deal on the test also shows that tiles
    // and pool counts of the previous deal don't leak into the next.
    sBoard board;
    const DealCase& c = GetParam();
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        DealWith(board, c.layout, c.skill, seed);
        // These are assertions because the loops and counts below depend on the dimensions and
        // face counts; going on with wrong ones would only bury the cause under further failures.
        ASSERT_EQ(board.Cols, c.cols);
        ASSERT_EQ(board.Rows, c.rows);
        ASSERT_EQ(board.FaceKinds, c.kinds);
        ASSERT_EQ(board.FaceCopies, c.copies);
        EXPECT_EQ(board.TilesLeft, (c.cols - 2) * (c.rows - 2));

        std::array<int32_t, FACE_COUNT + 1> dealt = {};
        int32_t occupied = 0;
        for (int32_t col = 0; col < board.Cols; ++col) {
            for (int32_t row = 0; row < board.Rows; ++row) {
                const sBoardCell& cell = board.At(col, row);
                const bool playable =
                    col >= 1 && row >= 1 && col <= board.Cols - 2 && row <= board.Rows - 2;
                EXPECT_EQ(cell.Occupied, playable) << col << ", " << row;
                if (cell.Occupied) {
                    ++occupied;
                    // The range check must come before the count, as the face is used as an index
                    // into `dealt`.
                    ASSERT_GE(cell.Face, 0);
                    ASSERT_LT(cell.Face, c.kinds);
                    ++dealt[cell.Face];
                }
            }
        }
        EXPECT_EQ(occupied, board.TilesLeft);
        for (int32_t face = 0; face < c.kinds; ++face) {
            EXPECT_EQ(dealt[face], c.copies) << "face " << face;
            // The pool starts with exactly one copy per playable cell, so a finished deal leaves
            // nothing in it.
            EXPECT_EQ(board.FacePool[face], 0) << "face " << face;
        }
    }
}

// The flags a full board has, whatever order its cells were dealt in.
TEST_P(DealTest, SetsTheEdgeFlagsOfAFullBoard) {
    sBoard board;
    const DealCase& c = GetParam();
    DealWith(board, c.layout, c.skill, 11);
    const int32_t farCol = board.Cols - 1;
    const int32_t farRow = board.Rows - 1;
    for (int32_t col = 0; col <= farCol; ++col) {
        for (int32_t row = 0; row <= farRow; ++row) {
            // The expected values add up bits for the neighbours that hold a tile: 1 for the cell
            // above, 2 for the one diagonally up and left, 4 for the one to the left. An inner
            // cell has all three, 7; cell (1, 1) has none, 0; the far corner touches the board
            // only diagonally, 2. The far border cells carry flags although they hold no tile,
            // whereas column 0 and row 0 stay at 0.
            uint32_t expected = 0;
            if (col == 0 || row == 0) {
                expected = 0;
            } else if (col == farCol && row == farRow) {
                expected = 2;
            } else if (row == farRow) {
                expected = col == 1 ? 1 : 3;
            } else if (col == farCol) {
                expected = row == 1 ? 4 : 6;
            } else if (col == 1) {
                expected = row == 1 ? 0 : 1;
            } else {
                expected = row == 1 ? 4 : 7;
            }
            EXPECT_EQ(board.At(col, row).Edges, expected) << "cell (" << col << ", " << row << ")";
        }
    }
    ExpectBoardInvariants(board);
}

// Builds the readable suffix of each test's name, such as LargeHard for layout 1 and skill 2.
// GoogleTest needs these names to be unique and free of spaces, and both settings index the arrays
// directly, so a new layout or skill in DealCases needs its name here too.
std::string DealCaseName(const ::testing::TestParamInfo<DealCase>& info) {
    static const char* const layouts[] = {"Small", "Large"};
    static const char* const skills[] = {"Easy", "Normal", "Hard"};
    return std::string(layouts[info.param.layout]) + skills[info.param.skill];
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndSkills, DealTest, ::testing::ValuesIn(DealCases), DealCaseName);

TEST(Deal, SmallLayoutTouchesOnlyItsCornerOfTheGrid) {
    sBoard board;
    // Marks the whole grid with a recognisable value first, so that any write outside the 11 x 10
    // corner shows up afterwards.
    for (sBoardCell& cell : board.Cells) {
        cell = {true, 17, 5};
    }
    DealWith(board, 0, 1, 3);
    for (int32_t col = 0; col < BOARD_STRIDE; ++col) {
        for (int32_t row = 0; row < BOARD_STRIDE; ++row) {
            if (col >= 11 || row >= 10) {
                const sBoardCell& cell = board.At(col, row);
                EXPECT_TRUE(cell.Occupied && cell.Face == 17 && cell.Edges == 5u)
                    << "cell (" << col << ", " << row << ") was written";
            }
        }
    }
}

TEST(Deal, ResetsThePlayState) {
    sBoard board;
    // Every field starts with a value other than the one expected, so the checks fail if the deal
    // leaves one alone.
    board.HintShown = true;
    board.UndoAvailable = true;
    board.SelCol = 3;
    board.SelRow = 4;
    DealWith(board, 1, 1, 2);
    EXPECT_FALSE(board.HintShown);
    EXPECT_FALSE(board.UndoAvailable);
    EXPECT_EQ(board.SelCol, NO_CELL);
    EXPECT_EQ(board.SelRow, NO_CELL);
}

TEST(Deal, SameReplayedValuesGiveTheSameBoard) {
    sBoard board;
    DealWith(board, 1, 0, 42);
    const BoardSnapshot first = TakeSnapshot(board);
    // A deal of another layout and skill comes in between, so the repeated deal has to rebuild the
    // board instead of finding it already in place.
    DealWith(board, 0, 2, 7);
    DealWith(board, 1, 0, 42);
    ExpectBoardEquals(board, first);

    DealWith(board, 1, 0, 43);
    bool differs = false;
    for (int32_t col = 1; col <= 12 && !differs; ++col) {
        for (int32_t row = 1; row <= 12 && !differs; ++row) {
            // The snapshot is a flat list in column order, hence the index col * BOARD_STRIDE +
            // row. Only playable cells are compared, and the loops end at the first difference.
            differs = board.At(col, row).Face != first[col * BOARD_STRIDE + row].Face;
        }
    }
    EXPECT_TRUE(differs) << "another list of values dealt the same board";
}

// With every value 0 each walk starts at (1, 1) and goes backwards in column order, wrapping
// to the last playable cell, and the faces come out of the pool in pairs.
TEST(Deal, UsesEachRandomValueAsTheWalkAndThePoolDescribe) {
    sBoard board;
    // The single 0 serves every draw of the deal. Each face has two copies here, so the n-th cell
    // dealt, counted from 0, gets face n / 2.
    ReplayRandom({0});
    DealBoard(board, 0, 2, ReplayedRandom);
    EXPECT_EQ(board.At(1, 1).Face, 0);
    EXPECT_EQ(board.At(9, 8).Face, 0);
    EXPECT_EQ(board.At(9, 7).Face, 1);
    EXPECT_EQ(board.At(9, 6).Face, 1);
    EXPECT_EQ(board.At(9, 5).Face, 2);
    // (1, 1) is dealt first, then the walk runs down from (9, 8). Cell (2, 1) comes after 1 + 7 *
    // 8 + 7 = 64 others and gets face 32; (1, 2) is the last, number 71, and gets face 35.
    EXPECT_EQ(board.At(2, 1).Face, 32);
    EXPECT_EQ(board.At(1, 2).Face, 35);
}

TEST(Deal, SettingsOutsideTheTablesKeepThePreviousValues) {
    sBoard board;
    DealWith(board, 0, 0, 1);  // Small at Easy: 11 x 10, 12 faces of 6 copies

    DealWith(board, 0, 7, 1);  // a skill outside the table keeps the face counts
    EXPECT_EQ(board.Cols, 11);
    EXPECT_EQ(board.FaceKinds, 12);
    EXPECT_EQ(board.FaceCopies, 6);

    DealWith(board, 5, 2,
             1);  // a layout outside the table keeps all six values, whatever the skill
    EXPECT_EQ(board.Cols, 11);
    EXPECT_EQ(board.Rows, 10);
    EXPECT_EQ(board.OriginX, 50);
    EXPECT_EQ(board.OriginY, 35);
    EXPECT_EQ(board.FaceKinds, 12);
    EXPECT_EQ(board.FaceCopies, 6);
    EXPECT_EQ(board.TilesLeft, 72);

    // A negative layout is handled like one past the end: skill 1 would mean 18 faces on the Small
    // board, yet the 12 stay.
    DealWith(board, -1, 1, 1);
    EXPECT_EQ(board.Cols, 11);
    EXPECT_EQ(board.FaceKinds, 12);
}

// The Large board with the Small board's Easy counts: 72 copies for 144 cells, so the cells
// dealt after the pool ran dry get face 0.
TEST(Deal, CellsDealtFromADryPoolGetFaceZero) {
    sBoard board;
    // This deal only sets the counts of 12 faces by 6 copies; the next one takes the Large
    // dimensions but keeps those counts, as skill -3 is outside the table.
    DealWith(board, 0, 0, 1);
    DealWith(board, 1, -3, 9);
    EXPECT_EQ(board.Cols, 14);
    EXPECT_EQ(board.FaceKinds, 12);
    EXPECT_EQ(board.TilesLeft, 144);
    std::array<int32_t, FACE_COUNT + 1> dealt = {};
    for (int32_t col = 1; col <= 12; ++col) {
        for (int32_t row = 1; row <= 12; ++row) {
            ASSERT_TRUE(board.At(col, row).Occupied);
            ++dealt[board.At(col, row).Face];
        }
    }
    // Face 0 has its own 6 copies plus the 72 cells left over; with 6 each for the other 11 faces
    // that makes 144.
    EXPECT_EQ(dealt[0], 6 + 72);
    for (int32_t face = 1; face < 12; ++face) {
        EXPECT_EQ(dealt[face], 6) << "face " << face;
    }
    ExpectBoardInvariants(board);
}

// ---- PickEmptyCell -------------------------------------------------------------------------

// Fills the playable area with tiles except for the cell (emptyCol, emptyRow), if any.
void FillPlayableArea(sBoard& board, int32_t emptyCol, int32_t emptyRow) {
    for (int32_t col = 1; col <= board.Cols - 2; ++col) {
        for (int32_t row = 1; row <= board.Rows - 2; ++row) {
            board.At(col, row).Face = (col == emptyCol && row == emptyRow) ? EMPTY_FACE : 5;
        }
    }
}

// The values that start the walk at (col, row) with the given step (+1 or -1) and axis.
std::vector<uint32_t> WalkValues(int32_t col, int32_t row, int32_t step, bool alongRows) {
    return {static_cast<uint32_t>(col - 1), static_cast<uint32_t>(row - 1), step > 0 ? 1u : 2u,
            alongRows ? 3u : 4u};
}

struct LayoutSize {
    int32_t cols;
    int32_t rows;
};
const LayoutSize LayoutSizes[] = {{11, 10}, {14, 14}};

// Tries every pair of start and gap, so each walk has to wrap round the area and reach all its
// cells: 72 x 72 x 4 walks on the Small board and 144 x 144 x 4 on the Large one. The assertions
// stop at the first miss instead of reporting thousands.
TEST(PickEmptyCell, FindsASingleEmptyCellFromEveryStartWithEitherStepAndAxis) {
    sBoard board;
    for (const LayoutSize& size : LayoutSizes) {
        ClearBoard(board, size.cols, size.rows);
        for (int32_t emptyCol = 1; emptyCol <= size.cols - 2; ++emptyCol) {
            for (int32_t emptyRow = 1; emptyRow <= size.rows - 2; ++emptyRow) {
                FillPlayableArea(board, emptyCol, emptyRow);
                for (int32_t startCol = 1; startCol <= size.cols - 2; ++startCol) {
                    for (int32_t startRow = 1; startRow <= size.rows - 2; ++startRow) {
                        for (int32_t step : {1, -1}) {
                            for (bool alongRows : {true, false}) {
                                ReplayRandom(WalkValues(startCol, startRow, step, alongRows));
                                int32_t col = 0;
                                int32_t row = 0;
                                ASSERT_TRUE(PickEmptyCell(board, ReplayedRandom, col, row));
                                ASSERT_EQ(col, emptyCol);
                                ASSERT_EQ(row, emptyRow)
                                    << "from (" << startCol << ", " << startRow << ") step " << step
                                    << (alongRows ? " along rows" : " down columns");
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(PickEmptyCell, GivesUpOnAFullAreaAtItsStartingCell) {
    sBoard board;
    for (const LayoutSize& size : LayoutSizes) {
        ClearBoard(board, size.cols, size.rows);
        FillPlayableArea(board, 0, 0);
        for (int32_t step : {1, -1}) {
            for (bool alongRows : {true, false}) {
                ReplayRandom(WalkValues(4, 5, step, alongRows));
                int32_t col = 0;
                int32_t row = 0;
                EXPECT_FALSE(PickEmptyCell(board, ReplayedRandom, col, row));
                // Even on failure the outputs hold the starting cell, not the zeros they were set
                // to.
                EXPECT_EQ(col, 4);
                EXPECT_EQ(row, 5);
            }
        }
    }
}

// The walk goes in reading order or in column order, forwards or backwards.
TEST(PickEmptyCell, WalksToTheNextEmptyCellInItsDirection) {
    sBoard board;
    struct WalkCase {
        int32_t step;
        bool alongRows;
        int32_t col;
        int32_t row;
    };
    // From (5, 4) on a Small board with (7, 4), (5, 2), (3, 4) and (5, 7) empty.
    const WalkCase cases[] = {
        {1, true, 7, 4},
        {-1, true, 3, 4},
        {-1, false, 5, 2},
        {1, false, 5, 7},
    };
    for (const WalkCase& c : cases) {
        ClearBoard(board, 11, 10);
        FillPlayableArea(board, 0, 0);
        board.At(7, 4).Face = EMPTY_FACE;
        board.At(5, 2).Face = EMPTY_FACE;
        board.At(3, 4).Face = EMPTY_FACE;
        board.At(5, 7).Face = EMPTY_FACE;
        ReplayRandom(WalkValues(5, 4, c.step, c.alongRows));
        int32_t col = 0;
        int32_t row = 0;
        EXPECT_TRUE(PickEmptyCell(board, ReplayedRandom, col, row));
        EXPECT_EQ(col, c.col);
        EXPECT_EQ(row, c.row);
    }
}

TEST(PickEmptyCell, ReturnsAnEmptyStartingCellWithoutWalking) {
    sBoard board;
    ClearBoard(board, 14, 14);
    FillPlayableArea(board, 12, 3);
    // The values 11 and 2 start the walk at (12, 3), which is the gap itself, so the step value
    // 1000 has no effect on the result.
    ReplayRandom({11, 2, 1000});
    int32_t col = 0;
    int32_t row = 0;
    EXPECT_TRUE(PickEmptyCell(board, ReplayedRandom, col, row));
    EXPECT_EQ(col, 12);
    EXPECT_EQ(row, 3);
}

// ---- PickFace ------------------------------------------------------------------------------

TEST(PickFace, WithOneFaceLeftReturnsItWhateverTheFirstDraw) {
    sBoard board;
    board.FaceKinds = 24;
    for (int32_t left = 0; left < board.FaceKinds; ++left) {
        for (uint32_t draw = 0; draw < static_cast<uint32_t>(board.FaceKinds); ++draw) {
            for (int32_t& copies : board.FacePool) {
                copies = 0;
            }
            board.FacePool[left] = 2;
            // Adding 24 * 1000 leaves the remainder by 24 unchanged, so a large draw must be
            // reduced to the face range and still lead to the one face left. That face starts with
            // two copies, so the test can see that exactly one is taken.
            ReplayRandom({draw + 24 * 1000});
            ASSERT_EQ(PickFace(board, ReplayedRandom), left) << "first draw " << draw;
            ASSERT_EQ(board.FacePool[left], 1);
        }
    }
}

TEST(PickFace, ADryPoolGivesFaceZeroAndStaysDry) {
    sBoard board;
    board.FaceKinds = 12;
    for (int32_t& copies : board.FacePool) {
        copies = 0;
    }
    board.FacePool[20] = 3;  // beyond board.FaceKinds: not in play
    ReplayRandom({7});
    EXPECT_EQ(PickFace(board, ReplayedRandom), 0);
    for (int32_t face = 0; face < 12; ++face) {
        // The counts must stay at 0 rather than drop to -1 when face 0 is handed out without a
        // copy.
        EXPECT_EQ(board.FacePool[face], 0);
    }
    EXPECT_EQ(board.FacePool[20], 3);
}

}  // namespace
