// SPDX-License-Identifier: MIT
// The non-client parts of a window, which the window manager draws and the pen reaches through
// WM_NCLBUTTONDOWN: the scroll bars of WS_VSCROLL and WS_HSCROLL, the square where they meet
// and, for a window with WS_BORDER, the frame around them.
#pragma once

#include "user/host_input.h"
#include "user/window.h"

namespace ce::user {

// The width of a vertical scroll bar, the height of a horizontal one, and the length of the
// arrow boxes at their ends.
inline constexpr int kScrollBarSize = 13;

// Where the parts lie, in coordinates from the window's top-left corner; a bar the window does
// not have is empty.
struct NonClientLayout {
    bool frame = false;
    RECT client{};
    RECT vertical{};
    RECT horizontal{};
    RECT corner{};
};

NonClientLayout LayoutOf(const Window& window);
bool HasNonClientParts(const Window& window);
// HTVSCROLL or HTHSCROLL for a screen point on a scroll bar, HTCLIENT elsewhere.
int NonClientHit(const Window& window, POINT screen);
// Draws the frame and the scroll bars into the window's top-level surface.
void PaintNonClient(const Window& window);

// The parts of a scroll bar along its length, from the window's top (vertical) or left edge:
// the arrow boxes at both ends, the track between them and the thumb on it.
struct BarParts {
    int start = 0;
    int end = 0;
    int trackStart = 0;
    int trackEnd = 0;
    int thumbStart = 0;
    int thumbEnd = 0;
};
BarParts PartsOf(const RECT& bar, bool vertical, const ScrollBarState& state);
// The furthest position of the bar's thumb: the end of the range less the page.
int MaximumPosition(const ScrollBarState& state);

// The pen on a scroll bar (scrollbars.cpp): DefWindowProc starts following it on
// WM_NCLBUTTONDOWN, and until it is lifted the pen's moves and release go to the bar.
void StartScrollBarPen(HWND window, int hit, POINT screen);
bool ScrollBarHasPen();
void ScrollBarPen(PenAction action, POINT screen);

}  // namespace ce::user
