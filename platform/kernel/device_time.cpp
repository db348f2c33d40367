// SPDX-License-Identifier: MIT
// Device time: real (the host's monotonic clock since the first reading) or virtual (passes
// only when the headless host advances it). Switching modes keeps the time continuous.
#include <chrono>
#include <mutex>

#include "ce/kernel.h"
#include "kernel/device.h"

namespace ce::device {

namespace {

using Clock = std::chrono::steady_clock;

struct TimeState {
    std::mutex mutex;
    TimeMode mode = TimeMode::Real;
    bool started = false;
    Clock::time_point realStart;  // the real clock's reading at device time `realOffsetMs`
    uint64_t realOffsetMs = 0;
    uint64_t virtualMs = 0;
};

TimeState& State() {
    static TimeState state;
    return state;
}

uint64_t NowLocked(TimeState& state) {
    if (state.mode == TimeMode::Virtual) {
        return state.virtualMs;
    }
    if (!state.started) {
        state.realStart = Clock::now();
        state.started = true;
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - state.realStart);
    return state.realOffsetMs + static_cast<uint64_t>(elapsed.count());
}

}  // namespace

void SetTimeMode(TimeMode mode) {
    TimeState& state = State();
    std::lock_guard lock(state.mutex);
    if (mode == state.mode) {
        return;
    }
    const uint64_t now = NowLocked(state);
    state.mode = mode;
    if (mode == TimeMode::Virtual) {
        state.virtualMs = now;
    } else {
        state.realStart = Clock::now();
        state.realOffsetMs = now;
        state.started = true;
    }
}

uint64_t NowMs() {
    TimeState& state = State();
    std::lock_guard lock(state.mutex);
    return NowLocked(state);
}

void AdvanceTime(uint64_t ms) {
    TimeState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.mode == TimeMode::Virtual) {
        state.virtualMs += ms;
    }
}

}  // namespace ce::device

CE_API DWORD GetTickCount(void) {
    return static_cast<DWORD>(ce::device::NowMs());
}
