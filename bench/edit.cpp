// SPDX-License-Identifier: MIT
// Benchmark of typing into an edit box: each character as the device delivers it (WM_CHAR)
// and the box repainted after it, for texts of growing length, so that the cost of one
// character can be seen not to grow with the text before it.
#include <benchmark/benchmark.h>

#include <string>

#include "ce/windows.h"

namespace {

// A top-level window with one edit box that scrolls sideways, as the options dialogs use it.
struct EditBox {
    EditBox() {
        parent = CreateWindowExW(0, u"STATIC", u"", WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr,
                                 nullptr, nullptr);
        edit = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                               10, 40, 200, 22, parent, nullptr, nullptr, nullptr);
        SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), 0);
        SetFocus(edit);
    }
    ~EditBox() { DestroyWindow(parent); }
    HWND parent;
    HWND edit;
};

void TypeCharacters(benchmark::State& state) {
    EditBox box;
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        SetWindowTextW(box.edit, u"");
        for (int i = 0; i < count; ++i) {
            SendMessageW(box.edit, WM_CHAR, 'a' + i % 26, 0);
            UpdateWindow(box.edit);
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_character"] = benchmark::Counter(
        static_cast<double>(state.iterations() * count),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(TypeCharacters)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
