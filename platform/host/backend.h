// SPDX-License-Identifier: MIT
// The small interface behind which the host's display, input and audio live. Two
// implementations: the desktop one (SDL2) and the headless one (scripted, virtual time).
// Both run the very same device code; the window manager calls the backend only when the
// device is idle, to present the screen and to wait for input.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "ce/types.h"
#include "user/screen_layout.h"

namespace ce::host {

// A decoded sound, ready for output: signed 16-bit interleaved samples.
struct Sound {
    std::span<const int16_t> samples;
    int channels;
    int rate;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Shows the composed screen (240x320, 0x00RRGGBB pixels, the window manager's one screen
    // buffer, valid until the next call) of which only the `changed` rectangles differ from
    // the last call. Called only when something changed.
    virtual void Present(std::span<const uint32_t> screen, std::span<const RECT> changed) = 0;
    // Called when the device is idle: every queue empty, nothing to paint, no timer due.
    // Delivers the next input to the window manager (ce/user/host_input.h) or lets device
    // time reach `nextTimerDueMs` and returns. Never returns without one of the two when a
    // timer is pending; with no timer pending it waits for input.
    virtual void WaitWhileIdle(std::optional<uint64_t> nextTimerDueMs) = 0;
    // Plays a decoded sound, cutting off the one playing. The data stays valid until the next
    // call of PlaySound or StopSound.
    virtual void PlaySound(const Sound& sound) = 0;
    virtual void StopSound() = 0;
    // Brings the desktop window to the front (a second instance asked for it).
    virtual void Raise() = 0;
};

// The backend in use; null before a host installs one (the device then never waits).
void SetBackend(Backend* backend);
Backend* CurrentBackend();

}  // namespace ce::host
