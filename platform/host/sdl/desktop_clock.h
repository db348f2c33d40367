// SPDX-License-Identifier: MIT
// Device time in the desktop window. It moves only at the device's idle points: to the moment
// each input arrived, and to each timer's due time once real time has passed it (a timer that
// fires a few milliseconds late still fires at its due time). While the program works the
// clock stands still. So the program sees exactly the times that a headless replay of the
// run's recording gives it: the waits between inputs, and the timers between them in order.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace ce::host {

class DesktopClock {
public:
    // Real time from now on is device time from its present reading.
    DesktopClock();

    // SDL's clock (SDL_GetTicks64) at a device time: for waits in real time.
    uint64_t TicksAt(uint64_t deviceMs) const { return deviceMs + ticksAtDeviceZero_; }
    // The device time that real time has reached.
    uint64_t RealNowMs() const;
    // When `event` arrived, in device time, never before the device's present time.
    uint64_t ArrivalMs(const SDL_Event& event) const;
    // Device time moves on to `deviceMs`; it never goes back.
    static void Reach(uint64_t deviceMs);

private:
    uint64_t ticksAtDeviceZero_;
};

}  // namespace ce::host
