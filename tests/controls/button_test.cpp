// SPDX-License-Identifier: MIT
// Buttons: clicks reported after the pen is lifted with the button focused, automatic check
// boxes and radio groups, disabled buttons.
#include <array>

#include "controls_fixture.h"
#include "user/describe.h"

namespace controls_test {
namespace {

// No WS_GROUP here: the group limits come only from the flags that each RadioCase adds to this
// style.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;

class ButtonTest : public ControlsTest {};

// Pen down and pen up are delivered apart, with a Pump between them, because TapCentre would hide
// the pushed state that lies between the two.
TEST_F(ButtonTest, PushButtonReportsClickAfterPenUpWhileFocusedNotPushed) {
    HWND button =
        CreateControl(u"BUTTON", u"Next >>", BS_PUSHBUTTON | WS_TABSTOP, 130, 200, 88, 22, 1060);
    // ParentProc calls this while it handles WM_COMMAND, so the line holds the button's state at
    // the moment of the click and not after it.
    describeCommand_ = [](HWND control) {
        return "state " + std::to_string(SendMessageW(control, BM_GETSTATE, 0, 0));
    };
    // DeliverPen takes screen pixels. The button's client position (130, 200) is (130, 226) on the
    // screen, which puts the pen at (140, 236).
    RECT rect = ScreenRectOf(button);
    int x = rect.left + 10;
    int y = rect.top + 10;
    ce::user::DeliverPen(ce::user::PenAction::Down, x, y);
    Pump();
    EXPECT_TRUE(heard_.empty());
    // BST_FOCUS is 8 and BST_PUSHED is 4, so the state is 12 while the pen is down. The later
    // "state 8" means that the pushed bit was gone before the parent heard the click.
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0), BST_FOCUS | BST_PUSHED);
    ce::user::DeliverPen(ce::user::PenAction::Up, x, y);
    Pump();
    const std::vector<std::string> onTap = {"WM_COMMAND 1060 BN_CLICKED state 8"};
    EXPECT_EQ(heard_, onTap);
    EXPECT_EQ(GetFocus(), button);
}

// What the parent hears from one button after an action on it, and the button's check then.
enum class ButtonAction { Tap, TwoTaps, PenLiftedOutside, Space, SetCheck };

struct ButtonCase {
    const char* name;
    DWORD style;
    ButtonAction action;
    // An empty list demands that the parent hears nothing, since the test compares the whole
    // vector.
    std::vector<std::string> heard;  // each line with the check at the time it was heard
    LRESULT checkAfter;
};

class ButtonNotificationTest : public ButtonTest, public ::testing::WithParamInterface<ButtonCase> {
protected:
    void Act(HWND button, ButtonAction action) {
        RECT rect = ScreenRectOf(button);
        switch (action) {
            case ButtonAction::Tap:
                TapCentre(button);
                break;
            case ButtonAction::TwoTaps:
                TapCentre(button);
                TapCentre(button);
                break;
            // Down and Move are handled by the same Pump. The button spans x 10 to 70, so the pen
            // is lifted at x 100, still over the parent but off the button.
            case ButtonAction::PenLiftedOutside:
                ce::user::DeliverPen(ce::user::PenAction::Down, rect.left + 5, rect.top + 5);
                ce::user::DeliverPen(ce::user::PenAction::Move, rect.right + 30, rect.top + 5);
                Pump();
                // Masked with BST_PUSHED, because the pen down may have left the focus bit set.
                EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0)
                    << "no longer pushed once the pen left";
                ce::user::DeliverPen(ce::user::PenAction::Up, rect.right + 30, rect.top + 5);
                Pump();
                break;
            case ButtonAction::Space:
                // Keys go to the focused window, and no tap has given this button the focus.
                SetFocus(button);
                Key(VK_SPACE);
                break;
            case ButtonAction::SetCheck:
                SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
                break;
        }
    }
};

// The check is looked at twice: in each heard line as it was during the command, and at the end as
// it stayed. A box tapped twice therefore reports 1, then 0, and ends unchecked.
TEST_P(ButtonNotificationTest, ParentHearsWhatTheActionClicked) {
    const ButtonCase& param = GetParam();
    HWND button = CreateControl(u"BUTTON", u"Mute", param.style, 10, 10, 60, 16, 7);
    describeCommand_ = [](HWND control) {
        return "check " + std::to_string(SendMessageW(control, BM_GETCHECK, 0, 0));
    };
    Act(button, param.action);
    EXPECT_EQ(heard_, param.heard);
    EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), param.checkAfter);
}

constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP;

// An automatic check box toggles before its parent hears; setting a check is no click.
INSTANTIATE_TEST_SUITE_P(
    Actions, ButtonNotificationTest,
    ::testing::Values(
        ButtonCase{"PushButtonTapped",
                   kPush,
                   ButtonAction::Tap,
                   {"WM_COMMAND 7 BN_CLICKED check 0"},
                   BST_UNCHECKED},
        ButtonCase{"PenLiftedOutside", kPush, ButtonAction::PenLiftedOutside, {}, BST_UNCHECKED},
        ButtonCase{"SpaceOnPushButton",
                   kPush,
                   ButtonAction::Space,
                   {"WM_COMMAND 7 BN_CLICKED check 0"},
                   BST_UNCHECKED},
        ButtonCase{"SetCheckOnPushButton", kPush, ButtonAction::SetCheck, {}, BST_UNCHECKED},
        ButtonCase{"CheckBoxTappedTwice",
                   kCheckBox,
                   ButtonAction::TwoTaps,
                   {"WM_COMMAND 7 BN_CLICKED check 1", "WM_COMMAND 7 BN_CLICKED check 0"},
                   BST_UNCHECKED},
        ButtonCase{"SpaceOnCheckBox",
                   kCheckBox,
                   ButtonAction::Space,
                   {"WM_COMMAND 7 BN_CLICKED check 1"},
                   BST_CHECKED},
        ButtonCase{"SetCheckOnCheckBox", kCheckBox, ButtonAction::SetCheck, {}, BST_CHECKED},
        ButtonCase{"DisabledCheckBoxTapped",
                   kCheckBox | WS_DISABLED,
                   ButtonAction::Tap,
                   {},
                   BST_UNCHECKED}),
    [](const ::testing::TestParamInfo<ButtonCase>& test) { return test.param.name; });

// The box was never tapped, so the exact comparison also demands that the focus and pushed bits
// are clear.
TEST_F(ButtonTest, SetCheckShowsInTheButtonState) {
    HWND box = CreateControl(u"BUTTON", u"Tile Tap", BS_AUTOCHECKBOX, 10, 10, 60, 16, 1);
    SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageW(box, BM_GETSTATE, 0, 0), BST_CHECKED);
}

// Radio groups run from a WS_GROUP control to the next one; without any WS_GROUP every
// radio of the parent is in one group. Other kinds of buttons in a group keep their marks.
struct RadioCase {
    const char* name;
    // Each entry is 0 or WS_GROUP and is added to the style of the radio with the same index.
    std::array<DWORD, 5> groupFlags;
    // An index from 0 to 4, not a control id; the id is 1079 plus this.
    int tapped;
    std::array<int, 5> expected;  // after all five started checked
};

class RadioGroupTest : public ControlsTest, public ::testing::WithParamInterface<RadioCase> {};

// All radios start checked, a state that tapping could not produce, so a radio that was wrongly
// unchecked or wrongly left alone shows up. In SplitAtThird the groups are 0 to 2 and 3 to 4:
// tapping 1 clears 0 and 2, while 3 and 4 keep their marks.
TEST_P(RadioGroupTest, TapChecksTheRadioAndUnchecksTheRestOfItsGroup) {
    const RadioCase& param = GetParam();
    std::array<HWND, 5> radios{};
    for (int index = 0; index < 5; ++index) {
        radios[index] = CreateControl(u"Button", u"R", kRadio | param.groupFlags[index], 10,
                                      10 + 20 * index, 80, 16, 1079 + index);
        SendMessageW(radios[index], BM_SETCHECK, BST_CHECKED, 0);
    }
    // Created after the radios and without WS_GROUP, so it falls into the last group. Tapping
    // radio 4 in SplitTapSecondGroup must clear radio 3 but not this box.
    HWND checkBox = CreateControl(u"Button", u"C", BS_AUTOCHECKBOX, 120, 10, 80, 16, 1036);
    SendMessageW(checkBox, BM_SETCHECK, BST_CHECKED, 0);
    TapCentre(radios[param.tapped]);
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(SendMessageW(radios[index], BM_GETCHECK, 0, 0), param.expected[index])
            << "radio " << index;
    }
    EXPECT_EQ(SendMessageW(checkBox, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Exactly one line is expected, so the radios that lose their mark must not notify the parent.
    // With radio 3 tapped it reads "WM_COMMAND 1082 BN_CLICKED", without extra text because
    // describeCommand_ is unset.
    const std::vector<std::string> onTap = {"WM_COMMAND " + std::to_string(1079 + param.tapped) +
                                            " BN_CLICKED"};
    EXPECT_EQ(heard_, onTap);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, RadioGroupTest,
    ::testing::Values(
        RadioCase{"NoGroupStyle", {0, 0, 0, 0, 0}, 3, {0, 0, 0, 1, 0}},
        RadioCase{"SplitAtThird", {WS_GROUP, 0, 0, WS_GROUP, 0}, 1, {0, 1, 0, 1, 1}},
        RadioCase{"SplitTapSecondGroup", {WS_GROUP, 0, 0, WS_GROUP, 0}, 4, {1, 1, 1, 0, 1}},
        RadioCase{
            "EachItsOwn", {WS_GROUP, WS_GROUP, WS_GROUP, WS_GROUP, WS_GROUP}, 2, {1, 1, 1, 1, 1}}),
    [](const ::testing::TestParamInfo<RadioCase>& test) { return test.param.name; });

TEST_F(ButtonTest, DumpShowsCheckedAndFocused) {
    HWND box = CreateControl(u"Button", u"Reset", BS_AUTOCHECKBOX, 10, 10, 60, 16, 1017);
    TapCentre(box);
    ce::user::DumpEntry entry;
    std::vector<ce::user::DumpEntry> items;
    // Both parameters carry pointers to locals, which works because SendMessageW returns only
    // after the control has filled them in. A button has no items to list, so the vector stays
    // empty.
    SendMessageW(box, ce::user::kMsgDescribe, reinterpret_cast<WPARAM>(&entry),
                 reinterpret_cast<LPARAM>(&items));
    EXPECT_TRUE(entry.checked);
    EXPECT_TRUE(entry.focused);
    EXPECT_TRUE(items.empty());
}

}  // namespace
}  // namespace controls_test
