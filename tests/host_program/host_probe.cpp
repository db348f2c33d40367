// SPDX-License-Identifier: MIT
// A small program for the host tests: one window with a push button, a popup menu (key M), a
// message box (key B), two timers, and debug lines for every input it receives, so that a
// script's effects can be read from the trace. Key R says the next random number, key X
// closes the window. It runs through the real start-up.
#include <cstdio>
#include <string>

#include "ce/windows.h"

namespace {

// Runs a small window program whose trace shows what input reached it. WinMain registers the
// class, makes the window, its button and two timers, then pumps messages into ProbeProc, which
// hands keys, commands, timers and painting to the On... functions. Their results leave through
// Say as debug text. The menu, the button and the timers answer by later messages, not by return
// values, so a command id must be the same where it is attached and in OnCommand. The loop ends
// when PostQuitMessage has been called, and its argument becomes the exit code.
constexpr UINT kSayHello = 100;
constexpr UINT kQuitWithSeven = 101;
constexpr UINT kGreyedItem = 102;
constexpr int kPushButton = 200;
// Lies in the WM_USER range, so it cannot collide with a system message handled in the same
// switch.
constexpr UINT kPostedAfterFirstTick = WM_USER + 1;
constexpr COLORREF kBackground = RGB(0, 128, 255);

// The program icon, group 101, so that the desktop window has one.
const char kIconPixels[] =
    "gggggggggggggggg"
    "g..............g"
    "g..............g"
    "g...########...g"
    "g...#......#...g"
    "g...#......#...g"
    "g...#......#...g"
    "g...########...g"
    "g...#..........g"
    "g...#..........g"
    "g...#..........g"
    "g...#..........g"
    "g..............g"
    "g..............g"
    "g..............g"
    "gggggggggggggggg";
const CeBitmapData kIconImage = {16, 16, 4, CePalette16, 16, kIconPixels};
const CeIconData kIcon = {&kIconImage, 1};
const CeResource kResources[] = {{RT_GROUP_ICON, 101, &kIcon}};
const CeModuleResources kModule = {kResources, 1};
// Runs during static initialisation, before WinMain, which later compares this handle with the
// instance it was given.
const HINSTANCE kInstance = CeRegisterModule(u"hostprobe.exe", &kModule, TRUE);

// Widens byte by byte without decoding, so the text must be plain ASCII, as the texts built here
// are.
void Say(const std::string& text) {
    std::u16string wide(text.begin(), text.end());
    OutputDebugStringW(wide.c_str());
}

// The casts to short keep the sign: a low word of 0xFFFF prints as -1, not 65535.
std::string PointText(LPARAM lParam) {
    return std::to_string(static_cast<short>(LOWORD(lParam))) + " " +
           std::to_string(static_cast<short>(HIWORD(lParam)));
}

void ShowPopupMenu(HWND window) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kSayHello, u"Say Hello");
    AppendMenuW(menu, MF_STRING, kQuitWithSeven, u"Quit With Seven");
    AppendMenuW(menu, MF_STRING | MF_GRAYED, kGreyedItem, u"Greyed Item");
    // Without TPM_RETURNCMD the choice arrives at the window as WM_COMMAND and ends up in
    // OnCommand.
    TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_TOPALIGN, 20, 60, window, nullptr);
    // The menu belongs to no window, so nothing else would free it.
    DestroyMenu(menu);
}

void OnKeyDown(HWND window, WPARAM key) {
    // GetKeyState sets the top bit of its short while a key is down, hence the test for a negative
    // value.
    Say("key " + std::to_string(key) + " shift=" + ((GetKeyState(VK_SHIFT) < 0) ? "1" : "0") +
        " ctrl=" + ((GetKeyState(VK_CONTROL) < 0) ? "1" : "0"));
    // Virtual key codes of letters equal their capital ASCII codes, so M matches with or without
    // Shift.
    if (key == 'M') {
        ShowPopupMenu(window);
    } else if (key == 'B') {
        // Modal: the call returns once the box is closed, so the answer line follows whatever was
        // traced meanwhile. Yes gives 6, No gives 7.
        int answer = MessageBoxW(window, u"Go on?", u"Question", MB_YESNO | MB_ICONQUESTION);
        Say("answer " + std::to_string(answer));
    } else if (key == 'R') {
        Say("random " + std::to_string(Random()));
    } else if (key == 'X') {
        DestroyWindow(window);
    }
}

void OnCommand(WPARAM wParam) {
    // The low word holds the id for menu items and controls alike; the notification code in the
    // high word is not looked at.
    switch (LOWORD(wParam)) {
        case kSayHello:
            Say("hello");
            break;
        case kQuitWithSeven:
            PostQuitMessage(7);
            break;
        // A greyed item sends no command, so this line in a trace means the grey state was not
        // honoured.
        case kGreyedItem:
            Say("greyed item chosen");
            break;
        case kPushButton:
            Say("pushed");
            break;
        default:
            break;
    }
}

void OnTimer(HWND window, WPARAM id) {
    // Shared by both timers: the first tick of either one posts the message, and later ticks post
    // nothing.
    static bool ticked = false;
    Say("timer " + std::to_string(id));
    if (!ticked) {
        ticked = true;
        PostMessageW(window, kPostedAfterFirstTick, 0, 0);
    }
}

void OnPaint(HWND window) {
    PAINTSTRUCT paint;
    // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    HBRUSH brush = CreateSolidBrush(kBackground);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    EndPaint(window, &paint);
}

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            Say("down " + PointText(lParam));
            return 0;
        case WM_LBUTTONUP:
            Say("up " + PointText(lParam));
            return 0;
        case WM_LBUTTONDBLCLK:
            Say("double " + PointText(lParam));
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(window, wParam);
            return 0;
        case WM_CHAR:
            Say("char " + std::to_string(wParam));
            return 0;
        case WM_COMMAND:
            OnCommand(wParam);
            return 0;
        case WM_TIMER:
            OnTimer(window, wParam);
            return 0;
        case kPostedAfterFirstTick:
            Say("posted message handled");
            return 0;
        case WM_PAINT:
            OnPaint(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    // One instance per device, as the game does it.
    if (HWND running = FindWindowW(u"HOSTPROBE", u"Host Probe")) {
        // Setting the lowest bit of the handle is the Windows CE way to bring the window's owned
        // windows, such as an open message box, to the front with it.
        SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<UINT_PTR>(running) | 1));
        Say("another instance runs");
        return 0;
    }
    WNDCLASSW windowClass = {};
    // Without CS_DBLCLKS the second press would arrive as another WM_LBUTTONDOWN, and the "double"
    // line would never appear.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = ProbeProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = u"HOSTPROBE";
    RegisterClassW(&windowClass);
    HWND window =
        CreateWindowExW(0, u"HOSTPROBE", u"Host Probe", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!window) {
        return 0;
    }
    // For a child window the menu argument carries the control id, which comes back as the low
    // word of WM_COMMAND.
    CreateWindowExW(0, CE_BUTTON_CLASS, u"Push Me", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 200,
                    80, 24, window, reinterpret_cast<HMENU>(kPushButton), instance, nullptr);
    SetTimer(window, 1, 1000, nullptr);
    SetTimer(window, 2, 1500, nullptr);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    Say(kInstance == instance ? "started" : "started with a foreign instance");

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0)) {
        // Makes WM_CHAR out of key presses, so a character key gives a "key" line and then a
        // "char" line.
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // WM_QUIT carries the PostQuitMessage argument: 7 from the menu item, 0 after the window was
    // destroyed.
    return static_cast<int>(message.wParam);
}
