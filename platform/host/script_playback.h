// SPDX-License-Identifier: MIT
// A script played at the device's idle points: the commands, their input and their waits. The
// headless host lets each wait pass at once; the desktop window lets it pass in real time, so
// that a recorded game can be watched at its pace. Both run the same player.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "host/headless/script.h"

namespace ce::host {

class ScriptPlayback {
public:
    // What the script does at an idle point.
    struct Turn {
        enum class Kind {
            Delivered,  // one piece of input went to the window manager
            Reach,      // it waits: let device time reach `untilMs` (no further) and ask again
            Ended,      // every command has run
        } kind;
        uint64_t untilMs = 0;
    };

    virtual ~ScriptPlayback() = default;
    // Called when the device is idle with the next timer due at `nextTimerDueMs`: runs the
    // commands that take no device time (shot, dump, random) and delivers the next piece of
    // input, or names the time the current wait ends at, or the due time of a timer that comes
    // first. A command that cannot run ends the run (exit code 2, 3 for `press`).
    virtual Turn Next(std::optional<uint64_t> nextTimerDueMs) = 0;
    // The screen as the window manager last presented it (240x320, valid until the next
    // call), which `shot` writes.
    virtual void Present(std::span<const uint32_t> screen) = 0;
};

// The player of these commands, in order.
std::unique_ptr<ScriptPlayback> PlayScript(std::vector<script::Line> script);

}  // namespace ce::host
