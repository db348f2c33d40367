// SPDX-License-Identifier: MIT
// The soft input panel: an on-screen keyboard just above the menu bar that types into the
// focused window without taking the focus or the activation.
#pragma once

namespace ce::shell {

// Brings the panel up (creating its window) or takes it down (destroying it).
void SetInputPanelUp(bool up);
bool IsInputPanelUp();
// Puts the panel back above the other top-level windows after a new one came to the top.
void KeepInputPanelOnTop();

}  // namespace ce::shell
