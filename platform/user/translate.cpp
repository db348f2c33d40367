// SPDX-License-Identifier: MIT
// TranslateMessage: a key press becomes a character for the keys that type one (only the
// control characters when the host types the text itself).
#include <optional>

#include "user/host_input.h"
#include "user/internal.h"

namespace {

bool hostTypesText = false;

}  // namespace

namespace ce::user {

void SetHostTypesText(bool hostTypes) {
    hostTypesText = hostTypes;
}

bool HostTypesText() {
    return hostTypesText;
}

// The character a key types with the modifiers held, as the device's keyboard gives it.
std::optional<char16_t> CharacterFor(WPARAM key, bool shift, bool control) {
    if (key >= 'A' && key <= 'Z') {
        if (control) {
            return static_cast<char16_t>(key - 'A' + 1);
        }
        return static_cast<char16_t>(shift ? key : key - 'A' + 'a');
    }
    if (key >= '0' && key <= '9' && !control) {
        static constexpr char16_t kShifted[] = u")!@#$%^&*(";
        return shift ? kShifted[key - '0'] : static_cast<char16_t>(key);
    }
    switch (key) {
        case VK_SPACE:
            return u' ';
        case VK_RETURN:
            return u'\r';
        case VK_BACK:
            return u'\b';
        case VK_TAB:
            return u'\t';
        case VK_ESCAPE:
            return u'\x1b';
        default:
            return std::nullopt;
    }
}

}  // namespace ce::user

BOOL TranslateMessage(const MSG* message) {
    if (message == nullptr) {
        return FALSE;
    }
    if (message->message == WM_KEYUP) {
        return TRUE;
    }
    if (message->message != WM_KEYDOWN) {
        return FALSE;
    }
    // A key pressed with Alt is a command key (Alt alone opens the menu); it types nothing.
    if (GetKeyState(VK_MENU) < 0) {
        return TRUE;
    }
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool control = GetKeyState(VK_CONTROL) < 0;
    std::optional<char16_t> character = ce::user::CharacterFor(message->wParam, shift, control);
    if (character && hostTypesText && *character >= u' ') {
        return TRUE;
    }
    if (character) {
        PostMessageW(message->hwnd, WM_CHAR, *character, message->lParam);
    }
    return TRUE;
}
