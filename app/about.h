// SPDX-License-Identifier: MIT
// The About box and the chain of instruction pages that follows it.
#pragma once

#include "ce/windows.h"

extern int AboutPage;

INT_PTR CALLBACK AboutProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
