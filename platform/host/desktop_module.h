// SPDX-License-Identifier: MIT
// The desktop host lives in a module of its own (libcedesktop.so, beside libceplatform.so),
// loaded only when a window is wanted: a headless run never loads SDL and the libraries
// behind it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/backend.h"
#include "host/desktop_link/desktop_link.h"
#include "host/script_playback.h"
#include "host/single_instance.h"

namespace ce::host {

// Loads the desktop module and makes its backend (see host/sdl/desktop_backend.h); null with
// `error` set, naming --headless, when the module cannot be loaded or no display is
// reachable. `playback` (may be null, else it outlives the backend) is a script to play in the
// window before the player takes over. The module stays loaded until the process ends.
std::unique_ptr<Backend> LoadDesktopBackend(std::optional<int> scale, InstanceChannel* channel,
                                            ScriptPlayback* playback, std::string& error);

// The name of the desktop module's entry point, and its type: it takes the device's table of
// the internals the module calls. The script's player stays in the device library: the module
// calls it only through its virtual functions.
inline constexpr const char* kDesktopEntryName = "CeCreateDesktopBackend";
using DesktopEntry = Backend* (*)(const DesktopLink* link, const std::optional<int>* scale,
                                  InstanceChannel* channel, ScriptPlayback* playback,
                                  std::string* error);

}  // namespace ce::host
