// SPDX-License-Identifier: MIT
// The window manager: classes, windows, the message queue, timers, painting, activation,
// dialogs, message boxes, menus, accelerators and the device-level queries the game uses.
#pragma once

#include "ce/resources.h"
#include "ce/types.h"

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

// ---- Messages ------------------------------------------------------------------------------
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_SETTINGCHANGE 0x001A
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NOTIFY 0x004E
// Asked before pen input is routed: a window that answers HTTRANSPARENT lets the pen through
// to the window below it (group boxes, the empty part of a tab control).
#define WM_NCHITTEST 0x0084
// The dialog manager asks the focused control which keys it handles itself before it uses
// Tab, Enter or Escape (wParam: the key, lParam: the MSG or 0); the answer is DLGC_* bits.
#define WM_GETDLGCODE 0x0087
// The pen went down on a window's non-client part (wParam: the HT* part, lParam: the screen
// point); DefWindowProc runs the window's scroll bars from it.
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_TIMER 0x0113
// The pen on a window's scroll bar: LOWORD(wParam) is the SB_* request, HIWORD(wParam) the
// thumb's position for SB_THUMBTRACK and SB_THUMBPOSITION, lParam 0.
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_CAPTURECHANGED 0x0215
#define WM_USER 0x0400

// WM_ACTIVATE states (low word of wParam).
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_NCHITTEST results.
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTHSCROLL 6
#define HTVSCROLL 7

// WM_GETDLGCODE answers.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// WM_SIZE type (wParam).
#define SIZE_RESTORED 0

// Key state flag carried in wParam of pen messages.
#define MK_LBUTTON 0x0001

// ---- Window styles -------------------------------------------------------------------------
#define WS_OVERLAPPED 0x00000000u
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
#define WS_CLIPSIBLINGS 0x04000000u
#define WS_CLIPCHILDREN 0x02000000u
#define WS_CAPTION 0x00C00000u
#define WS_BORDER 0x00800000u
#define WS_DLGFRAME 0x00400000u
#define WS_VSCROLL 0x00200000u
#define WS_HSCROLL 0x00100000u
#define WS_SYSMENU 0x00080000u
#define WS_GROUP 0x00020000u
#define WS_TABSTOP 0x00010000u
#define WS_EX_NONE 0x00000000u
#define WS_EX_CAPTIONOKBTN 0x80000000u
// A top-level window that a tap never activates (the menu bar, open menus, the input panel).
#define WS_EX_NOACTIVATE 0x08000000u

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008

#define CW_USEDEFAULT (static_cast<int>(0x80000000u))

// ---- Errors of the window manager (GetLastError) -------------------------------------------
#define ERROR_INVALID_WINDOW_HANDLE 1400
#define ERROR_INVALID_MENU_HANDLE 1401
#define ERROR_INVALID_ACCEL_HANDLE 1403
#define ERROR_TLW_WITH_WSCHILD 1406
#define ERROR_CANNOT_FIND_WND_CLASS 1407
#define ERROR_CLASS_ALREADY_EXISTS 1410
#define ERROR_CLASS_DOES_NOT_EXIST 1411
#define ERROR_CLASS_HAS_WINDOWS 1412

// ---- Classes and windows -------------------------------------------------------------------
struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};

struct CREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};

CE_API WORD RegisterClassW(const WNDCLASSW* windowClass);
CE_API BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
// WM_CREATE is sent inside the call; a -1 result from it destroys the window and gives null.
// For a child window `menu` carries the control id.
CE_API HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param);
CE_API BOOL DestroyWindow(HWND window);
CE_API LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
CE_API BOOL IsWindow(HWND window);
CE_API HWND GetParent(HWND window);
CE_API BOOL IsChild(HWND parent, HWND window);

#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
CE_API HWND GetWindow(HWND window, UINT relation);

#define GWL_WNDPROC (-4)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
#define GWL_ID (-12)
#define DWL_MSGRESULT 0
#define DWL_USER 8
CE_API LONG_PTR GetWindowLongW(HWND window, int index);
CE_API LONG_PTR SetWindowLongW(HWND window, int index, LONG_PTR value);

CE_API BOOL SetWindowTextW(HWND window, LPCWSTR text);
// Copies at most maxCount - 1 units of the window's text and a terminator; returns the length.
CE_API int GetWindowTextW(HWND window, LPWSTR buffer, int maxCount);
CE_API int GetWindowTextLengthW(HWND window);

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_SHOWNA 8
CE_API BOOL ShowWindow(HWND window, int command);
CE_API BOOL IsWindowVisible(HWND window);
CE_API BOOL EnableWindow(HWND window, BOOL enable);
CE_API BOOL IsWindowEnabled(HWND window);

CE_API BOOL GetWindowRect(HWND window, LPRECT rect);
CE_API BOOL GetClientRect(HWND window, LPRECT rect);
CE_API BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define HWND_TOP (static_cast<HWND>(nullptr))
CE_API BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height,
                         UINT flags);
CE_API BOOL ScreenToClient(HWND window, LPPOINT point);
CE_API BOOL ClientToScreen(HWND window, LPPOINT point);
CE_API HWND FindWindowW(LPCWSTR className, LPCWSTR title);
CE_API HWND WindowFromPoint(POINT point);

// ---- Activation, focus and capture ---------------------------------------------------------
CE_API BOOL SetForegroundWindow(HWND window);
CE_API HWND GetForegroundWindow(void);
CE_API HWND SetActiveWindow(HWND window);
CE_API HWND GetActiveWindow(void);
CE_API HWND SetFocus(HWND window);
CE_API HWND GetFocus(void);
CE_API HWND SetCapture(HWND window);
CE_API BOOL ReleaseCapture(void);
CE_API HWND GetCapture(void);

// ---- The message queue ---------------------------------------------------------------------
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
CE_API BOOL GetMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax);
CE_API BOOL PeekMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax,
                         UINT removeFlags);
CE_API BOOL TranslateMessage(const MSG* message);
CE_API LRESULT DispatchMessageW(const MSG* message);
CE_API BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
CE_API void PostQuitMessage(int exitCode);
// Runs the window procedure completely before it returns, also nested inside itself.
CE_API LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Screen position of the pen at the last message taken from the queue: x low, y high word.
CE_API DWORD GetMessagePos(void);

CE_API UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback);
CE_API BOOL KillTimer(HWND window, UINT_PTR id);

// ---- Painting ------------------------------------------------------------------------------
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
CE_API BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
CE_API BOOL ValidateRect(HWND window, const RECT* rect);
CE_API BOOL UpdateWindow(HWND window);
CE_API HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
CE_API BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
CE_API HDC GetDC(HWND window);
CE_API int ReleaseDC(HWND window, HDC dc);

// ---- Scroll bars ---------------------------------------------------------------------------
// A window with WS_VSCROLL or WS_HSCROLL has the window manager's scroll bar along its right or
// bottom edge, outside its client area (with WS_BORDER, inside a frame the window manager
// draws). SetScrollInfo shows the bar while the range is larger than the page and hides it
// (clearing the style) otherwise, unless SIF_DISABLENOSCROLL is given.
#define SB_HORZ 0
#define SB_VERT 1
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8
#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)
struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
typedef SCROLLINFO* LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;
// Returns the bar's position after the change.
CE_API int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw);
CE_API BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info);

// ---- Resources of the window manager -------------------------------------------------------
CE_API HICON LoadIconW(HINSTANCE module, LPCWSTR name);
CE_API BOOL DestroyIcon(HICON icon);
CE_API HGDIOBJ LoadBitmapW(HINSTANCE module, LPCWSTR name);

// ---- Keys ----------------------------------------------------------------------------------
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
// Letters and digits are their capital ASCII codes ('A' to 'Z', '0' to '9').
CE_API short GetKeyState(int virtualKey);

#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10
CE_API HACCEL LoadAcceleratorsW(HINSTANCE module, LPCWSTR name);
CE_API int TranslateAcceleratorW(HWND window, HACCEL table, LPMSG message);

// ---- Dialogs -------------------------------------------------------------------------------
#define DS_ABSALIGN 0x01
#define DS_SETFONT 0x40
#define DS_MODALFRAME 0x80
#define DS_CENTER 0x0800

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// A dialog template is a CeDialogTemplate (ce/resources.h), as LoadResource gives it.
typedef const CeDialogTemplate* LPCDLGTEMPLATEW;

// Runs the dialog modally: the owner is disabled and deactivated while it runs; the call returns
// the value given to EndDialog. WM_INITDIALOG returning true gives the focus to the first
// tab stop.
CE_API INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate,
                                       HWND owner, DLGPROC procedure, LPARAM initParam);
CE_API BOOL EndDialog(HWND dialog, INT_PTR result);
CE_API HWND GetDlgItem(HWND dialog, int id);
CE_API int GetDlgCtrlID(HWND window);
CE_API LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
CE_API BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
CE_API UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int maxCount);
CE_API BOOL CheckDlgButton(HWND dialog, int id, UINT check);
CE_API UINT IsDlgButtonChecked(HWND dialog, int id);
CE_API HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// Dialog units to pixels with the dialog font's base units (6x13 pixels).
CE_API BOOL MapDialogRect(HWND dialog, LPRECT rect);
CE_API LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The window class of every dialog.
#define CE_DIALOG_CLASS u"Dialog"

// ---- Message boxes -------------------------------------------------------------------------
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_YESNO 0x00000004u
#define MB_ICONHAND 0x00000010u
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONINFORMATION MB_ICONASTERISK
// Modal; answered by pen, Enter (the first button) or Escape (Cancel or No).
CE_API int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style);

// ---- Menus ---------------------------------------------------------------------------------
#define MF_BYCOMMAND 0x0000
#define MF_ENABLED 0x0000
#define MF_STRING 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_CHECKED 0x0008
#define MF_POPUP 0x0010
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800
#define TPM_LEFTALIGN 0x0000
#define TPM_TOPALIGN 0x0000
#define TPM_RIGHTALIGN 0x0008
#define TPM_BOTTOMALIGN 0x0020
#define TPM_RETURNCMD 0x0100
CE_API HMENU LoadMenuW(HINSTANCE module, LPCWSTR name);
CE_API HMENU CreatePopupMenu(void);
CE_API BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR text);
CE_API HMENU GetSubMenu(HMENU menu, int position);
CE_API int GetMenuItemCount(HMENU menu);
// Returns the item's previous state (MF_ENABLED or MF_GRAYED), -1 when there is no such item.
CE_API DWORD EnableMenuItem(HMENU menu, UINT item, UINT flags);
CE_API UINT GetMenuState(HMENU menu, UINT item, UINT flags);
CE_API BOOL DestroyMenu(HMENU menu);
struct TPMPARAMS;
// Shows the popup at (x, y) and returns when it closes; the chosen item reaches the owner as
// WM_COMMAND (or is returned with TPM_RETURNCMD). A tap outside the menu closes it.
CE_API BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, TPMPARAMS* exclude);

// ---- System metrics and colours ------------------------------------------------------------
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
CE_API int GetSystemMetrics(int index);
#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNHIGHLIGHT 20
CE_API COLORREF GetSysColor(int index);
