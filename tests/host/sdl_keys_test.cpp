// SPDX-License-Identifier: MIT
// The desktop's keys as the device's virtual keys: letters, digits, the keys that edit, move
// and answer, the function keys the device takes, the modifiers, and keys it never gets.
#include "host/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include "ce/user.h"

namespace ce::host {
namespace {

struct SdlKeyCase {
    SDL_Keycode key;
    std::optional<int> virtualKey;
};

class SdlKeyTest : public testing::TestWithParam<SdlKeyCase> {};

TEST_P(SdlKeyTest, MapsToTheDevicesVirtualKey) {
    EXPECT_EQ(VirtualKeyFromSdl(GetParam().key), GetParam().virtualKey)
        << SDL_GetKeyName(GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeyTest,
    testing::Values(SdlKeyCase{SDLK_a, 'A'}, SdlKeyCase{SDLK_q, 'Q'}, SdlKeyCase{SDLK_z, 'Z'},
                    SdlKeyCase{SDLK_0, '0'}, SdlKeyCase{SDLK_9, '9'},
                    SdlKeyCase{SDLK_RETURN, VK_RETURN}, SdlKeyCase{SDLK_KP_ENTER, VK_RETURN},
                    SdlKeyCase{SDLK_SPACE, VK_SPACE}, SdlKeyCase{SDLK_ESCAPE, VK_ESCAPE},
                    SdlKeyCase{SDLK_TAB, VK_TAB}, SdlKeyCase{SDLK_BACKSPACE, VK_BACK},
                    SdlKeyCase{SDLK_DELETE, VK_DELETE}, SdlKeyCase{SDLK_HOME, VK_HOME},
                    SdlKeyCase{SDLK_END, VK_END}, SdlKeyCase{SDLK_LEFT, VK_LEFT},
                    SdlKeyCase{SDLK_RIGHT, VK_RIGHT}, SdlKeyCase{SDLK_UP, VK_UP},
                    SdlKeyCase{SDLK_DOWN, VK_DOWN}, SdlKeyCase{SDLK_F1, VK_F1},
                    SdlKeyCase{SDLK_F10, VK_F10}, SdlKeyCase{SDLK_F11, VK_F11},
                    SdlKeyCase{SDLK_LSHIFT, VK_SHIFT}, SdlKeyCase{SDLK_RSHIFT, VK_SHIFT},
                    SdlKeyCase{SDLK_LCTRL, VK_CONTROL}, SdlKeyCase{SDLK_RCTRL, VK_CONTROL},
                    SdlKeyCase{SDLK_LALT, VK_MENU}, SdlKeyCase{SDLK_RALT, VK_MENU},
                    // The host's own screenshot key, and keys the device has no use for.
                    SdlKeyCase{SDLK_F12, std::nullopt}, SdlKeyCase{SDLK_CAPSLOCK, std::nullopt},
                    SdlKeyCase{SDLK_PAGEUP, std::nullopt}, SdlKeyCase{SDLK_LGUI, std::nullopt}));

}  // namespace
}  // namespace ce::host
