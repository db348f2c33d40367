// SPDX-License-Identifier: MIT
// Benchmarks of the screen with the game's main window up: composing a frame, a tap that marks
// a tile followed by its repaint and frame, and the main window's whole creation (settings,
// pictures, menu bar, first deal) with its destruction.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>

#include "app/mainwnd.h"
#include "app/play.h"
#include "app/resource_ids.h"
#include "ce/windows.h"
#include "game/board.h"
#include "game/match.h"
#include "host/compositor.h"
#include "kernel/device.h"
#include "kernel/modules.h"
#include "records/quenzolar.h"

namespace {

// A temporary device root without a settings file (the defaults: Large, Normal), virtual time
// and the library loaded, as the program's entry prepares them.
struct Device {
    Device() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bench-frame-XXXXXX").string();
        root = mkdtemp(pattern.data());
        ce::device::SetRoot(root);
        ce::device::SetTimeMode(ce::device::TimeMode::Virtual);
        lstrcpyW(ConfigFile, u"\\windows\\pellisan.cfg");
        dllInst = LoadLibraryW(u"quenzolar.dll");
    }
    ~Device() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::filesystem::path root;
};

Device& TheDevice() {
    static Device device;
    return device;
}

// Dispatches what is queued (the repaints), without waiting.
void RunUntilIdle() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The main window up and painted, as after start-up; closed again at the end.
struct MainWindow {
    MainWindow() {
        TheDevice();
        up = StartInstance(ce::kernel::ProgramModule(), SW_SHOW);
        RunUntilIdle();
    }
    ~MainWindow() {
        DestroyWindow(hWnd);
        RunUntilIdle();
    }
    bool up;
};

void BM_ComposeScreen(benchmark::State& state) {
    MainWindow window;
    if (!window.up) {
        state.SkipWithError("the main window was not created");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(ce::host::ComposeScreen().changed.size());
    }
}
BENCHMARK(BM_ComposeScreen);

// A tap that marks a tile and the Deselect that takes the mark away, each repainted and
// composed as the host would show it.
void BM_MarkTileAndFrame(benchmark::State& state) {
    MainWindow window;
    int32_t tileCol = 0, tileRow = 0, partnerCol = 0, partnerRow = 0;
    if (!window.up || !FindAnyMove(GameBoard, tileCol, tileRow, partnerCol, partnerRow)) {
        state.SkipWithError("no main window with a playable board");
        return;
    }
    const LPARAM tap = MAKELPARAM(GameBoard.OriginX + (tileCol - 1) * 17 + 8,
                                  GameBoard.OriginY + (tileRow - 1) * 22 + 11);
    for (auto _ : state) {
        SendMessageW(hWnd, WM_LBUTTONDOWN, 0, tap);
        RunUntilIdle();
        benchmark::DoNotOptimize(ce::host::ComposeScreen().changed.size());
        SendMessageW(hWnd, WM_COMMAND, CMD_DESELECT, 0);
        RunUntilIdle();
        benchmark::DoNotOptimize(ce::host::ComposeScreen().changed.size());
    }
}
BENCHMARK(BM_MarkTileAndFrame);

void BM_CreateAndCloseMainWindow(benchmark::State& state) {
    TheDevice();
    FileRecord.Mute = 1;
    for (auto _ : state) {
        MainWindow window;
        benchmark::DoNotOptimize(window.up);
    }
}
BENCHMARK(BM_CreateAndCloseMainWindow);

}  // namespace

BENCHMARK_MAIN();
