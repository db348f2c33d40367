// SPDX-License-Identifier: MIT
// Buttons: clicks reported after the pen is lifted with the button focused, automatic check
// boxes and radio groups, disabled buttons.
#include <array>

#include "controls_fixture.h"
#include "user/describe.h"

namespace controls_test {
namespace {

constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;

class ButtonTest : public ControlsTest {};

TEST_F(ButtonTest, PushButtonReportsClickAfterPenUpWhileFocusedNotPushed) {
    HWND button =
        CreateControl(u"BUTTON", u"Next >>", BS_PUSHBUTTON | WS_TABSTOP, 130, 200, 88, 22, 1060);
    describeCommand_ = [](HWND control) {
        return "state " + std::to_string(SendMessageW(control, BM_GETSTATE, 0, 0));
    };
    RECT rect = ScreenRectOf(button);
    int x = rect.left + 10;
    int y = rect.top + 10;
    ce::user::DeliverPen(ce::user::PenAction::Down, x, y);
    Pump();
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0), BST_FOCUS | BST_PUSHED);
    ce::user::DeliverPen(ce::user::PenAction::Up, x, y);
    Pump();
    const std::vector<std::string> onTap = {"WM_COMMAND 1060 code 0 state 8"};
    EXPECT_EQ(heard_, onTap);
    EXPECT_EQ(GetFocus(), button);
}

TEST_F(ButtonTest, PenLiftedOutsideTheButtonIsNoClick) {
    HWND button = CreateControl(u"Button", u"OK", BS_PUSHBUTTON, 10, 10, 60, 20, 7);
    RECT rect = ScreenRectOf(button);
    ce::user::DeliverPen(ce::user::PenAction::Down, rect.left + 5, rect.top + 5);
    ce::user::DeliverPen(ce::user::PenAction::Move, rect.right + 30, rect.top + 5);
    Pump();
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    ce::user::DeliverPen(ce::user::PenAction::Up, rect.right + 30, rect.top + 5);
    Pump();
    EXPECT_TRUE(heard_.empty());
}

TEST_F(ButtonTest, DisabledButtonTakesNoTap) {
    HWND box = CreateControl(u"BUTTON", u"Reset", BS_AUTOCHECKBOX | WS_DISABLED, 10, 10, 60, 16, 9);
    TapCentre(box);
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(ButtonTest, AutomaticCheckBoxTogglesBeforeTheParentHears) {
    HWND box = CreateControl(u"BUTTON", u"Mute", BS_AUTOCHECKBOX, 10, 10, 60, 16, 1041);
    describeCommand_ = [](HWND control) {
        return "check " + std::to_string(SendMessageW(control, BM_GETCHECK, 0, 0));
    };
    TapCentre(box);
    TapCentre(box);
    const std::vector<std::string> onTwoTaps = {"WM_COMMAND 1041 code 0 check 1",
                                                "WM_COMMAND 1041 code 0 check 0"};
    EXPECT_EQ(heard_, onTwoTaps);
}

TEST_F(ButtonTest, SetCheckChangesOnlyCheckablesAndSendsNothing) {
    HWND box = CreateControl(u"BUTTON", u"Tile Tap", BS_AUTOCHECKBOX, 10, 10, 60, 16, 1);
    HWND push = CreateControl(u"BUTTON", u"Go", BS_PUSHBUTTON, 10, 40, 60, 16, 2);
    SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(push, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(box, BM_GETSTATE, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(push, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(heard_.empty());
}

// Radio groups run from a WS_GROUP control to the next one; without any WS_GROUP every
// radio of the parent is in one group. Other kinds of buttons in a group keep their marks.
struct RadioCase {
    const char* name;
    std::array<DWORD, 5> groupFlags;
    int tapped;
    std::array<int, 5> expected;  // after all five started checked
};

class RadioGroupTest : public ControlsTest, public ::testing::WithParamInterface<RadioCase> {};

TEST_P(RadioGroupTest, TapChecksTheRadioAndUnchecksTheRestOfItsGroup) {
    const RadioCase& param = GetParam();
    std::array<HWND, 5> radios{};
    for (int index = 0; index < 5; ++index) {
        radios[index] = CreateControl(u"Button", u"R", kRadio | param.groupFlags[index], 10,
                                      10 + 20 * index, 80, 16, 1079 + index);
        SendMessageW(radios[index], BM_SETCHECK, BST_CHECKED, 0);
    }
    HWND checkBox = CreateControl(u"Button", u"C", BS_AUTOCHECKBOX, 120, 10, 80, 16, 1036);
    SendMessageW(checkBox, BM_SETCHECK, BST_CHECKED, 0);
    TapCentre(radios[param.tapped]);
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(SendMessageW(radios[index], BM_GETCHECK, 0, 0), param.expected[index])
            << "radio " << index;
    }
    EXPECT_EQ(SendMessageW(checkBox, BM_GETCHECK, 0, 0), BST_CHECKED);
    const std::vector<std::string> onTap = {"WM_COMMAND " + std::to_string(1079 + param.tapped) +
                                            " code 0"};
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

TEST_F(ButtonTest, SpaceClicksTheFocusedButton) {
    HWND box = CreateControl(u"Button", u"Small", BS_AUTOCHECKBOX, 10, 10, 60, 16, 5);
    SetFocus(box);
    Key(VK_SPACE);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    const std::vector<std::string> onSpace = {"WM_COMMAND 5 code 0"};
    EXPECT_EQ(heard_, onSpace);
}

TEST_F(ButtonTest, DumpShowsCheckedAndFocused) {
    HWND box = CreateControl(u"Button", u"Reset", BS_AUTOCHECKBOX, 10, 10, 60, 16, 1017);
    TapCentre(box);
    ce::user::DumpEntry entry;
    std::vector<ce::user::DumpEntry> items;
    SendMessageW(box, ce::user::kMsgDescribe, reinterpret_cast<WPARAM>(&entry),
                 reinterpret_cast<LPARAM>(&items));
    EXPECT_TRUE(entry.checked);
    EXPECT_TRUE(entry.focused);
    EXPECT_TRUE(items.empty());
}

}  // namespace
}  // namespace controls_test
