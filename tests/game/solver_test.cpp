// SPDX-License-Identifier: MIT
// The solver: its three answers on hand-made boards, its verdicts against an exhaustive search
// on many small boards, and every pair sequence it returns replayed through the game's own
// match rule and removal.
#include "game/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine_support.h"
#include "game/board.h"
#include "game/match.h"
#include "game/removal.h"

using namespace engine_test;

namespace {

constexpr int32_t A = 3;
constexpr int32_t B = 4;
constexpr int32_t C = 5;
constexpr int32_t X = 6;

// Stacks of faces, one per playable column, each listed from its top tile down; the board is
// as tall as its tallest column allows and its columns rest on the last playable row.
void BuildBoard(sBoard& board, int32_t playableRows,
                const std::vector<std::vector<int32_t>>& columns) {
    ClearBoard(board, static_cast<int32_t>(columns.size()) + 2, playableRows + 2);
    for (size_t c = 0; c < columns.size(); ++c) {
        const std::vector<int32_t>& stack = columns[c];
        const auto firstRow = static_cast<int32_t>(playableRows - stack.size() + 1);
        for (size_t k = 0; k < stack.size(); ++k) {
            PlaceTile(board, static_cast<int32_t>(c) + 1, firstRow + static_cast<int32_t>(k),
                      stack[k]);
        }
    }
}

bool BoardEmpty(const sBoard& board) {
    for (int32_t col = 0; col < board.Cols; ++col) {
        for (int32_t row = 0; row < board.Rows; ++row) {
            if (board.At(col, row).Occupied) {
                return false;
            }
        }
    }
    return true;
}

// Plays the solver's pairs as taps would: each pair must be two tiles the match rule accepts,
// removed with gravity, and the board must end empty.
void ExpectMovesClear(sBoard board, const sSolveResult& result) {
    ASSERT_EQ(result.Outcome, SolveOutcome::Cleared);
    for (int32_t i = 0; i < result.MoveCount; ++i) {
        const sSolverMove& move = result.Moves[i];
        ASSERT_TRUE(board.At(move.First.Col, move.First.Row).Occupied) << "pair " << i;
        ASSERT_TRUE(board.At(move.Second.Col, move.Second.Row).Occupied) << "pair " << i;
        ASSERT_NE(move.First, move.Second) << "pair " << i;
        ASSERT_TRUE(
            IsMatch(board, move.Second.Col, move.Second.Row, move.First.Col, move.First.Row))
            << "pair " << i << ": (" << move.First.Col << ", " << move.First.Row << ") and ("
            << move.Second.Col << ", " << move.Second.Row << ")";
        RemovePairTiles(board, move.Second.Col, move.Second.Row, move.First.Col, move.First.Row);
        ExpectBoardInvariants(board);
    }
    EXPECT_TRUE(BoardEmpty(board)) << "tiles left after " << result.MoveCount << " pairs";
}

// The faces of the playable area, column by column: the whole position.
std::string PositionKey(const sBoard& board) {
    std::string key;
    for (int32_t col = 1; col <= board.Cols - 2; ++col) {
        for (int32_t row = 1; row <= board.Rows - 2; ++row) {
            key += static_cast<char>('a' + board.At(col, row).Face);
        }
    }
    return key;
}

// Every pair in every order, through the game's own rule and removal, remembering positions
// that failed.
bool ExhaustivelyClearable(const sBoard& board, std::set<std::string>& failed) {
    if (BoardEmpty(board)) {
        return true;
    }
    const std::string key = PositionKey(board);
    if (failed.count(key) != 0) {
        return false;
    }
    for (int32_t col = 1; col <= board.Cols - 2; ++col) {
        for (int32_t row = 1; row <= board.Rows - 2; ++row) {
            if (!board.At(col, row).Occupied) {
                continue;
            }
            sCandidates partners;
            CollectCandidates(board, col, row, partners);
            for (int32_t i = 0; i < partners.Count; ++i) {
                sBoard next = board;
                RemovePairTiles(next, col, row, partners.Cells[i].Col, partners.Cells[i].Row);
                if (ExhaustivelyClearable(next, failed)) {
                    return true;
                }
            }
        }
    }
    failed.insert(key);
    return false;
}

// A small board of random column heights whose faces come in pairs.
void RandomSmallBoard(sBoard& board, std::mt19937& random, int32_t cols, int32_t rows) {
    std::uniform_int_distribution<int32_t> height(0, rows);
    std::vector<int32_t> heights(static_cast<size_t>(cols));
    int32_t tiles = 0;
    for (int32_t& h : heights) {
        h = height(random);
        tiles += h;
    }
    if (tiles % 2 != 0) {
        for (int32_t& h : heights) {
            if (h > 0) {
                --h;
                --tiles;
                break;
            }
        }
    }
    std::vector<int32_t> faces;
    std::uniform_int_distribution<int32_t> face(0, 7);
    while (static_cast<int32_t>(faces.size()) < tiles) {
        const int32_t f = face(random);
        faces.push_back(f);
        faces.push_back(f);
    }
    std::shuffle(faces.begin(), faces.end(), random);
    std::vector<std::vector<int32_t>> columns(static_cast<size_t>(cols));
    size_t next = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
        columns[c].assign(faces.begin() + static_cast<std::ptrdiff_t>(next),
                          faces.begin() + static_cast<std::ptrdiff_t>(next + heights[c]));
        next += static_cast<size_t>(heights[c]);
    }
    BuildBoard(board, rows, columns);
}

constexpr uint64_t AMPLE_BUDGET = 1'000'000;

TEST(SolveBoard, ClearsABoardThatNeedsGravity) {
    // The two A tiles only come into one row once the X pair below the left one is gone.
    sBoard board;
    BuildBoard(board, 3, {{A, X, X}, {}, {A}});
    const sSolveResult result = SolveBoard(board, AMPLE_BUDGET);
    ExpectMovesClear(board, result);
    EXPECT_EQ(result.MoveCount, 2);
}

TEST(SolveBoard, ClearsAnEmptyBoardWithNoPairs) {
    sBoard board;
    BuildBoard(board, 2, {{}, {}});
    const sSolveResult result = SolveBoard(board, AMPLE_BUDGET);
    EXPECT_EQ(result.Outcome, SolveOutcome::Cleared);
    EXPECT_EQ(result.MoveCount, 0);
}

TEST(SolveBoard, ProvesABoardImpossibleThatStillHasAPair) {
    // Each A waits for a B below the other to go, and each B for an A: a deadlock that the
    // C pair in the middle does not break.
    sBoard board;
    BuildBoard(board, 2, {{A, B}, {C, C}, {B, A}});
    ASSERT_TRUE(HasAnyMove(board));
    const sSolveResult result = SolveBoard(board, AMPLE_BUDGET);
    EXPECT_EQ(result.Outcome, SolveOutcome::Impossible);
    EXPECT_EQ(result.MoveCount, 0);
}

TEST(SolveBoard, AnswersUnknownWhenTheBudgetRunsOut) {
    sBoard board;
    DealWith(board, 1, 0, 7);
    for (const uint64_t budget : {uint64_t{0}, uint64_t{1}, uint64_t{30}}) {
        const sSolveResult result = SolveBoard(board, budget);
        EXPECT_EQ(result.Outcome, SolveOutcome::Unknown) << "budget " << budget;
        EXPECT_EQ(result.Nodes, budget);
        EXPECT_EQ(result.MoveCount, 0);
    }
}

TEST(SolveBoard, AnswersUnknownForAFaceWithMoreCopiesThanTheRuleCounts) {
    // Ten tiles of one face: a tile can have nine partners, one more than the rule lists.
    sBoard board;
    BuildBoard(board, 5, {{A, A, A, A, A}, {A, A, A, A, A}});
    const sSolveResult result = SolveBoard(board, AMPLE_BUDGET);
    EXPECT_EQ(result.Outcome, SolveOutcome::Unknown);
    EXPECT_EQ(result.Nodes, 0u);
}

TEST(SolveBoard, AgreesWithAnExhaustiveSearchOnSmallBoards) {
    struct Size {
        int32_t cols;
        int32_t rows;
    };
    const Size sizes[] = {{2, 3}, {3, 2}, {3, 3}, {4, 2}, {4, 3}, {5, 2}, {6, 2}, {5, 3}};
    std::mt19937 random(19);
    int32_t cleared = 0;
    int32_t impossible = 0;
    sBoard board;
    for (const Size& size : sizes) {
        for (int32_t round = 0; round < 200; ++round) {
            RandomSmallBoard(board, random, size.cols, size.rows);
            std::set<std::string> failed;
            const bool clearable = ExhaustivelyClearable(board, failed);
            const sSolveResult result = SolveBoard(board, AMPLE_BUDGET);
            const std::string where = std::to_string(size.cols) + "x" + std::to_string(size.rows) +
                                      " board " + PositionKey(board);
            if (clearable) {
                ++cleared;
                ExpectMovesClear(board, result);
            } else {
                ++impossible;
                EXPECT_EQ(result.Outcome, SolveOutcome::Impossible) << where;
            }
        }
    }
    // The boards must try both answers.
    EXPECT_GT(cleared, 1000);
    EXPECT_GT(impossible, 30);
}

TEST(SolveBoard, ItsPairsClearDealtBoardsOfEveryLayoutAndSkill) {
    sBoard board;
    for (int32_t layout = 0; layout <= 1; ++layout) {
        for (int32_t skill = 0; skill <= 2; ++skill) {
            int32_t cleared = 0;
            for (uint32_t seed = 1; seed <= 5; ++seed) {
                DealWith(board, layout, skill, seed);
                const sSolveResult result = SolveBoard(board, AMPLE_BUDGET);
                if (result.Outcome == SolveOutcome::Cleared) {
                    ++cleared;
                    ExpectMovesClear(board, result);
                }
            }
            EXPECT_GT(cleared, 0) << "layout " << layout << ", skill " << skill;
        }
    }
}

TEST(SolveBoard, GivesTheSameAnswerAfterSolvingOtherBoards) {
    // The search keeps its tables from one solve to the next; nothing of an earlier solve may
    // leak into a later one.
    sBoard first;
    sBoard other;
    DealWith(first, 0, 2, 11);
    DealWith(other, 1, 2, 12);
    const sSolveResult before = SolveBoard(first, 50'000);
    SolveBoard(other, 50'000);
    const sSolveResult after = SolveBoard(first, 50'000);
    EXPECT_EQ(after.Outcome, before.Outcome);
    EXPECT_EQ(after.Nodes, before.Nodes);
    ASSERT_EQ(after.MoveCount, before.MoveCount);
    for (int32_t i = 0; i < after.MoveCount; ++i) {
        EXPECT_EQ(after.Moves[i].First, before.Moves[i].First) << "pair " << i;
        EXPECT_EQ(after.Moves[i].Second, before.Moves[i].Second) << "pair " << i;
    }
}

TEST(SolveBoard, ClearsABoardInMidGame) {
    sBoard board;
    DealWith(board, 0, 1, 3);
    int32_t tileCol = 0;
    int32_t tileRow = 0;
    int32_t partnerCol = 0;
    int32_t partnerRow = 0;
    for (int32_t pair = 0; pair < 5 && FindAnyMove(board, tileCol, tileRow, partnerCol, partnerRow);
         ++pair) {
        RemovePairTiles(board, tileCol, tileRow, partnerCol, partnerRow);
    }
    const sSolveResult result = SolveBoard(board, AMPLE_BUDGET);
    if (result.Outcome == SolveOutcome::Cleared) {
        ExpectMovesClear(board, result);
    } else {
        EXPECT_EQ(result.Outcome, SolveOutcome::Impossible);
    }
}

}  // namespace
