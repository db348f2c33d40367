// SPDX-License-Identifier: MIT
// Dealing and solving boards of one skill and layout, and the figures that come of it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct sSurveyFigures {
    int32_t Layout = 0;
    int32_t Skill = 0;
    int32_t Deals = 0;
    int32_t Cleared = 0;
    int32_t Impossible = 0;
    int32_t Unknown = 0;
    // Seconds each solve took, in the order dealt.
    std::vector<double> SolveSeconds;
};

// Called now and then with the number of deals solved so far, the last time with all of them.
using SurveyProgress = std::function<void(int32_t done)>;

// Deals `deals` boards of the layout and skill through the game's deal, each from random values
// that `seed`, the layout, the skill and its number fix, and solves each within `nodeBudget`
// positions, on `threads` threads.
sSurveyFigures SurveyDeals(int32_t layout, int32_t skill, int32_t deals, uint64_t seed,
                           uint64_t nodeBudget, int32_t threads, const SurveyProgress& progress);
