// SPDX-License-Identifier: MIT
// Benchmarks of the solver: a new game with the host's --winnable (deals thrown away until the
// solver clears one, the way the program deals them), with its median and 99th-percentile
// time per game for each layout and skill, and one solve of a fresh deal within the winnable
// budget.
#include "game/solver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/mainwnd.h"
#include "app/new_game.h"
#include "app/play.h"
#include "app/render.h"
#include "ce/windows.h"
#include "game/deal.h"
#include "game/match.h"
#include "kernel/device.h"
#include "records/quenzolar.h"

namespace {

// The game's work alone: the pictures are loaded, but the board surface is a memory DC with
// its one-pixel default bitmap and the game window has no client area.
struct GameWorkOnly {
    GameWorkOnly() {
        dllInst = LoadLibraryW(u"quenzolar.dll");
        hInst = GetModuleHandleW(nullptr);
        LoadBoardBitmaps();
        hBoardDC = CreateCompatibleDC(nullptr);
        hGameWindow = CreateWindowExW(0, u"STATIC", u"", WS_VISIBLE, 0, 0, 0, 0, nullptr, nullptr,
                                      nullptr, nullptr);
        FileRecord.Mute = 1;
    }
    ~GameWorkOnly() {
        DestroyWindow(hGameWindow);
        hGameWindow = nullptr;
        FreeBoardBitmaps();
    }
};

double Quantile(std::vector<double> values, double share) {
    const auto index = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                     values.end());
    return values[index];
}

// Arguments: layout, skill.
void BM_WinnableNewGame(benchmark::State& state) {
    GameWorkOnly work;
    FileRecord.Layout = static_cast<int32_t>(state.range(0));
    FileRecord.Skill = static_cast<int32_t>(state.range(1));
    ce::device::SetHostSwitch("winnable");
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        NewGame(hBoardDC);
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - start;
        milliseconds.push_back(spent.count());
    }
    ce::device::SetHostSwitch("winnable", false);
    state.counters["median_ms"] = Quantile(milliseconds, 0.5);
    state.counters["p99_ms"] = Quantile(milliseconds, 0.99);
}
BENCHMARK(BM_WinnableNewGame)
    ->ArgNames({"layout", "skill"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Iterations(1000)
    ->Unit(benchmark::kMillisecond);

// One solve of a fresh deal with a move, Large Hard, within the winnable budget.
void BM_SolveLargeHardDeal(benchmark::State& state) {
    sBoard board;
    for (auto _ : state) {
        state.PauseTiming();
        do {
            DealBoard(board, 1, 2, Random);
        } while (!HasAnyMove(board));
        state.ResumeTiming();
        benchmark::DoNotOptimize(SolveBoard(board, WINNABLE_DEAL_BUDGET).Outcome);
    }
}
BENCHMARK(BM_SolveLargeHardDeal)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
