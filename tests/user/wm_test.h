// SPDX-License-Identifier: MIT
// Window manager test helpers: a backend run step by step at idle points, a logging window
// class, and message sequences compared with expected tables, printed side by side.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ce/windows.h"
#include "gdi/image_file.h"
#include "host/backend.h"
#include "host/compositor.h"
#include "kernel/device.h"
#include "support/message_log.h"
#include "support/step_backend.h"
#include "user/window.h"

namespace wmtest {

// ---- Message sequences ---------------------------------------------------------------------

using ce::test::Describe;
using ce::test::ExpectSequence;
using ce::test::kDefault;
using ce::test::kOptional;
using ce::test::kPosted;
using ce::test::kSent;
using ce::test::Logged;
using ce::test::MessageLog;
using ce::test::MessageName;
using ce::test::Msg;

// ---- A logging window class ----------------------------------------------------------------

// Per-window behaviour on top of logging: return a value to handle the message, nothing to
// leave it to DefWindowProcW.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

inline std::map<std::string, Handler>& Handlers() {
    static std::map<std::string, Handler> handlers;
    return handlers;
}

inline LRESULT CALLBACK LoggingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const std::optional<size_t> place =
        MessageLog::Instance().Record(window, message, wParam, lParam);
    auto handler = Handlers().find(MessageLog::Instance().NameOf(window));
    if (handler != Handlers().end()) {
        if (std::optional<LRESULT> result = handler->second(window, message, wParam, lParam)) {
            return *result;
        }
    }
    if (place) {
        MessageLog::Instance().MarkDefaulted(*place);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

inline constexpr const WCHAR* kLoggingClass = u"LoggingWindow";
inline constexpr const WCHAR* kDoubleTapClass = u"LoggingDoubleTaps";

inline void RegisterLoggingClasses() {
    static bool registered = false;
    if (registered) {
        return;
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = LoggingProc;
    windowClass.cbWndExtra = 16;
    windowClass.hbrBackground = GetStockObject(WHITE_BRUSH);
    windowClass.lpszClassName = kLoggingClass;
    RegisterClassW(&windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpszClassName = kDoubleTapClass;
    RegisterClassW(&windowClass);
    registered = true;
}

// ---- A backend driven by steps -------------------------------------------------------------

// Each time the device is idle the next step runs: input to deliver, or time to let pass.
// Idle with no step left is a test failure: the loops are ended with WM_QUIT.
using StepBackend = ce::test::StepBackend;

// ---- The fixture ---------------------------------------------------------------------------

// Leaves the window manager as it found it: no windows, nothing queued, no capture.
inline void ResetWindowManager() {
    std::vector<HWND> windows = ce::user::TopLevelWindows();
    for (HWND window : windows) {
        DestroyWindow(window);
    }
    MSG message;
    for (int i = 0; i < 1000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
    }
    ReleaseCapture();
    Handlers().clear();
    MessageLog::Instance().Clear();
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ce::device::SetTimeMode(ce::device::TimeMode::Virtual);
        RegisterLoggingClasses();
        ResetWindowManager();
    }
    void TearDown() override { ResetWindowManager(); }

    static HWND TopLevel(const char16_t* title, DWORD style = WS_VISIBLE,
                         const WCHAR* className = kLoggingClass) {
        return CreateWindowExW(0, className, title, style, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    }
    static HWND Child(HWND parent, const char16_t* title, int id, RECT rect,
                      DWORD style = WS_VISIBLE) {
        return CreateWindowExW(0, kLoggingClass, title, WS_CHILD | style, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, parent,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr,
                               nullptr);
    }
    static std::vector<Logged> Log() { return MessageLog::Instance().Take(); }
    static void ClearLog() { MessageLog::Instance().Clear(); }

    // Runs a message loop until the backend has run all its steps.
    static void RunSteps(StepBackend& backend) {
        backend.Then([] { PostQuitMessage(0); });
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    // Dispatches what is queued, without waiting.
    static void RunUntilIdle() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                break;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
};

inline LPARAM AsLParam(HWND window) {
    return reinterpret_cast<LPARAM>(window);
}
inline WPARAM AsWParam(HWND window) {
    return reinterpret_cast<WPARAM>(window);
}

// ---- Screenshots ---------------------------------------------------------------------------

// Composes the screen and writes it to the build folder as a PNG; returns the path.
inline std::string Screenshot(const std::string& name) {
    std::span<const uint32_t> pixels = ce::host::ComposeScreen().pixels;
    std::string path = std::string(CE_BINARY_DIR) + "/" + name + ".png";
    EXPECT_TRUE(ce::gdi::WritePng(path, pixels, 240, 320)) << path;
    return path;
}

}  // namespace wmtest
