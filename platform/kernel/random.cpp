// The device's random source: a replayed list of values (scripted runs, tests) or a
// generator seeded from the operating system.
#include <atomic>
#include <mutex>
#include <optional>
#include <random>

#include "ce/kernel.h"
#include "kernel/device.h"

namespace ce::device {

namespace {

struct Replay {
    std::mutex mutex;
    std::vector<uint32_t> values;
    size_t next = 0;
    std::atomic<bool> active{false};
};

// Constant-initialised, so it is there before any other start-up code asks for a value.
constinit Replay theReplay;

Replay& TheReplay() {
    return theReplay;
}

std::optional<uint32_t> NextReplayed(Replay& replay) {
    std::lock_guard lock(replay.mutex);
    if (replay.values.empty()) {
        return std::nullopt;
    }
    const uint32_t value = replay.values[replay.next];
    replay.next = (replay.next + 1) % replay.values.size();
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

void SetRandomReplay(std::vector<uint32_t> values) {
    Replay& replay = TheReplay();
    std::lock_guard lock(replay.mutex);
    replay.values = std::move(values);
    replay.next = 0;
    replay.active = !replay.values.empty();
}

}  // namespace ce::device

// Each thread draws from a generator of its own, so no call waits for a lock.
CE_API DWORD Random(void) {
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
