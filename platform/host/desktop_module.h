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
#include "host/single_instance.h"

namespace ce::host {

// Loads the desktop module and makes its backend (see host/sdl/desktop_backend.h); null with
// `error` set, naming --headless, when the module cannot be loaded or no display is
// reachable. The module stays loaded until the process ends.
std::unique_ptr<Backend> LoadDesktopBackend(std::optional<int> scale, InstanceChannel* channel,
                                            std::string& error);

// The name of the desktop module's entry point, and its type: it takes the device's table of
// the internals the module calls.
inline constexpr const char* kDesktopEntryName = "CeCreateDesktopBackend";
using DesktopEntry = Backend* (*)(const DesktopLink* link, const std::optional<int>* scale,
                                  InstanceChannel* channel, std::string* error);

}  // namespace ce::host
