// SPDX-License-Identifier: MIT
// What the desktop host gives back while it waits for input: a game on screen shows text it
// has rendered already, so the font rasterizer can go, and with it the heap's free pages and
// the stack pages its deep calls touched.
#pragma once

namespace ce::host {

// Unloads the font rasterizer when it is loaded (gdi/fonts.h, UnloadFontRasterizer) and then
// returns the heap's free pages and the main thread's stack below the caller to the system;
// otherwise does nothing, so that it costs nothing at the idle points that follow. Called on
// the main thread only.
void ReleaseIdleMemory();

}  // namespace ce::host
