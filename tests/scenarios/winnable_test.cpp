// SPDX-License-Identifier: MIT
// The real program with --winnable: the board it deals, read off the screen, is one the game's
// solver clears, and the solver's pairs tapped on the screen win the game: 20 games of every
// layout and skill.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/solver.h"
#include "scenarios/game_fixture.h"

namespace ce::test {
namespace {

// Games of each layout and skill.
constexpr int GAMES_PER_MODE = 20;

// Enough values for the deals that a Small Hard winnable game throws away.
constexpr int RANDOM_VALUES = 60000;

// The solver's board has one more cell on each side than the paper board: 9 by 8 becomes 11 by 10.
// Playing cells therefore keep their indices from 1, and the frame around them stays empty.
sBoard BoardFromPaper(const PaperBoard& paper) {
    sBoard board;
    board.Cols = paper.cols + 2;
    board.Rows = paper.rows + 2;
    // Every cell is reset first, because the second loop writes only where a tile stands and would
    // leave the frame and any holes unset.
    for (sBoardCell& cell : board.Cells) {
        cell = {false, EMPTY_FACE, 0};
    }
    for (int col = 1; col <= paper.cols; ++col) {
        for (int row = 1; row <= paper.rows; ++row) {
            if (paper.At(col, row) >= 0) {
                board.At(col, row) = {true, paper.At(col, row), 0};
            }
        }
    }
    return board;
}

TEST(WinnableScenario, TheDealtBoardIsClearedByTheSolverAndItsPairsTappedWin) {
    BoardReader reader;
    for (int game = 0; game < GAMES_PER_MODE * 6; ++game) {
        const int layout = game % 2;
        const int skill = game / 2 % 3;
        const BoardGeometry geometry =
            layout == 0 ? BoardGeometry::Small() : BoardGeometry::Large();
        const std::string what = "game " + std::to_string(game) + ", layout " +
                                 std::to_string(layout) + ", skill " + std::to_string(skill);
        Scenario scenario;
        scenario.WriteDeviceFile("Windows/pellisan.cfg",
                                 SettingsBytes(SettingsRecord(layout, skill)));
        scenario.SetRandom(KnownRandomValues(static_cast<uint32_t>(game + 1), RANDOM_VALUES));
        RunResult look = scenario.Run("shot start.png\n", {"--winnable"});
        ASSERT_EQ(look.exitCode, 0) << what << ": " << look.standardError;
        const PaperBoard paper =
            BoardFromShot(reader, ReadPng(scenario.Folder() / "start.png"), geometry);
        ASSERT_EQ(paper.TilesLeft(), geometry.cols * geometry.rows) << what;

        const sSolveResult solved = SolveBoard(BoardFromPaper(paper), WINNABLE_DEAL_BUDGET);
        ASSERT_EQ(solved.Outcome, SolveOutcome::Cleared) << what;
        std::vector<Move> moves;
        for (int32_t i = 0; i < solved.MoveCount; ++i) {
            const sSolverMove& pair = solved.Moves[i];
            moves.push_back({pair.First.Col, pair.First.Row, pair.Second.Col, pair.Second.Row});
        }
        RunResult play = scenario.Run(PlayMoves(geometry, moves), {"--winnable"});
        ASSERT_EQ(play.exitCode, 0) << what << ": " << play.standardError;
        EXPECT_EQ(play.Events("msgbox \"You're a Winner!\"").size(), 1u) << what;
        EXPECT_TRUE(play.Events("msgbox \"Sorry").empty()) << what;
    }
}

}  // namespace
}  // namespace ce::test
