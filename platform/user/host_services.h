// SPDX-License-Identifier: MIT
// What the window manager asks of the host it runs under: the idle step (the screen shown,
// then input or time let in) and bringing the host's window to the front. The host installs
// its services before the program starts; without them the window manager lets time pass
// itself and ends a session that nothing can wake.
#pragma once

#include <cstdint>
#include <optional>

namespace ce::user {

class HostServices {
public:
    virtual ~HostServices() = default;
    // Called when the device is idle: every queue empty, nothing to paint, no timer due.
    // Shows the screen, then delivers the next input (user/host_input.h) or lets device time
    // reach `nextTimerDueMs` and returns. Never returns without one of the two when a timer
    // is pending; with no timer pending it waits for input.
    virtual void WaitWhileIdle(std::optional<uint64_t> nextTimerDueMs) = 0;
    // Brings the host's window to the front (another process asked this device to).
    virtual void Raise() = 0;
};

// The host's services; null before a host installs them.
void SetHostServices(HostServices* services);
HostServices* CurrentHostServices();

}  // namespace ce::user
