// The nested message loop of the device's modal windows.
#include "user/modal.h"

namespace ce::user {

bool RunModalLoop(const std::function<bool()>& finished,
                  const std::function<bool(const MSG&)>& intercept) {
    MSG message{};
    while (!finished()) {
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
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
