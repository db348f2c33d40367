// SPDX-License-Identifier: MIT
// Random taps and keys over a window whose taps open menus and whose commands open message
// boxes, the menu bar in reach: nothing breaks and every modal loop ends.
#include <random>

#include "host/screen_description.h"
#include "tests/shell/menubar_fixture.h"

namespace {

using namespace wmtest;
using shelltest::MenuBarTest;

// Queues 600 random steps, then runs them against a window whose handler nests modal loops: a tap
// opens the popup menu, and a command opens a message box. Later steps must therefore also drive
// and close whatever earlier ones opened. The fixed seed repeats the same sequence on each run.
class RobustnessTest : public MenuBarTest {
protected:
    void SetUp() override {
        MenuBarTest::SetUp();
        popup_ = CreatePopupMenu();
        AppendMenuW(popup_, MF_STRING, 40080, u"Deselect");
        AppendMenuW(popup_, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(popup_, MF_STRING | MF_GRAYED, 40061, u"Undo");
        Handlers()["main"] = [this](HWND window, UINT message, WPARAM wParam,
                                    LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_LBUTTONDOWN) {
                POINT point{LOWORD(lParam), HIWORD(lParam)};
                // The message carries client coordinates, while TrackPopupMenuEx takes screen
                // ones.
                ClientToScreen(window, &point);
                TrackPopupMenuEx(popup_, 0, point.x, point.y, window, nullptr);
                return 0;
            }
            if (message == WM_COMMAND && LOWORD(wParam) != 1) {
                ++commands_;
                MessageBoxW(window, u"A command", u"Confirm", MB_YESNO | MB_ICONQUESTION);
                return 0;
            }
            return std::nullopt;
        };
    }
    void TearDown() override {
        // The popup belongs to no window, so destroying windows would not free it.
        DestroyMenu(popup_);
        MenuBarTest::TearDown();
    }
    HMENU popup_{};
    int commands_ = 0;
};

TEST_F(RobustnessTest, RandomTapsAndKeysNeverBreakTheDevice) {
    std::mt19937 random(12345);
    // Both ranges reach 20 or more pixels past the 240 by 320 screen, so some input lands outside
    // it.
    std::uniform_int_distribution<int> x(-20, 260);
    std::uniform_int_distribution<int> y(-20, 340);
    std::uniform_int_distribution<int> kind(0, 9);
    const int keys[] = {VK_RETURN, VK_ESCAPE, VK_DOWN, VK_UP, VK_TAB, 'A', VK_SPACE};
    std::uniform_int_distribution<size_t> key(0, std::size(keys) - 1);
    for (int step = 0; step < 600; ++step) {
        int choice = kind(random);
        int px = x(random);
        int py = y(random);
        // Of ten choices, 0-3 tap, 4-5 press, 6 moves, 7 lifts, 8 sends a key and 9 describes the
        // screen; presses and lifts need not pair up.
        if (choice < 4) {
            backend_.Tap(px, py);
        } else if (choice < 6) {
            // Captured by value, because the step runs after this iteration's locals are gone.
            backend_.Then([=] { ce::user::DeliverPen(ce::user::PenAction::Down, px, py); });
        } else if (choice < 7) {
            backend_.Then([=] { ce::user::DeliverPen(ce::user::PenAction::Move, px, py); });
        } else if (choice < 8) {
            backend_.Then([=] { ce::user::DeliverPen(ce::user::PenAction::Up, px, py); });
        } else if (choice < 9) {
            int pressed = keys[key(random)];
            backend_.Key(pressed);
        } else {
            backend_.Then([] { ce::host::DescribeScreen(); });
        }
    }
    RunSteps(backend_);
    EXPECT_TRUE(IsWindow(main_));
    // A message box disables its owner while open, so a disabled main window would mean one never
    // ended.
    EXPECT_TRUE(IsWindowEnabled(main_));
    EXPECT_EQ(FindWindowW(u"Menu", nullptr), nullptr);
    EXPECT_EQ(FindWindowW(u"MessageBox", nullptr), nullptr);
    // Guards against a run that passes without reaching a command.
    EXPECT_GT(commands_, 0);
}

}  // namespace
