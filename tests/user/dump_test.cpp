// SPDX-License-Identifier: MIT
// The window tree of `dump`, line by line, and the search behind `press`.
#include "host/screen_description.h"
#include "tests/user/wm_test.h"

namespace {

using namespace wmtest;
using ce::user::DumpEntry;

// Rects go in as corners and come out as left, top, width and height: 92,294,152,320 is printed as
// 92,294,60,26. Each step of depth indents by two spaces, and the entries need not form a proper
// tree: the item at depth 3 directly follows one at depth 1.
TEST(FormatDumpTest, WritesEveryFieldInItsPlaceAndQuotesTexts) {
    DumpEntry button;
    button.className = "ToolbarButton";
    button.id = 40048;
    button.text = u"0000  ";
    button.rect = RECT{92, 294, 152, 320};
    button.image = 1;
    button.tip = u"High Scores...";
    button.checked = true;
    button.depth = 1;
    DumpEntry item;
    item.className = "TreeItem";
    item.id = 2;
    // The quote, the backslash and the line break must each come out escaped, so that an entry
    // stays on one line.
    item.text = u"a \"q\" \\ b\nc";
    item.rect = RECT{1, 2, 4, 6};
    // Image 0 counts as an image and is printed, while "plain", which sets none, gets no image
    // field.
    item.image = 0;
    item.hidden = item.disabled = item.checked = item.focused = item.active = true;
    item.selected = item.expanded = item.children = true;
    item.depth = 3;
    DumpEntry plain;
    plain.className = "PELLISAN";
    plain.text = u"Pellisan Zidide";
    plain.rect = RECT{0, 26, 240, 294};
    EXPECT_EQ(ce::host::FormatDump({plain, button, item}),
              "PELLISAN id=0 \"Pellisan Zidide\" 0,26,240,268\n"
              "  ToolbarButton id=40048 \"0000  \" 92,294,60,26 image=1 tip=\"High Scores...\" "
              "checked\n"
              "      TreeItem id=2 \"a \\\"q\\\" \\\\ b\\nc\" 1,2,3,4 image=0 hidden disabled "
              "checked focused active selected expanded children\n");
    EXPECT_EQ(ce::host::FormatDump({}), "");
}

class DescribeTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // "deep" reports a flag and a tab of its own, as a control does.
        Handlers()["deep"] = [](HWND, UINT message, WPARAM wParam,
                                LPARAM lParam) -> std::optional<LRESULT> {
            if (message != ce::user::kMsgDescribe) {
                return std::nullopt;
            }
            // wParam points to the window's own entry, lParam to the list that takes its items.
            // The tab's rect is already in screen pixels, but its depth counts from the window: 1
            // under "deep", itself at depth 2, is printed at depth 3.
            reinterpret_cast<DumpEntry*>(wParam)->checked = true;
            DumpEntry tab;
            tab.className = "TabItem";
            tab.text = u"Tab";
            tab.rect = RECT{12, 38, 22, 43};
            tab.depth = 1;
            reinterpret_cast<std::vector<DumpEntry>*>(lParam)->push_back(tab);
            return 0;
        };
        main_ = TopLevel(u"Main");
        // Child rects count from the parent's client corner. Main's is at 0,26, so this child
        // lands at 10,36 on the screen, and "deep", at 2,2 inside it, at 12,38.
        first_ = Child(main_, u"Child \"one\"", 5, RECT{10, 10, 60, 30});
        hidden_ = Child(main_, u"", 6, RECT{10, 40, 60, 60}, 0);
        EnableWindow(hidden_, FALSE);
        Child(first_, u"deep", 9, RECT{2, 2, 12, 12});
        Child(hidden_, u"ghost", 10, RECT{0, 0, 5, 5});
    }
    HWND main_{};
    HWND first_{};
    HWND hidden_{};
};

TEST_F(DescribeTest, TreeListsWindowsTheirItemsAndChildrenInZOrder) {
    // Flags are each window's own: "ghost" prints no "hidden" although its parent does. Hidden
    // children are listed all the same, unlike hidden top-level windows.
    EXPECT_EQ(ce::host::FormatDump(ce::host::DescribeScreen()),
              "NavBar id=0 \"Main\" 0,0,240,26\n"
              "LoggingWindow id=0 \"Main\" 0,26,240,294 focused active\n"
              "  LoggingWindow id=5 \"Child \\\"one\\\"\" 10,36,50,20\n"
              "    LoggingWindow id=9 \"deep\" 12,38,10,10 checked\n"
              "      TabItem id=0 \"Tab\" 12,38,10,5\n"
              "  LoggingWindow id=6 \"\" 10,66,50,20 hidden disabled\n"
              "    LoggingWindow id=10 \"ghost\" 10,66,5,5\n");
}

TEST_F(DescribeTest, TopLevelWindowsComeTopmostFirstAndHiddenOnesStayOut) {
    HWND popup = CreateWindowExW(0, kLoggingClass, u"popup", WS_POPUP | WS_VISIBLE, 20, 50, 100, 40,
                                 main_, nullptr, nullptr, nullptr);
    CreateWindowExW(0, kLoggingClass, u"invisible", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                    nullptr, nullptr);
    std::vector<DumpEntry> entries = ce::host::DescribeScreen();
    std::vector<std::u16string> topLevels;
    // The navigation bar also has depth 0, so it is told apart by its class name.
    for (const DumpEntry& entry : entries) {
        if (entry.depth == 0 && entry.className != "NavBar") {
            topLevels.push_back(entry.text);
        }
    }
    EXPECT_EQ(topLevels, (std::vector<std::u16string>{u"popup", u"Main"}));
    // Entry 0 is the navigation bar, which makes entry 1 the topmost window, the popup.
    EXPECT_TRUE(entries[1].active);
    DestroyWindow(popup);
}

struct PressCase {
    const char16_t* text;
    std::optional<POINT> centre;
};

class PressTest : public DescribeTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressTest, FindsTheCentreOfTheFirstShownMatch) {
    const PressCase& press = GetParam();
    std::optional<POINT> found = ce::host::FindPressTarget(press.text);
    // Stops the test on a mismatch, so that below neither optional is read while empty.
    ASSERT_EQ(found.has_value(), press.centre.has_value());
    if (found) {
        EXPECT_EQ(found->x, press.centre->x);
        EXPECT_EQ(found->y, press.centre->y);
    }
}

// The centres follow from the dumped rects: "one" at 10,36,50,20 gives 35,46, and the tab at
// 12,38,10,5 gives 17,40, the half pixel dropped. Texts match without regard to case or outer
// blanks; "#9" looks for an id, and a "#" without a number finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Targets, PressTest,
    ::testing::Values(PressCase{u"Child \"one\"", POINT{35, 46}},
                      PressCase{u"  CHILD \"ONE\"  ", POINT{35, 46}},
                      PressCase{u"tab", POINT{17, 40}}, PressCase{u"#9", POINT{17, 43}},
                      PressCase{u" #5 ", POINT{35, 46}},
                      PressCase{u"ghost", std::nullopt},  // under a hidden window
                      PressCase{u"#6", std::nullopt},     // hidden
                      PressCase{u"#", std::nullopt}, PressCase{u"#x1", std::nullopt},
                      PressCase{u"Main", std::nullopt},  // the window itself is no control
                      PressCase{u"nothing", std::nullopt}));

TEST_F(DescribeTest, PressLooksOnlyInsideTheActiveWindow) {
    // The new window becomes the active one, which puts "deep" out of reach until Main is active
    // again.
    HWND other = TopLevel(u"other");
    ASSERT_EQ(GetActiveWindow(), other);
    EXPECT_FALSE(ce::host::FindPressTarget(u"deep"));
    SetActiveWindow(main_);
    EXPECT_TRUE(ce::host::FindPressTarget(u"deep"));
}

}  // namespace
