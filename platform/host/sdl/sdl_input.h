// SPDX-License-Identifier: MIT
// The desktop keyboard's key and text events as the device's key and character messages: keys
// by their meaning in the desktop's layout, text from SDL's text input (whatever the layout,
// dead keys and compose sequences included).
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace ce::host {

// The UTF-16 units of `utf8`, a surrogate pair for a character beyond the first plane; bytes
// that do not make a whole, shortest-form character are left out.
std::u16string Utf16FromUtf8(std::string_view utf8);

// Delivers a key press or release of a key the device has; false for other keys.
bool DeliverKeyEvent(const SDL_KeyboardEvent& event);

// Delivers typed text as character messages, one per UTF-16 unit, unless Ctrl or the left Alt
// is `held`: with those the keys are commands and type nothing. False when nothing went.
bool DeliverTextEvent(const char* utf8, SDL_Keymod held);

}  // namespace ce::host
