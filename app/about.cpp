// SPDX-License-Identifier: MIT
// The About box and the three pages after it: one dialog procedure runs the chain, each page
// opening the next from inside its own command handling. The clock stands still throughout.
#include "app/about.h"

#include "app/resource_ids.h"
#include "records/quenzolar.h"

int AboutPage;

static void OpenPage(HINSTANCE module, int templateId) {
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(templateId), RT_DIALOG);
    LPCDLGTEMPLATEW dialogTemplate = static_cast<LPCDLGTEMPLATEW>(LoadResource(module, resource));
    DialogBoxIndirectParamW(module, dialogTemplate, hWnd, AboutProc, 0);
}

static void OpenNextPage(void) {
    if (AboutPage == 0) {
        AboutPage = 1;
        OpenPage(hInst, IDD_RULES_PAGE);
    } else if (AboutPage == 1) {
        AboutPage = 2;
        OpenPage(dllInst, IDD_EXAMPLE_PAGE);
    } else if (AboutPage == 2) {
        AboutPage = 3;
        OpenPage(dllInst, IDD_TIPS_PAGE);
    }
}

static void InitPage(HWND page) {
    TimerPaused = true;
    SHINITDLGINFO info = {};
    info.dwMask = SHIDIM_FLAGS;
    info.hDlg = page;
    info.dwFlags = SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN;
    SHInitDialog(&info);
}

static void ClosePage(HWND page) {
    EndDialog(page, 1);
    TimerPaused = false;
    AboutPage = 0;
}

// Any command but OK: the page's button was just tapped when its state is exactly "focused"
// (not pushed, not checked); then this page gives way to the next one.
static void AdvancePage(HWND page, WORD command) {
    HWND button = GetDlgItem(page, IDC_NEXT_PAGE);
    if (SendMessageW(button, BM_GETSTATE, 0, 0) != BST_FOCUS) {
        return;
    }
    ShowWindow(button, SW_HIDE);
    EndDialog(page, command);
    OpenNextPage();
}

INT_PTR CALLBACK AboutProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            InitPage(page);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                ClosePage(page);
            } else {
                AdvancePage(page, LOWORD(wParam));
            }
            return TRUE;
        default:
            return FALSE;
    }
}
