// SPDX-License-Identifier: MIT
// The solver: a depth-first search for a sequence of pairs that clears a board under the
// match rule and gravity, within a budget of searched positions.
#pragma once

#include <cstdint>

#include "game/board.h"

// A board holds at most 144 tiles, so it is cleared by at most 72 pairs.
constexpr int32_t MAX_SOLUTION_MOVES = BOARD_STRIDE * BOARD_STRIDE / 2;

enum class SolveOutcome {
    Cleared,     // Moves clear the board
    Impossible,  // the whole search found no way to clear the board
    Unknown,     // the budget was spent first
};

// One pair, as the player would tap it: positions on the board as it stands before the pair.
struct sSolverMove {
    sBoardPos First;
    sBoardPos Second;
};

struct sSolveResult {
    SolveOutcome Outcome = SolveOutcome::Unknown;
    // After Cleared: the pairs in the order they are taken.
    sSolverMove Moves[MAX_SOLUTION_MOVES] = {};
    int32_t MoveCount = 0;
    // Positions searched, at most the budget.
    uint64_t Nodes = 0;
};

// Positions the solver may search in a deal that must be winnable: with it, 99 % of winnable
// new games, the deals thrown away on the way included, take under 40 ms in every layout and
// skill (bench_solver).
constexpr uint64_t WINNABLE_DEAL_BUDGET = 3000;

// Searches for pairs that clear `board`, visiting at most `nodeBudget` positions. The board
// must keep the stack invariant (each column rests on its last playable row), as every deal,
// removal and undo leaves it. A face with more copies than the match rule counts partners
// for (more than 9, from out-of-range settings) is answered with Unknown at once.
sSolveResult SolveBoard(const sBoard& board, uint64_t nodeBudget);
