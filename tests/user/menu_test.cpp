// SPDX-License-Identifier: MIT
// Menus: building and changing them, and popup menus tracked by pen and keys.
#include "host/screen_description.h"
#include "tests/user/wm_test.h"

namespace {

using namespace wmtest;

// The shape of the game's popup menu: popup "Popup Menu" with Deselect, a separator, Undo
// and Hint.
const CeMenuItem kPopupItems[] = {
    {MF_STRING, 40080, u"&Deselect", nullptr, 0},
    {MF_SEPARATOR, 0, nullptr, nullptr, 0},
    {MF_STRING, 40061, u"Undo", nullptr, 0},
    {MF_STRING, 40060, u"Hint", nullptr, 0},
};
// The one entry of the top level. It has no command id of its own and points at the four items
// above; the 4 is written by hand, so it has to change with kPopupItems.
const CeMenuItem kTopItems[] = {{MF_POPUP, 0, u"Popup Menu", kPopupItems, 4}};
const CeMenuData kPopupMenu = {kTopItems, 1};
// SetUp loads the menu under id 158. The load test also asks for 159 and expects failure, so that
// id must stay unused here.
const CeResource kResources[] = {{RT_MENU, 158, &kPopupMenu}};
const CeModuleResources kModule = {kResources, 1};

// The static local registers the module on the first call and hands the same instance to every
// later test in the process.
HINSTANCE TestModule() {
    static HINSTANCE module = CeRegisterModule(u"menutest.dll", &kModule, FALSE);
    return module;
}

class MenuTest : public WindowTest {
protected:
    // A failed ASSERT here makes the test framework skip the test body, so tests can use both
    // handles without checking them. popup_ is owned by menu_, not by the fixture.
    void SetUp() override {
        WindowTest::SetUp();
        menu_ = LoadMenuW(TestModule(), MAKEINTRESOURCEW(158));
        ASSERT_NE(menu_, nullptr);
        popup_ = GetSubMenu(menu_, 0);
        ASSERT_NE(popup_, nullptr);
    }
    // Destroying menu_ takes its submenu with it, so popup_ must not be destroyed separately.
    void TearDown() override {
        DestroyMenu(menu_);
        WindowTest::TearDown();
    }
    HMENU menu_{};
    HMENU popup_{};
};

TEST_F(MenuTest, LoadsItemsAndTheirStates) {
    EXPECT_EQ(GetMenuItemCount(menu_), 1);
    EXPECT_EQ(GetMenuItemCount(popup_), 4);
    EXPECT_EQ(GetMenuState(popup_, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    // For a popup entry the state carries the submenu's item count in the high byte: 4 << 8 is
    // 0x400, and with MF_POPUP (0x10) that makes 0x410. The separator counts as an item.
    EXPECT_EQ(GetMenuState(menu_, 0, MF_BYPOSITION), static_cast<UINT>(MF_POPUP | (4 << 8)));
    EXPECT_EQ(GetSubMenu(popup_, 0), nullptr);
    EXPECT_EQ(GetMenuState(popup_, 99999, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(LoadMenuW(TestModule(), MAKEINTRESOURCEW(159)), nullptr);
}

TEST_F(MenuTest, EnableByCommandSearchesSubmenusAndReturnsThePreviousState) {
    // Item 40061 sits in the submenu, not in menu_ itself, so this passes only if the lookup by
    // command descends. The result is the state before the change, which is why the later call
    // through popup_ returns MF_GRAYED.
    EXPECT_EQ(EnableMenuItem(menu_, 40061, MF_BYCOMMAND | MF_GRAYED),
              static_cast<DWORD>(MF_ENABLED));
    EXPECT_EQ(GetMenuState(popup_, 40061, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(popup_, 40061, MF_BYCOMMAND | MF_ENABLED),
              static_cast<DWORD>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(popup_, 12345, MF_BYCOMMAND), static_cast<DWORD>(-1));
    EXPECT_EQ(EnableMenuItem(popup_, 7, MF_BYPOSITION), static_cast<DWORD>(-1));
    EXPECT_EQ(EnableMenuItem(nullptr, 40061, MF_BYCOMMAND), static_cast<DWORD>(-1));
}

TEST_F(MenuTest, BuiltMenusDestroyTheirSubmenus) {
    HMENU top = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(sub, MF_STRING, 5, u"Five"));
    // With MF_POPUP the id argument carries the submenu handle. The next call passes a number that
    // is no menu and must be refused, leaving sub as the entry at position 0.
    ASSERT_TRUE(AppendMenuW(top, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"Sub"));
    EXPECT_FALSE(AppendMenuW(top, MF_POPUP, 12345, u"Bad"));
    EXPECT_EQ(GetSubMenu(top, 0), sub);
    EXPECT_TRUE(DestroyMenu(top));
    // A count of -1 shows that sub's handle died with its parent. Destroying top a second time
    // must then fail too.
    EXPECT_EQ(GetMenuItemCount(sub), -1);
    EXPECT_FALSE(DestroyMenu(top));
}

// Tracks the popup at (x, y) over a fresh owner while `steps` run, and returns what the owner
// received as commands after the menu closed.
class TrackTest : public MenuTest {
protected:
    // Creating the owner causes messages of its own; they are run and cleared so that the log
    // starts with what tracking causes.
    void SetUp() override {
        MenuTest::SetUp();
        owner_ = TopLevel(u"owner");
        RunUntilIdle();
        ClearLog();
    }
    // The queue has to run first, because the chosen command is only posted when tracking returns
    // and would not be in the log yet.
    std::vector<WPARAM> Commands() {
        RunUntilIdle();
        std::vector<WPARAM> commands;
        for (const Logged& logged : Log()) {
            if (logged.message == WM_COMMAND) {
                EXPECT_TRUE(logged.posted) << "the chosen item is posted, not sent";
                commands.push_back(logged.wParam);
            }
        }
        return commands;
    }
    // Only queues the press. TrackPopupMenuEx does not return until the menu closes, so the step
    // runs inside its loop, when the items are on the screen and can be found by text. The pointer
    // is captured, not the characters, so pass a string literal. A failed ASSERT leaves just the
    // step, not the test.
    void PressItem(const char16_t* text) {
        backend_.Then([text] {
            std::optional<POINT> point = ce::host::FindPressTarget(text);
            ASSERT_TRUE(point) << "no item to press";
            ce::user::DeliverPen(ce::user::PenAction::Down, point->x, point->y);
            ce::user::DeliverPen(ce::user::PenAction::Up, point->x, point->y);
        });
    }
    HWND owner_{};
    StepBackend backend_;
};

TEST_F(TrackTest, ChosenItemIsPostedToTheOwnerAfterTheMenuCloses) {
    bool menuGoneWhenCommandArrived = false;
    Handlers()["owner"] = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_COMMAND) {
            // Looked up while the command is being handled: no window of class Menu may be left by
            // then. The handler returns nullopt, so the message still goes on to its normal
            // handling.
            menuGoneWhenCommandArrived = FindWindowW(u"Menu", nullptr) == nullptr;
        }
        return std::nullopt;
    };
    // The item's text is "&Deselect", so the search must ignore both case and the ampersand.
    PressItem(u"deselect");
    EXPECT_TRUE(TrackPopupMenuEx(popup_, 0, 50, 60, owner_, nullptr));
    EXPECT_EQ(FindWindowW(u"Menu", nullptr), nullptr);
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{40080}));
    EXPECT_TRUE(menuGoneWhenCommandArrived);
    EXPECT_EQ(GetActiveWindow(), owner_);
}

TEST_F(TrackTest, GreyedItemIsNotChosen) {
    EnableMenuItem(popup_, 40061, MF_BYCOMMAND | MF_GRAYED);
    // Pressing the greyed item must leave the menu open, or the second press would have nothing to
    // hit. The single 40060 shows both that Undo was ignored and that Hint was still reachable.
    PressItem(u"Undo");
    PressItem(u"Hint");
    EXPECT_TRUE(TrackPopupMenuEx(popup_, 0, 50, 60, owner_, nullptr));
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{40060}));
}

TEST_F(TrackTest, TapOutsideClosesWithoutACommand) {
    // x = 5 lies left of the menu, which opens at x = 50. The call still returns TRUE, as closing
    // without a choice is no error.
    backend_.Tap(5, 300);
    EXPECT_TRUE(TrackPopupMenuEx(popup_, 0, 50, 60, owner_, nullptr));
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(TrackTest, LiftingThePenThatOpenedTheMenuChoosesNothing) {
    // The menu opens while the pen is down at its corner; that pen's lifting stays a no-op.
    backend_.Then([] { ce::user::DeliverPen(ce::user::PenAction::Up, 51, 61); });
    // A full press on Hint can succeed only if the stray lift before it left the menu open.
    PressItem(u"Hint");
    EXPECT_TRUE(TrackPopupMenuEx(popup_, 0, 50, 60, owner_, nullptr));
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{40060}));
}

TEST_F(TrackTest, KeysMoveChooseAndClose) {
    backend_.Key(VK_DOWN);
    backend_.Key(VK_DOWN);  // skips the separator
    backend_.Then([] { ce::user::DeliverKey(VK_RETURN, true, false, false); });
    // With TPM_RETURNCMD the id comes back as the result and nothing is posted, hence the empty
    // command list at the end. Down lands on Deselect, then on Undo, so Return gives 40061; Escape
    // gives 0.
    EXPECT_EQ(TrackPopupMenuEx(popup_, TPM_RETURNCMD, 50, 60, owner_, nullptr), 40061);
    backend_.Then([] { ce::user::DeliverKey(VK_ESCAPE, true, false, false); });
    EXPECT_EQ(TrackPopupMenuEx(popup_, TPM_RETURNCMD, 50, 60, owner_, nullptr), 0);
    EXPECT_TRUE(Commands().empty());
}

struct PlacementCase {
    int x;
    int y;
    UINT flags;
    // True when the whole menu ends at or before the point on that axis, so false also covers a
    // menu that merely straddles it.
    bool expectLeftOfPoint;
    bool expectAbovePoint;
};

class PlacementTest : public TrackTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, MenuStaysOnTheScreenFlippingAtTheEdges) {
    const PlacementCase& placement = GetParam();
    RECT menu{};
    // The menu window exists only while tracking runs, so its rectangle is read in a step; Escape
    // then lets the call return.
    backend_.Then([&] {
        GetWindowRect(FindWindowW(u"Menu", nullptr), &menu);
        ce::user::DeliverKey(VK_ESCAPE, true, false, false);
    });
    TrackPopupMenuEx(popup_, placement.flags, placement.x, placement.y, owner_, nullptr);
    EXPECT_GE(menu.left, 0);
    EXPECT_GE(menu.top, 0);
    EXPECT_LE(menu.right, 240);
    EXPECT_LE(menu.bottom, 320);
    EXPECT_EQ(menu.right <= placement.x, placement.expectLeftOfPoint);
    EXPECT_EQ(menu.bottom <= placement.y, placement.expectAbovePoint);
}

// On the 240 by 320 screen, x = 230 and y = 310 leave 10 pixels, too few for the menu, so it flips
// to the other side. With TPM_BOTTOMALIGN it fits above y = 294, but not in the 10 rows above y =
// 10.
INSTANTIATE_TEST_SUITE_P(Edges, PlacementTest,
                         ::testing::Values(PlacementCase{50, 60, 0, false, false},
                                           PlacementCase{230, 60, 0, true, false},
                                           PlacementCase{50, 310, 0, false, true},
                                           PlacementCase{230, 310, 0, true, true},
                                           PlacementCase{0, 294, TPM_BOTTOMALIGN, false, true},
                                           PlacementCase{10, 10, TPM_BOTTOMALIGN, false, false}));

TEST_F(TrackTest, OpenMenuIsDumpedWithItsItems) {
    EnableMenuItem(popup_, 40061, MF_BYCOMMAND | MF_GRAYED);
    std::vector<ce::user::DumpEntry> entries;
    backend_.Then([&] {
        entries = ce::host::DescribeScreen();
        ce::user::DeliverKey(VK_ESCAPE, true, false, false);
    });
    TrackPopupMenuEx(popup_, 0, 50, 60, owner_, nullptr);
    ASSERT_GE(entries.size(), 5u);
    EXPECT_EQ(entries[1].className, "Menu");
    EXPECT_EQ(entries[1].depth, 0);
    EXPECT_EQ(entries[1].rect.left, 50);
    EXPECT_EQ(entries[1].rect.top, 60);
    std::vector<std::string> items;
    // Four menu items give three entries, because the separator is not listed. The texts come
    // without the ampersand, and the greyed item is marked disabled.
    for (size_t i = 2; i < 5; ++i) {
        const ce::user::DumpEntry& item = entries[i];
        items.push_back(item.className + " " + std::to_string(item.id) + " " +
                        std::string(item.text.begin(), item.text.end()) +
                        (item.disabled ? " disabled" : ""));
    }
    EXPECT_EQ(items,
              (std::vector<std::string>{"MenuItem 40080 Deselect", "MenuItem 40061 Undo disabled",
                                        "MenuItem 40060 Hint"}));
    // The menu never takes activation from its owner.
    EXPECT_TRUE(entries[5].active);
}

TEST_F(TrackTest, BadArgumentsAreRefused) {
    EXPECT_FALSE(TrackPopupMenuEx(nullptr, 0, 0, 0, owner_, nullptr));
    EXPECT_FALSE(TrackPopupMenuEx(popup_, 0, 0, 0, nullptr, nullptr));
    HMENU empty = CreatePopupMenu();
    EXPECT_FALSE(TrackPopupMenuEx(empty, 0, 0, 0, owner_, nullptr));
    DestroyMenu(empty);
    EXPECT_TRUE(backend_.Finished());
}

}  // namespace
