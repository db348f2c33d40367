// SPDX-License-Identifier: MIT
// What the desktop host gives back while it waits for input: a game on screen shows text it
// has rendered already, so the font rasterizer can go, and the heap's free pages with it.
#pragma once

namespace ce::host {

// Unloads the font rasterizer when it is loaded (gdi/fonts.h, UnloadFontRasterizer) and then
// returns the heap's free pages to the system; otherwise does nothing, so that it costs
// nothing at the idle points that follow.
void ReleaseIdleMemory();

}  // namespace ce::host
