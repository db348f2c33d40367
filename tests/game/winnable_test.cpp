// SPDX-License-Identifier: MIT
// New games with and without the host's --winnable: with it every board the program deals is
// one the solver clears, and the solver's pairs tapped through the play flow win the game;
// without it the program deals exactly the first board with a move that the values give.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/mainwnd.h"
#include "app/new_game.h"
#include "app/play.h"
#include "app/render.h"
#include "engine_support.h"
#include "game/deal.h"
#include "game/match.h"
#include "game/playflow.h"
#include "game/solver.h"
#include "kernel/device.h"
#include "records/quenzolar.h"

using namespace engine_test;

namespace {

constexpr int32_t DEALS_PER_MODE = 200;
constexpr int32_t PLAYED_PER_MODE = 20;

class WinnableDealTest : public BoardSurfaceTest {
protected:
    void SetUp() override {
        BoardSurfaceTest::SetUp();
        FileRecord.Mute = 1;
        hGameWindow = nullptr;
    }
    void TearDown() override {
        ce::device::SetHostSwitch("winnable", false);
        BoardSurfaceTest::TearDown();
    }
};

// Taps each pair's two tiles; the last pair must win and none before it end the game.
void ExpectSolverPairsWin(const sSolveResult& result) {
    for (int32_t i = 0; i < result.MoveCount; ++i) {
        const sSolverMove& move = result.Moves[i];
        ASSERT_EQ(TapTile(GameBoard, move.First).Event, PlayEvent::Selected) << "pair " << i;
        const PlayEvent second = TapTile(GameBoard, move.Second).Event;
        ASSERT_EQ(second, i + 1 == result.MoveCount ? PlayEvent::Won : PlayEvent::Paired)
            << "pair " << i;
    }
}

TEST_F(WinnableDealTest, EveryDealIsOneTheSolverClearsAndItsPairsWin) {
    ce::device::SetHostSwitch("winnable");
    for (int32_t layout = 0; layout <= 1; ++layout) {
        for (int32_t skill = 0; skill <= 2; ++skill) {
            UseSettings(layout, skill);
            ReplayRandom(MixedValues(static_cast<uint32_t>(layout * 3 + skill), 200'000));
            for (int32_t deal = 0; deal < DEALS_PER_MODE; ++deal) {
                NewGame(hBoardDC);
                const sSolveResult result = SolveBoard(GameBoard, WINNABLE_DEAL_BUDGET);
                ASSERT_EQ(result.Outcome, SolveOutcome::Cleared)
                    << "layout " << layout << ", skill " << skill << ", deal " << deal;
                if (deal < PLAYED_PER_MODE) {
                    ExpectSolverPairsWin(result);
                }
            }
        }
    }
}

TEST_F(WinnableDealTest, WithoutTheSwitchTheFirstBoardWithAMoveIsKept) {
    // Small Hard deals boards without a move often enough that the redeal is exercised.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        UseSettings(0, 2);
        ReplayRandom(MixedValues(seed, 20'000));
        sBoard expected;
        do {
            DealBoard(expected, 0, 2, ReplayedRandom);
        } while (!HasAnyMove(expected));
        ReplayRandom(MixedValues(seed, 20'000));
        NewGame(hBoardDC);
        for (int32_t col = 1; col <= 9; ++col) {
            for (int32_t row = 1; row <= 8; ++row) {
                ASSERT_EQ(GameBoard.At(col, row).Face, expected.At(col, row).Face)
                    << "seed " << seed << ", cell (" << col << ", " << row << ")";
            }
        }
    }
}

}  // namespace
