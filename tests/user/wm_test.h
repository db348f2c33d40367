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
#include "kernel/device.h"
#include "support/step_backend.h"
#include "user/host_input.h"
#include "user/window.h"

namespace wmtest {

// ---- Message sequences ---------------------------------------------------------------------

// One expected message: the window (by its title), the message, and optionally wParam and
// lParam to compare.
struct Msg {
    const char* window;
    UINT message;
    std::optional<WPARAM> wParam = std::nullopt;
    std::optional<LPARAM> lParam = std::nullopt;
};

struct Logged {
    std::string window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::string MessageName(UINT message) {
    static const std::map<UINT, const char*> names = {
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"},
        {WM_SETTEXT, "WM_SETTEXT"},
        {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_TIMER, "WM_TIMER"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
        {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
        {WM_USER, "WM_USER"},
        {WM_USER + 1, "WM_USER+1"},
        {WM_USER + 2, "WM_USER+2"},
    };
    auto found = names.find(message);
    return found != names.end() ? found->second : "0x" + std::to_string(message);
}

inline std::string Describe(const Logged& logged) {
    return logged.window + " " + MessageName(logged.message) + "(" + std::to_string(logged.wParam) +
           ", " + std::to_string(logged.lParam) + ")";
}

inline std::string Describe(const Msg& expected) {
    std::string text = std::string(expected.window) + " " + MessageName(expected.message) + "(";
    text += expected.wParam ? std::to_string(*expected.wParam) : "*";
    text += ", ";
    text += expected.lParam ? std::to_string(*expected.lParam) : "*";
    return text + ")";
}

inline bool Same(const Msg& expected, const Logged& logged) {
    return logged.window == expected.window && logged.message == expected.message &&
           (!expected.wParam || *expected.wParam == logged.wParam) &&
           (!expected.lParam || *expected.lParam == logged.lParam);
}

// Records what reaches the windows of the logging class.
class MessageLog {
public:
    static MessageLog& Instance() {
        static MessageLog log;
        return log;
    }

    void Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_CREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            std::u16string title = create->lpszName ? create->lpszName : u"";
            names_[window] = std::string(title.begin(), title.end());
        }
        if (IsFiltered(message)) {
            return;
        }
        entries_.push_back(Logged{NameOf(window), message, wParam, lParam});
    }

    std::string NameOf(HWND window) const {
        auto found = names_.find(window);
        return found != names_.end() ? found->second : "?";
    }

    std::vector<Logged> Take() { return std::exchange(entries_, {}); }
    void Clear() { entries_.clear(); }

private:
    // Paint messages and the questions the window manager asks on its own are left out.
    static bool IsFiltered(UINT message) {
        return message == WM_PAINT || message == WM_ERASEBKGND || message == WM_NCHITTEST ||
               message == WM_GETTEXT || message == WM_GETTEXTLENGTH ||
               message == ce::user::kMsgDescribe;
    }

    std::map<HWND, std::string> names_;
    std::vector<Logged> entries_;
};

// Compares a logged sequence with the expected table and prints both side by side where they
// differ.
inline void ExpectSequence(const std::vector<Logged>& got, std::span<const Msg> expected,
                           const char* context) {
    bool same = got.size() == expected.size();
    for (size_t i = 0; same && i < got.size(); ++i) {
        same = Same(expected[i], got[i]);
    }
    if (same) {
        return;
    }
    std::string table = "  expected                                  | got\n";
    for (size_t i = 0; i < std::max(got.size(), expected.size()); ++i) {
        std::string left = i < expected.size() ? Describe(expected[i]) : "";
        std::string right = i < got.size() ? Describe(got[i]) : "";
        bool match = i < expected.size() && i < got.size() && Same(expected[i], got[i]);
        left.resize(std::max<size_t>(left.size(), 42), ' ');
        table += (match ? "  " : "> ") + left + "| " + right + "\n";
    }
    ADD_FAILURE() << context << ": message sequence differs\n" << table;
}

// ---- A logging window class ----------------------------------------------------------------

// Per-window behaviour on top of logging: return a value to handle the message, nothing to
// leave it to DefWindowProcW.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

inline std::map<std::string, Handler>& Handlers() {
    static std::map<std::string, Handler> handlers;
    return handlers;
}

inline LRESULT CALLBACK LoggingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MessageLog::Instance().Record(window, message, wParam, lParam);
    auto handler = Handlers().find(MessageLog::Instance().NameOf(window));
    if (handler != Handlers().end()) {
        if (std::optional<LRESULT> result = handler->second(window, message, wParam, lParam)) {
            return *result;
        }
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
    std::vector<uint32_t> pixels;
    ce::user::ComposeScreen(pixels);
    std::string path = std::string(CE_BINARY_DIR) + "/" + name + ".png";
    EXPECT_TRUE(ce::gdi::WritePng(path, pixels, 240, 320)) << path;
    return path;
}

}  // namespace wmtest
