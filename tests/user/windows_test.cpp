// SPDX-License-Identifier: MIT
// Windows and classes: creation and destruction as message sequences, placement, the values
// GetWindowLongW keeps, text, and the relations between windows.
#include "tests/user/wm_test.h"
#include "user/remote.h"

namespace {

using namespace wmtest;

// Each test creates windows with TopLevel and Child, calls the window manager, and checks the
// return values, the messages recorded, or both. LoggingProc records every message first, then
// lets the entry in Handlers() under the window's name answer it, and otherwise passes it to
// DefWindowProcW. Tests that look at one action call ClearLog just before it, so that creation
// messages do not mix with the sequence they expect. The fixture destroys windows and clears
// handlers and log around each test, but registered classes, static counters and remote hooks
// outlast that, so a test that changes those has to restore them itself.
class WindowsTest : public WindowTest {};

TEST_F(WindowsTest, CreateSendsCreateInsideTheCallThenShowsAndActivates) {
    bool sawCreateBeforeReturn = false;
    HWND created = nullptr;
    // Installed before the window exists, because WM_CREATE arrives while CreateWindowExW is still
    // running.
    Handlers()["main"] = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CREATE) {
            // The variable is still null only until CreateWindowExW returns, while the handle
            // passed to the procedure must already count as a window.
            sawCreateBeforeReturn = created == nullptr && IsWindow(window);
        }
        return std::nullopt;
    };
    created = TopLevel(u"main");
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(sawCreateBeforeReturn);
    // The height of 294 is the 320-pixel screen less the 26 pixels above the window; size and move
    // come before the window is shown, activation and focus after.
    static const Msg on_create[] = {
        {"main", WM_CREATE},
        {"main", WM_SIZE, SIZE_RESTORED, MAKELPARAM(240, 294)},
        {"main", WM_MOVE, 0, MAKELPARAM(0, 26)},
        {"main", WM_SHOWWINDOW, TRUE},
        {"main", WM_ACTIVATE, WA_ACTIVE, 0},
        {"main", WM_SETFOCUS, 0},
    };
    ExpectSequence(Log(), on_create, "CreateWindowExW");
    EXPECT_EQ(GetActiveWindow(), created);
    EXPECT_EQ(GetFocus(), created);
}

TEST_F(WindowsTest, DefaultPlacementIsTheScreenBelowTheNavigationBar) {
    HWND window = TopLevel(u"main");
    RECT rect;
    ASSERT_TRUE(GetWindowRect(window, &rect));
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 26);
    EXPECT_EQ(rect.right, 240);
    EXPECT_EQ(rect.bottom, 320);
    // With no border or scroll bar the client area is the whole window, so its height is 320 - 26
    // = 294, counted from 0 rather than from the screen's top.
    RECT client;
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right, 240);
    EXPECT_EQ(client.bottom, 294);
}

TEST_F(WindowsTest, CreateFailingInWmCreateGivesNullAndDestroysTheWindow) {
    Handlers()["refuses"] = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CREATE) {
            return -1;
        }
        return std::nullopt;
    };
    EXPECT_EQ(TopLevel(u"refuses"), nullptr);
    // The refusal comes before the first WM_SIZE, so no size, show or activation message may
    // appear, yet the window still gets WM_DESTROY.
    static const Msg on_refused_create[] = {
        {"refuses", WM_CREATE},
        {"refuses", WM_DESTROY},
    };
    ExpectSequence(Log(), on_refused_create, "CreateWindowExW refused");
    EXPECT_TRUE(ce::user::TopLevelWindows().empty());
}

TEST_F(WindowsTest, CreateRejectsUnknownClassesAndOrphanChildren) {
    EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"x", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    // WS_CHILD with a null parent is refused even though the class exists.
    EXPECT_EQ(CreateWindowExW(0, kLoggingClass, u"x", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
}

TEST_F(WindowsTest, ClassNamesCompareWithoutCaseAndSystemClassesServeEveryModule) {
    auto module = reinterpret_cast<HINSTANCE>(uintptr_t{0x5000});
    HWND window = CreateWindowExW(0, u"loggingWINDOW", u"x", 0, 0, 0, 10, 10, nullptr, nullptr,
                                  module, nullptr);
    ASSERT_NE(window, nullptr);
    // Its hInstance stays null like that of the logging class, so the two names meet in the same
    // scope and differ only in case.
    WNDCLASSW duplicate{};
    duplicate.lpfnWndProc = LoggingProc;
    duplicate.lpszClassName = u"LOGGINGWINDOW";
    EXPECT_EQ(RegisterClassW(&duplicate), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
}

TEST_F(WindowsTest, ModuleClassesAreFoundByTheirModuleFirst) {
    auto module = reinterpret_cast<HINSTANCE>(uintptr_t{0x6000});
    // Static because a lambda converted to a WNDPROC cannot capture locals.
    static int ownCalls = 0;
    WNDCLASSW own{};
    own.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        ++ownCalls;
        return DefWindowProcW(window, message, wParam, lParam);
    };
    own.hInstance = module;
    own.lpszClassName = kLoggingClass;
    ASSERT_NE(RegisterClassW(&own), 0);
    ownCalls = 0;
    HWND window = CreateWindowExW(0, kLoggingClass, u"own", 0, 0, 0, 10, 10, nullptr, nullptr,
                                  module, nullptr);
    EXPECT_GT(ownCalls, 0);
    // The module's own procedure does not record messages, so an empty log shows that the class of
    // the same name registered without a module was not used.
    EXPECT_TRUE(Log().empty());
    EXPECT_FALSE(UnregisterClassW(kLoggingClass, module));  // a window still uses it
    DestroyWindow(window);
    // ResetWindowManager leaves classes registered, so without this the name would still be taken
    // for this module when the test is repeated.
    EXPECT_TRUE(UnregisterClassW(kLoggingClass, module));
}

TEST_F(WindowsTest, DestroySendsDestroyToTheWindowThenItsChildrenAndKillsTheirTimers) {
    HWND parent = TopLevel(u"parent");
    HWND child = Child(parent, u"child", 7, RECT{0, 0, 20, 20});
    SetTimer(child, 3, 100, nullptr);
    ClearLog();
    bool childAliveInParentDestroy = false;
    Handlers()["parent"] = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_DESTROY) {
            // Read while the parent handles WM_DESTROY: the parent hears first, and its children
            // must still be valid windows then.
            childAliveInParentDestroy = IsWindow(child) != FALSE;
        }
        return std::nullopt;
    };
    ASSERT_TRUE(DestroyWindow(parent));
    static const Msg on_destroy[] = {
        {"parent", WM_ACTIVATE, WA_INACTIVE, 0},
        {"parent", WM_KILLFOCUS, 0},
        {"parent", WM_DESTROY},
        {"child", WM_DESTROY},
    };
    ExpectSequence(Log(), on_destroy, "DestroyWindow");
    EXPECT_TRUE(childAliveInParentDestroy);
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    // The timer went with its window, so there is nothing left to kill.
    EXPECT_FALSE(KillTimer(child, 3));
    EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(WindowsTest, CloseByDefaultDestroys) {
    HWND window = TopLevel(u"main");
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(WindowsTest, DestroyingAnOwnerDestroysItsOwnedWindowsFirst) {
    HWND owner = TopLevel(u"owner");
    // Without WS_CHILD the parent argument names an owner, and GetParent returns that owner for a
    // popup.
    HWND owned = CreateWindowExW(0, kLoggingClass, u"owned", WS_POPUP, 0, 0, 10, 10, owner, nullptr,
                                 nullptr, nullptr);
    EXPECT_EQ(GetParent(owned), owner);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    ClearLog();
    DestroyWindow(owner);
    std::vector<Logged> log = Log();
    std::vector<std::string> destroyed;
    for (const Logged& logged : log) {
        if (logged.message == WM_DESTROY) {
            destroyed.push_back(logged.window);
        }
    }
    // The reverse of the order for children: an owned window gets its WM_DESTROY before its owner
    // does.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"owned", "owner"}));
}

TEST_F(WindowsTest, WindowLongsKeepTheirValues) {
    HWND parent = TopLevel(u"parent");
    HWND child = Child(parent, u"child", 1234, RECT{0, 0, 10, 10});
    EXPECT_EQ(GetWindowLongW(child, GWL_ID), 1234);
    EXPECT_EQ(GetDlgCtrlID(child), 1234);
    // The return value is the previous one, which is 0 for a new window.
    EXPECT_EQ(SetWindowLongW(child, GWL_USERDATA, 77), 0);
    EXPECT_EQ(GetWindowLongW(child, GWL_USERDATA), 77);
    EXPECT_TRUE(GetWindowLongW(child, GWL_STYLE) & WS_CHILD);
    // The class's 16 extra bytes hold two pointer-sized values, as DWL_MSGRESULT and DWL_USER
    // of a dialog do.
    SetWindowLongW(child, DWL_MSGRESULT, -5);
    // The value needs 33 bits, so it would come back changed if only 32 were stored.
    SetWindowLongW(child, DWL_USER, 0x123456789);
    EXPECT_EQ(GetWindowLongW(child, DWL_MSGRESULT), -5);
    EXPECT_EQ(GetWindowLongW(child, DWL_USER), 0x123456789);
    // Offsets 0 to 15 are the extra bytes, so 16 is the first one outside. As 0 could also be a
    // stored value, the last error tells the failure apart.
    EXPECT_EQ(GetWindowLongW(child, 16), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GetWindowLongW(nullptr, GWL_ID), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(WindowsTest, SubclassingReplacesTheProcedure) {
    HWND window = TopLevel(u"main");
    static WNDPROC original = nullptr;
    static int seen = 0;
    WNDPROC replacement = [](HWND w, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_USER) {
            ++seen;
        }
        return original(w, message, wParam, lParam);
    };
    // The replacement calls through this pointer for every message, so it has to be set before the
    // next message reaches the window.
    original = reinterpret_cast<WNDPROC>(
        SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(replacement)));
    EXPECT_EQ(original, &LoggingProc);
    ClearLog();
    SendMessageW(window, WM_USER, 0, 0);
    EXPECT_EQ(seen, 1);
    static const Msg on_subclassed_send[] = {{"main", WM_USER}};
    ExpectSequence(Log(), on_subclassed_send, "SendMessageW through a subclass");
}

TEST_F(WindowsTest, TextIsSetAndCopiedWithinTheBuffer) {
    HWND window = TopLevel(u"main");
    EXPECT_TRUE(SetWindowTextW(window, u"Pellisan"));
    EXPECT_EQ(GetWindowTextLengthW(window), 8);
    WCHAR buffer[5];
    // The size of 5 includes the terminator, which leaves room for 4 of the 8 characters.
    EXPECT_EQ(GetWindowTextW(window, buffer, 5), 4);
    EXPECT_EQ(std::u16string(buffer), u"Pell");
    EXPECT_EQ(GetWindowTextW(nullptr, buffer, 5), 0);
    // The failed call still ends the buffer, so the earlier "Pell" does not linger.
    EXPECT_EQ(buffer[0], u'\0');
}

TEST_F(WindowsTest, RelationsFollowCreationOrder) {
    HWND parent = TopLevel(u"parent");
    HWND first = Child(parent, u"first", 1, RECT{0, 0, 10, 10});
    HWND second = Child(parent, u"second", 2, RECT{0, 0, 10, 10});
    EXPECT_EQ(GetWindow(parent, GW_CHILD), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(second, GW_HWNDPREV), first);
    EXPECT_EQ(GetWindow(second, GW_HWNDFIRST), first);
    EXPECT_EQ(GetParent(first), parent);
    EXPECT_TRUE(IsChild(parent, second));
    EXPECT_FALSE(IsChild(first, second));
}

TEST_F(WindowsTest, MoveWindowTellsTheWindowAndConvertsCoordinates) {
    HWND parent = TopLevel(u"parent");
    HWND child = Child(parent, u"child", 1, RECT{5, 6, 25, 26});
    ClearLog();
    MoveWindow(parent, 0, 26, 240, 268, FALSE);
    // Only the height changes, from 294 to 268, so there is no WM_MOVE, and the child hears
    // nothing.
    static const Msg on_shorten[] = {{"parent", WM_SIZE, SIZE_RESTORED, MAKELPARAM(240, 268)}};
    ExpectSequence(Log(), on_shorten, "MoveWindow");
    POINT point{1, 2};
    ClientToScreen(child, &point);
    // Parent origin plus child origin plus point: 0 + 5 + 1 = 6 across and 26 + 6 + 2 = 34 down.
    EXPECT_EQ(point.x, 6);
    EXPECT_EQ(point.y, 34);
    ScreenToClient(child, &point);
    EXPECT_EQ(point.x, 1);
    EXPECT_EQ(point.y, 2);
    // On the screen the child covers x 5 to 24 and y 32 to 51.
    EXPECT_EQ(WindowFromPoint(POINT{10, 40}), child);
    EXPECT_EQ(WindowFromPoint(POINT{100, 100}), parent);
    // The shortened parent ends at 26 + 268 = 294, so y 300 is below it.
    EXPECT_EQ(WindowFromPoint(POINT{100, 300}), nullptr);
}

TEST_F(WindowsTest, FindWindowMatchesClassAndTitleWithoutCase) {
    HWND window = TopLevel(u"Pellisan Zidide");
    EXPECT_EQ(FindWindowW(u"loggingwindow", u"pellisan zidide"), window);
    // A null class name matches any class, leaving the title to decide.
    EXPECT_EQ(FindWindowW(nullptr, u"Pellisan Zidide"), window);
    EXPECT_EQ(FindWindowW(u"LoggingWindow", u"Other"), nullptr);
}

TEST_F(WindowsTest, FindWindowAsksTheHostForOtherProcessesAndRaisesThroughTheProxy) {
    std::optional<std::u16string> askedClass;
    int raised = 0;
    ce::user::SetRemoteWindowHooks({
        .find = [&](const std::optional<std::u16string>& className,
                    const std::optional<std::u16string>&) -> std::optional<uint64_t> {
            // No window of this process matches, so the search reaches this hook, and the
            // identifier it returns comes back wrapped in a proxy handle.
            askedClass = className;
            return 42;
        },
        .raise = [&](uint64_t remote) { raised += remote == 42 ? 1 : 100; },
    });
    HWND proxy = FindWindowW(u"PELLISAN", u"Pellisan Zidide");
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(askedClass, u"PELLISAN");
    // On Windows CE the lowest bit set in the handle asks for the owned windows to come forward
    // too; the proxy must be recognised with that bit on.
    auto withOwned = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(proxy) | 1);
    EXPECT_TRUE(SetForegroundWindow(withOwned));
    // A wrong identifier would add 100, so exactly 1 means one call with 42.
    EXPECT_EQ(raised, 1);
    // The hooks hold references to this test's locals, so they must be gone before it returns.
    ce::user::SetRemoteWindowHooks({});
    EXPECT_EQ(FindWindowW(u"PELLISAN", nullptr), nullptr);
}

}  // namespace
