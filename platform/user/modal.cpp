// SPDX-License-Identifier: MIT
// The nested message loop of the device's modal windows.
#include "user/modal.h"

#include "user/host_input.h"

namespace ce::user {
namespace {

// Ctrl+Q is the desktop's quit key. The program offers it to its accelerators in its own
// loop; a modal loop offers keys to no accelerator, so there it ends the program the way the
// desktop window's close button does.
bool IsQuitKey(const MSG& message) {
    return message.message == WM_KEYDOWN && message.wParam == 'Q' && GetKeyState(VK_CONTROL) < 0 &&
           GetKeyState(VK_MENU) >= 0;
}

}  // namespace

bool RunModalLoop(const std::function<bool()>& finished,
                  const std::function<bool(const MSG&)>& intercept) {
    MSG message{};
    while (!finished()) {
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        if (IsQuitKey(message)) {
            DeliverHostClose();
            continue;
        }
        if (intercept && intercept(message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

}  // namespace ce::user
