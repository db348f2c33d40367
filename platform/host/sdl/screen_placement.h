// SPDX-License-Identifier: MIT
// Where the device screen sits in a desktop window of any size: at the largest whole scale
// that fits, centred; the same placement maps the pointer back to device pixels.
#pragma once

#include <optional>

#include "ce/types.h"

namespace ce::host {

struct ScreenPlacement {
    int scale = 1;
    int left = 0;  // window pixels from the window's edge to the screen's
    int top = 0;

    // The placement in a window of this size (at least scale 1; a window smaller than the
    // screen shows its top-left part).
    static ScreenPlacement InWindow(int windowWidth, int windowHeight);

    bool operator==(const ScreenPlacement&) const = default;
    // The device pixel under a window point; nullopt outside the screen.
    std::optional<POINT> DevicePoint(int windowX, int windowY) const;
    // The nearest device pixel, for a pen dragged out of the screen.
    POINT NearestDevicePoint(int windowX, int windowY) const;
};

}  // namespace ce::host
