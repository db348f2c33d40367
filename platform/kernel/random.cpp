// SPDX-License-Identifier: MIT
// The device's random source: a replayed list of values (scripted runs, tests) or a
// generator seeded from the operating system.
#include <errno.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>
#include <random>

#include "ce/kernel.h"
#include "kernel/device.h"
#include "kernel/run_end.h"
#include "kernel/run_observer.h"

namespace ce::device {

namespace {

struct Replay {
    std::mutex mutex;
    std::vector<uint32_t> values;
    size_t next = 0;
    uint64_t drawn = 0;  // values replayed since the list was set
    std::atomic<bool> active{false};
};

// Constant-initialised, so it is there before any other start-up code asks for a value.
constinit Replay theReplay;

Replay& TheReplay() {
    return theReplay;
}

// The name of the replayed list, for the message of a run that cannot go on with it; guarded
// by the replay's mutex. Apart from the replay, whose constant initialisation a string would
// break.
std::string& ReplaySource() {
    static std::string source;
    return source;
}

std::optional<uint32_t> NextReplayed(Replay& replay) {
    std::lock_guard lock(replay.mutex);
    if (replay.values.empty()) {
        return std::nullopt;
    }
    const uint32_t value = replay.values[replay.next];
    replay.next = (replay.next + 1) % replay.values.size();
    ++replay.drawn;
    return value;
}

// A permuted congruential generator (32-bit output from 64-bit state): a few instructions a
// value, so a deal's several hundred values cost next to nothing.
class Pcg32 {
public:
    Pcg32() {
        std::random_device system;
        increment_ = ((static_cast<uint64_t>(system()) << 32 | system()) << 1) | 1;
        state_ = static_cast<uint64_t>(system()) << 32 | system();
        Next();
    }
    uint32_t Next() {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ull + increment_;
        const auto shifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
        const auto rotation = static_cast<uint32_t>(old >> 59);
        return (shifted >> rotation) | (shifted << ((32 - rotation) & 31));
    }

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

}  // namespace

void SetRandomReplay(std::vector<uint32_t> values, std::string source) {
    Replay& replay = TheReplay();
    std::lock_guard lock(replay.mutex);
    replay.values = std::move(values);
    ReplaySource() = std::move(source);
    replay.next = 0;
    replay.drawn = 0;
    replay.active = !replay.values.empty();
}

}  // namespace ce::device

namespace {

// Each thread draws from a generator of its own, so no call waits for a lock.
uint32_t Draw() {
    ce::device::Replay& replay = ce::device::TheReplay();
    if (replay.active.load(std::memory_order_acquire)) {
        if (std::optional<uint32_t> value = ce::device::NextReplayed(replay)) {
            return *value;
        }
    }
    // The library is loaded with the program, never opened later, so its thread-local
    // generator can live in the static TLS block and be reached without a call.
    __attribute__((tls_model("initial-exec"))) thread_local ce::device::Pcg32 generator;
    return generator.Next();
}

}  // namespace

CE_API DWORD Random(void) {
    const uint32_t value = Draw();
    if (ce::device::RunObserver* observer = ce::device::CurrentRunObserver()) {
        observer->RandomDrawn(value);
    }
    return value;
}

CE_API DWORD RandomDrawCount(void) {
    ce::device::Replay& replay = ce::device::TheReplay();
    std::lock_guard lock(replay.mutex);
    return static_cast<DWORD>(replay.drawn);
}

CE_API BOOL RandomReplayCycled(DWORD mark) {
    ce::device::Replay& replay = ce::device::TheReplay();
    std::lock_guard lock(replay.mutex);
    const DWORD drawnSince = static_cast<DWORD>(replay.drawn) - mark;
    return !replay.values.empty() && drawnSince >= replay.values.size();
}

CE_API void EndRunOnReplayedRandom(LPCSTR reason) {
    std::string source;
    {
        ce::device::Replay& replay = ce::device::TheReplay();
        std::lock_guard lock(replay.mutex);
        source = ce::device::ReplaySource();
    }
    const std::string text = ce::device::TraceQuote(source) + ": " + reason;
    ce::device::Trace("error random " + text);
    std::fprintf(stderr, "%s: random file %s\n", program_invocation_short_name, text.c_str());
    ce::device::EndRun(ce::device::kExitRandomNoMove);
}
