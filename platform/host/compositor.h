// SPDX-License-Identifier: MIT
// The screen the hosts show: the navigation bar, the top-level windows in their order, the
// menu bar, open menus and the input panel composed into the one screen buffer.
#pragma once

#include <cstdint>
#include <span>

#include "ce/types.h"

namespace ce::host {

// The one screen buffer after a composition, and the rectangles of it that the composition
// changed (the whole screen the first time; none when nothing changed). Both stay valid until
// the next composition.
struct ScreenUpdate {
    std::span<const uint32_t> pixels;  // 240x320, 0x00RRGGBB, row by row
    std::span<const RECT> changed;
};
ScreenUpdate ComposeScreen();

}  // namespace ce::host
