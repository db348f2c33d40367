// SPDX-License-Identifier: MIT
// The navigation bar: the active window's title, and the "ok" button a dialog asks for, which
// sends it IDOK.
#include "shell/navbar.h"

#include "host/screen_description.h"
#include "tests/user/wm_test.h"

namespace {

using namespace wmtest;

// Checks the navigation bar against a main window and the active dialog it owns, through the
// screen description, the button's rectangle and the logged messages. Steps queued on backend_ run
// once RunSteps is called. Each test starts with an idle queue and an empty log, so what is logged
// later comes from its own actions.
class NavBarTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        main_ = TopLevel(u"Pellisan Zidide");
        // The dialog starts where the bar ends: 26 + 294 = 320, the screen's full height.
        dialog_ = CreateWindowExW(0, kLoggingClass, u"Game Options", WS_POPUP | WS_VISIBLE, 0, 26,
                                  240, 294, main_, nullptr, nullptr, nullptr);
        // A control whose text is "OK" too: the bar's "ok" comes first.
        Child(dialog_, u"OK", 1, RECT{10, 10, 60, 30});
        RunUntilIdle();
        ClearLog();
    }
    HWND main_{};
    HWND dialog_{};
    StepBackend backend_;
};

TEST_F(NavBarTest, ShowsTheActiveWindowsTitle) {
    EXPECT_EQ(ce::host::FormatDump({ce::host::DescribeScreen()[0]}),
              "NavBar id=0 \"Game Options\" 0,0,240,26\n");
    SetActiveWindow(main_);
    SetWindowTextW(main_, u"New \"title\"");
    EXPECT_EQ(ce::host::FormatDump({ce::host::DescribeScreen()[0]}),
              "NavBar id=0 \"New \\\"title\\\"\" 0,0,240,26\n");
}

TEST_F(NavBarTest, OkButtonShowsWhileItsDialogIsActiveAndSendsIdOk) {
    ce::shell::ShowDoneButton(dialog_, true);
    std::vector<ce::user::DumpEntry> entries = ce::host::DescribeScreen();
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[1].className, "NavOK");
    EXPECT_EQ(entries[1].depth, 1);
    EXPECT_EQ(entries[1].text, u"ok");
    // The dialog's own "OK" starts at y 26 + 10 = 36, so a target above 26 can only be the bar's.
    std::optional<POINT> ok = ce::host::FindPressTarget(u"OK");
    ASSERT_TRUE(ok);
    EXPECT_LT(ok->y, 26);
    backend_.Tap(ok->x, ok->y);
    std::vector<Logged> beforeNextIdle;
    // Copied in the step right after the tap, so messages logged later in RunSteps cannot stand in
    // for a late WM_COMMAND.
    backend_.Then([&] { beforeNextIdle = Log(); });
    RunSteps(backend_);
    const Msg on_ok[] = {{"Game Options", WM_COMMAND, MAKEWPARAM(IDOK, 0), 0}};
    ExpectSequence(beforeNextIdle, on_ok, "a tap on the navigation bar's ok");

    SetActiveWindow(main_);
    EXPECT_NE(ce::host::DescribeScreen()[1].className, "NavOK");
    // Withdrawn while the dialog is inactive; activating it again must not bring the button back.
    ce::shell::ShowDoneButton(dialog_, false);
    SetActiveWindow(dialog_);
    EXPECT_NE(ce::host::DescribeScreen()[1].className, "NavOK");
}

TEST_F(NavBarTest, PenThatLeavesTheOkButtonDoesNotPressIt) {
    ce::shell::ShowDoneButton(dialog_, true);
    std::optional<RECT> ok = ce::shell::NavBarOkRect();
    ASSERT_TRUE(ok);
    backend_.Then([&] { ce::user::DeliverPen(ce::user::PenAction::Down, ok->left + 2, 10); });
    backend_.Then([] { ce::user::DeliverPen(ce::user::PenAction::Up, 100, 100); });
    // A tap elsewhere on the bar must not complete the abandoned press.
    backend_.Tap(20, 10);  // the title
    RunSteps(backend_);
    EXPECT_TRUE(Log().empty());
}

TEST_F(NavBarTest, OkButtonGoesWithItsDialog) {
    ce::shell::ShowDoneButton(dialog_, true);
    DestroyWindow(dialog_);
    HWND next = CreateWindowExW(0, kLoggingClass, u"next", WS_POPUP | WS_VISIBLE, 0, 26, 240, 294,
                                main_, nullptr, nullptr, nullptr);
    // Without the new window active, a missing button would prove nothing about the old request.
    ASSERT_EQ(GetActiveWindow(), next);
    EXPECT_FALSE(ce::shell::NavBarOkRect());
    ce::shell::ShowDoneButton(nullptr, true);
    EXPECT_FALSE(ce::shell::NavBarOkRect());
}

}  // namespace
