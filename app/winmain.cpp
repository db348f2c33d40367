// SPDX-License-Identifier: MIT
// Program entry: the settings path, the library's module handle, the single main window and
// the message loop with the command keys' accelerators.
#include "app/mainwnd.h"
#include "app/resource_ids.h"
#include "records/quenzolar.h"

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    lstrcpyW(ConfigFile, u"\\windows\\pellisan.cfg");
    dllInst = LoadLibraryW(u"quenzolar.dll");
    if (!StartInstance(instance, showCommand)) {
        return 0;
    }
    HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDA_ACCELERATORS));
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0)) {
        if (!TranslateAcceleratorW(message.hwnd, accelerators, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
