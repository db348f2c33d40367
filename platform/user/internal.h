// SPDX-License-Identifier: MIT
// How the files of the window manager reach each other: activation and focus, painting,
// timers, the queues and pen routing.
#pragma once

#include <cstdint>
#include <optional>

#include "user/window.h"

namespace ce::user {

// ---- Activation and focus (activation.cpp) -------------------------------------------------
// A window a tap or a closing window may activate: visible, enabled, top-level, not marked
// WS_EX_NOACTIVATE.
bool CanActivate(const Window& window);
// Makes `handle` (a top-level window or null) the active window, in the platform's order:
// the window losing activation gets WA_INACTIVE first, then the new one gets `state`.
void Activate(HWND handle, WORD state);
// Keeps activation, focus and capture right when a window is hidden, disabled or destroyed:
// an active window hands activation on (to its owner if it can take it, otherwise to the
// topmost window that can), focus leaves it, capture is released.
void ForgetWindow(HWND handle, bool keepActivation);
// The host's window lost or regained the desktop's focus.
void SetHostFocus(bool focused);

// ---- Painting (paint.cpp) ------------------------------------------------------------------
void InvalidateWindow(Window& window, const RECT* clientRect, bool erase);
// The first shown window (parents before children) that needs painting; with a filter only
// that window and its children count.
HWND NextWindowToPaint(HWND filter);
// After WM_PAINT was dispatched: a window procedure that neither painted nor asked for more
// painting is taken as painted, so that WM_PAINT does not come back for ever.
void FinishPaintDispatch(HWND handle, uint64_t invalidationsBefore);
// Frees the device contexts still open on a window that goes away.
void ReleaseDeviceContextsOf(HWND handle);
// Resizes a top-level window's surface to its rectangle.
void FitSurface(Window& window);

// ---- Timers (timers.cpp) -------------------------------------------------------------------
// WM_TIMER for the earliest due timer (of `filter` and its children when given); with
// `remove` the timer is rescheduled.
std::optional<MSG> TakeDueTimer(HWND filter, bool remove);
std::optional<uint64_t> NextTimerDue();
void KillTimersOf(HWND handle);
// The timer (window, id) exists and calls `callback`.
bool IsTimerCallback(HWND handle, UINT_PTR id, TIMERPROC callback);

// ---- Queues (queue.cpp) --------------------------------------------------------------------
void DiscardPostedMessagesFor(HWND handle);

// ---- Input (input.cpp) ---------------------------------------------------------------------
// Where the pen last was, in screen pixels.
POINT PenPosition();
// Whether the key message taken last was the release of Alt with no other key pressed while
// it was down.
bool AltReleasedAlone();
// Whether the host delivers the printable characters itself (SetHostTypesText).
bool HostTypesText();
// The character a key types with the modifiers held, as the device's keyboard gives it.
std::optional<char16_t> CharacterFor(WPARAM key, bool shift, bool control);
// Turns the oldest input event into a message for its window. Returns nothing when there
// was no input; sets `message.message` to WM_NULL when the event produced no message
// (it went to the navigation bar, was dropped, or changed only the host focus).
std::optional<MSG> TakeInput();
// The window a pen at screen `point` reaches: the topmost shown top-level window that
// contains it, then its deepest shown child there, skipping windows that answer
// HTTRANSPARENT; a disabled child passes the pen to its parent.
HWND PenTarget(POINT point);

}  // namespace ce::user
