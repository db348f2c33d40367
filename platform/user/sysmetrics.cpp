// SPDX-License-Identifier: MIT
// System metrics and colours of the device: a 240x320 screen and a light palette of the
// device's own colours, the same ones its controls draw with.
#include "user/nonclient.h"
#include "user/screen_layout.h"
#include "user/window.h"

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
            return ce::kScreenWidth;
        case SM_CYSCREEN:
            return ce::kScreenHeight;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
            return ce::user::kScrollBarSize;
        default:
            return 0;
    }
}

COLORREF GetSysColor(int index) {
    switch (index) {
        case COLOR_WINDOW:
        case COLOR_BTNHIGHLIGHT:
        case COLOR_HIGHLIGHTTEXT:
            return RGB(255, 255, 255);
        case COLOR_BTNFACE:
            return RGB(198, 198, 198);
        case COLOR_BTNSHADOW:
        case COLOR_GRAYTEXT:
            return RGB(132, 132, 132);
        case COLOR_HIGHLIGHT:
            return RGB(0, 0, 132);
        case COLOR_WINDOWTEXT:
        case COLOR_BTNTEXT:
        default:
            return RGB(0, 0, 0);
    }
}
