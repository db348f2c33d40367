// SPDX-License-Identifier: MIT
// The device screen's placement in the desktop window and the pointer mapping through it.
#include "host/sdl/screen_placement.h"

#include <algorithm>

#include "user/screen_layout.h"

namespace ce::host {
namespace {

// Floor division, so that points left of or above the screen stay outside it.
int DivideDown(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

}  // namespace

ScreenPlacement ScreenPlacement::InWindow(int windowWidth, int windowHeight) {
    int scale = std::max(1, std::min(windowWidth / kScreenWidth, windowHeight / kScreenHeight));
    return ScreenPlacement{.scale = scale,
                           .left = std::max(0, (windowWidth - kScreenWidth * scale) / 2),
                           .top = std::max(0, (windowHeight - kScreenHeight * scale) / 2)};
}

std::optional<POINT> ScreenPlacement::DevicePoint(int windowX, int windowY) const {
    int x = DivideDown(windowX - left, scale);
    int y = DivideDown(windowY - top, scale);
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) {
        return std::nullopt;
    }
    return POINT{x, y};
}

POINT ScreenPlacement::NearestDevicePoint(int windowX, int windowY) const {
    return POINT{std::clamp(DivideDown(windowX - left, scale), 0, kScreenWidth - 1),
                 std::clamp(DivideDown(windowY - top, scale), 0, kScreenHeight - 1)};
}

}  // namespace ce::host
