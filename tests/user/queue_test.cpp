// SPDX-License-Identifier: MIT
// The message queue: sends run at once (also nested), posts wait, WM_PAINT and WM_TIMER come
// when nothing else is queued, WM_QUIT ends GetMessageW, keys become characters and commands.
#include "tests/user/wm_test.h"

namespace {

using namespace wmtest;

class QueueTest : public WindowTest {};

TEST_F(QueueTest, NestedSendsRunCompletelyBeforeEachReturns) {
    HWND first = TopLevel(u"first");
    HWND second = TopLevel(u"second");
    // Handlers are found by the window's title. A returned value ends the message there; nullopt
    // lets it go on to its normal handling.
    Handlers()["first"] = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER) {
            return SendMessageW(second, WM_USER + 1, 0, 0) + 1;
        }
        if (message == WM_USER + 2) {
            return 10;
        }
        return std::nullopt;
    };
    Handlers()["second"] = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER + 1) {
            return SendMessageW(first, WM_USER + 2, 0, 0) + 1;
        }
        return std::nullopt;
    };
    ClearLog();
    // first passes WM_USER on to second, which sends WM_USER + 2 back to first while first is
    // still waiting. That innermost call returns 10, second adds 1 to make 11, and first adds 1 to
    // make 12.
    EXPECT_EQ(SendMessageW(first, WM_USER, 0, 0), 12);
    static const Msg on_nested_send[] = {
        {"first", WM_USER, 0, 0, kSent},
        {"second", WM_USER + 1, 0, 0, kSent},
        {"first", WM_USER + 2, 0, 0, kSent},
    };
    ExpectSequence(Log(), on_nested_send, "SendMessageW nested");
}

TEST_F(QueueTest, PostedMessagesWaitAndSentOnesDoNot) {
    HWND window = TopLevel(u"main");
    ClearLog();
    PostMessageW(window, WM_USER, 1, 2);
    // Sent after the post but logged before it, since a send calls the procedure directly while
    // the post waits until the queue is run.
    SendMessageW(window, WM_USER + 1, 3, 4);
    static const Msg on_send_after_post[] = {{"main", WM_USER + 1, 3, 4, kSent}};
    ExpectSequence(Log(), on_send_after_post, "PostMessageW then SendMessageW");
    RunUntilIdle();
    static const Msg on_dispatch[] = {{"main", WM_USER, 1, 2, kPosted}};
    ExpectSequence(Log(), on_dispatch, "the posted message dispatched");
}

// A WM_CLOSE the procedure leaves to DefWindowProcW destroys the window; one it handles does
// not. Activation and focus messages may come with the destruction of the only window.
TEST_F(QueueTest, AnUnhandledCloseDestroysTheWindowThroughTheDefaultProcedure) {
    HWND kept = TopLevel(u"kept");
    // Returning 0 counts as handled, so the default procedure never sees this WM_CLOSE and the
    // window survives.
    Handlers()["kept"] = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return message == WM_CLOSE ? std::optional<LRESULT>(0) : std::nullopt;
    };
    ClearLog();
    SendMessageW(kept, WM_CLOSE, 0, 0);
    static const Msg on_handled_close[] = {{"kept", WM_CLOSE}};
    ExpectSequence(Log(), on_handled_close, "a handled WM_CLOSE");
    EXPECT_TRUE(IsWindow(kept));
    // Removed so that the next window is the only one and its destruction cannot pass activation
    // to this one.
    DestroyWindow(kept);

    HWND closed = TopLevel(u"closed");
    ClearLog();
    SendMessageW(closed, WM_CLOSE, 0, 0);
    // WM_CLOSE must have reached the default procedure, and WM_DESTROY must follow. The activation
    // and focus messages between them may or may not appear.
    static const Msg on_default_close[] = {
        {"closed", WM_CLOSE, std::nullopt, std::nullopt, kDefault},
        {"closed", WM_ACTIVATE, WA_INACTIVE, std::nullopt, kOptional},
        {"closed", WM_KILLFOCUS, std::nullopt, std::nullopt, kOptional},
        {"closed", WM_DESTROY},
    };
    ExpectSequence(Log(), on_default_close, "an unhandled WM_CLOSE");
    EXPECT_FALSE(IsWindow(closed));
}

// The order in which the queue hands out what is pending.
TEST_F(QueueTest, PaintAndTimersComeOnlyWhenNothingElseIsQueued) {
    HWND window = TopLevel(u"main");
    RunUntilIdle();
    SetTimer(window, 1, 10, nullptr);
    // The timer is due and the window invalid before the two posts are made, so the expected order
    // cannot come from the order of arrival.
    ce::device::AdvanceTime(10);
    InvalidateRect(window, nullptr, TRUE);
    PostMessageW(window, WM_USER, 0, 0);
    PostMessageW(window, WM_USER + 1, 0, 0);
    std::vector<UINT> order;
    MSG message;
    // The size is tested first, so the loop stops after four messages without removing a fifth;
    // the check below then proves that the queue is empty.
    while (order.size() < 4 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(message.message);
        // Dispatching is what gets the window painted; an area left invalid would bring WM_PAINT
        // again in place of the timer.
        DispatchMessageW(&message);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_USER + 1, WM_PAINT, WM_TIMER}));
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) << message.message;
}

TEST_F(QueueTest, PaintIsTakenCareOfWhenTheProcedureDoesNotPaint) {
    HWND window = TopLevel(u"main");
    // Claims WM_PAINT without calling BeginPaint, so the procedure itself never validates the
    // window. Unless that is done for it, WM_PAINT would keep coming back and the queue would
    // never run dry.
    Handlers()["main"] = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return message == WM_PAINT ? std::optional<LRESULT>(0) : std::nullopt;
    };
    RunUntilIdle();
    MSG message;
    EXPECT_FALSE(PeekMessageW(&message, window, 0, 0, PM_REMOVE));
}

TEST_F(QueueTest, BeginPaintErasesWithTheClassBrushAndValidates) {
    HWND window = TopLevel(u"main");
    int erased = 0;
    Handlers()["main"] = [&](HWND w, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Only counts and falls through to nullopt, so the background is still erased by the
        // default handling.
        if (message == WM_ERASEBKGND) {
            ++erased;
        }
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(w, &paint);
            EXPECT_NE(dc, nullptr);
            EXPECT_EQ(paint.rcPaint.right, 240);
            EndPaint(w, &paint);
            return 0;
        }
        return std::nullopt;
    };
    RunUntilIdle();
    EXPECT_EQ(erased, 1);
    // FALSE asks for no erasing, so the repaint that UpdateWindow forces at once, without the
    // queue, must leave the count at 1.
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    EXPECT_EQ(erased, 1);
    ValidateRect(window, nullptr);
    MSG message;
    // The filter limits the search to WM_PAINT, so other messages cannot disturb the check.
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
}

TEST_F(QueueTest, TimersFireOnDeviceTimeAndCallTheirCallback) {
    HWND window = TopLevel(u"main");
    RunUntilIdle();
    // Static because the callback cannot capture; calls is reset below for repeated runs.
    static int calls = 0;
    static UINT_PTR calledWith = 0;
    calls = 0;
    SetTimer(window, 5, 1000, [](HWND, UINT, UINT_PTR id, DWORD) {
        ++calls;
        calledWith = id;
    });
    ClearLog();
    // One millisecond short of the period, so nothing may fire; the next single millisecond makes
    // it due.
    ce::device::AdvanceTime(999);
    RunUntilIdle();
    EXPECT_EQ(calls, 0);
    ce::device::AdvanceTime(1);
    RunUntilIdle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledWith, 5u);
    // A late timer fires once, not once for every period it missed.
    ce::device::AdvanceTime(3500);
    RunUntilIdle();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(Log().empty());  // a callback timer bypasses the window procedure
    // The first call finds the timer and removes it, so the second has nothing left to kill and
    // fails.
    EXPECT_TRUE(KillTimer(window, 5));
    EXPECT_FALSE(KillTimer(window, 5));
}

TEST_F(QueueTest, PostedTimerMessagesCallOnlyRealCallbacks) {
    HWND window = TopLevel(u"main");
    RunUntilIdle();
    ClearLog();
    // The lParam of a WM_TIMER names its callback, but no timer was ever set with 0x1234. Calling
    // it would jump to an invalid address.
    PostMessageW(window, WM_TIMER, 9, 0x1234);
    RunUntilIdle();  // must not call the bogus callback
    // With lParam 0 there is no callback, so this one goes to the window procedure, and it is the
    // one expected in the log.
    PostMessageW(window, WM_TIMER, 9, 0);
    RunUntilIdle();
    static const Msg on_posted_timer[] = {{"main", WM_TIMER, 9, 0, kPosted}};
    ExpectSequence(Log(), on_posted_timer, "posted WM_TIMER");
}

TEST_F(QueueTest, QuitEndsGetMessageAfterThePostedMessages) {
    HWND window = TopLevel(u"main");
    RunUntilIdle();
    // Requested before the post, yet delivered after it: WM_QUIT is held back until the posted
    // messages are gone. GetMessageW returns FALSE for it, and the exit code arrives in wParam.
    PostQuitMessage(7);
    PostMessageW(window, WM_USER, 0, 0);
    MSG message;
    EXPECT_TRUE(GetMessageW(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER));
    EXPECT_FALSE(GetMessageW(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 7u);
}

TEST_F(QueueTest, GetMessageWithoutHostOrTimerEndsInsteadOfHanging) {
    MSG message;
    // With no backend to deliver input and no timer set, nothing could ever wake the call, so it
    // reports WM_QUIT instead of waiting.
    EXPECT_FALSE(GetMessageW(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    // A null message pointer gives -1, not 0, so a loop that only tests for non-zero would not
    // stop on it.
    EXPECT_EQ(GetMessageW(nullptr, nullptr, 0, 0), -1);
}

TEST_F(QueueTest, GetMessageWithoutHostJumpsVirtualTimeToTheNextTimer) {
    HWND window = TopLevel(u"main");
    RunUntilIdle();
    SetTimer(window, 1, 250, nullptr);
    // Nothing in the test advances the clock, so a difference of exactly 250 shows that
    // GetMessageW itself moved the time to the moment the timer was due.
    uint64_t start = ce::device::NowMs();
    MSG message;
    ASSERT_TRUE(GetMessageW(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(ce::device::NowMs() - start, 250u);
}

TEST_F(QueueTest, IdleShowsTheScreenAndWaitsForTheHost) {
    StepBackend backend;
    // A title of its own, so that the screen differs from what earlier tests showed.
    HWND window = TopLevel(u"idle test");
    // Runs only when the queue has nothing left and the host is asked for input, so the posted
    // message cannot overtake the first WM_PAINT.
    backend.Then([window] { PostMessageW(window, WM_USER, 0, 0); });
    MSG message;
    ASSERT_TRUE(GetMessageW(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_PAINT));  // painted before going idle
    DispatchMessageW(&message);
    ASSERT_TRUE(GetMessageW(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER));
    // Going idle shows the painted screen exactly once.
    EXPECT_EQ(backend.presented(), 1);
    EXPECT_TRUE(backend.Finished());
}

struct KeyCase {
    int key;
    bool shift;
    bool control;
    // Empty for keys that type nothing; the test then expects no WM_CHAR.
    std::optional<char16_t> character;
};

class TranslateTest : public QueueTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TranslateTest, KeyDownBecomesTheCharacterItTypes) {
    const KeyCase& keyCase = GetParam();
    StepBackend backend;
    HWND window = TopLevel(u"main");
    RunUntilIdle();
    ClearLog();
    ce::user::DeliverKey(keyCase.key, true, keyCase.shift, keyCase.control);
    ce::user::DeliverKey(keyCase.key, false, keyCase.shift, keyCase.control);
    RunUntilIdle();
    std::vector<Msg> expected = {{"main", WM_KEYDOWN, static_cast<WPARAM>(keyCase.key)}};
    // The character belongs between the key's down and up messages, although both were delivered
    // before the queue ran.
    if (keyCase.character) {
        expected.push_back({"main", WM_CHAR, static_cast<WPARAM>(*keyCase.character)});
    }
    expected.push_back({"main", WM_KEYUP, static_cast<WPARAM>(keyCase.key)});
    ExpectSequence(Log(), expected, "a key press");
    EXPECT_EQ(GetFocus(), window);
}

// Letter keys carry the code of the capital, so plain 'A' must become u'a'. Ctrl keeps the low
// five bits of a letter: 'Q' is 0x51, which gives 0x11. The left arrow and Delete type nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, TranslateTest,
    ::testing::Values(KeyCase{'A', false, false, u'a'}, KeyCase{'A', true, false, u'A'},
                      KeyCase{'Q', false, true, char16_t{0x11}}, KeyCase{'7', false, false, u'7'},
                      KeyCase{VK_RETURN, false, false, u'\r'},
                      KeyCase{VK_BACK, false, false, u'\b'}, KeyCase{VK_TAB, false, false, u'\t'},
                      KeyCase{VK_ESCAPE, false, false, char16_t{0x1b}},
                      KeyCase{VK_SPACE, false, false, u' '},
                      KeyCase{VK_LEFT, false, false, std::nullopt},
                      KeyCase{VK_DELETE, false, false, std::nullopt}));

TEST_F(QueueTest, ControlQSendsCommandOneThroughTheAcceleratorTable) {
    // One entry: Q as a virtual key, with Ctrl required, gives command 1. It is registered under
    // id 3, so loading id 4 must fail.
    static const ACCEL entries[] = {{FVIRTKEY | FCONTROL | FNOINVERT, 'Q', 1}};
    static const CeAcceleratorData table = {entries, 1};
    static const CeResource resources[] = {{RT_ACCELERATOR, 3, &table}};
    static const CeModuleResources module = {resources, 1};
    HINSTANCE instance = CeRegisterModule(u"queuetest.exe", &module, FALSE);
    HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(3));
    ASSERT_NE(accelerators, nullptr);
    EXPECT_EQ(LoadAcceleratorsW(instance, MAKEINTRESOURCEW(4)), nullptr);

    StepBackend backend;
    HWND window = TopLevel(u"main");
    RunUntilIdle();
    ClearLog();
    // Q without Ctrl comes first and must not match the entry, as FCONTROL is part of it.
    ce::user::DeliverKey('Q', true, false, false);
    ce::user::DeliverKey('Q', true, false, true);
    MSG message;
    std::vector<int> translated;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // The accelerator is tried before translation, and a message it uses goes no further;
        // otherwise Ctrl+Q would also type its control character. The WM_CHAR that
        // TranslateMessage makes from the plain q comes back through this loop, so two key presses
        // give three rounds.
        int used = TranslateAcceleratorW(message.hwnd, accelerators, &message);
        translated.push_back(used);
        if (!used) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    EXPECT_EQ(translated, (std::vector<int>{0, 0, 1}));  // q, its character, then Ctrl+Q
    // The key and its character come from the queue; the accelerator sends its command.
    static const Msg on_control_q[] = {
        {"main", WM_KEYDOWN, 'Q', std::nullopt, kPosted},
        {"main", WM_CHAR, u'q', std::nullopt, kPosted},
        {"main", WM_COMMAND, MAKEWPARAM(1, 1), 0, kSent},
    };
    ExpectSequence(Log(), on_control_q, "Ctrl+Q");
    // The address of a local variable is no accelerator table; such a handle must translate
    // nothing.
    EXPECT_EQ(TranslateAcceleratorW(window, reinterpret_cast<HACCEL>(&message), &message), 0);
}

}  // namespace
