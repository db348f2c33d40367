// SPDX-License-Identifier: MIT
// The best time entry dialog: congratulates the player on a new best time, shows the time and
// its place, and hands the typed name back in LastHSName.
#include <cstdio>

#include "libres/resource_ids.h"
#include "records/state.h"

namespace {

void InitBestTime(HWND dialog) {
    LastHSName[0] = 0;
    // A place outside 1 to 3 has no message: the text is left empty rather than showing the
    // template's sample.
    const char* format = nullptr;
    switch (HSPlace) {
        case 1:
            format = "%4d is the Fastest Time!";
            break;
        case 2:
            format = "%4d is the 2nd Fastest Time!";
            break;
        case 3:
            format = "%4d is the 3rd Fastest Time!";
            break;
    }
    char message[32] = "";
    if (format != nullptr) {
        snprintf(message, sizeof(message), format, TimerValue);
    }
    WCHAR text[32];
    WidenText(text, message, 32);
    SetWindowTextW(GetDlgItem(dialog, IDC_PLACETEXT), text);
    TimerPaused = true;
    SHINITDLGINFO info = {SHIDIM_FLAGS, dialog,
                          SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
    SHInitDialog(&info);
    SHSipPreference(dialog, SIP_UP);
}

}  // namespace

INT_PTR CALLBACK BestTime(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            InitBestTime(dialog);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) != IDOK) {
                return FALSE;
            }
            // Room for 13 characters and the terminator: a longer name is cut.
            GetWindowTextW(GetDlgItem(dialog, IDC_NAMEEDIT), LastHSName, 14);
            SHSipPreference(dialog, SIP_DOWN);
            EndDialog(dialog, 1);
            TimerPaused = false;
            return TRUE;
    }
    return FALSE;
}
