// SPDX-License-Identifier: MIT
// The desktop keyboard as the device's keys.
#pragma once

#include <SDL.h>

#include <optional>

namespace ce::host {

// The device's virtual key (ce/user.h) for a desktop key, by the key's meaning in the desktop's
// keyboard layout; nullopt for keys the device does not have.
std::optional<int> VirtualKeyFromSdl(SDL_Keycode key);

}  // namespace ce::host
