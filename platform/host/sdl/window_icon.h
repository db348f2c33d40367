// SPDX-License-Identifier: MIT
// The desktop window's icon: the program's icon group in every size it has, and whole-number
// enlargements of its largest picture, so that a desktop picks a crisp one for each place.
#pragma once

#include <SDL.h>

namespace ce::host {

// Sets the icon from the program module's icon group 101; does nothing when it has none.
void SetProgramWindowIcon(SDL_Window* window);

}  // namespace ce::host
