// SPDX-License-Identifier: MIT
// Input from the hosts to the window manager: the pen, keys, typed characters and the host
// window's own events, queued as they arrive.
#pragma once

#include "ce/types.h"

namespace ce::user {

// Pen positions are device screen pixels.
enum class PenAction { Down, Move, Up };
void DeliverPen(PenAction action, int x, int y);
// A key press or release with its virtual key (ce/user.h VK_* or 'A'..'Z', '0'..'9'); the
// character messages come from TranslateMessage as on the device. The modifier flags say which
// modifiers the host held with the key when it sends no key events of their own.
void DeliverKey(int virtualKey, bool down, bool shift, bool control, bool alt = false);
// A key the host keeps for itself was pressed (a screenshot key, a full-screen key): the device
// gets no message, but an Alt held with it no longer counts as pressed alone.
void DeliverHostKey();
// A typed character straight to the focused window (the script's `type`).
void DeliverChar(char16_t character);
// Whether the host delivers the printable characters itself (DeliverChar, from the desktop's
// text input, which knows the keyboard layout): TranslateMessage then makes only the control
// characters (Enter, Backspace, Tab, Escape, Ctrl+letter) so that no key types twice.
void SetHostTypesText(bool hostTypes);
// The desktop window lost or regained focus: deactivates or reactivates the device's active
// top-level window as switching programs does on the device.
void DeliverHostFocus(bool focused);
// The desktop window was closed: WM_CLOSE to the main (first top-level application) window.
void DeliverHostClose();
// Another process asked this device to come to the front (single instance across processes).
void DeliverRaise();

}  // namespace ce::user
