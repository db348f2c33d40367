// SPDX-License-Identifier: MIT
// The tab control: inserting and selecting tabs, the order of its notifications on a tap, a
// refused change, and its tabs in the dump.
#include "controls_fixture.h"
#include "user/describe.h"

namespace controls_test {
namespace {

// Gives each test a fresh control with three tabs along its bottom edge. Tests drive it with
// messages or with pen taps, then compare its selection with what the parent heard.
class TabTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        tabs_ = CreateControl(WC_TABCONTROLW, u"Tab2", TCS_BOTTOM, 0, 1, 232, 248, 1023);
        for (const char16_t* text : {u"     Easy     ", u"    Normal    ", u"     Hard     "}) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<LPWSTR>(text);
            // The current count serves as the insertion index, so each tab is appended and the
            // message must answer with that same index: 0, 1, then 2.
            int count = static_cast<int>(SendMessageW(tabs_, TCM_GETITEMCOUNT, 0, 0));
            EXPECT_EQ(SendMessageW(tabs_, TCM_INSERTITEMW, count, reinterpret_cast<LPARAM>(&item)),
                      count);
        }
    }

    // SendMessageW returns after the control has filled both structures, so passing addresses of
    // locals is fine. The entry for the control itself is dropped and the tabs are returned in
    // index order.
    std::vector<ce::user::DumpEntry> Describe() {
        ce::user::DumpEntry self;
        std::vector<ce::user::DumpEntry> items;
        SendMessageW(tabs_, ce::user::kMsgDescribe, reinterpret_cast<WPARAM>(&self),
                     reinterpret_cast<LPARAM>(&items));
        return items;
    }

    // Takes the tab's place from the control's own description, so no test depends on tab widths.
    // An index past the last tab makes at() throw.
    void TapTab(int index) {
        ce::user::DumpEntry tab = Describe().at(static_cast<size_t>(index));
        Tap((tab.rect.left + tab.rect.right) / 2, (tab.rect.top + tab.rect.bottom) / 2);
    }

    HWND tabs_ = nullptr;
};

TEST_F(TabTest, SetCurrentSelectsWithoutNotifications) {
    EXPECT_EQ(SendMessageW(tabs_, TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0), 0);
    // TCM_SETCURSEL answers with the previous selection, here 0, as the first tab is selected from
    // the start. Index 7 doesn't exist, so the answer is -1 and tab 2 stays selected.
    EXPECT_EQ(SendMessageW(tabs_, TCM_SETCURSEL, 2, 0), 0);
    EXPECT_EQ(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessageW(tabs_, TCM_SETCURSEL, 7, 0), -1);
    EXPECT_EQ(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(heard_.empty());
}

// A tap on a tab asks the parent (TCN_SELCHANGING, which may refuse) and then tells it
// (TCN_SELCHANGE); each line carries the selection at the time it was heard.
struct TabTapCase {
    const char* name;
    int tapped;
    bool parentRefuses;
    // Compared as a whole, so a missing, extra or misplaced notification fails the case.
    std::vector<std::string> heard;
    LRESULT selectedAfter;
};

class TabTapTest : public TabTest, public ::testing::WithParamInterface<TabTapCase> {};

TEST_P(TabTapTest, ParentHearsTheChangeItMayRefuse) {
    const TabTapCase& param = GetParam();
    // A nonzero answer to TCN_SELCHANGING forbids the change. Other messages get 0, so the refusal
    // can't come from anything else.
    if (param.parentRefuses) {
        answer_ = [](HWND, UINT message, WPARAM, LPARAM lParam) -> LRESULT {
            return message == WM_NOTIFY &&
                   reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGING;
        };
    }
    TapTab(param.tapped);
    EXPECT_EQ(heard_, param.heard);
    EXPECT_EQ(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0), param.selectedAfter);
}

// Tapping tab 1 is heard first with selection 0, before the change, and then with 1, after it. The
// tab already selected causes no notification, and a refusal ends the exchange before
// TCN_SELCHANGE, leaving tab 0 selected.
INSTANTIATE_TEST_SUITE_P(
    Taps, TabTapTest,
    ::testing::Values(
        TabTapCase{
            "AnotherTab", 1, false, {"TCN_SELCHANGING current 0", "TCN_SELCHANGE current 1"}, 1},
        TabTapCase{"TheSelectedTab", 0, false, {}, 0},
        TabTapCase{"Refused", 2, true, {"TCN_SELCHANGING current 0"}, 0}),
    [](const ::testing::TestParamInfo<TabTapCase>& test) { return test.param.name; });

TEST_F(TabTest, TabsAlongTheBottomInTheDump) {
    SendMessageW(tabs_, TCM_SETCURSEL, 1, 0);
    std::vector<ce::user::DumpEntry> items = Describe();
    ASSERT_EQ(items.size(), 3u);
    RECT control = ScreenRectOf(tabs_);
    // Carries the right edge of the tab before, so the loop proves that the tabs run left to right
    // without overlapping; after it, the last edge must still lie within the control.
    int previousRight = control.left;
    for (size_t index = 0; index < items.size(); ++index) {
        const ce::user::DumpEntry& item = items[index];
        EXPECT_EQ(item.className, "TabItem");
        EXPECT_EQ(item.depth, 1);
        EXPECT_EQ(item.selected, index == 1);
        // The selected tab reaches the control's bottom edge, while the others stop 2 pixels short
        // of it.
        EXPECT_EQ(item.rect.bottom, control.bottom - (index == 1 ? 0 : 2));
        EXPECT_GT(item.rect.top, control.bottom - 40);
        EXPECT_GE(item.rect.left, previousRight);
        previousRight = item.rect.right;
    }
    EXPECT_LE(previousRight, control.right);
    EXPECT_EQ(Narrow(items[2].text), "     Hard     ");
}

TEST_F(TabTest, TheMiddleOfThePageLetsThePenThrough) {
    RECT control = ScreenRectOf(tabs_);
    // WM_NCHITTEST takes screen coordinates. HTTRANSPARENT passes the pen on to a window of the
    // same thread underneath, which is how controls lying on the page can be tapped; a point 3
    // pixels inside a tab must stay with the tab control.
    EXPECT_EQ(
        SendMessageW(tabs_, WM_NCHITTEST, 0, MAKELPARAM(control.left + 100, control.top + 50)),
        HTTRANSPARENT);
    ce::user::DumpEntry tab = Describe().at(0);
    EXPECT_EQ(SendMessageW(tabs_, WM_NCHITTEST, 0, MAKELPARAM(tab.rect.left + 3, tab.rect.top + 3)),
              HTCLIENT);
}

TEST_F(TabTest, GetItemCopiesTheText) {
    WCHAR buffer[6] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    // The size includes the terminator, so five characters of "    Normal    " fit: four spaces
    // and the "N".
    item.cchTextMax = 6;
    EXPECT_TRUE(SendMessageW(tabs_, TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(std::u16string(buffer), u"    N");
    // The tabs are numbered 0 to 2, so 3 is the first index that must fail.
    EXPECT_FALSE(SendMessageW(tabs_, TCM_GETITEMW, 3, reinterpret_cast<LPARAM>(&item)));
}

}  // namespace
}  // namespace controls_test
