// SPDX-License-Identifier: MIT
// Message boxes: the owner's activation around them, timers served inside their loop, the
// answers by pen and keys, the trace lines and the dump entries.
#include <fstream>
#include <sstream>

#include "host/screen_description.h"
#include "tests/user/wm_test.h"

namespace {

using namespace wmtest;

class MessageBoxTest : public WindowTest {
protected:
    // Messages from creating the owner are run and cleared, so the logged sequences begin with
    // what the box causes.
    void SetUp() override {
        WindowTest::SetUp();
        main_ = TopLevel(u"main");
        RunUntilIdle();
        ClearLog();
    }
    HWND main_{};
    StepBackend backend_;
};

TEST_F(MessageBoxTest, OwnerIsDisabledAndDeactivatedThenReactivated) {
    std::vector<Logged> whileOpen;
    HWND box = nullptr;
    // Runs inside the box's own loop, the only time the box is open. Taking the log here separates
    // the opening messages from the closing ones, and Return then gives the default answer, Yes.
    backend_.Then([&] {
        whileOpen = Log();
        box = GetActiveWindow();
        ce::user::DeliverKey(VK_RETURN, true, false, false);
    });
    EXPECT_EQ(MessageBoxW(main_, u"Exit Pellisan Zidide?", u"Confirm", MB_YESNO | MB_ICONQUESTION),
              IDYES);
    static const Msg on_msgbox_open[] = {
        {"main", WM_KILLFOCUS, 0},
        {"main", WM_ENABLE, FALSE},
        {"main", WM_ACTIVATE, WA_INACTIVE},
    };
    ExpectSequence(whileOpen, on_msgbox_open, "MessageBoxW opening");
    ASSERT_NE(box, main_);
    // WM_ACTIVATE is the last opening message, and its lParam names the window that takes over the
    // activation, here the box.
    EXPECT_EQ(whileOpen.back().lParam, AsLParam(box));
    // WM_ENABLE has to come before the activation: while the owner is still disabled, closing the
    // box could pass the activation to some other window.
    static const Msg on_msgbox_close[] = {
        {"main", WM_ENABLE, TRUE},
        {"main", WM_ACTIVATE, WA_ACTIVE, AsLParam(box)},
        {"main", WM_SETFOCUS},
    };
    ExpectSequence(Log(), on_msgbox_close, "MessageBoxW closing");
    EXPECT_EQ(GetActiveWindow(), main_);
    EXPECT_EQ(GetFocus(), main_);
    EXPECT_TRUE(IsWindowEnabled(main_));
    EXPECT_FALSE(IsWindow(box));
}

TEST_F(MessageBoxTest, TimersAreServedInsideTheBoxLoop) {
    // Static because the timer callback is a plain function pointer and its lambda cannot capture.
    // It is reset separately so that a repeated run starts from zero.
    static int ticks = 0;
    ticks = 0;
    SetTimer(main_, 1, 1000, [](HWND, UINT, UINT_PTR, DWORD) { ++ticks; });
    SetTimer(main_, 2, 1500, nullptr);
    // 3000 ms pass inside the box: the 1000 ms timer calls its callback 3 times, and the 1500 ms
    // timer, which has no callback, sends the owner 2 WM_TIMER messages. Escape then closes the
    // box.
    backend_.Wait(3000);
    backend_.Then([] { ce::user::DeliverKey(VK_ESCAPE, true, false, false); });
    EXPECT_EQ(
        MessageBoxW(main_, u"No more valid matches available.", u"Sorry, you're finished!", MB_OK),
        IDOK);
    EXPECT_EQ(ticks, 3);
    std::vector<Logged> log = Log();
    int timerMessages = 0;
    for (const Logged& logged : log) {
        timerMessages += logged.message == WM_TIMER && logged.wParam == 2 ? 1 : 0;
    }
    EXPECT_EQ(timerMessages, 2);
}

// A non-zero key selects the keyboard path and button stays null; with key 0 the button's label is
// looked up on the screen.
struct AnswerCase {
    UINT style;
    int key;  // 0: tap the button named `button`
    const char16_t* button;
    int result;
};

class MessageBoxAnswerTest : public MessageBoxTest,
                             public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MessageBoxAnswerTest, AnswersByPenOrKey) {
    const AnswerCase& answer = GetParam();
    if (answer.key != 0) {
        // The box answers as the key goes down.
        backend_.Then([&] { ce::user::DeliverKey(answer.key, true, false, false); });
    } else {
        backend_.Then([&] {
            // Looked up in the step, because the buttons exist only while MessageBoxW runs. The
            // case " no " finds "No", so surrounding spaces and case do not matter.
            std::optional<POINT> point = ce::host::FindPressTarget(answer.button);
            ASSERT_TRUE(point);
            ce::user::DeliverPen(ce::user::PenAction::Down, point->x, point->y);
            ce::user::DeliverPen(ce::user::PenAction::Up, point->x, point->y);
        });
    }
    EXPECT_EQ(MessageBoxW(main_, u"text", u"caption", answer.style), answer.result);
    EXPECT_TRUE(backend_.Finished());
}

// Escape depends on the style: IDCANCEL with a Cancel button, IDNO for Yes/No, and IDOK when OK is
// the only button. The tapped cases add icon flags, which must not change the answer.
INSTANTIATE_TEST_SUITE_P(Answers, MessageBoxAnswerTest,
                         ::testing::Values(AnswerCase{MB_OK, VK_RETURN, nullptr, IDOK},
                                           AnswerCase{MB_OK, VK_ESCAPE, nullptr, IDOK},
                                           AnswerCase{MB_OKCANCEL, VK_RETURN, nullptr, IDOK},
                                           AnswerCase{MB_OKCANCEL, VK_ESCAPE, nullptr, IDCANCEL},
                                           AnswerCase{MB_YESNO, VK_RETURN, nullptr, IDYES},
                                           AnswerCase{MB_YESNO, VK_ESCAPE, nullptr, IDNO},
                                           AnswerCase{MB_YESNO | MB_ICONQUESTION, 0, u" no ", IDNO},
                                           AnswerCase{MB_OKCANCEL | MB_ICONEXCLAMATION, 0,
                                                      u"CANCEL", IDCANCEL},
                                           AnswerCase{MB_OK | MB_ICONERROR, 0, u"OK", IDOK}));

TEST_F(MessageBoxTest, PenOffTheButtonsAndOnTheDisabledOwnerDoesNothing) {
    backend_.Tap(120, 40);  // the owner, disabled under the box
    backend_.Tap(5, 300);   // outside the box
    backend_.Then([] {
        // Yes is used because the box later ends with No through Escape; if the lift 40 pixels
        // below counted as a press, the result would be IDYES.
        std::optional<POINT> yes = ce::host::FindPressTarget(u"Yes");
        ASSERT_TRUE(yes);
        // Down on the button, up away from it: no answer.
        ce::user::DeliverPen(ce::user::PenAction::Down, yes->x, yes->y);
        ce::user::DeliverPen(ce::user::PenAction::Up, yes->x, yes->y + 40);
    });
    backend_.Key(VK_ESCAPE);
    EXPECT_EQ(MessageBoxW(main_, u"text", u"caption", MB_YESNO), IDNO);
    for (const Logged& logged : Log()) {
        // The tap at (120, 40) lies within the owner's area, but a disabled window must not
        // receive the pen.
        EXPECT_NE(logged.message, static_cast<UINT>(WM_LBUTTONDOWN)) << Describe(logged);
    }
}

TEST_F(MessageBoxTest, ListsItselfInTheDumpWithItsTextAndButtons) {
    std::string dump;
    backend_.Then([&] {
        // Taken while the box is open; the string outlives it, so the checks can run after the box
        // has closed.
        dump = ce::host::FormatDump(ce::host::DescribeScreen());
        ce::user::DeliverKey(VK_RETURN, true, false, false);
    });
    MessageBoxW(main_, u"Exit Pellisan Zidide?", u"Confirm", MB_YESNO | MB_ICONQUESTION);
    std::istringstream lines(dump);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) {
        all.push_back(line);
    }
    ASSERT_GE(all.size(), 5u) << dump;
    EXPECT_EQ(all[0], "NavBar id=0 \"Confirm\" 0,0,240,26");
    // rfind with position 0 tests for a prefix only, which leaves the box's exact rectangle open.
    // The two leading spaces in the next lines mark children of the box.
    EXPECT_EQ(all[1].rfind("MessageBox id=0 \"Confirm\" ", 0), 0u) << dump;
    EXPECT_NE(all[1].find(" focused active"), std::string::npos) << dump;
    EXPECT_EQ(all[2].rfind("  Static id=-1 \"Exit Pellisan Zidide?\" ", 0), 0u) << dump;
    // The ids are the answers themselves: 6 is IDYES and 7 is IDNO.
    EXPECT_EQ(all[3].rfind("  Button id=6 \"Yes\" ", 0), 0u) << dump;
    EXPECT_EQ(all[4].rfind("  Button id=7 \"No\" ", 0), 0u) << dump;
    EXPECT_EQ(all[5].rfind("LoggingWindow id=0 \"main\" 0,26,240,294 disabled", 0), 0u) << dump;
}

TEST_F(MessageBoxTest, TracesOpeningAndResult) {
    std::string path = std::string(CE_BINARY_DIR) + "/msgbox_trace.txt";
    ASSERT_TRUE(ce::device::OpenTrace(path));
    backend_.Key(VK_ESCAPE);
    // The quotes and the line break are there to be escaped: unescaped, the break would split the
    // entry over two lines of the trace.
    MessageBoxW(main_, u"Say \"hi\"\nnow", u"Confirm", MB_YESNO | MB_ICONQUESTION);
    // Closed before reading, so that everything written is in the file.
    ce::device::CloseTrace();
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        // Drops the first word of each line, so only what follows is compared. In a line without a
        // space, npos + 1 wraps to 0 and the whole line is kept.
        lines.push_back(line.substr(line.find(' ') + 1));
    }
    // 0x24 is MB_YESNO (0x04) with MB_ICONQUESTION (0x20); the result 7 is IDNO, from Escape.
    EXPECT_EQ(lines, (std::vector<std::string>{"msgbox \"Confirm\" \"Say \\\"hi\\\"\\nnow\" 0x24",
                                               "msgbox-result 7"}));
}

TEST_F(MessageBoxTest, QuitInsideTheBoxEndsItAndReachesTheOuterLoop) {
    backend_.Then([] { PostQuitMessage(4); });
    // The quit ends the box with IDCANCEL but must not be used up by it: the GetMessageW below
    // still has to return FALSE with exit code 4, or the program's main loop would keep running.
    EXPECT_EQ(MessageBoxW(main_, u"text", u"caption", MB_OKCANCEL), IDCANCEL);
    MSG message;
    EXPECT_FALSE(GetMessageW(&message, nullptr, 0, 0));
    EXPECT_EQ(message.wParam, 4u);
    EXPECT_TRUE(IsWindowEnabled(main_));
}

TEST_F(MessageBoxTest, OwnerDestroyedWhileOpenEndsTheBox) {
    // The box's loop also dispatches messages for its disabled owner, so the default handling of
    // WM_CLOSE destroys main_. The box then ends with the same answer as Escape, and no window is
    // left to activate.
    backend_.Then([this] { PostMessageW(main_, WM_CLOSE, 0, 0); });
    EXPECT_EQ(MessageBoxW(main_, u"text", u"caption", MB_YESNO), IDNO);
    EXPECT_FALSE(IsWindow(main_));
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

}  // namespace
