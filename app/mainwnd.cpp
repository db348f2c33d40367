// SPDX-License-Identifier: MIT
// The main window: its class and creation, the activation rule that pauses the clock, the
// dispatch of menu and button commands, the keyboard cursor's keys and the exit confirmation.
#include "app/mainwnd.h"

#include "app/about.h"
#include "app/keyboard_cursor.h"
#include "app/main_dialog.h"
#include "app/menubar.h"
#include "app/new_game.h"
#include "app/play.h"
#include "app/render.h"
#include "app/resource_ids.h"
#include "records/quenzolar.h"

// StartInstance either brings a running copy's window forward or registers the class and creates
// the window, and the creation runs CreateMainWindow through WM_CREATE before it returns. From
// then on MainWndProc hands messages to the helpers, and commands from the menu, the buttons and
// the end of a game meet in RunCommand. Three flags tie the handlers together: DialogOpen and
// ExitConfirmOpen decide whether losing activation stops the clock, and SkipNextTap carries that
// loss over to the next tap on the board.
HWND hGameWindow;
BYTE ExitConfirmOpen;
// Set when the window goes inactive and the clock stops. Reactivation clears it; otherwise the
// next TapBoardPoint clears it and does nothing else with that tap beyond restarting the clock.
BYTE SkipNextTap;
static SHACTIVATEINFO ActivateInfo;

BOOL StartInstance(HINSTANCE instance, int showCommand) {
    WCHAR className[30];
    WCHAR title[30];
    hInst = instance;
    LoadStringW(instance, IDS_CLASS_NAME, className, 30);
    LoadStringW(instance, IDS_TITLE, title, 30);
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
    // hMenuBar was already filled in during WM_CREATE. The height comes off the bottom edge, so
    // the window keeps its top left corner; without a bar it keeps its full size.
    if (hMenuBar) {
        RECT rect;
        GetWindowRect(hWnd, &rect);
        MoveWindow(hWnd, rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top - MENU_BAR_HEIGHT, FALSE);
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
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_PROGRAM));
    windowClass.hbrBackground = GetStockObject(WHITE_BRUSH);
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
}

static LRESULT CreateMainWindow(HWND window) {
    hGameWindow = window;
    // The order matters: NewGame draws the loaded pictures into hBoardDC, so the bitmaps and the
    // surface come before it, and the bar must exist before its boxes and its Undo item are set.
    ReadConfig(window);
    LoadBoardBitmaps();
    hMenuBar = CreateMenuBar(window);
    SetUpMenuBar();
    UpdateStatusBoxes();
    CreateBoardSurface(window);
    NewGame(hBoardDC);
    TimerPaused = false;
    // The timer keeps firing for as long as the window lives. Pausing is done through TimerPaused,
    // which ClockTick tests, so nothing here has to stop or restart it.
    SetTimer(window, CLOCK_TIMER_ID, 1000, ClockTick);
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
    // Opening the message box deactivates the window, so the flag must be up before the call for
    // ApplyActivation to leave the clock alone.
    ExitConfirmOpen = 1;
    if (MessageBoxW(window, u"Exit Pellisan Zidide?", u"Confirm", MB_YESNO | MB_ICONQUESTION) ==
        IDYES) {
        // WM_CLOSE reaches DefWindowProcW, which destroys the window, so DestroyMainWindow has
        // already run when this call returns.
        SendMessageW(window, WM_CLOSE, 0, 0);
    }
    ExitConfirmOpen = 0;
}

static void StartNewGame(HWND window) {
    // The new board goes to the surface only; the window gets it from the WM_PAINT that
    // UpdateWindow forces below. The cursor has to settle before that, because the repaint draws
    // the frame at KeyCursorCell.
    NewGame(hBoardDC);
    SettleKeyCursor();
    TimerPaused = false;
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

static void RunCommand(HWND window, WORD command) {
    switch (command) {
        case CMD_QUIT:
            // Sent rather than posted, so ApplyActivation has stopped the clock before the window
            // starts to close.
            SendMessageW(window, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
            SendMessageW(window, WM_CLOSE, 0, 0);
            break;
        case CMD_OPTIONS_BOX:
        case CMD_OPTIONS:
            RunMainDialog(dllInst, IDD_GAME_OPTIONS, Configure);
            break;
        case CMD_ABOUT:
            RunMainDialog(hInst, IDD_ABOUT, AboutProc);
            break;
        case CMD_NEW_GAME:
            StartNewGame(window);
            break;
        case CMD_HIGH_SCORES_BOX:
        case CMD_HIGH_SCORES:
            RunMainDialog(dllInst, IDD_HIGH_SCORES, HighScore);
            break;
        case CMD_EXIT:
            ConfirmExit(window);
            break;
        case CMD_UNDO:
        case CMD_POPUP_UNDO:
            UndoCommand();
            break;
        case CMD_HINT:
        case CMD_POPUP_HINT:
            HintCommand();
            break;
        case CMD_DESELECT:
            DeselectCommand();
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
            PaintBoard(window, GameBoard, CursorCellToPaint());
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
        case WM_KEYDOWN:
            // The arrows, Return and Space count as handled even when there is no tile to frame;
            // other keys go on to the default handling.
            if (BoardKey(wParam)) {
                return 0;
            }
            [[fallthrough]];
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}
