// SPDX-License-Identifier: MIT
// A deal without a move on the real program: dealt again before the player sees it, with one
// New Game sound; and a replayed random list that never deals a move ends the run with its
// own error and exit code 4 instead of dealing forever.
#include <gtest/gtest.h>

#include "scenarios/game_fixture.h"

namespace ce::test {
namespace {

// Values that deal a Small Hard board without a move: each cell is picked directly (column,
// row) and given its face, and the two copies of every face stand four rows and one column
// apart, so no two share a column, a row or a diagonal neighbourhood.
std::vector<uint32_t> MovelessSmallHardDeal() {
    std::vector<uint32_t> values;
    for (uint32_t col = 1; col <= 9; ++col) {
        for (uint32_t row = 1; row <= 8; ++row) {
            const uint32_t owner = row <= 4 ? col : (col == 1 ? 9 : col - 1);
            values.insert(values.end(), {col - 1, row - 1, (owner - 1) * 4 + (row - 1) % 4});
        }
    }
    return values;
}

class RedealScenario : public ::testing::Test {
protected:
    void SetUp() override {
        scenario_.WriteDeviceFile("Windows/pellisan.cfg", SettingsBytes(SettingsRecord(0, 2)));
    }
    Scenario scenario_;
};

TEST_F(RedealScenario, ABoardWithoutAMoveIsDealtAgainUnseen) {
    std::vector<uint32_t> values = MovelessSmallHardDeal();
    const std::vector<uint32_t> more = KnownRandomValues(11);
    values.insert(values.end(), more.begin(), more.end());
    scenario_.SetRandom(values);
    RunResult run = scenario_.Run("shot start.png\npress New Game\nshot next.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.Events("sound \"\\\\Windows\\\\zidide_newgame.wav\"").size(), 2u)
        << "one New Game sound for each game the player gets";
    BoardReader reader;
    for (const char* shot : {"start.png", "next.png"}) {
        PaperBoard board =
            BoardFromShot(reader, ReadPng(scenario_.Folder() / shot), BoardGeometry::Small());
        EXPECT_EQ(board.TilesLeft(), 72) << shot;
        EXPECT_FALSE(board.ValidMoves().empty()) << shot << " shows a board without a move";
    }
}

TEST_F(RedealScenario, AListThatNeverDealsAMoveEndsTheRunWithExitCodeFour) {
    scenario_.SetRandom(MovelessSmallHardDeal());
    RunResult run = scenario_.Run("dump\n");
    EXPECT_EQ(run.exitCode, 4);
    const std::string file = (scenario_.Folder() / "random.txt").string();
    const std::string reason = "a whole cycle of the list dealt no board with a move";
    EXPECT_EQ(run.Events("error "),
              std::vector<std::string>{"error random \"" + file + "\": " + reason});
    EXPECT_EQ(run.Events("exit "), std::vector<std::string>{"exit 4"});
    EXPECT_TRUE(run.Events("sound ").empty()) << "no game was started";
    EXPECT_TRUE(run.Events("dump").empty()) << "the script did not run";
    EXPECT_EQ(run.standardError, "pellisan: random file \"" + file + "\": " + reason + "\n");
}

}  // namespace
}  // namespace ce::test
