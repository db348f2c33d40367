// SPDX-License-Identifier: MIT
// The tree view: sorted insertion without regard to case, the relations between items,
// expanding and collapsing with their notifications (a parent that fills a folder while it
// opens and empties it when it has closed), the double tap, scrolling an item to the top,
// hit testing and the items in the dump.
#include "controls_fixture.h"
#include "user/describe.h"

namespace controls_test {
namespace {

// TVS_LINESATROOT is left out, so an item at the root gets no button even when it has children;
// the double tap test relies on this.
constexpr DWORD kBrowserStyle = WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | WS_TABSTOP;

// Holds a tree of 240 by 120 pixels, low enough for some thirty rows to need scrolling, and wraps
// its messages in short helpers. Tests build items with Insert, act through messages, keys or the
// pen, and read the result back with Next, Describe and the fixture's heard_. What the parent
// answers is set through answer_.
class TreeTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        tree_ = CreateControl(WC_TREEVIEWW, u"", kBrowserStyle, 0, 0, 240, 120, 1002);
    }

    // hasChildren sets cChildren, which marks an item as a folder before it has any children; that
    // lets a folder be filled when it opens. Folders get image 1 and files image 2, the same
    // picture whether selected or not. By default the item is sorted in among its siblings.
    HTREEITEM Insert(HTREEITEM parent, const char16_t* text, int hasChildren = 0,
                     HTREEITEM after = TVI_SORT) {
        TVINSERTSTRUCTW insert{};
        insert.hParent = parent;
        insert.hInsertAfter = after;
        insert.item.mask = TVIF_TEXT | TVIF_CHILDREN | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        insert.item.pszText = const_cast<LPWSTR>(text);
        insert.item.cChildren = hasChildren;
        insert.item.iImage = insert.item.iSelectedImage = hasChildren ? 1 : 2;
        return reinterpret_cast<HTREEITEM>(
            SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    }

    // The item may be left out for relations that belong to the whole tree, such as TVGN_ROOT,
    // TVGN_CARET and TVGN_FIRSTVISIBLE.
    HTREEITEM Next(WPARAM relation, HTREEITEM item = nullptr) {
        return reinterpret_cast<HTREEITEM>(
            SendMessageW(tree_, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
    }

    std::string TextOfItem(HTREEITEM item) {
        WCHAR buffer[64] = {};
        TVITEMW query{};
        query.mask = TVIF_TEXT;
        query.hItem = item;
        query.pszText = buffer;
        query.cchTextMax = 64;
        if (!SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query))) {
            return "<none>";
        }
        return Narrow(buffer);
    }

    // Lists direct children in tree order, whether or not the parent is expanded.
    std::vector<std::string> ChildTexts(HTREEITEM parent) {
        std::vector<std::string> texts;
        for (HTREEITEM item = Next(TVGN_CHILD, parent); item; item = Next(TVGN_NEXT, item)) {
            texts.push_back(TextOfItem(item));
        }
        return texts;
    }

    // The rectangles are in screen coordinates and are as they were at the time of the call, so
    // they have to be fetched again after scrolling or expanding.
    std::vector<ce::user::DumpEntry> Describe() {
        ce::user::DumpEntry self;
        std::vector<ce::user::DumpEntry> items;
        SendMessageW(tree_, ce::user::kMsgDescribe, reinterpret_cast<WPARAM>(&self),
                     reinterpret_cast<LPARAM>(&items));
        return items;
    }

    // The reference points into the vector passed in. Callers that pass Describe() directly must
    // copy the entry or the member they need in the same statement, since the temporary vector
    // dies at its end. When nothing matches, the test is marked as failed and the first entry is
    // returned, so the vector mustn't be empty.
    const ce::user::DumpEntry& Entry(const std::vector<ce::user::DumpEntry>& items,
                                     const char* text) {
        for (const auto& item : items) {
            if (Narrow(item.text) == text) {
                return item;
            }
        }
        ADD_FAILURE() << "no item " << text;
        return items.front();
    }

    // The query starts zeroed, so an item the tree doesn't know counts as not expanded.
    bool Expanded(HTREEITEM item) {
        TVITEMW query{};
        query.mask = TVIF_STATE;
        query.hItem = item;
        SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
        return (query.state & TVIS_EXPANDED) != 0;
    }

    // A parent that behaves like the sound browser: a folder is filled while it opens and
    // emptied once it has closed.
    void FillFoldersOnExpand() {
        answer_ = [this](HWND, UINT message, WPARAM, LPARAM lParam) -> LRESULT {
            if (message != WM_NOTIFY) {
                return 0;
            }
            const auto* info = reinterpret_cast<const NMTREEVIEWW*>(lParam);
            HTREEITEM item = info->itemNew.hItem;
            // Filling during TVN_ITEMEXPANDING puts the children in place before the folder opens.
            // "media" is marked as a folder but stays empty until it is opened itself.
            if (info->hdr.code == TVN_ITEMEXPANDINGW && info->action == TVE_EXPAND) {
                Insert(item, u"zidide_tiletap.wav");
                Insert(item, u"Alarm5.wav");
                Insert(item, u"media", 1);
            } else if (info->hdr.code == TVN_ITEMEXPANDEDW && info->action == TVE_COLLAPSE) {
                for (HTREEITEM child = Next(TVGN_CHILD, item); child;) {
                    // The sibling has to be fetched before the deletion, because a deleted handle
                    // can no longer be asked for its neighbour.
                    HTREEITEM next = Next(TVGN_NEXT, child);
                    SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child));
                    child = next;
                }
            }
            // Zero lets the expansion or collapse go ahead.
            return 0;
        };
    }

    HWND tree_ = nullptr;
};

TEST_F(TreeTest, SortedInsertionIgnoresLetterCase) {
    HTREEITEM root = Insert(TVI_ROOT, u"\\", 1);
    for (const char16_t* name :
         {u"windows", u"My Documents", u"alarm.wav", u"Zebra", u"Program Files", u"apple"}) {
        Insert(root, name);
    }
    // TVI_FIRST and TVI_LAST override the sorting. They are used after the sorted insertions so
    // that they can't disturb where those names land.
    Insert(root, u"First", 0, TVI_FIRST);
    Insert(root, u"Last", 0, TVI_LAST);
    // Compared by character code, "My Documents" and "Zebra" would come before "alarm.wav"; here
    // they stand among the small letters.
    const std::vector<std::string> expected = {
        "First", "alarm.wav", "apple", "My Documents", "Program Files", "windows", "Zebra", "Last"};
    EXPECT_EQ(ChildTexts(root), expected);
}

TEST_F(TreeTest, RelationsBetweenItems) {
    HTREEITEM root = Insert(TVI_ROOT, u"\\", 1);
    HTREEITEM a = Insert(root, u"a");
    HTREEITEM b = Insert(root, u"b");
    EXPECT_EQ(Next(TVGN_ROOT), root);
    EXPECT_EQ(Next(TVGN_CHILD, root), a);
    EXPECT_EQ(Next(TVGN_NEXT, a), b);
    EXPECT_EQ(Next(TVGN_NEXT, b), nullptr);
    EXPECT_EQ(Next(TVGN_PREVIOUS, b), a);
    EXPECT_EQ(Next(TVGN_PARENT, b), root);
    EXPECT_EQ(Next(TVGN_PARENT, root), nullptr);
    // Inserting items selects nothing, so there is no caret item yet.
    EXPECT_EQ(Next(TVGN_CARET), nullptr);
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), root);
    SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a));
    EXPECT_EQ(Next(TVGN_CHILD, root), b);
    // The handle of a deleted item has to be recognised as unknown and the query refused.
    EXPECT_EQ(TextOfItem(a), "<none>");
    // The root and "b" remain. Deleting TVI_ROOT below removes all items at once.
    EXPECT_EQ(SendMessageW(tree_, TVM_GETCOUNT, 0, 0), 2);
    SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    EXPECT_EQ(SendMessageW(tree_, TVM_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Next(TVGN_ROOT), nullptr);
}

TEST_F(TreeTest, ExpandLetsTheParentFillAndCollapseLetsItEmpty) {
    FillFoldersOnExpand();
    HTREEITEM root = Insert(TVI_ROOT, u"\\", 1);
    EXPECT_TRUE(SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root)));
    const std::vector<std::string> listed = {"Alarm5.wav", "media", "zidide_tiletap.wav"};
    EXPECT_EQ(ChildTexts(root), listed);
    // The root is open, so the toggle collapses it; the parent then deletes the three children and
    // the count falls back to 1.
    EXPECT_TRUE(SendMessageW(tree_, TVM_EXPAND, TVE_TOGGLE, reinterpret_cast<LPARAM>(root)));
    EXPECT_TRUE(ChildTexts(root).empty());
    EXPECT_EQ(SendMessageW(tree_, TVM_GETCOUNT, 0, 0), 1);
}

// TVM_EXPAND on one item: what the parent hears (each expansion line with its action), what
// the message answers and whether the item is open after it.
struct ExpandCase {
    // Becomes the last part of the test's name, so it has to be unique and without spaces.
    const char* name;
    int hasChildren;
    // The item is opened before the message under test, and what the parent heard of that is
    // thrown away.
    bool startOpen;
    bool parentRefuses;
    WPARAM action;
    // TRUE if the item changed its state, FALSE if it had nothing to expand or the parent refused.
    LRESULT answer;
    std::vector<std::string> heard;
    bool openAfter;
};

class TreeExpandTest : public TreeTest, public ::testing::WithParamInterface<ExpandCase> {};

TEST_P(TreeExpandTest, ParentHearsTheExpansionItMayRefuse) {
    const ExpandCase& param = GetParam();
    // The filling parent is installed before the item is opened, so a folder that starts open has
    // real children to lose when it collapses.
    FillFoldersOnExpand();
    HTREEITEM item = Insert(TVI_ROOT, u"folder", param.hasChildren);
    if (param.startOpen) {
        ASSERT_TRUE(SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item)));
        // Drops the two notifications of the preparatory opening, leaving those of the tested
        // message.
        heard_.clear();
    }
    // This replaces the filling parent, and does so after the preparatory opening, which it would
    // otherwise refuse.
    if (param.parentRefuses) {
        answer_ = [](HWND, UINT message, WPARAM, LPARAM lParam) -> LRESULT {
            return message == WM_NOTIFY &&
                   reinterpret_cast<const NMHDR*>(lParam)->code == TVN_ITEMEXPANDINGW;
        };
    }
    EXPECT_EQ(SendMessageW(tree_, TVM_EXPAND, param.action, reinterpret_cast<LPARAM>(item)),
              param.answer);
    EXPECT_EQ(heard_, param.heard);
    EXPECT_EQ(Expanded(item), param.openAfter);
}

// Action 2 is TVE_EXPAND and 1 is TVE_COLLAPSE. A toggle is reported as whichever of the two it
// turns into, so the toggle cases share these lists with the direct ones.
const std::vector<std::string> kOpening = {"TVN_ITEMEXPANDINGW action 2",
                                           "TVN_ITEMEXPANDEDW action 2"};
const std::vector<std::string> kClosing = {"TVN_ITEMEXPANDINGW action 1",
                                           "TVN_ITEMEXPANDEDW action 1"};

// An item without children answers FALSE and the parent hears nothing. A refused opening stops
// after TVN_ITEMEXPANDING: no TVN_ITEMEXPANDED follows and the item stays closed.
INSTANTIATE_TEST_SUITE_P(
    Expansions, TreeExpandTest,
    ::testing::Values(
        ExpandCase{"ExpandAClosedFolder", 1, false, false, TVE_EXPAND, TRUE, kOpening, true},
        ExpandCase{"ToggleAClosedFolder", 1, false, false, TVE_TOGGLE, TRUE, kOpening, true},
        ExpandCase{"ToggleAnOpenFolder", 1, true, false, TVE_TOGGLE, TRUE, kClosing, false},
        ExpandCase{"CollapseAnOpenFolder", 1, true, false, TVE_COLLAPSE, TRUE, kClosing, false},
        ExpandCase{"ExpandAFile", 0, false, false, TVE_EXPAND, FALSE, {}, false},
        ExpandCase{"RefusedOpening",
                   1,
                   false,
                   true,
                   TVE_EXPAND,
                   FALSE,
                   {"TVN_ITEMEXPANDINGW action 2"},
                   false}),
    [](const ::testing::TestParamInfo<ExpandCase>& test) { return test.param.name; });

TEST_F(TreeTest, ExpandingNoItemIsRefused) {
    // 12345 is no handle the tree gave out; it must be turned down without being followed as a
    // pointer and without a notification.
    EXPECT_FALSE(SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, 12345));
    EXPECT_TRUE(heard_.empty());
}

TEST_F(TreeTest, TapOnTheButtonTogglesAndTapOnTheLabelSelects) {
    FillFoldersOnExpand();
    HTREEITEM root = Insert(TVI_ROOT, u"\\", 1);
    SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    // The children are sorted as "Alarm5.wav", "media", "zidide_tiletap.wav", so the second one is
    // the folder.
    HTREEITEM media = Next(TVGN_NEXT, Next(TVGN_CHILD, root));
    const ce::user::DumpEntry entry = Entry(Describe(), "media");
    EXPECT_TRUE(entry.children);
    // The button sits in the column left of the picture.
    TVHITTESTINFO hit{};
    RECT tree = ScreenRectOf(tree_);
    // TVM_HITTEST works in the tree's own coordinates while the dump gives screen ones, so the
    // tree's corner is subtracted here and added again for the tap.
    int rowY = (entry.rect.top + entry.rect.bottom) / 2 - tree.top;
    // Probes one pixel at a time from the left edge up to the label and stops at the first pixel
    // of the button, leaving it in hit.pt for the tap. If there is no button, the assertion after
    // the loop fails.
    for (int x = 0; x < entry.rect.left - tree.left; ++x) {
        hit.pt = {x, rowY};
        SendMessageW(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        if (hit.flags == TVHT_ONITEMBUTTON) {
            break;
        }
    }
    ASSERT_EQ(hit.flags, static_cast<UINT>(TVHT_ONITEMBUTTON));
    EXPECT_EQ(hit.hItem, media);
    // Taking the focus can select an item and notify the parent, so it happens before the list is
    // cleared; the tap's first notification is then the expansion.
    SetFocus(tree_);
    heard_.clear();
    Tap(tree.left + hit.pt.x, tree.top + rowY);
    EXPECT_TRUE(Expanded(media));
    EXPECT_EQ(heard_.front(), "TVN_ITEMEXPANDINGW action 2");
    // The rectangle taken earlier still holds, as opening "media" adds rows below it and moves
    // none above.
    Tap((entry.rect.left + entry.rect.right) / 2, (entry.rect.top + entry.rect.bottom) / 2);
    EXPECT_EQ(Next(TVGN_CARET), media);
    EXPECT_TRUE(Expanded(media)) << "a single tap on the label only selects";
}

TEST_F(TreeTest, HitTestFlagsAcrossARow) {
    HTREEITEM root = Insert(TVI_ROOT, u"\\", 1);
    HTREEITEM child = Insert(root, u"Windows", 1);
    SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    const ce::user::DumpEntry entry = Entry(Describe(), "Windows");
    RECT tree = ScreenRectOf(tree_);
    int y = (entry.rect.top + entry.rect.bottom) / 2 - tree.top;
    struct Probe {
        int x;
        UINT flags;
        HTREEITEM item;
    };
    // 3 pixels into the label, 20 pixels past its end, and 2 pixels from the tree's left edge. All
    // three belong to the child's row, so the item is the same and just the flag differs.
    const Probe probes[] = {
        {static_cast<int>(entry.rect.left - tree.left + 3), TVHT_ONITEMLABEL, child},
        {static_cast<int>(entry.rect.right - tree.left + 20), TVHT_ONITEMRIGHT, child},
        {2, TVHT_ONITEMINDENT, child},
    };
    for (const Probe& probe : probes) {
        TVHITTESTINFO hit{};
        hit.pt = {probe.x, y};
        EXPECT_EQ(reinterpret_cast<HTREEITEM>(
                      SendMessageW(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))),
                  probe.item);
        EXPECT_EQ(hit.flags, probe.flags) << "x " << probe.x;
    }
    TVHITTESTINFO below{};
    // Two rows don't reach down to y = 110, so the point is inside the tree but on no item: the
    // answer is null.
    below.pt = {20, 110};
    EXPECT_EQ(SendMessageW(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&below)), 0);
    EXPECT_EQ(below.flags, static_cast<UINT>(TVHT_NOWHERE));
}

TEST_F(TreeTest, DoubleTapOnALabelTogglesUnlessTheParentTakesIt) {
    FillFoldersOnExpand();
    HTREEITEM root = Insert(TVI_ROOT, u"\\", 1);
    SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    const ce::user::DumpEntry rootEntry = Entry(Describe(), "\\");
    EXPECT_FALSE(rootEntry.children) << "no button at the root without TVS_LINESATROOT";
    // Forgets the opening of the root, so that the list holds the double tap alone.
    heard_.clear();
    DoubleTap(rootEntry.rect.left + 3, (rootEntry.rect.top + rootEntry.rect.bottom) / 2);
    // The first tap selects the root; the second sends NM_DBLCLK and then, since the parent didn't
    // take it, toggles. The root was open, so the action is 1, collapse.
    const std::vector<std::string> onDoubleTap = {"TVN_SELCHANGINGW", "TVN_SELCHANGEDW",
                                                  "NM_DBLCLK", "TVN_ITEMEXPANDINGW action 1",
                                                  "TVN_ITEMEXPANDEDW action 1"};
    EXPECT_EQ(heard_, onDoubleTap);
    EXPECT_FALSE(Expanded(root));

    // The present handler is copied before answer_ is overwritten, and the new one passes on to it
    // whatever isn't a double tap.
    auto browser = answer_;
    answer_ = [browser](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == NM_DBLCLK) {
            return TRUE;
        }
        return browser(window, message, wParam, lParam);
    };
    heard_.clear();
    DoubleTap(rootEntry.rect.left + 3, (rootEntry.rect.top + rootEntry.rect.bottom) / 2);
    // The root is still selected from the first double tap, so no selection notifications come. It
    // was closed and stays so, because a nonzero answer to NM_DBLCLK suppresses the toggle.
    EXPECT_EQ(heard_, std::vector<std::string>{"NM_DBLCLK"}) << "already selected, not toggled";
    EXPECT_FALSE(Expanded(root)) << "the parent took the double tap";
}

TEST_F(TreeTest, ScrollingAnItemToTheTopHidesTheRowsAbove) {
    HTREEITEM root = Insert(TVI_ROOT, u"\\", 1);
    HTREEITEM windows = Insert(root, u"Windows", 1);
    HTREEITEM file = Insert(windows, u"zidide_tiletap.wav");
    Insert(windows, u"zidide_tilematch.wav");
    // Bringing an item to the top opens its closed ancestors first. The file is the last of the
    // four rows and must still go to the very top, not just into view.
    EXPECT_TRUE(
        SendMessageW(tree_, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(file)));
    EXPECT_TRUE(Expanded(root));
    EXPECT_TRUE(Expanded(windows));
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), file);
    std::vector<ce::user::DumpEntry> items = Describe();
    ASSERT_EQ(items.size(), 4u);
    // "zidide_tilematch.wav" was inserted second but sorts before "zidide_tiletap.wav", as "m"
    // precedes "t".
    const char* order[] = {"\\", "Windows", "zidide_tilematch.wav", "zidide_tiletap.wav"};
    const int depths[] = {0, 1, 2, 2};
    const bool hidden[] = {true, true, true, false};
    for (size_t index = 0; index < items.size(); ++index) {
        EXPECT_EQ(Narrow(items[index].text), order[index]);
        // For tree items the entry's id carries the level in the tree, 0 for the root.
        EXPECT_EQ(items[index].id, depths[index]);
        EXPECT_EQ(items[index].hidden, hidden[index]) << order[index];
    }
    EXPECT_EQ(items[3].rect.top, ScreenRectOf(tree_).top + 1) << "the first row, inside the border";
    // The picture Insert gives to an item without children.
    EXPECT_EQ(*items[2].image, 2);
}

TEST_F(TreeTest, FocusSelectsTheFirstItemShown) {
    HTREEITEM root = Insert(TVI_ROOT, u"\\", 1);
    HTREEITEM windows = Insert(root, u"Windows", 1);
    // Scrolls the root out at the top, so that the first item shown and the first item of the tree
    // differ; the focus must select the former.
    SendMessageW(tree_, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(windows));
    SetFocus(tree_);
    EXPECT_EQ(Next(TVGN_CARET), windows);
    // The root lies above the view, so moving the selection up to it has to scroll as well.
    Key(VK_UP);
    EXPECT_EQ(Next(TVGN_CARET), root);
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), root) << "the selection is scrolled into view";
}

TEST_F(TreeTest, CollapsingAFolderHoldingTheSelectionSelectsTheFolder) {
    HTREEITEM root = Insert(TVI_ROOT, u"\\", 1);
    HTREEITEM file = Insert(root, u"a.wav");
    // Selecting an item inside a closed folder opens the folder, which the next line confirms.
    SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(file));
    EXPECT_TRUE(Expanded(root));
    SendMessageW(tree_, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(root));
    // The selected file is no longer shown once the root is closed, so the selection moves up to
    // the folder that hides it.
    EXPECT_EQ(Next(TVGN_CARET), root);
}

TEST_F(TreeTest, ManyItemsGetAScrollBarThatTheArrowsMove) {
    HTREEITEM root = Insert(TVI_ROOT, u"\\", 1);
    for (int index = 0; index < 30; ++index) {
        // The letter runs from A to Z and the digit goes up after each round: index 0 gives
        // "fileA0", 25 "fileZ0" and 26 "fileA1". All 30 names differ.
        std::u16string name = u"file" +
                              std::u16string(1, static_cast<char16_t>(u'A' + index % 26)) +
                              std::u16string(1, static_cast<char16_t>(u'0' + index / 26));
        Insert(root, name.c_str());
    }
    SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    RECT tree = ScreenRectOf(tree_);
    // 5 pixels in from the bottom right corner lies within the arrow box. One tap moves one row,
    // so the root gives way to its first child.
    Tap(tree.right - 5, tree.bottom - 5);  // the down arrow
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), Next(TVGN_CHILD, root));
    Tap(tree.right - 5, tree.top + 5);  // the up arrow
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), root);
}

// The thumb follows the pen while it is held, whatever the pen passes over, and a second quick
// tap on an arrow box moves a second row.
TEST_F(TreeTest, TheThumbIsDraggedAndEachTapOnAnArrowCounts) {
    HTREEITEM root = Insert(TVI_ROOT, u"\\", 1);
    std::vector<HTREEITEM> files;
    for (int index = 0; index < 30; ++index) {
        // Two digits from "file10" to "file39" keep the sorted order the same as the order of
        // insertion, so files[n] is the nth row after the root, counted from 0.
        std::u16string name = u"file" +
                              std::u16string(1, static_cast<char16_t>(u'1' + index / 10)) +
                              std::u16string(1, static_cast<char16_t>(u'0' + index % 10));
        files.push_back(Insert(root, name.c_str()));
    }
    SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    RECT tree = ScreenRectOf(tree_);
    const int x = tree.right - 7;
    // 1 for the border, 13 for the arrow box and 3 to land inside the thumb.
    const int thumb = tree.top + 1 + 13 + 3;  // the thumb starts the track at the top
    ce::device::AdvanceTime(1000);
    ce::user::DeliverPen(ce::user::PenAction::Down, x, thumb);
    // The pen leaves the tree altogether, to the left and below its bottom edge; the thumb has to
    // keep following the vertical movement.
    ce::user::DeliverPen(ce::user::PenAction::Move, 5, tree.bottom + 40);
    Pump();
    EXPECT_FALSE(Entry(Describe(), "file39").hidden) << "dragged to the end: the last rows show";
    EXPECT_TRUE(Entry(Describe(), "file10").hidden);
    // Back at the height where the pen went down, so the scroll position has to return exactly to
    // where it started.
    ce::user::DeliverPen(ce::user::PenAction::Move, x, thumb);
    ce::user::DeliverPen(ce::user::PenAction::Up, x, thumb);
    Pump();
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), root) << "dragged back to the top";
    // The second tap of a quick pair arrives as a double click and must count as another press:
    // the first moves from the root to files[0], the second to files[1].
    DoubleTap(x, tree.bottom - 5);  // the down arrow
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), files[1]);
    EXPECT_EQ(GetFocus(), tree_) << "the pen on a bar gives the tree the focus";
}

TEST_F(TreeTest, AWideRowGetsAScrollBarAcross) {
    HTREEITEM root = Insert(TVI_ROOT, u"\\", 1);
    Insert(root, u"a_very_long_sound_file_name_for_testing_the_view.wav");
    SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    RECT tree = ScreenRectOf(tree_);
    // Describes the tree anew on each call, so the rectangle shows the present scroll position; it
    // is returned by value and outlives the temporary list.
    auto labelOf = [&](const char* text) { return Entry(Describe(), text).rect; };
    const char* wide = "a_very_long_sound_file_name_for_testing_the_view.wav";
    RECT before = labelOf(wide);
    ASSERT_GT(before.right, tree.right) << "the label runs past the view";
    // The bar runs along the bottom, inside the border: its right arrow moves one column.
    Tap(tree.right - 5, tree.bottom - 5);
    EXPECT_EQ(labelOf(wide).left, before.left - 19);
    // A level is indented by 19 pixels, the same distance as one scroll column, so the root's
    // label stays 19 to the left of its child's after scrolling.
    EXPECT_EQ(labelOf("\\").left, labelOf(wide).left - 19) << "every row moves";
    // A tap on the track beyond the thumb moves a view's width, no further than the end.
    for (int tap = 0; tap < 4; ++tap) {
        Tap(tree.right - 20, tree.bottom - 5);
    }
    RECT scrolled = labelOf(wide);
    // The pixel taken off is the border.
    EXPECT_EQ(scrolled.right, tree.right - 1) << "the end of the widest row at the view's edge";
    EXPECT_TRUE(Entry(Describe(), "\\").hidden) << "the root scrolled out at the left";
    // Hit testing follows the rows.
    TVHITTESTINFO hit{};
    // 3 pixels before the label's scrolled end; with the offset ignored, this point would fall on
    // an earlier part of the row.
    hit.pt = {scrolled.right - 3 - tree.left, (scrolled.top + scrolled.bottom) / 2 - tree.top};
    EXPECT_NE(SendMessageW(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 0);
    EXPECT_EQ(hit.flags, static_cast<UINT>(TVHT_ONITEMLABEL));
    // Once the wide row is gone, so are the bar and the offset.
    SendMessageW(tree_, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(root));
    // The wide label stood at before.left when nothing was scrolled, and the root's label one
    // level, 19 pixels, left of it. Being back there means the offset is zero again.
    EXPECT_EQ(labelOf("\\").left, before.left - 19);
}

}  // namespace
}  // namespace controls_test
