// The device's random source: a replayed list of values (scripted runs, tests) or a
// generator seeded from the operating system.
#include <mutex>
#include <random>

#include "ce/kernel.h"
#include "kernel/device.h"

namespace ce::device {

namespace {

struct RandomState {
    std::mutex mutex;
    std::vector<uint32_t> replay;
    size_t next = 0;
    std::optional<std::mt19937> generator;  // seeded on first use when nothing is replayed
};

RandomState& State() {
    static RandomState state;
    return state;
}

std::mt19937 SeededFromSystem() {
    std::random_device system;
    std::seed_seq seed{system(), system(), system(), system(),
                       system(), system(), system(), system()};
    return std::mt19937(seed);
}

}  // namespace

void SetRandomReplay(std::vector<uint32_t> values) {
    RandomState& state = State();
    std::lock_guard lock(state.mutex);
    state.replay = std::move(values);
    state.next = 0;
}

}  // namespace ce::device

CE_API DWORD Random(void) {
    ce::device::RandomState& state = ce::device::State();
    std::lock_guard lock(state.mutex);
    if (!state.replay.empty()) {
        const uint32_t value = state.replay[state.next];
        state.next = (state.next + 1) % state.replay.size();
        return value;
    }
    if (!state.generator) {
        state.generator = ce::device::SeededFromSystem();
    }
    return (*state.generator)();
}
