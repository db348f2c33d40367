// SPDX-License-Identifier: MIT
// Pen and host input: click activation in the platform's order, double taps, disabled windows,
// capture, the pen going through group boxes, the host window's focus, close and raise.
#include "host/screen_description.h"
#include "tests/user/wm_test.h"

namespace {

using namespace wmtest;

// The backend is a member, so it is the device's host from before SetUp until after TearDown. It
// puts the device on virtual time, which makes the pauses between taps exact.
class InputTest : public WindowTest {
protected:
    // Two top-level windows side by side: "left" below, "right" on top and active.
    void MakeTwoWindows(const WCHAR* leftClass = kLoggingClass) {
        // The order of creation matters: the window made last is on top and active.
        left_ = TopLevel(u"left", WS_VISIBLE, leftClass);
        right_ = TopLevel(u"right");
        // The two windows share the 240 pixel width below the navigation bar. A screen point turns
        // into client coordinates by taking off 0,26 for "left" and 120,26 for "right".
        MoveWindow(left_, 0, 26, 120, 200, FALSE);
        MoveWindow(right_, 120, 26, 120, 200, FALSE);
        // What creation and moving left in the queue is handled first and then dropped from the
        // log, so that a test's table starts with its own action.
        RunUntilIdle();
        ClearLog();
    }
    HWND left_{};
    HWND right_{};
    StepBackend backend_;
};

TEST_F(InputTest, TapOnAnInactiveWindowActivatesItBeforeThePenArrives) {
    MakeTwoWindows();
    ASSERT_EQ(GetActiveWindow(), right_);
    // Screen point 10,40 lies in "left", at client point 10,14, which is what the pen messages
    // carry.
    backend_.Tap(10, 40);
    RunSteps(backend_);
    // Activation is sent while the tap is taken from the queue; the pen is dispatched.
    const Msg on_click_activate[] = {
        {"right", WM_ACTIVATE, WA_INACTIVE, AsLParam(left_), kSent},
        {"left", WM_ACTIVATE, WA_CLICKACTIVE, AsLParam(right_), kSent},
        {"right", WM_KILLFOCUS, AsWParam(left_), 0, kSent},
        {"left", WM_SETFOCUS, AsWParam(right_), 0, kSent},
        {"left", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 14), kPosted},
        {"left", WM_LBUTTONUP, 0, MAKELPARAM(10, 14), kPosted},
    };
    ExpectSequence(Log(), on_click_activate, "a tap on the inactive window");
    EXPECT_EQ(GetActiveWindow(), left_);
    EXPECT_EQ(ce::user::TopLevelWindows().front(), left_);
    // The message position stays in screen pixels, unlike the lParam of the pen messages.
    EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(10, 40)));
}

TEST_F(InputTest, ClosingTheActiveWindowActivatesTheTopmostEnabledOne) {
    MakeTwoWindows();
    HWND third = TopLevel(u"third");
    // From the top the order is now third, right, left. With "right" disabled, the activation has
    // to pass over it and reach "left".
    EnableWindow(right_, FALSE);
    ClearLog();
    DestroyWindow(third);
    const Msg on_close_active[] = {
        {"third", WM_ACTIVATE, WA_INACTIVE, AsLParam(left_)},
        {"left", WM_ACTIVATE, WA_ACTIVE, AsLParam(third)},
        {"third", WM_KILLFOCUS, AsWParam(left_)},
        {"left", WM_SETFOCUS, AsWParam(third)},
        {"third", WM_DESTROY},
    };
    // The activation and focus messages come before WM_DESTROY, so "third" still receives its own.
    // Afterwards its handle serves only as a number to compare.
    ExpectSequence(Log(), on_close_active, "DestroyWindow of the active window");
    EXPECT_EQ(GetActiveWindow(), left_);
}

TEST_F(InputTest, SetActiveWindowAndSetFocusSendTheirMessages) {
    MakeTwoWindows();
    HWND child = Child(left_, u"child", 3, RECT{0, 0, 20, 20});
    ClearLog();
    // SetFocus returns the previous focus window. It first activates the child's top-level window,
    // but the focus goes straight to the child: "left" gets WM_ACTIVATE and no WM_SETFOCUS.
    EXPECT_EQ(SetFocus(child), right_);
    const Msg on_focus_other_window[] = {
        {"right", WM_ACTIVATE, WA_INACTIVE, AsLParam(left_)},
        {"left", WM_ACTIVATE, WA_ACTIVE, AsLParam(right_)},
        {"right", WM_KILLFOCUS, AsWParam(child)},
        {"child", WM_SETFOCUS, AsWParam(right_)},
    };
    ExpectSequence(Log(), on_focus_other_window, "SetFocus on a child of an inactive window");
    EXPECT_EQ(GetFocus(), child);
    // The return value is the top-level window that was active, not the child that held the focus.
    EXPECT_EQ(SetActiveWindow(right_), left_);
    EXPECT_EQ(GetFocus(), right_);
    // Hiding the focused child leaves the focus with its parent.
    SetFocus(child);
    ShowWindow(child, SW_HIDE);
    EXPECT_EQ(GetFocus(), left_);
}

TEST_F(InputTest, SetForegroundWindowMasksTheOwnedWindowsBitAndPrefersAModalWindow) {
    MakeTwoWindows();
    // As a popup it takes left_ as its owner, not its parent. Disabling that owner below sets up
    // the state a modal dialog creates.
    HWND modal = CreateWindowExW(0, kLoggingClass, u"modal", WS_POPUP | WS_VISIBLE, 20, 60, 80, 80,
                                 left_, nullptr, nullptr, nullptr);
    EnableWindow(left_, FALSE);
    SetActiveWindow(right_);
    // A set lowest bit in the handle asks for the owned windows to come forward too. It is no part
    // of the handle and must be masked off before the window is looked up.
    auto withOwned = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(left_) | 1);
    EXPECT_TRUE(SetForegroundWindow(withOwned));
    // left_ is disabled and cannot be activated, so its modal popup is. Both still rise above
    // right_, which was active until now.
    EXPECT_EQ(GetActiveWindow(), modal);
    const std::vector<HWND>& order = ce::user::TopLevelWindows();
    EXPECT_EQ(order[0], modal);
    EXPECT_EQ(order[1], left_);
}

TEST_F(InputTest, TwoQuickTapsAtOnePointAreADoubleTapForWindowsThatTakeThem) {
    MakeTwoWindows(kDoubleTapClass);
    // No Wait stands between the taps, so no device time passes from one to the next.
    backend_.Tap(10, 40);
    backend_.Tap(10, 40);
    backend_.Tap(10, 40);  // a third tap starts over
    RunSteps(backend_);
    std::vector<UINT> messages;
    for (const Logged& logged : Log()) {
        // The numeric bound keeps the button messages and drops activation, focus and
        // WM_MOUSEMOVE, whose values are lower.
        if (logged.window == "left" && logged.message >= WM_LBUTTONDOWN) {
            messages.push_back(logged.message);
        }
    }
    // The double-click message takes the place of the second press and is not added to it; its
    // release is an ordinary WM_LBUTTONUP.
    EXPECT_EQ(messages, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                           WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

// The first tap is always at 10,40 on "left"; the second is at secondX,40 after pauseMs of device
// time.
struct TapPairCase {
    const char* name;
    bool doubleTapClass;
    int secondX;
    uint64_t pauseMs;
    bool doubleTap;
};

class DoubleTapTest : public InputTest, public ::testing::WithParamInterface<TapPairCase> {};

TEST_P(DoubleTapTest, SecondTapIsADoubleTapOnlyWhenEverythingMatches) {
    const TapPairCase& taps = GetParam();
    MakeTwoWindows(taps.doubleTapClass ? kDoubleTapClass : kLoggingClass);
    backend_.Tap(10, 40);
    if (taps.pauseMs > 0) {
        backend_.Wait(taps.pauseMs);
    }
    backend_.Tap(taps.secondX, 40);
    RunSteps(backend_);
    // Counts over all windows, so a double tap that reached the wrong one would show as well.
    int doubleTaps = 0;
    for (const Logged& logged : Log()) {
        doubleTaps += logged.message == WM_LBUTTONDBLCLK ? 1 : 0;
    }
    EXPECT_EQ(doubleTaps, taps.doubleTap ? 1 : 0) << taps.name;
}

// The time limit is exclusive: 499 ms still pairs the taps, 500 ms does not. One pixel of
// difference is enough to part them. Screen x 130 is client x 10 in "right", the same client point
// as the first tap but in another window.
INSTANTIATE_TEST_SUITE_P(Taps, DoubleTapTest,
                         ::testing::Values(TapPairCase{"same point, at once", true, 10, 0, true},
                                           TapPairCase{"499 ms apart", true, 10, 499, true},
                                           TapPairCase{"500 ms apart", true, 10, 500, false},
                                           TapPairCase{"another point", true, 11, 0, false},
                                           TapPairCase{"class without double taps", false, 10, 0,
                                                       false},
                                           TapPairCase{"another window", true, 130, 0, false}));

TEST_F(InputTest, DisabledWindowsGetNoPen) {
    MakeTwoWindows();
    // The child covers screen points from 0,26 up to, but not including, 50,76. The first tap
    // therefore hits it and the second, at 100,100, misses it.
    HWND child = Child(left_, u"child", 3, RECT{0, 0, 50, 50});
    EnableWindow(child, FALSE);
    ClearLog();
    backend_.Tap(10, 40);  // on the disabled child: its parent takes the pen
    // Queued as a step, because a direct call would disable the window before the first tap is
    // delivered.
    backend_.Then([this] { EnableWindow(left_, FALSE); });
    backend_.Tap(100, 100);  // on the disabled window: nothing at all
    RunSteps(backend_);
    std::vector<std::string> pen;
    for (const Logged& logged : Log()) {
        if (logged.message == WM_LBUTTONDOWN) {
            pen.push_back(logged.window);
        }
    }
    EXPECT_EQ(pen, (std::vector<std::string>{"left"}));
    // The first tap activated "left"; disabling it and tapping it again leave that unchanged.
    EXPECT_EQ(GetActiveWindow(), left_);
}

TEST_F(InputTest, CaptureTakesThePenWhereverItIs) {
    MakeTwoWindows();
    // Activated beforehand, so that the captured press brings no activation messages into the log.
    SetActiveWindow(left_);
    SetCapture(left_);
    ClearLog();
    // The point lies over "right", but the capture sends it to "left", measured from that window's
    // corner: 130,30 becomes 130,4. The move to 5,20 gives 5,-6, so captured coordinates can be
    // negative.
    backend_.Then([] { ce::user::DeliverPen(ce::user::PenAction::Down, 130, 30); });
    backend_.Then([] { ce::user::DeliverPen(ce::user::PenAction::Move, 5, 20); });
    backend_.Then([] { ReleaseCapture(); });
    // With the capture released, the same screen point belongs to "right" again, as client point
    // 10,4.
    backend_.Then([] { ce::user::DeliverPen(ce::user::PenAction::Up, 130, 30); });
    RunSteps(backend_);
    const Msg on_captured_pen[] = {
        {"left", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(130, 4)},
        {"left", WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, -6)},
        {"left", WM_CAPTURECHANGED, 0, 0},
        {"right", WM_LBUTTONUP, 0, MAKELPARAM(10, 4)},
    };
    ExpectSequence(Log(), on_captured_pen, "pen under capture");
}

TEST_F(InputTest, PenGoesThroughGroupBoxesAndWindowsThatAnswerTransparent) {
    MakeTwoWindows();
    // It covers "below" completely, so only its HTTRANSPARENT answer lets a point get through.
    HWND transparent = Child(left_, u"transparent", 1, RECT{0, 0, 100, 100});
    HWND below = Child(left_, u"below", 2, RECT{10, 10, 40, 40});
    Handlers()["transparent"] = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return message == WM_NCHITTEST ? std::optional<LRESULT>(HTTRANSPARENT) : std::nullopt;
    };
    // In client coordinates this is 20,20, inside both children. The next point, 80,74, is inside
    // the transparent one only and falls through to the parent. The log cannot show this, as it
    // leaves WM_NCHITTEST out.
    EXPECT_EQ(WindowFromPoint(POINT{20, 46}), below);
    EXPECT_EQ(WindowFromPoint(POINT{80, 100}), left_);
    (void)transparent;
}

TEST_F(InputTest, KeysGoToTheFocusedWindow) {
    MakeTwoWindows();
    HWND child = Child(right_, u"child", 3, RECT{0, 0, 20, 20});
    // "right" stays the active window while its child holds the focus, so the test tells the two
    // apart.
    SetFocus(child);
    ClearLog();
    backend_.Then([] { ce::user::DeliverChar(u'x'); });
    RunSteps(backend_);
    const Msg on_typed[] = {{"child", WM_CHAR, u'x'}};
    ExpectSequence(Log(), on_typed, "a typed character");
}

// What one key press and release make at the focused window, with the character that
// TranslateMessage adds for the keys that type one.
struct KeyCase {
    const char* name;
    int virtualKey;
    bool shift;
    bool control;
    bool alt;
    // Empty for a key that types nothing; then no WM_CHAR may appear between down and up.
    std::optional<WPARAM> character;
};

class KeyMessages : public InputTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyMessages, KeyDownItsCharacterAndKeyUp) {
    const KeyCase& key = GetParam();
    HWND window = TopLevel(u"focused");
    SetFocus(window);
    RunUntilIdle();
    ClearLog();
    // Press and release go in during one idle moment, so the release is already waiting when the
    // press is translated. The character must still come out ahead of it.
    backend_.Then([&] {
        ce::user::DeliverKey(key.virtualKey, true, key.shift, key.control, key.alt);
        ce::user::DeliverKey(key.virtualKey, false, key.shift, key.control, key.alt);
    });
    RunSteps(backend_);
    const auto virtualKey = static_cast<WPARAM>(key.virtualKey);
    // TranslateMessage posts the character, so that it comes between the key's down and up.
    std::vector<Msg> expected = {{"focused", WM_KEYDOWN, virtualKey, 1, kPosted}};
    if (key.character) {
        expected.push_back({"focused", WM_CHAR, *key.character, 1, kPosted});
    }
    // The lParam holds a repeat count of 1 with bits 30 and 31 set, for a key that was down and is
    // being released. The unsigned literal keeps the value from being sign-extended in a 64-bit
    // LPARAM.
    expected.push_back(
        {"focused", WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001u), kPosted});
    ExpectSequence(Log(), expected, key.name);
}

// Control with a letter types the letter's place in the alphabet: A gives 1, Q gives 17. With Alt
// the key messages stay WM_KEYDOWN and WM_KEYUP, only without a character. The names become test
// names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMessages,
    testing::Values(KeyCase{"a", 'A', false, false, false, u'a'},
                    KeyCase{"shift_a", 'A', true, false, false, u'A'},
                    KeyCase{"ctrl_a", 'A', false, true, false, 1},
                    KeyCase{"ctrl_q", 'Q', false, true, false, 17},
                    KeyCase{"alt_a", 'A', false, false, true, std::nullopt},
                    KeyCase{"digit", '7', false, false, false, u'7'},
                    KeyCase{"shift_digit", '2', true, false, false, u'@'},
                    KeyCase{"enter", VK_RETURN, false, false, false, u'\r'},
                    KeyCase{"alt_enter", VK_RETURN, false, false, true, std::nullopt},
                    KeyCase{"space", VK_SPACE, false, false, false, u' '},
                    KeyCase{"escape", VK_ESCAPE, false, false, false, 0x1B},
                    KeyCase{"backspace", VK_BACK, false, false, false, 8},
                    KeyCase{"tab", VK_TAB, false, false, false, 9},
                    KeyCase{"left", VK_LEFT, false, false, false, std::nullopt},
                    KeyCase{"home", VK_HOME, false, false, false, std::nullopt},
                    KeyCase{"end", VK_END, false, false, false, std::nullopt},
                    KeyCase{"delete", VK_DELETE, false, false, false, std::nullopt},
                    KeyCase{"f10", VK_F10, false, false, false, std::nullopt},
                    KeyCase{"alt_alone", VK_MENU, false, false, false, std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(InputTest, HostFocusDeactivatesAndReactivatesKeepingTheFocus) {
    MakeTwoWindows();
    HWND child = Child(right_, u"child", 3, RECT{0, 0, 20, 20});
    SetFocus(child);
    ClearLog();
    backend_.Then([] { ce::user::DeliverHostFocus(false); });
    backend_.Then([this] {
        EXPECT_EQ(GetActiveWindow(), nullptr);
        // The navigation bar keeps the title of "right" even while no window is active.
        EXPECT_EQ(ce::host::FormatDump({ce::host::DescribeScreen()[0]}),
                  "NavBar id=0 \"right\" 0,0,240,26\n");
        ce::user::DeliverHostFocus(true);
    });
    RunSteps(backend_);
    // The zeros stand for the other window, as none on the device takes over. The focus comes back
    // to the child, not to the top-level window that is reactivated.
    const Msg on_host_focus[] = {
        {"right", WM_ACTIVATE, WA_INACTIVE, 0},
        {"child", WM_KILLFOCUS, 0},
        {"right", WM_ACTIVATE, WA_ACTIVE, 0},
        {"child", WM_SETFOCUS, 0},
    };
    ExpectSequence(Log(), on_host_focus, "the host window losing and regaining focus");
    EXPECT_EQ(GetActiveWindow(), right_);
    EXPECT_EQ(GetFocus(), child);
}

TEST_F(InputTest, HostCloseAsksTheMainWindowAndRaiseBringsItForward) {
    WNDCLASSW program{};
    program.lpfnWndProc = LoggingProc;
    program.hInstance = reinterpret_cast<HINSTANCE>(uintptr_t{0x7000});
    program.lpszClassName = u"ProgramWindow";
    RegisterClassW(&program);
    HWND main = CreateWindowExW(0, u"ProgramWindow", u"program", WS_VISIBLE, CW_USEDEFAULT, 0,
                                CW_USEDEFAULT, 0, nullptr, nullptr, program.hInstance, nullptr);
    // Made after the program's window, these two cover it and take the activation, so the raise
    // has something to change.
    MakeTwoWindows();
    backend_.Then([] { ce::user::DeliverRaise(); });
    backend_.Then([&] {
        // Checked one idle moment after the raise and before the close, which destroys the window.
        EXPECT_EQ(GetActiveWindow(), main);
        ce::user::DeliverHostClose();
    });
    RunSteps(backend_);
    EXPECT_EQ(backend_.raised(), 1);
    EXPECT_FALSE(IsWindow(main));
    // A class can be unregistered only once its windows are gone, so this comes after the close,
    // with the instance it was registered with.
    UnregisterClassW(u"ProgramWindow", program.hInstance);
}

// No window is made here, so the taps, the key and the character have no target.
TEST_F(InputTest, TapsAnywhereAndKeysWithNothingToTakeThemDoNoHarm) {
    backend_.Tap(-5, -5);
    backend_.Tap(5000, 5000);
    backend_.Tap(10, 10);  // the navigation bar without its ok button
    backend_.Key(VK_RETURN);
    backend_.Then([] { ce::user::DeliverChar(u'a'); });
    RunSteps(backend_);
    // Holds once the queue of steps is empty and no wait is pending, so none of the input stopped
    // the run early.
    EXPECT_TRUE(backend_.Finished());
}

}  // namespace
