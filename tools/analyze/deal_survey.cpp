// SPDX-License-Identifier: MIT
// Dealing and solving boards of one skill and layout on several threads. The deal takes its
// random values from a plain function, so each thread has a generator of its own, seeded for
// each deal from the survey's seed, the layout, the skill and the deal's number: the deals are
// the same however many threads share them.
#include "tools/analyze/deal_survey.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "game/board.h"
#include "game/deal.h"
#include "game/match.h"
#include "game/solver.h"

namespace {

thread_local uint64_t GeneratorState = 0;

uint64_t Mix(uint64_t value) {
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

// SplitMix64: well mixed, and the same sequence from the same seed everywhere.
uint64_t NextValue() {
    return Mix(GeneratorState += 0x9E3779B97F4A7C15ULL);
}

uint32_t SurveyRandom() {
    return static_cast<uint32_t>(NextValue() >> 32);
}

// A deal without a move is dealt again, as the game does.
void DealWithMove(sBoard& board, int32_t layout, int32_t skill) {
    do {
        DealBoard(board, layout, skill, SurveyRandom);
    } while (!HasAnyMove(board));
}

enum class Verdict { Cleared, Impossible, Unknown };

struct sDealAnswer {
    Verdict Answer;
    double Seconds;
};

sDealAnswer SolveDeal(int32_t layout, int32_t skill, uint64_t seed, int32_t deal,
                      uint64_t nodeBudget) {
    GeneratorState = Mix(
        seed ^ Mix(static_cast<uint64_t>(layout * 3 + skill) << 32 ^ static_cast<uint64_t>(deal)));
    sBoard board;
    DealWithMove(board, layout, skill);
    const auto start = std::chrono::steady_clock::now();
    const sSolveResult result = SolveBoard(board, nodeBudget);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    switch (result.Outcome) {
        case SolveOutcome::Cleared:
            return {Verdict::Cleared, spent.count()};
        case SolveOutcome::Impossible:
            return {Verdict::Impossible, spent.count()};
        case SolveOutcome::Unknown:
            break;
    }
    return {Verdict::Unknown, spent.count()};
}

}  // namespace

sSurveyFigures SurveyDeals(int32_t layout, int32_t skill, int32_t deals, uint64_t seed,
                           uint64_t nodeBudget, int32_t threads, const SurveyProgress& progress) {
    std::vector<sDealAnswer> answers(static_cast<size_t>(deals));
    std::atomic<int32_t> next{0};
    std::atomic<int32_t> done{0};
    std::vector<std::thread> workers;
    for (int32_t t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (int32_t deal = next++; deal < deals; deal = next++) {
                answers[static_cast<size_t>(deal)] =
                    SolveDeal(layout, skill, seed, deal, nodeBudget);
                ++done;
            }
        });
    }
    for (int32_t shown = 0; shown < deals;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        shown = done;
        progress(shown);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }

    sSurveyFigures figures;
    figures.Layout = layout;
    figures.Skill = skill;
    figures.Deals = deals;
    for (const sDealAnswer& answer : answers) {
        figures.SolveSeconds.push_back(answer.Seconds);
        figures.Cleared += answer.Answer == Verdict::Cleared ? 1 : 0;
        figures.Impossible += answer.Answer == Verdict::Impossible ? 1 : 0;
        figures.Unknown += answer.Answer == Verdict::Unknown ? 1 : 0;
    }
    return figures;
}
