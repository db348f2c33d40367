// SPDX-License-Identifier: MIT
// The desktop window's backend, for the start-up: created before the device starts, so that a
// missing display is reported first.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/backend.h"
#include "host/script_playback.h"
#include "host/single_instance.h"

namespace ce::host {

// Opens the display and creates the window, hidden until the first frame, with the program's
// icon group 101 as its icon; null with `error` set (naming --headless) when no display is
// reachable. `scale` nullopt: the largest whose window fits the desktop's usable area, at
// most 4. `channel` (may be null) is served from the event loop. `playback` (may be null) is
// played in the window at its pace first; the player's input waits until it has ended.
std::unique_ptr<Backend> CreateDesktopBackend(std::optional<int> scale, InstanceChannel* channel,
                                              ScriptPlayback* playback, std::string& error);

}  // namespace ce::host
