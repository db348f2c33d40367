// SPDX-License-Identifier: MIT
// The device screen in a desktop window of any size: the largest whole scale that fits,
// centred, and window points mapped back through the same placement.
#include "host/sdl/screen_placement.h"

#include <gtest/gtest.h>

namespace ce::host {
namespace {

TEST(ScreenPlacement, TheLargestWholeScaleThatFitsCentred) {
    struct Case {
        int width, height;
        ScreenPlacement placement;
    } cases[] = {
        {240, 320, {1, 0, 0}},      {479, 639, {1, 119, 159}},  // just short of 2x both ways
        {480, 640, {2, 0, 0}},      {1000, 700, {2, 260, 30}},  // the height decides
        {500, 2000, {2, 10, 680}},                              // the width decides
        {1920, 1080, {3, 600, 60}},                             // a full-screen desktop
        {200, 100, {1, 0, 0}},  // smaller than the screen: its top-left part
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenPlacement::InWindow(c.width, c.height), c.placement)
            << c.width << "x" << c.height;
    }
}

TEST(ScreenPlacement, WindowPointsMapToTheDevicePixelDrawnThere) {
    ScreenPlacement placement = ScreenPlacement::InWindow(1000, 700);  // scale 2 at (260, 30)
    struct Case {
        int x, y;
        std::optional<POINT> device;
        POINT nearest;
    } cases[] = {
        {260, 30, POINT{0, 0}, {0, 0}},
        {261, 31, POINT{0, 0}, {0, 0}},
        {262, 32, POINT{1, 1}, {1, 1}},
        {739, 669, POINT{239, 319}, {239, 319}},
        {740, 669, std::nullopt, {239, 319}},  // just right of the screen
        {259, 100, std::nullopt, {0, 35}},     // just left of it
        {300, 29, std::nullopt, {20, 0}},      // just above
        {0, 699, std::nullopt, {0, 319}},
        {-5, -5, std::nullopt, {0, 0}},  // a drag out of the window
    };
    for (const Case& c : cases) {
        std::optional<POINT> device = placement.DevicePoint(c.x, c.y);
        ASSERT_EQ(device.has_value(), c.device.has_value()) << c.x << "," << c.y;
        if (device) {
            EXPECT_EQ(device->x, c.device->x) << c.x << "," << c.y;
            EXPECT_EQ(device->y, c.device->y) << c.x << "," << c.y;
        }
        POINT nearest = placement.NearestDevicePoint(c.x, c.y);
        EXPECT_EQ(nearest.x, c.nearest.x) << c.x << "," << c.y;
        EXPECT_EQ(nearest.y, c.nearest.y) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace ce::host
