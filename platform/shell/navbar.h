// SPDX-License-Identifier: MIT
// The navigation bar across the top of the screen: the active window's title and, for a
// dialog that asked for it, the "ok" button that sends it IDOK.
#pragma once

#include <optional>
#include <string>

#include "ce/types.h"
#include "gdi/surface.h"
#include "user/host_input.h"
#include "user/screen_layout.h"

namespace ce::shell {

// Shows or hides the "ok" button for `dialog`; it shows while that dialog is active.
void ShowDoneButton(HWND dialog, bool show);

// Presses the "ok" button for `dialog` if it shows for it (the keyboard's Escape in a dialog
// whose only way out it is); false when it does not show.
bool PressDoneButton(HWND dialog);

// The title the bar shows: the active top-level window's text.
std::u16string NavBarTitle();
// The "ok" button's rectangle (screen pixels) while it shows, and the dialog it answers.
std::optional<RECT> NavBarOkRect();
// Draws the bar onto a surface of 240x26.
void DrawNavBar(gdi::Surface& surface);
// The pen on the bar (no window covers it there). Returns true while the bar follows the pen
// (pressed on the "ok" button), so that the lifting pen comes back here.
bool NavBarPen(user::PenAction action, POINT point);
bool NavBarHasPen();

}  // namespace ce::shell
