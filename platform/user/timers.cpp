// SPDX-License-Identifier: MIT
// Timers: each becomes a WM_TIMER message when it is due on device time, served by whichever
// message loop runs; a timer with a callback has it called by DispatchMessageW.
#include <algorithm>

#include "ce/kernel.h"
#include "kernel/device.h"
#include "user/internal.h"

namespace ce::user {
namespace {

// The platform's shortest period; a zero period would otherwise starve everything else.
constexpr UINT kMinimumPeriodMs = 10;

struct Timer {
    HWND window{};
    UINT_PTR id = 0;
    UINT period = 0;
    TIMERPROC callback{};
    uint64_t due = 0;
};

struct TimerState {
    std::vector<Timer> timers;  // in the order they were set, which breaks ties of due time
    UINT_PTR nextThreadTimerId = 0x7FF0;
};

TimerState& Timers() {
    static TimerState state;
    return state;
}

auto FindTimer(HWND window, UINT_PTR id) {
    auto& timers = Timers().timers;
    return std::find_if(timers.begin(), timers.end(), [&](const Timer& timer) {
        return timer.window == window && timer.id == id;
    });
}

}  // namespace

std::optional<MSG> TakeDueTimer(HWND filter, bool remove) {
    uint64_t now = ce::device::NowMs();
    Timer* earliest = nullptr;
    for (Timer& timer : Timers().timers) {
        if (timer.due <= now && (filter == nullptr || IsSelfOrAncestor(filter, timer.window)) &&
            (earliest == nullptr || timer.due < earliest->due)) {
            earliest = &timer;
        }
    }
    if (earliest == nullptr) {
        return std::nullopt;
    }
    MSG message{};
    message.hwnd = earliest->window;
    message.message = WM_TIMER;
    message.wParam = earliest->id;
    message.lParam = reinterpret_cast<LPARAM>(earliest->callback);
    message.time = static_cast<DWORD>(now);
    if (remove) {
        // A late timer fires once and then keeps its period from now; it never piles up.
        earliest->due += earliest->period;
        if (earliest->due <= now) {
            earliest->due = now + earliest->period;
        }
    }
    return message;
}

std::optional<uint64_t> NextTimerDue() {
    std::optional<uint64_t> next;
    for (const Timer& timer : Timers().timers) {
        if (!next || timer.due < *next) {
            next = timer.due;
        }
    }
    return next;
}

void KillTimersOf(HWND handle) {
    std::erase_if(Timers().timers, [&](const Timer& timer) { return timer.window == handle; });
}

bool IsTimerCallback(HWND handle, UINT_PTR id, TIMERPROC callback) {
    auto found = FindTimer(handle, id);
    return found != Timers().timers.end() && found->callback == callback;
}

}  // namespace ce::user

using namespace ce::user;

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback) {
    if (window != nullptr && LookUpOrFail(window) == nullptr) {
        return 0;
    }
    TimerState& state = Timers();
    if (window == nullptr) {
        // A timer without a window gets an id of its own, unless it replaces one it had.
        if (FindTimer(nullptr, id) == state.timers.end()) {
            id = state.nextThreadTimerId++;
        }
    }
    UINT period = std::max(elapse, kMinimumPeriodMs);
    uint64_t due = ce::device::NowMs() + period;
    if (auto existing = FindTimer(window, id); existing != state.timers.end()) {
        existing->period = period;
        existing->callback = callback;
        existing->due = due;
    } else {
        state.timers.push_back(Timer{window, id, period, callback, due});
    }
    return window == nullptr || id != 0 ? id : 1;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    auto found = FindTimer(window, id);
    if (found == Timers().timers.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Timers().timers.erase(found);
    return TRUE;
}
