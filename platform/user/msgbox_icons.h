// SPDX-License-Identifier: MIT
// The four message box icons (error, question, exclamation, information), drawn by the device.
#pragma once

#include "ce/user.h"

namespace ce::user {

// The style asks for one of the four icons.
bool HasMessageBoxIcon(UINT style);
// Draws the style's icon, 32x32 pixels, with its top-left corner at (x, y).
void DrawMessageBoxIcon(HDC dc, int x, int y, UINT style);

}  // namespace ce::user
