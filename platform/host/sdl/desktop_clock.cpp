// SPDX-License-Identifier: MIT
// The desktop's device clock, stepped at idle points after SDL's real-time clock.
#include "host/sdl/desktop_clock.h"

#include <algorithm>

#include "kernel/device.h"

namespace ce::host {

DesktopClock::DesktopClock() : ticksAtDeviceZero_(SDL_GetTicks64() - device::NowMs()) {}

uint64_t DesktopClock::RealNowMs() const {
    return SDL_GetTicks64() - ticksAtDeviceZero_;
}

uint64_t DesktopClock::ArrivalMs(const SDL_Event& event) const {
    // SDL stamps each event with its 32-bit millisecond clock when it queues it.
    uint64_t age = static_cast<Uint32>(SDL_GetTicks() - event.common.timestamp);
    uint64_t real = RealNowMs();
    return std::max(real > age ? real - age : 0, device::NowMs());
}

void DesktopClock::Reach(uint64_t deviceMs) {
    uint64_t now = device::NowMs();
    if (deviceMs > now) {
        device::AdvanceTime(deviceMs - now);
    }
}

}  // namespace ce::host
