// SPDX-License-Identifier: MIT
// The colours the device's controls draw with; the drawing helpers they share with the rest
// of the device are in user/look.h.
#pragma once

#include "ce/types.h"

namespace ce::controls {

inline constexpr COLORREF kWindowColour = RGB(255, 255, 255);
inline constexpr COLORREF kTextColour = RGB(0, 0, 0);
inline constexpr COLORREF kGreyTextColour = RGB(132, 132, 132);
inline constexpr COLORREF kFaceColour = RGB(198, 198, 198);
inline constexpr COLORREF kShadowColour = RGB(132, 132, 132);
inline constexpr COLORREF kSelectionColour = RGB(0, 0, 132);
inline constexpr COLORREF kSelectionTextColour = RGB(255, 255, 255);

}  // namespace ce::controls
