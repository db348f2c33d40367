// SPDX-License-Identifier: MIT
// The shell's menu bar: made from its definition, filled by the tool bar messages, and its
// buttons and drop-down menu sending their commands to the parent.
#include "host/screen_description.h"
#include "tests/shell/menubar_fixture.h"

namespace {

using namespace wmtest;
using shelltest::MenuBarTest;

// Picks the menu bar's part out of the flat screen list. An entry of depth 0 starts a new
// top-level window and the deeper ones after it belong to that window, so the flag holds until the
// next depth 0 entry. The bar itself comes first in the result, which puts its button number i,
// counted from 0, at index i + 1.
std::vector<ce::user::DumpEntry> BarEntries() {
    std::vector<ce::user::DumpEntry> entries;
    bool inBar = false;
    for (const ce::user::DumpEntry& entry : ce::host::DescribeScreen()) {
        if (entry.depth == 0) {
            inBar = entry.className == "MenuBar";
        }
        if (inBar) {
            entries.push_back(entry);
        }
    }
    return entries;
}

// Keeps the whole wParam, so comparing with a bare id also requires the high word, the
// notification code, to be 0.
std::vector<WPARAM> CommandsTo(const std::vector<Logged>& log, const std::string& window) {
    std::vector<WPARAM> commands;
    for (const Logged& logged : log) {
        if (logged.window == window && logged.message == WM_COMMAND) {
            commands.push_back(logged.wParam);
        }
    }
    return commands;
}

// Goes through the same lookup and pen path as a user's tap. The ASSERT leaves only this helper: a
// missing target is recorded as a failure and the calling test runs on.
void Press(const char16_t* text) {
    std::optional<POINT> point = ce::host::FindPressTarget(text);
    ASSERT_TRUE(point) << "nothing to press";
    ce::user::DeliverPen(ce::user::PenAction::Down, point->x, point->y);
    ce::user::DeliverPen(ce::user::PenAction::Up, point->x, point->y);
}

// The tap at (200, 300) lies inside the bar's rectangle, so it tests activation by the bar and not
// by the window behind it. Destroying the main window must take the bar along, because the bar is
// owned by it.
TEST_F(MenuBarTest, IsATopLevelWindowAcrossTheBottomThatTakesNoActivation) {
    RECT rect;
    GetWindowRect(bar_, &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 294);
    EXPECT_EQ(rect.right, 240);
    EXPECT_EQ(rect.bottom, 320);
    EXPECT_EQ(GetWindow(bar_, GW_OWNER), main_);
    EXPECT_EQ(GetWindowLongW(bar_, GWL_ID), 102);
    EXPECT_EQ(GetActiveWindow(), main_);
    backend_.Tap(200, 300);  // no button there
    RunSteps(backend_);
    EXPECT_EQ(GetActiveWindow(), main_);
    DestroyWindow(main_);
    EXPECT_FALSE(IsWindow(bar_));
}

// The count of 7 includes separators: five buttons and the two gaps between them. Two own pictures
// take 0 and 1, so the standard ones start at 2.
TEST_F(MenuBarTest, PicturesAreNumberedInTheOrderTheyWereAdded) {
    EXPECT_EQ(firstOwnPicture_, 0);
    EXPECT_EQ(firstStandardPicture_, 2);
    EXPECT_EQ(SendMessageW(bar_, TB_BUTTONCOUNT, 0, 0), 7);
}

TEST_F(MenuBarTest, DumpListsTheButtonsWithTextsPicturesTipsAndStates) {
    std::vector<ce::user::DumpEntry> entries = BarEntries();
    // The bar and five buttons; the separators get no entry of their own.
    ASSERT_EQ(entries.size(), 6u);
    // The dump gives left, top, width and height, so the last number is 320 - 294 = 26 and not the
    // bottom edge.
    EXPECT_EQ(ce::host::FormatDump({entries[0]}), "MenuBar id=102 \"\" 0,294,240,26\n");
    struct Expected {
        int id;
        std::u16string text;
        std::optional<int> image;
        std::optional<std::u16string> tip;
        bool checked;
    };
    const Expected expected[] = {
        {102, u"Game", std::nullopt, std::nullopt, false},
        {40046, u"", 9, u"New Game", false},
        {40045, u"", 0, u"Help...", false},
        {40048, u"0000  ", 1, u"High Scores...", true},
        {1099, u"144  ", 3, u"Game Options...", true},
    };
    // Carries the right edge of the previous button, so each button is checked against its
    // neighbour and no text width is written into the test.
    int right = 0;
    for (size_t i = 0; i < 5; ++i) {
        const ce::user::DumpEntry& entry = entries[i + 1];
        SCOPED_TRACE(entry.id);
        EXPECT_EQ(entry.className, "ToolbarButton");
        EXPECT_EQ(entry.depth, 1);
        EXPECT_EQ(entry.id, expected[i].id);
        EXPECT_EQ(entry.text, expected[i].text);
        EXPECT_EQ(entry.image, expected[i].image);
        EXPECT_EQ(entry.tip, expected[i].tip);
        EXPECT_EQ(entry.checked, expected[i].checked);
        EXPECT_EQ(entry.rect.top, 294);
        EXPECT_EQ(entry.rect.bottom, 320);
        // Buttons follow one another; a separator leaves a gap of 4.
        bool afterSeparator = i == 1 || i == 3;
        EXPECT_EQ(entry.rect.left, right + (afterSeparator ? 4 : 0));
        right = entry.rect.right;
    }
    EXPECT_EQ(entries[2].rect.right - entries[2].rect.left, 24);
    EXPECT_EQ(entries[1].rect.left, 0);
}

TEST_F(MenuBarTest, AutoSizeButtonsGrowWithTheirText) {
    // Index 5 is the last button, 1099. Its width is taken before the text changes and compared
    // only as larger, since the exact width depends on the font.
    int before = BarEntries()[5].rect.right - BarEntries()[5].rect.left;
    shelltest::SetBoxText(bar_, 1099, u"144 tiles left  ", 4);
    std::vector<ce::user::DumpEntry> entries = BarEntries();
    EXPECT_GT(entries[5].rect.right - entries[5].rect.left, before);
    EXPECT_EQ(entries[5].image, 4);
    EXPECT_EQ(entries[5].text, u"144 tiles left  ");
    TBBUTTONINFOW info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_TEXT;
    // No button has the id 4242, so the message must report failure.
    EXPECT_FALSE(SendMessageW(bar_, TB_SETBUTTONINFO, 4242, reinterpret_cast<LPARAM>(&info)));
}

TEST_F(MenuBarTest, ButtonInfoReadsBackAndCheckButtonsToggle) {
    // The string index -1 gives the added button no text.
    static const TBBUTTON toggle[] = {{0, 777, TBSTATE_ENABLED, TBSTYLE_CHECK, 0, -1}};
    SendMessageW(bar_, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(toggle));
    WCHAR text[4];
    TBBUTTONINFOW info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_TEXT | TBIF_IMAGE | TBIF_STATE;
    info.pszText = text;
    info.cchText = 4;
    // The result is the button's index with separators counted: Game 0, gap 1, New Game 2, Help 3,
    // gap 4, High Scores 5. An unknown id gives -1, as 0 is a valid index.
    EXPECT_EQ(SendMessageW(bar_, TB_GETBUTTONINFOW, 40048, reinterpret_cast<LPARAM>(&info)), 5);
    // Four characters of room hold three and the terminator, so "0000  " comes back as "000".
    EXPECT_EQ(std::u16string(text), u"000");  // cut to the buffer
    EXPECT_EQ(info.iImage, 1);
    EXPECT_EQ(info.fsState, TBSTATE_ENABLED | TBSTATE_CHECKED);
    EXPECT_EQ(SendMessageW(bar_, TB_GETBUTTONINFOW, 4242, reinterpret_cast<LPARAM>(&info)), -1);

    ce::user::DumpEntry added = BarEntries().back();
    ASSERT_EQ(added.id, 777);
    EXPECT_FALSE(added.checked);
    backend_.Tap((added.rect.left + added.rect.right) / 2, 307);
    RunSteps(backend_);
    EXPECT_TRUE(BarEntries().back().checked);
    EXPECT_EQ(CommandsTo(Log(), "main"), (std::vector<WPARAM>{777}));
}

// The log is read once between the presses and once at the end. The joined list holds 40046 a
// single time, which works only if Log() hands over just what came since its last call. The
// differing letter case of the two texts shows that the search ignores case.
TEST_F(MenuBarTest, TappingAButtonSendsItsCommandToTheParent) {
    std::vector<Logged> log;
    backend_.Then([] { Press(u"new game"); });
    backend_.Then([&] {
        log = Log();
        Press(u"HIGH SCORES...");
    });
    RunSteps(backend_);
    std::vector<Logged> more = Log();
    log.insert(log.end(), more.begin(), more.end());
    EXPECT_EQ(CommandsTo(log, "main"), (std::vector<WPARAM>{40046, 40048}));
}

TEST_F(MenuBarTest, GameButtonDropsItsMenuAboveTheBarAndTheChoiceGoesToTheParent) {
    HMENU game = reinterpret_cast<HMENU>(SendMessageW(bar_, SHCMBM_GETSUBMENU, 0, 102));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(GetMenuItemCount(game), 9);
    EXPECT_EQ(SendMessageW(bar_, SHCMBM_GETSUBMENU, 0, 40046), 0);
    // Undo has to be enabled before the menu opens, or choosing it would send no command.
    EnableMenuItem(game, 40054, MF_BYCOMMAND | MF_ENABLED);
    RECT menu{};
    backend_.Then([] { Press(u"Game"); });
    // The menu window exists only while the menu is open, so its rectangle is read in this step,
    // before the press on Undo closes it.
    backend_.Then([&] {
        GetWindowRect(FindWindowW(u"Menu", nullptr), &menu);
        Press(u"Undo");
    });
    RunSteps(backend_);
    // The menu's bottom meets the bar's top edge at 294, and its left edge is that of the Game
    // button.
    EXPECT_EQ(menu.bottom, 294);
    EXPECT_EQ(menu.left, 0);
    EXPECT_EQ(CommandsTo(Log(), "main"), (std::vector<WPARAM>{40054}));
}

// The keyboard's ways into the Game menu; a key that is not one of them, or Alt used with
// another key, opens nothing. Once open, the menu follows the arrows and Enter.
// In a case's keys: the desktop window loses the focus and gets it back; a key the host
// keeps for itself.
constexpr int kHostFocusLost = -1;
// Both markers are negative, so neither can be mistaken for a virtual key code.
constexpr int kHostKey = -2;

// For the two markers the down flag is ignored. The flag opens decides both whether the menu
// window must exist and whether the Undo command must arrive.
struct MenuKeyCase {
    const char* name;
    std::vector<std::pair<int, bool>> keys;  // virtual key, down
    bool opens;
};

class MenuBarKeyTest : public MenuBarTest, public testing::WithParamInterface<MenuKeyCase> {};

// Every key becomes its own queued step, and nothing is delivered until RunSteps. The arrows and
// Enter are sent in all cases; where the menu stayed closed they must produce no command.
TEST_P(MenuBarKeyTest, OpensTheGameMenuFromTheKeyboard) {
    HMENU game = reinterpret_cast<HMENU>(SendMessageW(bar_, SHCMBM_GETSUBMENU, 0, 102));
    EnableMenuItem(game, 40054, MF_BYCOMMAND | MF_ENABLED);
    SetFocus(main_);
    for (auto [key, down] : GetParam().keys) {
        if (key == kHostKey) {
            backend_.Then([] { ce::user::DeliverHostKey(); });
        } else if (key == kHostFocusLost) {
            backend_.Then([] {
                ce::user::DeliverHostFocus(false);
                ce::user::DeliverHostFocus(true);
            });
        } else {
            // Captured by value, because the step runs after the loop variables are gone.
            backend_.Then([key, down] { ce::user::DeliverKey(key, down, false, false); });
        }
    }
    bool open = false;
    // Queued after the case's keys and before the arrows, since Enter closes the menu again.
    backend_.Then([&] { open = FindWindowW(u"Menu", nullptr) != nullptr; });
    // Down twice from no highlight reaches the second item, Undo, and Enter chooses it.
    backend_.Key(VK_DOWN);
    backend_.Key(VK_DOWN);
    backend_.Key(VK_RETURN);
    RunSteps(backend_);
    EXPECT_EQ(open, GetParam().opens);
    EXPECT_EQ(CommandsTo(Log(), "main"),
              GetParam().opens ? std::vector<WPARAM>{40054} : std::vector<WPARAM>{});
}

// The case's name becomes the end of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuBarKeyTest,
    testing::Values(MenuKeyCase{"F10", {{VK_F10, true}, {VK_F10, false}}, true},
                    MenuKeyCase{"AltAlone", {{VK_MENU, true}, {VK_MENU, false}}, true},
                    MenuKeyCase{"AltWithAnotherKey",
                                {{VK_MENU, true}, {'X', true}, {'X', false}, {VK_MENU, false}},
                                false},
                    MenuKeyCase{"F9", {{VK_F9, true}, {VK_F9, false}}, false},
                    MenuKeyCase{"AltWithAHostKey",
                                {{VK_MENU, true}, {kHostKey, true}, {VK_MENU, false}},
                                false},
                    // The desktop switched programs while Alt was down.
                    MenuKeyCase{"AltOverAFocusChange",
                                {{VK_MENU, true}, {kHostFocusLost, true}, {VK_MENU, false}},
                                false}),
    [](const auto& param) { return std::string(param.param.name); });

// Press asserts that it finds a target, so a disabled button must still be found and then ignore
// the pen. The parent is disabled only in the second step: Help is itself enabled, so only the
// parent's state can hold its command back.
TEST_F(MenuBarTest, DisabledButtonsAndABarOverADisabledParentDoNothing) {
    EXPECT_TRUE(SendMessageW(bar_, TB_ENABLEBUTTON, 40046, FALSE));
    EXPECT_TRUE(SendMessageW(bar_, TB_CHECKBUTTON, 40045, TRUE));
    std::vector<ce::user::DumpEntry> entries = BarEntries();
    EXPECT_TRUE(entries[2].disabled);
    EXPECT_TRUE(entries[3].checked);
    backend_.Then([] { Press(u"New Game"); });
    backend_.Then([this] {
        EnableWindow(main_, FALSE);
        Press(u"Help...");
    });
    RunSteps(backend_);
    EXPECT_TRUE(CommandsTo(Log(), "main").empty());
}

// The tip is found despite other letter case and outer spaces, and "0000" matches the text "0000
// ". Both lead to the middle of button 40048, at height (294 + 320) / 2 = 307.
TEST_F(MenuBarTest, PressFindsBarButtonsLastByTextOrTip) {
    std::optional<POINT> byTip = ce::host::FindPressTarget(u" high scores... ");
    ASSERT_TRUE(byTip);
    ce::user::DumpEntry timeBox = BarEntries()[4];
    EXPECT_EQ(byTip->x, (timeBox.rect.left + timeBox.rect.right) / 2);
    EXPECT_EQ(byTip->y, 307);
    std::optional<POINT> byText = ce::host::FindPressTarget(u"0000");
    ASSERT_TRUE(byText);
    EXPECT_EQ(byText->x, byTip->x);
    EXPECT_FALSE(ce::host::FindPressTarget(u"Undo"));  // the menu is not open
}

// Refused in turn are a null pointer, a record whose size is 0 and a tool bar id without a
// definition. The same record with the id 999 succeeds once the empty bar flag is set, so that
// flag makes the id irrelevant.
TEST_F(MenuBarTest, CreationRefusesBadDescriptions) {
    SHMENUBARINFO info{};
    EXPECT_FALSE(SHCreateMenuBar(nullptr));
    EXPECT_FALSE(SHCreateMenuBar(&info));
    info.cbSize = 32;
    info.hwndParent = main_;
    info.nToolBarId = 999;
    info.hInstRes = shelltest::MenuBarModule();
    EXPECT_FALSE(SHCreateMenuBar(&info));
    EXPECT_EQ(info.hwndMB, nullptr);
    info.dwFlags = SHCMBF_EMPTYBAR;
    EXPECT_TRUE(SHCreateMenuBar(&info));
    EXPECT_EQ(SendMessageW(info.hwndMB, TB_BUTTONCOUNT, 0, 0), 0);
}

// The activation record is all zero, its size field included, and the call must still report
// success.
TEST_F(MenuBarTest, SettingChangesNeedNothing) {
    SHACTIVATEINFO activateInfo{};
    EXPECT_TRUE(SHHandleWMSettingChange(main_, 0, 0, &activateInfo));
}

}  // namespace
