// SPDX-License-Identifier: MIT
// What the kernel tells an observer of the run (the host's recording of it): each random
// value drawn and the end of the run. The host installs the observer before the program starts.
#pragma once

#include <cstdint>

namespace ce::device {

class RunObserver {
public:
    virtual ~RunObserver() = default;
    // A value the random source gave, on the thread that drew it.
    virtual void RandomDrawn(uint32_t value) = 0;
    // The run ends at device time `nowMs`, before its last trace line.
    virtual void Finish(uint64_t nowMs) = 0;
};

// The observer of the run; nullptr (the default) when nobody observes it.
void SetRunObserver(RunObserver* observer);
RunObserver* CurrentRunObserver();

}  // namespace ce::device
