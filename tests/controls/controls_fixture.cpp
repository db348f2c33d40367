// SPDX-License-Identifier: MIT
// The control tests' fixture (see controls_fixture.h).
#include "controls_fixture.h"

#include "host/compositor.h"

namespace controls_test {

// A window procedure gets no fixture pointer, so ParentProc finds the running test here. It is set
// from SetUp to the end of TearDown; while it is null, messages get only the default handling.
ControlsTest* ControlsTest::current_ = nullptr;

// Notification codes are negative numbers held in a UINT, hence the cast in the default case:
// NM_CLICK reads "notify -2" and not a number above four billion.
std::string NotificationName(UINT code) {
    switch (code) {
        case TCN_SELCHANGING:
            return "TCN_SELCHANGING";
        case TCN_SELCHANGE:
            return "TCN_SELCHANGE";
        case TVN_ITEMEXPANDINGW:
            return "TVN_ITEMEXPANDINGW";
        case TVN_ITEMEXPANDEDW:
            return "TVN_ITEMEXPANDEDW";
        case TVN_SELCHANGINGW:
            return "TVN_SELCHANGINGW";
        case TVN_SELCHANGEDW:
            return "TVN_SELCHANGEDW";
        case NM_DBLCLK:
            return "NM_DBLCLK";
        default:
            return "notify " + std::to_string(static_cast<int>(code));
    }
}

std::string CommandName(UINT code) {
    switch (code) {
        case BN_CLICKED:
            return "BN_CLICKED";
        case EN_SETFOCUS:
            return "EN_SETFOCUS";
        case EN_KILLFOCUS:
            return "EN_KILLFOCUS";
        case EN_CHANGE:
            return "EN_CHANGE";
        default:
            return "code " + std::to_string(code);
    }
}

// Converts unit by unit, so only ASCII text comes through unchanged.
std::string Narrow(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

// Reads at most 511 characters, as the buffer also holds the terminator; longer text is cut.
std::u16string TextOf(HWND window) {
    WCHAR buffer[512] = {};
    int length = GetWindowTextW(window, buffer, 512);
    return std::u16string(buffer, static_cast<size_t>(length));
}

RECT ScreenRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Records first and answers second, so a line shows the control as it was before answer_ could
// change it. Both calls run inside the control's notification, and what is returned here is what
// the control gets.
LRESULT CALLBACK ControlsTest::ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlsTest* test = current_;
    if (test && message == WM_COMMAND) {
        std::string line =
            "WM_COMMAND " + std::to_string(LOWORD(wParam)) + " " + CommandName(HIWORD(wParam));
        if (test->describeCommand_) {
            line += " " + test->describeCommand_(reinterpret_cast<HWND>(lParam));
        }
        test->heard_.push_back(line);
    } else if (test && message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        std::string line = NotificationName(header->code);
        // Only these codes are known here to carry an NMTREEVIEWW, so the code is checked before
        // the cast. The action tells expanding (2) from collapsing (1).
        if (header->code == TVN_ITEMEXPANDINGW || header->code == TVN_ITEMEXPANDEDW) {
            line +=
                " action " + std::to_string(reinterpret_cast<const NMTREEVIEWW*>(lParam)->action);
        }
        // Asked during the notification: TCN_SELCHANGING still shows the old tab, TCN_SELCHANGE
        // the new one.
        if (header->code == TCN_SELCHANGING || header->code == TCN_SELCHANGE) {
            line +=
                " current " + std::to_string(SendMessageW(header->hwndFrom, TCM_GETCURSEL, 0, 0));
        }
        test->heard_.push_back(line);
    }
    if (test && test->answer_ && (message == WM_COMMAND || message == WM_NOTIFY)) {
        return test->answer_(window, message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void ControlsTest::SetUp() {
    ce::device::SetTimeMode(ce::device::TimeMode::Virtual);
    ce::host::SetBackend(&backend_);
    InitCommonControls();
    current_ = this;
    // The class outlives each test, and registering the same name again would fail. After a
    // failure the flag stays false and the next test tries again.
    static bool registered = false;
    if (!registered) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = ParentProc;
        windowClass.lpszClassName = u"ControlsTestParent";
        windowClass.hbrBackground = GetStockObject(WHITE_BRUSH);
        registered = RegisterClassW(&windowClass) != 0;
    }
    // A popup without border or caption, so its client area is the whole window, from y 26 to 320.
    parent_ = CreateWindowExW(0, u"ControlsTestParent", u"Parent", WS_POPUP | WS_VISIBLE, 0, 26,
                              240, 294, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
    Pump();
}

void ControlsTest::TearDown() {
    DestroyWindow(parent_);
    // Leftover steps may refer to locals of the test body that has ended, so they are dropped
    // before messages are handled again.
    backend_.steps.clear();
    Pump();
    MSG message;
    // Pump stops at a WM_QUIT. This loop throws away whatever is still queued behind it, so that
    // the next test starts with an empty queue.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    // The backend is a member of this fixture and dies with it, so the host must let go of it
    // first.
    ce::host::SetBackend(nullptr);
    current_ = nullptr;
}

HWND ControlsTest::CreateControl(LPCWSTR className, LPCWSTR text, DWORD style, int x, int y,
                                 int width, int height, int id) {
    HWND control = CreateWindowExW(
        0, className, text, style | WS_CHILD | WS_VISIBLE, x, y, width, height, parent_,
        reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void.
    EXPECT_NE(control, nullptr);
    return control;
}

// Returns when the queue is empty or at WM_QUIT, which it removes. TranslateMessage is what turns
// key downs into WM_CHAR.
void ControlsTest::Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void ControlsTest::Tap(int screenX, int screenY) {
    // Far enough in time from any earlier tap not to make a double tap of it.
    ce::device::AdvanceTime(1000);
    ce::user::DeliverPen(ce::user::PenAction::Down, screenX, screenY);
    ce::user::DeliverPen(ce::user::PenAction::Up, screenX, screenY);
    Pump();
}

void ControlsTest::DoubleTap(int screenX, int screenY) {
    Tap(screenX, screenY);
    // Only 100 ms pass before the second tap. Calling Tap again would move the time on by 1000 and
    // make two single taps.
    ce::device::AdvanceTime(100);
    ce::user::DeliverPen(ce::user::PenAction::Down, screenX, screenY);
    ce::user::DeliverPen(ce::user::PenAction::Up, screenX, screenY);
    Pump();
}

void ControlsTest::TapCentre(HWND window) {
    RECT rect = ScreenRectOf(window);
    Tap((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void ControlsTest::Key(int virtualKey, bool shift) {
    ce::user::DeliverKey(virtualKey, true, shift, false);
    ce::user::DeliverKey(virtualKey, false, shift, false);
    Pump();
}

// Sends characters without any key down or key up around them.
void ControlsTest::Type(std::u16string_view text) {
    for (char16_t character : text) {
        ce::user::DeliverChar(character);
    }
    Pump();
}

std::vector<uint32_t> ControlsTest::Screen() {
    Pump();
    // The span does not own its pixels; the returned copy can be kept and compared with a later
    // screen.
    std::span<const uint32_t> pixels = ce::host::ComposeScreen().pixels;
    return {pixels.begin(), pixels.end()};
}

}  // namespace controls_test
