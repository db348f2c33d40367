// SPDX-License-Identifier: MIT
// The window manager's scroll bars: SetScrollInfo and GetScrollInfo, and the pen on a bar,
// which the window hears of as WM_VSCROLL or WM_HSCROLL: an arrow box asks for a line, the
// track beside the thumb for a page, and a dragged thumb reports where it is while it moves
// (SB_THUMBTRACK) and where it was let go (SB_THUMBPOSITION); SB_ENDSCROLL follows when the pen
// is lifted.
#include <algorithm>

#include "ce/kernel.h"
#include "user/internal.h"
#include "user/nonclient.h"

namespace ce::user {
namespace {

// The bar the pen went down on, until it is lifted.
struct BarPen {
    HWND window{};
    bool vertical = true;
    bool onThumb = false;
    int grabbedAt = 0;  // where along the bar the pen went down, in screen pixels
    int startPosition = 0;
    int travel = 0;  // how far the thumb can move along the track, in pixels
    int trackPosition = 0;
};

std::optional<BarPen>& Pen() {
    static std::optional<BarPen> pen;
    return pen;
}

ScrollBarState* BarOf(Window& window, int bar) {
    switch (bar) {
        case SB_VERT:
            return &window.verticalBar;
        case SB_HORZ:
            return &window.horizontalBar;
        default:
            return nullptr;
    }
}

// The range needs a bar when the page does not cover it.
bool NeedsBar(const ScrollBarState& state) {
    return MaximumPosition(state) > state.min;
}

void Notify(HWND window, bool vertical, WORD request, int position = 0) {
    SendMessageW(window, vertical ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(request, static_cast<WORD>(position)), 0);
}

// The bar's rectangle and parts on the screen.
RECT ScreenBar(const Window& window, bool vertical) {
    NonClientLayout layout = LayoutOf(window);
    POINT origin = WindowScreenOrigin(window);
    return OffsetRectBy(vertical ? layout.vertical : layout.horizontal, origin.x, origin.y);
}

}  // namespace

void StartScrollBarPen(HWND handle, int hit, POINT screen) {
    Window* window = LookUp(handle);
    if (window == nullptr || (hit != HTVSCROLL && hit != HTHSCROLL)) {
        return;
    }
    bool vertical = hit == HTVSCROLL;
    const ScrollBarState& state = vertical ? window->verticalBar : window->horizontalBar;
    BarParts parts = PartsOf(ScreenBar(*window, vertical), vertical, state);
    int along = vertical ? screen.y : screen.x;
    Pen() = BarPen{handle, vertical, false, along, state.pos, 0, state.pos};
    if (along < parts.trackStart) {
        Notify(handle, vertical, SB_LINEUP);
    } else if (along >= parts.trackEnd) {
        Notify(handle, vertical, SB_LINEDOWN);
    } else if (along < parts.thumbStart) {
        Notify(handle, vertical, SB_PAGEUP);
    } else if (along >= parts.thumbEnd) {
        Notify(handle, vertical, SB_PAGEDOWN);
    } else {
        Pen()->onThumb = true;
        Pen()->travel = (parts.trackEnd - parts.trackStart) - (parts.thumbEnd - parts.thumbStart);
    }
}

bool ScrollBarHasPen() {
    return Pen().has_value();
}

// A dragged thumb moves the position in proportion to the track it can travel; the window
// hears of each new position. Lifting the pen ends the scroll.
void ScrollBarPen(PenAction action, POINT screen) {
    if (!Pen()) {
        return;
    }
    BarPen pen = *Pen();
    Window* window = LookUp(pen.window);
    if (window == nullptr) {
        Pen().reset();
        return;
    }
    const ScrollBarState& state = pen.vertical ? window->verticalBar : window->horizontalBar;
    if (action == PenAction::Move && pen.onThumb && pen.travel > 0) {
        int moved = (pen.vertical ? screen.y : screen.x) - pen.grabbedAt;
        int limit = MaximumPosition(state) - state.min;
        int position = std::clamp(pen.startPosition + moved * limit / pen.travel, state.min,
                                  MaximumPosition(state));
        if (position != pen.trackPosition) {
            Pen()->trackPosition = position;
            Notify(pen.window, pen.vertical, SB_THUMBTRACK, position);
        }
        return;
    }
    if (action != PenAction::Up) {
        return;
    }
    // While the window hears where the thumb was let go, GetScrollInfo still tells it.
    if (pen.onThumb) {
        Notify(pen.window, pen.vertical, SB_THUMBPOSITION, pen.trackPosition);
    }
    Pen().reset();
    if (LookUp(pen.window) != nullptr) {
        Notify(pen.window, pen.vertical, SB_ENDSCROLL);
    }
}

}  // namespace ce::user

using namespace ce::user;

// Showing or hiding a bar changes the client area, so the whole window is drawn again; a bar
// that only moved is drawn at once when asked to.
int SetScrollInfo(HWND handle, int bar, LPCSCROLLINFO info, BOOL redraw) {
    Window* window = LookUpOrFail(handle);
    ScrollBarState* state = window != nullptr ? BarOf(*window, bar) : nullptr;
    if (state == nullptr || info == nullptr) {
        if (window != nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
        }
        return 0;
    }
    ScrollBarState before = *state;
    if (info->fMask & SIF_RANGE) {
        state->min = info->nMin;
        state->max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE) {
        state->page = info->nPage;
    }
    if (info->fMask & SIF_POS) {
        state->pos = info->nPos;
    }
    long long extent = static_cast<long long>(state->max) - state->min + 1;
    state->page = static_cast<UINT>(std::min<long long>(state->page, extent));
    state->pos = std::clamp(state->pos, state->min, MaximumPosition(*state));
    DWORD style = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    bool shown = NeedsBar(*state) || (info->fMask & SIF_DISABLENOSCROLL);
    if (shown != ((window->style & style) != 0)) {
        window->style = shown ? (window->style | style) : (window->style & ~style);
        InvalidateWindow(*window, nullptr, true);
    } else if (shown && redraw &&
               (before.min != state->min || before.max != state->max ||
                before.page != state->page || before.pos != state->pos)) {
        PaintNonClient(*window);
    }
    return state->pos;
}

BOOL GetScrollInfo(HWND handle, int bar, LPSCROLLINFO info) {
    Window* window = LookUpOrFail(handle);
    ScrollBarState* state = window != nullptr ? BarOf(*window, bar) : nullptr;
    if (state == nullptr || info == nullptr) {
        if (window != nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
        }
        return FALSE;
    }
    if (info->fMask & SIF_RANGE) {
        info->nMin = state->min;
        info->nMax = state->max;
    }
    if (info->fMask & SIF_PAGE) {
        info->nPage = state->page;
    }
    if (info->fMask & SIF_POS) {
        info->nPos = state->pos;
    }
    if (info->fMask & SIF_TRACKPOS) {
        bool tracked = ScrollBarHasPen() && Pen()->window == handle &&
                       Pen()->vertical == (bar == SB_VERT) && Pen()->onThumb;
        info->nTrackPos = tracked ? Pen()->trackPosition : state->pos;
    }
    return TRUE;
}
