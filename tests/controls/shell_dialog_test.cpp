// SPDX-License-Identifier: MIT
// The shell's part of dialogs: SHInitDialog fitting a dialog below the navigation bar with
// the "ok" button, and the soft input panel typing into the focused edit box without taking
// the focus or the activation.
#include <functional>

#include "controls_fixture.h"
#include "host/screen_description.h"
#include "shell/navbar.h"

namespace controls_test {
namespace {

// A dialog procedure is a plain function pointer and can capture nothing, so a test puts its
// lambda here and ShellDialogProc forwards to it. The lambdas hold references to locals of the
// test body, which is why TearDown empties this before anything else.
std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> shellHandler;

// With no handler installed the answer is FALSE, which leaves the message to the dialog manager's
// default handling.
INT_PTR CALLBACK ShellDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return shellHandler ? shellHandler(dialog, message, wParam, lParam) : FALSE;
}

// Control 1037 is the edit box the panel types into and whose text is read back; the label has -1
// because no test looks it up.
const CeDialogItem kItems[] = {
    {1037, u"EDIT", u"", 0, 0x50810080, 0, 30, 74, 95, 14},
    {-1, u"STATIC", u"Please Enter Your Name Below.", 0, 0x50020001, 0, 7, 60, 138, 9},
};
// The trailing 2 is the number of entries in kItems and has to change along with them.
const CeDialogTemplate kNameDialog{0x80C00840,       0, 0,      0, 152, 109, u"High Score",
                                   u"MS Sans Serif", 8, kItems, 2};

// 214: the panel is 80 pixels high, five key rows of 16, and ends at 294.
constexpr int kPanelTop = 294 - 80;

// The centre of a key of the panel, from its row and its left edge in half-key units.
POINT KeyCentre(int row, int unit, int units = 2) {
    // A unit is 12 pixels and a row 16, so half the key's width is units * 6 and half its height
    // 8. KeyCentre(2, 10) gives x = 120 + 12 = 132 and y = 214 + 32 + 8 = 254; the space bar,
    // KeyCentre(4, 4, 12), gives 48 + 72 = 120 and 286.
    return {unit * 12 + units * 6, kPanelTop + row * 16 + 8};
}

class ShellDialogTest : public ControlsTest {
protected:
    // The handler goes first, since the locals it refers to are already gone by now. The panel is
    // lowered here as well, so that a test which leaves it up or stops at a failed assertion
    // doesn't hand it on to the next one.
    void TearDown() override {
        shellHandler = nullptr;
        SHSipPreference(nullptr, SIP_DOWN);
        ControlsTest::TearDown();
    }
    // Run blocks inside the modal loop, so whatever a test does to the open dialog has to be
    // queued as a step beforehand; the handlers do that during WM_INITDIALOG.
    void Then(std::function<void()> step) { backend_.steps.push_back(std::move(step)); }
    void TapKey(POINT point) {
        // Moving the clock on keeps two taps in a row from being taken for a double tap.
        ce::device::AdvanceTime(1000);
        ce::user::DeliverPen(ce::user::PenAction::Down, point.x, point.y);
        ce::user::DeliverPen(ce::user::PenAction::Up, point.x, point.y);
    }
    // Returns what the handler passes to EndDialog, and doesn't return before that call.
    INT_PTR Run() {
        return DialogBoxIndirectParamW(nullptr, &kNameDialog, parent_, ShellDialogProc, 0);
    }
};

TEST_F(ShellDialogTest, FullScreenWithTheOkButtonAndThePanelDown) {
    // The panel is raised first so that SHIDIF_SIPDOWN has something to take away; without the
    // assertion below, the later check that no panel is found would prove nothing.
    SHSipPreference(nullptr, SIP_UP);
    ASSERT_NE(FindWindowW(u"InputPanel", nullptr), nullptr);
    RECT rect{};
    bool okShown = false;
    shellHandler = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            SHINITDLGINFO info{SHIDIM_FLAGS, dialog,
                               SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
            EXPECT_TRUE(SHInitDialog(&info));
            // The dialog isn't shown yet during WM_INITDIALOG, so measuring it and tapping "ok"
            // wait for a step. The handle is captured by value because it is a parameter of this
            // call, which is over when the step runs; the other captures are locals of the test
            // and outlive Run.
            Then([&, dialog] {
                rect = ScreenRectOf(dialog);
                okShown = ce::shell::NavBarOkRect().has_value();
                std::optional<RECT> ok = ce::shell::NavBarOkRect();
                ASSERT_TRUE(ok.has_value());
                ce::user::DeliverPen(ce::user::PenAction::Down, (ok->left + ok->right) / 2,
                                     (ok->top + ok->bottom) / 2);
                ce::user::DeliverPen(ce::user::PenAction::Up, (ok->left + ok->right) / 2,
                                     (ok->top + ok->bottom) / 2);
            });
            return TRUE;
        }
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            // 7 differs from IDOK, so getting it back from Run shows that the tap went through
            // this handler.
            EndDialog(dialog, 7);
            return TRUE;
        }
        return FALSE;
    };
    EXPECT_EQ(Run(), 7) << "the navigation bar's ok answers the dialog";
    EXPECT_EQ(rect.left, 0);
    // The dialog begins at 26, under the navigation bar, and reaches the bottom of the 320 pixel
    // high screen, taking in the strip below 294 too.
    EXPECT_EQ(rect.top, 26);
    EXPECT_EQ(rect.right, 240);
    EXPECT_EQ(rect.bottom, 320);
    EXPECT_TRUE(okShown);
    EXPECT_EQ(FindWindowW(u"InputPanel", nullptr), nullptr);
    // A null dialog handle and a null structure both have to be refused with FALSE.
    SHINITDLGINFO bad{SHIDIM_FLAGS, nullptr, SHIDIF_SIZEDLGFULLSCREEN};
    EXPECT_FALSE(SHInitDialog(&bad));
    EXPECT_FALSE(SHInitDialog(nullptr));
}

TEST_F(ShellDialogTest, PanelTypesIntoTheFocusedEditWithoutTakingFocus) {
    std::u16string typed;
    HWND panel = nullptr;
    // Focus and activation are noted while the dialog is open and compared after Run, when its
    // windows no longer exist.
    int focusWhileTyping = 0;
    HWND activeWhileTyping = nullptr;
    HWND dialogWindow = nullptr;
    shellHandler = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            dialogWindow = dialog;
            SHINITDLGINFO info{SHIDIM_FLAGS, dialog, 13};
            SHInitDialog(&info);
            // Raised after SHInitDialog, so that this request is the last one to take effect.
            SHSipPreference(dialog, SIP_UP);
            Then([&] {
                panel = FindWindowW(u"InputPanel", nullptr);
                TapKey(KeyCentre(3, 0, 3));  // Shift
            });
            // Shift holds for one key: this tap gives "H" and the next a small "i". Then "0" is
            // typed and taken back by Backspace, and Space leaves "Hi ".
            Then([&] { TapKey(KeyCentre(2, 10)); });     // h, shifted
            Then([&] { TapKey(KeyCentre(1, 14)); });     // i
            Then([&] { TapKey(KeyCentre(0, 18)); });     // 0
            Then([&] { TapKey(KeyCentre(3, 17, 3)); });  // Backspace
            Then([&] { TapKey(KeyCentre(4, 4, 12)); });  // Space
            // Both values are read before Enter is tapped, because Enter arrives as IDOK and ends
            // the dialog.
            Then([&] {
                focusWhileTyping = GetDlgCtrlID(GetFocus());
                activeWhileTyping = GetActiveWindow();
                TapKey(KeyCentre(4, 16, 4));  // Enter
            });
            return TRUE;
        }
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            // Room for 13 characters and the terminator. The text is fetched before EndDialog, as
            // the edit box goes away with the dialog.
            WCHAR buffer[14] = {};
            GetDlgItemTextW(dialog, 1037, buffer, 14);
            typed = buffer;
            SHSipPreference(dialog, SIP_DOWN);
            EndDialog(dialog, 1);
            return TRUE;
        }
        return FALSE;
    };
    Run();
    // IsWindow is false for a null handle as well, so the last check counts only if the panel was
    // really found.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(typed, u"Hi ");
    EXPECT_EQ(focusWhileTyping, 1037);
    EXPECT_EQ(activeWhileTyping, dialogWindow);
    EXPECT_FALSE(IsWindow(panel)) << "SIP_DOWN takes the panel away";
}

TEST_F(ShellDialogTest, PanelSitsAboveTheMenuBarAndInTheDumpOnlyWhileUp) {
    // Counts top-level entries alone (depth 0), each match adding 1.
    auto panelEntries = [] {
        int count = 0;
        for (const ce::user::DumpEntry& entry : ce::host::DescribeScreen()) {
            count += entry.className == "InputPanel" && entry.depth == 0;
        }
        return count;
    };
    EXPECT_EQ(panelEntries(), 0);
    SHSipPreference(nullptr, SIP_UP);
    // Raising a panel that is already up must not make a second one: the count below stays at 1.
    SHSipPreference(nullptr, SIP_UP);
    HWND panel = FindWindowW(u"InputPanel", nullptr);
    ASSERT_NE(panel, nullptr);
    RECT rect = ScreenRectOf(panel);
    EXPECT_EQ(rect.bottom, 294);
    EXPECT_EQ(rect.top, kPanelTop);
    EXPECT_EQ(rect.right - rect.left, 240);
    EXPECT_EQ(panelEntries(), 1);
    // Showing the panel mustn't activate it, or the window being typed into would lose its
    // activation.
    EXPECT_NE(GetActiveWindow(), panel);
    SHSipPreference(nullptr, SIP_DOWN);
    EXPECT_EQ(panelEntries(), 0);
}

}  // namespace
}  // namespace controls_test
