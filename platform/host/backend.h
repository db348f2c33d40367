// SPDX-License-Identifier: MIT
// The small interface behind which the host's display, input and audio live. Two
// implementations: the desktop one (SDL2) and the headless one (scripted, virtual time).
// Both run the very same device code; the backend is called only when the device is idle,
// to present the screen and to wait for input, and to play sounds.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "ce/types.h"
#include "sound/sound_output.h"
#include "user/screen_layout.h"

namespace ce::host {

// The backend is the device's sound output as well (PlaySound, StopSound).
class Backend : public sound::SoundOutput {
public:
    // Shows the composed screen (240x320, 0x00RRGGBB pixels, the window manager's one screen
    // buffer, valid until the next call) of which only the `changed` rectangles differ from
    // the last call. Called only when something changed.
    virtual void Present(std::span<const uint32_t> screen, std::span<const RECT> changed) = 0;
    // Called when the device is idle: every queue empty, nothing to paint, no timer due.
    // Delivers the next input to the window manager (user/host_input.h) or lets device
    // time reach `nextTimerDueMs` and returns. Never returns without one of the two when a
    // timer is pending; with no timer pending it waits for input.
    virtual void WaitWhileIdle(std::optional<uint64_t> nextTimerDueMs) = 0;
    // Brings the desktop window to the front (a second instance asked for it).
    virtual void Raise() = 0;
};

// The backend in use; null before a host installs one (the device then never waits). It is
// installed as the window manager's host services and as the sound output as well.
void SetBackend(Backend* backend);
Backend* CurrentBackend();

}  // namespace ce::host
