// SPDX-License-Identifier: MIT
// The registry of the run's observer. Any thread may draw a random value, so the observer is
// held atomically; constant initialisation makes it there before any start-up code draws.
#include "kernel/run_observer.h"

#include <atomic>

namespace ce::device {

namespace {
constinit std::atomic<RunObserver*> theObserver{nullptr};
}  // namespace

void SetRunObserver(RunObserver* observer) {
    theObserver.store(observer, std::memory_order_release);
}

RunObserver* CurrentRunObserver() {
    return theObserver.load(std::memory_order_acquire);
}

}  // namespace ce::device
