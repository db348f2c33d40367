// SPDX-License-Identifier: MIT
// Runs the library's dialogs for real on the device without a screen: the template from the
// library's module, the library's procedure, and test steps that act on the open dialog the
// way the player's taps would, then read what it shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "records/quenzolar.h"
#include "support/device_root.h"
#include "trace_file.h"
#include "user/host_input.h"

namespace records_test {

inline HINSTANCE Library() {
    return LoadLibraryW(u"quenzolar.dll");
}

inline const CeDialogTemplate* FindTemplate(int id) {
    HRSRC resource = FindResourceW(Library(), MAKEINTRESOURCEW(id), RT_DIALOG);
    return resource == nullptr
               ? nullptr
               : static_cast<const CeDialogTemplate*>(LoadResource(Library(), resource));
}

// The dialog being run: the library's procedure and the steps to take once it has opened.
struct DialogRun {
    DLGPROC procedure;
    std::function<void(HWND)> steps;
};
inline DialogRun* CurrentRun = nullptr;

// Hands every message to the library's procedure; after the dialog's own initialisation it
// runs the test's steps and then closes the dialog, unless the steps closed it already.
inline INT_PTR CALLBACK HarnessProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogRun* run = CurrentRun;
    INT_PTR result = run->procedure(dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        run->steps(dialog);
        EndDialog(dialog, 0);
    }
    return result;
}

// Handles what is pending and drops a quit that a nested modal loop left behind when it found
// the device idle, so that the next dialog of the test starts with an empty queue.
inline void DrainQueue() {
    MSG message;
    for (int count = 0; count < 1000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); count++) {
        if (message.message != WM_QUIT) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

inline void RunDialog(int templateId, DLGPROC procedure, const std::function<void(HWND)>& steps) {
    const CeDialogTemplate* dialogTemplate = FindTemplate(templateId);
    ASSERT_NE(dialogTemplate, nullptr) << "template " << templateId;
    DialogRun run = {procedure, steps};
    CurrentRun = &run;
    DialogBoxIndirectParamW(Library(), dialogTemplate, hWnd, HarnessProc, 0);
    CurrentRun = nullptr;
    DrainQueue();
}

// ---- Acting on the open dialog -----------------------------------------------------------
inline HWND Item(HWND dialog, int id) {
    return GetDlgItem(dialog, id);
}

inline void Click(HWND dialog, int id) {
    SendMessageW(Item(dialog, id), BM_CLICK, 0, 0);
}

inline bool Checked(HWND dialog, int id) {
    return SendMessageW(Item(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

inline bool Enabled(HWND dialog, int id) {
    return IsWindowEnabled(Item(dialog, id)) != FALSE;
}

// Shown by the window's own style, whether or not the dialog is on the screen yet.
inline bool Shown(HWND dialog, int id) {
    return (GetWindowLongW(Item(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

inline std::u16string Text(HWND window) {
    WCHAR text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

inline std::u16string Text(HWND dialog, int id) {
    return Text(Item(dialog, id));
}

inline void SetText(HWND dialog, int id, const std::u16string& text) {
    SetWindowTextW(Item(dialog, id), text.c_str());
}

// The answer to the next message box: Enter takes its first button (OK or Yes). Without it,
// a message box on the idle test device closes as if Escape had been pressed.
inline void AnswerNextMessageBoxWithFirstButton() {
    ce::user::DeliverKey(VK_RETURN, true, false, false);
    ce::user::DeliverKey(VK_RETURN, false, false, false);
}

inline void CopyText(WCHAR* to, size_t units, const std::u16string& text) {
    size_t count = std::min(units - 1, text.size());
    std::copy(text.begin(), text.begin() + static_cast<ptrdiff_t>(count), to);
    to[count] = 0;
}

// ---- The device around the dialogs ---------------------------------------------------------
// A stand-in for the program's main window: owner of the dialogs and receiver of the New Game
// command, which it records.
inline std::vector<WPARAM> MainCommands;

inline LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        MainCommands.push_back(wParam);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Each test gets a fresh device root with a Windows folder, the settings path set, the
// library's module and a main window, and the defaults loaded.
class DialogTest : public ce::test::DeviceRootTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root_.HostPath("Windows"));
        CopyText(ConfigFile, 128, u"\\windows\\pellisan.cfg");
        dllInst = Library();
        static bool registered = false;
        if (!registered) {
            WNDCLASSW windowClass = {};
            windowClass.lpfnWndProc = MainProc;
            windowClass.lpszClassName = u"RecordsTestMain";
            registered = RegisterClassW(&windowClass) != 0;
        }
        hWnd = CreateWindowExW(0, u"RecordsTestMain", u"Main", WS_VISIBLE, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                               nullptr, nullptr);
        ASSERT_NE(hWnd, nullptr);
        MainCommands.clear();
        ReadConfig(hWnd);
        TimerPaused = false;
    }

    void TearDown() override {
        DestroyWindow(hWnd);
        hWnd = nullptr;
        DrainQueue();
    }

    bool ConfigStored() const { return root_.ReadFile("Windows/pellisan.cfg").has_value(); }

    TraceFile trace_;
};

}  // namespace records_test
