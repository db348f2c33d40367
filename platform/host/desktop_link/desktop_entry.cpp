// SPDX-License-Identifier: MIT
// The desktop module's entry point, found by name when the host loads the module
// (host/desktop_module.h).
#include "host/desktop_link/forward.h"
#include "host/desktop_module.h"
#include "host/sdl/desktop_backend.h"

extern "C" __attribute__((visibility("default"))) ce::host::Backend* CeCreateDesktopBackend(
    const ce::host::DesktopLink* link, const std::optional<int>* scale,
    ce::host::InstanceChannel* channel, ce::host::ScriptPlayback* playback, std::string* error) {
    // The type of the entry point is checked against the one the loader calls it as.
    [[maybe_unused]] ce::host::DesktopEntry self = &CeCreateDesktopBackend;
    ce::host::SetDesktopLink(*link);
    return ce::host::CreateDesktopBackend(*scale, channel, playback, *error).release();
}
