// SPDX-License-Identifier: MIT
// The look of the device's own windows (menus, message boxes, the menu bar): their fonts and
// small drawing helpers on top of the public drawing API.
#pragma once

#include <string_view>

#include "ce/gdi.h"
#include "ce/user.h"

namespace ce::user {

// The UI font (the stock system font) and its bold cut, for titles and captions.
HFONT UiFont();
HFONT BoldUiFont();

// A memory DC with the UI font selected, for measuring text.
class MeasuringDc {
public:
    MeasuringDc();
    ~MeasuringDc();
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ previousFont_{};
};

// The size `text` takes in one line of the DC's font.
SIZE TextSize(HDC dc, std::u16string_view text);
// A raised (or, with `sunken`, pressed-in) edge one pixel wide just inside `rect`.
void DrawEdge3D(HDC dc, const RECT& rect, bool sunken);

}  // namespace ce::user
