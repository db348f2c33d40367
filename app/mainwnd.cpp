// The main window: its class and creation, the activation rule that pauses the clock, the
// dispatch of menu and button commands, the exit confirmation and the running of dialogs.
#include "app/mainwnd.h"

#include "app/about.h"
#include "app/menubar.h"
#include "app/render.h"
#include "game/board.h"
#include "game/deal.h"
#include "game/playflow.h"
#include "game/removal.h"
#include "records/quenzolar.h"

BYTE DialogOpen;
BYTE ExitConfirmOpen;
BYTE SkipNextTap;
static SHACTIVATEINFO ActivateInfo;

// Command numbers of the main window.
enum {
    CMD_QUIT = 1,
    CMD_OPTIONS_BOX = 1099,
    CMD_ABOUT = 40045,
    CMD_HIGH_SCORES_BOX = 40048,
    CMD_UNDO = 40054,
    CMD_HINT = 40055,
    CMD_POPUP_HINT = 40060,
    CMD_POPUP_UNDO = 40061,
    CMD_EXIT = 40068,
    CMD_HIGH_SCORES = 40070,
    CMD_OPTIONS = 40078,
    CMD_DESELECT = 40080,
};

BOOL StartInstance(HINSTANCE instance, int showCommand) {
    WCHAR className[30];
    WCHAR title[30];
    hInst = instance;
    LoadStringW(instance, 3, className, 30);
    LoadStringW(instance, 1, title, 30);
    hWnd = FindWindowW(className, title);
    if (hWnd) {
        // The lowest bit brings the window's owned windows (an open dialog) forward with it.
        SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(hWnd) | 1));
        return FALSE;
    }
    DefineMainClass(instance, className);
    hWnd = CreateWindowExW(0, className, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!hWnd) {
        return FALSE;
    }
    if (hMenuBar) {
        RECT rect;
        GetWindowRect(hWnd, &rect);
        MoveWindow(hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top - 26,
                   FALSE);
    }
    ShowWindow(hWnd, showCommand);
    UpdateWindow(hWnd);
    return TRUE;
}

void DefineMainClass(HINSTANCE instance, LPCWSTR className) {
    WNDCLASSW windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(101));
    windowClass.hbrBackground = GetStockObject(WHITE_BRUSH);
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
}

void RunMainDialog(HINSTANCE module, int templateId, DLGPROC procedure) {
    DialogOpen = 1;
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(templateId), RT_DIALOG);
    LPCDLGTEMPLATEW dialogTemplate = static_cast<LPCDLGTEMPLATEW>(LoadResource(module, resource));
    DialogBoxIndirectParamW(module, dialogTemplate, hWnd, procedure, 0);
    DialogOpen = 0;
}

static LRESULT CreateMainWindow(HWND window) {
    hGameWindow = window;
    ReadConfig(window);
    LoadBoardBitmaps();
    hMenuBar = CreateMenuBar(window);
    SetUpMenuBar();
    UpdateStatusBoxes();
    CreateBoardSurface(window);
    NewGame(hBoardDC);
    TimerPaused = false;
    SetTimer(window, 1, 1000, ClockTick);
    return 0;
}

static void DestroyMainWindow(void) {
    FreeBoardBitmaps();
    DestroyWindow(hMenuBar);
    PostQuitMessage(0);
}

// The clock stands still while the window is inactive; the program's own dialogs leave it to
// the dialog, and the exit confirmation lets it run.
static void ApplyActivation(WORD state) {
    if (DialogOpen) {
        return;
    }
    if (state == WA_ACTIVE || state == WA_CLICKACTIVE) {
        TimerPaused = false;
        SkipNextTap = 0;
    } else if (state == WA_INACTIVE && !ExitConfirmOpen) {
        TimerPaused = true;
        SkipNextTap = 1;
    }
}

static void ConfirmExit(HWND window) {
    ExitConfirmOpen = 1;
    if (MessageBoxW(window, u"Exit Pellisan Zidide?", u"Confirm", MB_YESNO | MB_ICONQUESTION) ==
        IDYES) {
        SendMessageW(window, WM_CLOSE, 0, 0);
    }
    ExitConfirmOpen = 0;
}

static void StartNewGame(HWND window) {
    NewGame(hBoardDC);
    TimerPaused = false;
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

static void RunCommand(HWND window, WORD command) {
    switch (command) {
        case CMD_QUIT:
            SendMessageW(window, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
            SendMessageW(window, WM_CLOSE, 0, 0);
            break;
        case CMD_OPTIONS_BOX:
        case CMD_OPTIONS:
            RunMainDialog(dllInst, 208, Configure);
            break;
        case CMD_ABOUT:
            RunMainDialog(hInst, 104, AboutProc);
            break;
        case CMD_NEW_GAME:
            StartNewGame(window);
            break;
        case CMD_HIGH_SCORES_BOX:
        case CMD_HIGH_SCORES:
            RunMainDialog(dllInst, 165, HighScore);
            break;
        case CMD_EXIT:
            ConfirmExit(window);
            break;
        case CMD_UNDO:
        case CMD_POPUP_UNDO:
            UndoMove();
            break;
        case CMD_HINT:
        case CMD_POPUP_HINT:
            ShowHint();
            break;
        case CMD_DESELECT:
            Deselect();
            break;
        default:
            break;
    }
}

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return CreateMainWindow(window);
        case WM_DESTROY:
            DestroyMainWindow();
            return 0;
        case WM_ACTIVATE:
            ApplyActivation(LOWORD(wParam));
            return 0;
        case WM_PAINT:
            PaintBoard(window);
            return 0;
        case WM_SETTINGCHANGE:
            SHHandleWMSettingChange(window, wParam, lParam, &ActivateInfo);
            return 0;
        case WM_COMMAND:
            RunCommand(window, LOWORD(wParam));
            return 0;
        case WM_LBUTTONDOWN:
            BoardTap(lParam);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}
