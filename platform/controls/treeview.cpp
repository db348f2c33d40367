// SPDX-License-Identifier: MIT
// The tree view (SysTreeView32): items with texts, pictures and has-children marks under a
// hidden root; expand buttons and dotted connecting lines; selection by pen and arrow keys;
// the window manager's scroll bars, down when the rows do not fit and across when one is
// wider than the view. Expanding and collapsing ask and tell the parent (TVN_ITEMEXPANDINGW,
// TVN_ITEMEXPANDEDW), so that it can fill a folder while it opens; a double tap the parent
// leaves alone toggles the item under the pen.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "ce/controls.h"
#include "controls/classes.h"
#include "controls/look.h"
#include "user/describe.h"
#include "user/look.h"
#include "user/state_table.h"

namespace ce::controls {
namespace {

// Shows a hierarchy of items as indented rows that can be opened, selected and scrolled. The items
// map in TreeState owns the items; parents, children, roots and the caret are handles into it and
// are looked up before use. VisibleRows flattens the open part of the tree, Measure derives sizes
// and scroll bars from it, and Geometry places one row; painting, hit testing and the dump build
// on these three. Pen and keys end in Expand, Select or ScrollAlong. Expand and Select notify the
// parent, whose handler may change the tree before they go on.
constexpr int kIndent = 19;       // pixels per level
constexpr int kLeftMargin = 2;    // between the view's edge and the first column
constexpr int kImageGap = 3;      // between an item's picture and its label
constexpr int kLabelPadding = 2;  // inside the label's rectangle, left and right
constexpr int kButtonSize = 9;    // the +/- box

struct TreeItem {
    HTREEITEM parent = nullptr;  // null for items at the top level
    std::vector<HTREEITEM> children;
    std::u16string text;
    int image = 0;
    int selectedImage = 0;
    int childrenMark = 0;  // cChildren: the item shows an expand button before it has children
    UINT state = 0;        // TVIS_* bits except TVIS_SELECTED, which follows the caret
    LPARAM param = 0;
};

// Each handle in roots or in a children list has an entry in items. The row functions rely on that
// when they call items.at, which throws for a missing key, so inserting and deleting must change
// the list and the map together.
struct TreeState {
    HFONT font = nullptr;
    HIMAGELIST images = nullptr;
    std::unordered_map<HTREEITEM, TreeItem> items;
    std::vector<HTREEITEM> roots;
    HTREEITEM caret = nullptr;
    // An index into VisibleRows, so it can go out of range when rows disappear; KeepScrollInRange
    // brings it back.
    int scroll = 0;        // rows scrolled out at the top
    int scrollAcross = 0;  // pixels scrolled out at the left
    // Counts up and is not reset when the tree is emptied, so null is no item's handle, and the
    // handle of a deleted item finds nothing rather than a newer item.
    ULONG_PTR nextHandle = 1;
};

user::StateTable<TreeState> states;

LONG_PTR Style(HWND window) {
    return GetWindowLongW(window, GWL_STYLE);
}

// The pointer stays good while other items are inserted, as an unordered_map does not move its
// elements, but not once the item itself is erased. Fetch it again after anything that may delete
// the item, such as a notification.
TreeItem* FindItem(TreeState& state, HTREEITEM handle) {
    auto found = state.items.find(handle);
    return found == state.items.end() ? nullptr : &found->second;
}

bool HasChildren(const TreeItem& item) {
    return item.childrenMark != 0 || !item.children.empty();
}

// A top-level item has a null parent. Null is not a key in the map, so the lookup fails and the
// roots are its siblings.
std::vector<HTREEITEM>& SiblingsOf(TreeState& state, const TreeItem& item) {
    TreeItem* parent = FindItem(state, item.parent);
    return parent ? parent->children : state.roots;
}

// Counts the steps up to the top level: 0 for a top-level item, 1 for its child. An unknown handle
// gives 0 too.
int DepthOf(TreeState& state, HTREEITEM handle) {
    int depth = 0;
    for (TreeItem* item = FindItem(state, handle); item && item->parent;
         item = FindItem(state, item->parent)) {
        ++depth;
    }
    return depth;
}

// The column of an item: top-level items stand at the left edge unless TVS_LINESATROOT gives
// them a column for their lines and button.
int LevelOf(HWND window, TreeState& state, HTREEITEM handle) {
    return DepthOf(state, handle) + ((Style(window) & TVS_LINESATROOT) ? 1 : 0);
}

// At level 0 there is no column to the left of the content, so such an item has no button even if
// it has children.
bool ShowsButton(HWND window, TreeState& state, HTREEITEM handle) {
    TreeItem* item = FindItem(state, handle);
    return item && (Style(window) & TVS_HASBUTTONS) && LevelOf(window, state, handle) > 0 &&
           HasChildren(*item);
}

// The selected bit is worked out from the caret instead of being stored, so two items cannot both
// report it.
UINT ItemState(const TreeState& state, HTREEITEM handle, const TreeItem& item) {
    return item.state | (state.caret == handle ? TVIS_SELECTED : 0u);
}

// An item does not count as its own descendant. A null handle, as from a tree without a caret,
// finds no item and gives false.
bool IsDescendant(TreeState& state, HTREEITEM handle, HTREEITEM ancestor) {
    for (TreeItem* item = FindItem(state, handle); item; item = FindItem(state, item->parent)) {
        if (item->parent == ancestor) {
            return true;
        }
    }
    return false;
}

// Texts are compared without regard to letter case, as sorted insertion needs.
char16_t FoldCase(char16_t c) {
    // The capitals of ASCII and of Latin-1 lie 0x20 below their small letters, so 'A' (0x41)
    // becomes 'a' (0x61). 0xD7 is the multiplication sign and has no small form. Characters
    // outside these ranges compare by their code.
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return static_cast<char16_t>(c + 0x20);
    }
    return c;
}

// Compares code by code after folding, and a text that is the beginning of another comes first:
// "doc" stands before "Docs".
bool LessWithoutCase(std::u16string_view a, std::u16string_view b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char16_t x, char16_t y) { return FoldCase(x) < FoldCase(y); });
}

// ---- Rows and geometry ---------------------------------------------------------------------

// The items that show, in tree order: the top-level items and the children of expanded ones.
void AppendRows(TreeState& state, const std::vector<HTREEITEM>& level,
                std::vector<HTREEITEM>& rows) {
    for (HTREEITEM handle : level) {
        rows.push_back(handle);
        const TreeItem& item = state.items.at(handle);
        // A collapsed item hides everything below it, but the items there keep their own expanded
        // bits, so opening it again brings back the same rows.
        if (item.state & TVIS_EXPANDED) {
            AppendRows(state, item.children, rows);
        }
    }
}

// Built anew on each call. An index into this list is what the rest of the code calls a row.
std::vector<HTREEITEM> VisibleRows(TreeState& state) {
    std::vector<HTREEITEM> rows;
    AppendRows(state, state.roots, rows);
    return rows;
}

// Returns -1 for an item that does not show because an ancestor is collapsed, and for null.
int RowOf(const std::vector<HTREEITEM>& rows, HTREEITEM handle) {
    auto found = std::find(rows.begin(), rows.end(), handle);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

// One direction of scrolling: rows down, pixels across.
struct ScrollAxis {
    bool shown = false;
    int position = 0;
    int limit = 0;  // the furthest position
    int page = 1;   // what the view shows at once
    int step = 1;   // what an arrow moves
};

// The result of one measurement. It holds until the tree, the font, the pictures, the window's
// size or the scroll position changes, so callers measure again rather than keep it.
struct Metrics {
    int itemHeight = 16;
    int imageWidth = 0;
    int imageHeight = 0;
    RECT view{};      // where rows are drawn: inside the border, in client coordinates
    int originX = 0;  // where the first column starts, scrolled across
    // Rows that fit as a whole; at least 1 even in a view lower than one row, so that paging still
    // moves.
    int fullRows = 1;
    int rowCount = 0;
    ScrollAxis vertical;
    ScrollAxis horizontal;
};

// The window manager draws the border around its scroll bars; without them the tree draws
// its own.
bool DrawsOwnBorder(HWND window) {
    return (Style(window) & WS_BORDER) && !(Style(window) & (WS_VSCROLL | WS_HSCROLL));
}

// The area inside the border that the rows and the scroll bars share.
SIZE InnerSize(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    int border = (Style(window) & WS_BORDER) ? 2 : 0;
    return {std::max(0, static_cast<int>(rect.right - rect.left) - border),
            std::max(0, static_cast<int>(rect.bottom - rect.top) - border)};
}

// Hands the axes to the window manager's scroll bars, which show while their range is larger
// than their page.
void SetScrollBars(HWND window, const Metrics& metrics, int contentWidth) {
    SCROLLINFO down{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    // A scroll bar's furthest position is nMax - nPage + 1, so this nMax makes it equal to the
    // limit. With 30 rows, 10 of them fitting, the limit is 20 and nMax 29, and 29 - 10 + 1 gives
    // 20 again.
    down.nMax = std::max(0, metrics.vertical.limit + metrics.fullRows - 1);
    // A page as large as the whole range is how a bar is made to hide.
    down.nPage = static_cast<UINT>(metrics.vertical.shown ? metrics.fullRows : down.nMax + 1);
    down.nPos = metrics.vertical.position;
    SetScrollInfo(window, SB_VERT, &down, TRUE);
    SCROLLINFO across{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    // The same sum in pixels: content 300 wide in a view of 200 gives nMax 299 and a furthest
    // position of 100.
    across.nMax = std::max(0, contentWidth - 1);
    across.nPage =
        static_cast<UINT>(metrics.horizontal.shown ? metrics.horizontal.page : across.nMax + 1);
    across.nPos = metrics.horizontal.position;
    SetScrollInfo(window, SB_HORZ, &across, TRUE);
}

// The width of a row from the first column to the end of its label.
int RowWidth(HWND window, TreeState& state, const Metrics& metrics, HDC dc, HTREEITEM handle) {
    int picture = state.images ? metrics.imageWidth + kImageGap : 0;
    return kLeftMargin + LevelOf(window, state, handle) * kIndent + picture +
           user::TextWidth(dc, state.items.at(handle).text) + 2 * kLabelPadding;
}

// The scroll range: at least enough to show the last row at the bottom, and as far as the
// current position when an item was scrolled to the top beyond that.
int ScrollLimit(int rowCount, int fullRows, int scroll) {
    // With 12 rows, 5 of them fitting, the limit is 7; if the view was scrolled to row 9 it is 9,
    // so the position stays valid.
    return std::max({0, rowCount - fullRows, scroll});
}

// Also brings the position across back into range when wide rows went away, and sets the
// scroll bars to match.
Metrics Measure(HWND window, TreeState& state, HDC dc) {
    // The DC must already hold the tree's font, since row height and label widths come from it.
    Metrics metrics;
    if (state.images) {
        ImageList_GetIconSize(state.images, &metrics.imageWidth, &metrics.imageHeight);
    }
    // The tallest of text, picture and button decides, plus 2 pixels: a line of 13 with pictures
    // of 16 gives rows 18 high.
    metrics.itemHeight = std::max({user::LineHeight(dc), metrics.imageHeight, kButtonSize}) + 2;
    SIZE inner = InnerSize(window);
    const int barSize = GetSystemMetrics(SM_CXVSCROLL);
    std::vector<HTREEITEM> rows = VisibleRows(state);
    metrics.rowCount = static_cast<int>(rows.size());
    int contentWidth = 0;
    for (HTREEITEM handle : rows) {
        contentWidth = std::max(contentWidth, RowWidth(window, state, metrics, dc, handle));
    }
    // Each bar takes room from the other's direction, so one can bring the other.
    bool vertical = false;
    bool horizontal = false;
    // Take an inner area of 100 by 100, bars 16 wide, and five rows 18 high and 110 wide. The
    // first pass finds room for all five rows but needs the bar across; the second has 84 pixels
    // of height left, room for four rows, and adds the bar down.
    for (int pass = 0; pass < 3; ++pass) {
        int height = static_cast<int>(inner.cy) - (horizontal ? barSize : 0);
        // A scrolled tree keeps its bar even when all rows would fit, or there would be no bar to
        // bring the first rows back with.
        vertical = metrics.rowCount > std::max(1, height / metrics.itemHeight) || state.scroll > 0;
        int width = static_cast<int>(inner.cx) - (vertical ? barSize : 0);
        horizontal = contentWidth > width;
    }
    int viewWidth = std::max(0, static_cast<int>(inner.cx) - (vertical ? barSize : 0));
    int viewHeight = std::max(0, static_cast<int>(inner.cy) - (horizontal ? barSize : 0));
    metrics.fullRows = std::max(1, viewHeight / metrics.itemHeight);
    int acrossLimit = horizontal ? std::max(0, contentWidth - viewWidth) : 0;
    // Without a bar across the limit is 0, so the view returns to the left edge.
    state.scrollAcross = std::clamp(state.scrollAcross, 0, acrossLimit);
    metrics.vertical = {vertical, state.scroll,
                        ScrollLimit(metrics.rowCount, metrics.fullRows, state.scroll),
                        metrics.fullRows, 1};
    metrics.horizontal = {horizontal, state.scrollAcross, acrossLimit, viewWidth, kIndent};
    SetScrollBars(window, metrics, contentWidth);
    // Read after the scroll bars are set, because showing or hiding a bar changes the client area.
    RECT view = user::ClientRect(window);
    if (DrawsOwnBorder(window)) {
        view = {view.left + 1, view.top + 1, view.right - 1, view.bottom - 1};
    }
    metrics.view = view;
    // Scrolling across moves only this origin; the columns, pictures and labels are all placed
    // from it.
    metrics.originX = view.left - state.scrollAcross;
    return metrics;
}

// For callers without a DC at hand. Calling it just for its effect on the scroll bars is fine, and
// some do.
Metrics MeasureNow(HWND window, TreeState& state) {
    user::WindowDcScope measure(window);
    user::FontScope font(measure.dc(), state.font);
    return Measure(window, state, measure.dc());
}

// Levels count from 1 here, as level 0 has no column. With the origin at 0, column 1 spans 2 to 21
// and its centre is 2 + 19 / 2 = 11; column 2 has its centre at 30.
int ColumnCentre(const Metrics& metrics, int level) {
    return metrics.originX + kLeftMargin + (level - 1) * kIndent + kIndent / 2;
}

struct RowGeometry {
    RECT row{};
    int level = 0;
    int contentLeft = 0;  // where the picture (or the label without pictures) starts
    RECT label{};
};

RowGeometry Geometry(HWND window, TreeState& state, const Metrics& metrics, HDC dc, int rowIndex,
                     HTREEITEM handle) {
    RowGeometry geometry;
    // Works for rows outside the view as well: with the view scrolled to row 5 and rows 18 high,
    // row 3 lies 36 pixels above the view's top. The dump needs this to tell which rows are out of
    // sight.
    int top = metrics.view.top + (rowIndex - state.scroll) * metrics.itemHeight;
    geometry.row = {metrics.view.left, top, metrics.view.right, top + metrics.itemHeight};
    geometry.level = LevelOf(window, state, handle);
    geometry.contentLeft = metrics.originX + kLeftMargin + geometry.level * kIndent;
    int labelLeft = geometry.contentLeft;
    // Without pictures the label starts where the picture would, and the icon area is empty.
    if (state.images) {
        labelLeft += metrics.imageWidth + kImageGap;
    }
    int width = user::TextWidth(dc, state.items.at(handle).text) + 2 * kLabelPadding;
    geometry.label = {labelLeft, top, labelLeft + width, top + metrics.itemHeight};
    return geometry;
}

// ---- Hit testing ---------------------------------------------------------------------------

struct Hit {
    HTREEITEM item = nullptr;
    UINT flags = TVHT_NOWHERE;
};

Hit HitTest(HWND window, TreeState& state, int x, int y) {
    user::WindowDcScope measure(window);
    user::FontScope font(measure.dc(), state.font);
    Metrics metrics = Measure(window, state, measure.dc());
    // This has to come before the division below, which rounds towards zero: a point just above
    // the view would otherwise land on its first row.
    if (!user::PointInRect(metrics.view, x, y)) {
        return {};
    }
    std::vector<HTREEITEM> rows = VisibleRows(state);
    // With the view scrolled to row 5 and rows 18 high, a point 40 pixels down gives 5 + 40 / 18 =
    // 7.
    int rowIndex = state.scroll + static_cast<int>((y - metrics.view.top) / metrics.itemHeight);
    if (rowIndex < 0 || rowIndex >= static_cast<int>(rows.size())) {
        return {};
    }
    HTREEITEM handle = rows[static_cast<size_t>(rowIndex)];
    RowGeometry geometry = Geometry(window, state, metrics, measure.dc(), rowIndex, handle);
    // Starts as right of the label and is replaced when the point lies further left; the tests run
    // from left to right, so each needs to check just its right edge.
    Hit hit{handle, TVHT_ONITEMRIGHT};
    if (x < geometry.contentLeft) {
        // The whole last column before the content counts as the button, over the full height of
        // the row, which is easier to tap than the 9-pixel box.
        bool onButtonColumn = geometry.level > 0 && x >= geometry.contentLeft - kIndent;
        hit.flags = onButtonColumn && ShowsButton(window, state, handle) ? TVHT_ONITEMBUTTON
                                                                         : TVHT_ONITEMINDENT;
    } else if (x < geometry.label.left) {
        hit.flags = TVHT_ONITEMICON;
    } else if (x < geometry.label.right) {
        hit.flags = TVHT_ONITEMLABEL;
    }
    return hit;
}

// ---- Notifications -------------------------------------------------------------------------

TVITEMW NotifiedItem(TreeState& state, HTREEITEM handle) {
    // A null handle or one that has been deleted gives a zeroed item with an empty mask. That is
    // how the parent sees the missing side of a selection change. The text is not passed along,
    // and the mask does not claim it.
    TVITEMW item{};
    if (TreeItem* found = FindItem(state, handle)) {
        item.mask =
            TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
        item.hItem = handle;
        item.state = ItemState(state, handle, *found);
        item.stateMask = ~0u;
        item.iImage = found->image;
        item.iSelectedImage = found->selectedImage;
        item.cChildren = found->childrenMark;
        item.lParam = found->param;
    }
    return item;
}

// Fills in the header; the caller sets the action and items beforehand. The structure can live on
// the caller's stack because SendMessageW waits for the answer.
LRESULT NotifyParent(HWND window, UINT code, NMTREEVIEWW& info) {
    info.hdr = {window, static_cast<UINT_PTR>(GetDlgCtrlID(window)), code};
    return SendMessageW(GetParent(window), WM_NOTIFY, info.hdr.idFrom,
                        reinterpret_cast<LPARAM>(&info));
}

LRESULT NotifyParent(HWND window, UINT code) {
    NMHDR header{window, static_cast<UINT_PTR>(GetDlgCtrlID(window)), code};
    return SendMessageW(GetParent(window), WM_NOTIFY, header.idFrom,
                        reinterpret_cast<LPARAM>(&header));
}

// ---- Scrolling, expanding, selecting -------------------------------------------------------

void ScrollTo(HWND window, TreeState& state, int target, int limit) {
    int scroll = std::clamp(target, 0, std::max(0, limit));
    if (scroll != state.scroll) {
        state.scroll = scroll;
        InvalidateRect(window, nullptr, TRUE);
    }
}

// Moves the view down (vertical) or across, from 0 to `limit`.
void ScrollAlong(HWND window, TreeState& state, bool vertical, int target, int limit) {
    if (vertical) {
        ScrollTo(window, state, target, limit);
        return;
    }
    int across = std::clamp(target, 0, std::max(0, limit));
    if (across != state.scrollAcross) {
        state.scrollAcross = across;
        InvalidateRect(window, nullptr, TRUE);
    }
}

// After rows went away the view never starts below the last row.
void KeepScrollInRange(TreeState& state) {
    int rows = static_cast<int>(VisibleRows(state).size());
    // If the view starts at row 12 and ten rows are left, it moves to row 9; an empty tree gives
    // 0.
    state.scroll = std::clamp(state.scroll, 0, std::max(0, rows - 1));
}

// Declared early because the two depend on each other: collapsing an item may select it, and
// selecting an item may expand its ancestors.
bool Select(HWND window, HTREEITEM handle, UINT cause);

// Expands or collapses; the parent hears of it before (and may refuse or fill the item) and
// after. Every notification may change the tree, so items are looked up again after each.
bool Expand(HWND window, HTREEITEM handle, UINT code) {
    auto state = states.Find(window);
    TreeItem* item = state ? FindItem(*state, handle) : nullptr;
    if (!item) {
        return false;
    }
    bool expanded = (item->state & TVIS_EXPANDED) != 0;
    // TVE_COLLAPSE is 1, TVE_EXPAND 2 and TVE_TOGGLE 3, so masking with TVE_TOGGLE keeps the
    // action and drops other flags in the code.
    UINT action = code & TVE_TOGGLE;
    if (action == TVE_TOGGLE) {
        action = expanded ? TVE_COLLAPSE : TVE_EXPAND;
    }
    if (action != TVE_EXPAND && action != TVE_COLLAPSE) {
        return false;
    }
    // The item is already as asked for, which counts as success and sends no notification.
    // ExpandAncestors relies on this for folders that are open.
    if ((action == TVE_EXPAND) == expanded) {
        return true;
    }
    if (action == TVE_EXPAND && !HasChildren(*item)) {
        return false;
    }
    NMTREEVIEWW info{};
    info.action = action;
    info.itemNew = NotifiedItem(*state, handle);
    // A nonzero answer refuses. While handling this message the parent may also insert the
    // children, which is why the expanded bit is set only afterwards.
    if (NotifyParent(window, TVN_ITEMEXPANDINGW, info) != 0) {
        return false;
    }
    // The handler may have deleted the item, so the pointer from before the notification is not
    // used again.
    if (!(item = FindItem(*state, handle))) {
        return false;
    }
    if (action == TVE_EXPAND) {
        item->state |= TVIS_EXPANDED;
    } else {
        item->state &= ~static_cast<UINT>(TVIS_EXPANDED);
        // A caret below the collapsed item would no longer show, so the selection moves up to the
        // item itself. The expanded bit is cleared first, and Select opens only the item's
        // ancestors, so it does not undo the collapse.
        if (IsDescendant(*state, state->caret, handle)) {
            Select(window, handle, TVC_UNKNOWN);
        }
    }
    KeepScrollInRange(*state);
    InvalidateRect(window, nullptr, TRUE);
    NMTREEVIEWW after{};
    after.action = action;
    // Filled in again so that the parent gets the state as it is now, with the new expanded bit.
    after.itemNew = NotifiedItem(*state, handle);
    NotifyParent(window, TVN_ITEMEXPANDEDW, after);
    return true;
}

// Opens the folders above an item so that it shows.
void ExpandAncestors(HWND window, TreeState& state, HTREEITEM handle) {
    // The handles are gathered before anything opens, because each Expand notifies the parent,
    // which may change the tree in the middle of the walk.
    std::vector<HTREEITEM> ancestors;
    for (TreeItem* item = FindItem(state, handle); item && item->parent;
         item = FindItem(state, item->parent)) {
        ancestors.push_back(item->parent);
    }
    // Outermost first: for an item in B, which lies in A, the list holds B and A, and A opens
    // before B. Expand looks each handle up itself, so one deleted meanwhile is passed over.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        Expand(window, *it, TVE_EXPAND);
    }
}

void EnsureVisible(HWND window, TreeState& state, HTREEITEM handle) {
    ExpandAncestors(window, state, handle);
    int row = RowOf(VisibleRows(state), handle);
    // The parent may have refused to open an ancestor. The item then has no row, and the view
    // stays where it is.
    if (row < 0) {
        return;
    }
    // Measured after the ancestors are open, as the new rows can bring a scroll bar and change how
    // many rows fit.
    Metrics metrics = MeasureNow(window, state);
    if (row < state.scroll) {
        // Scrolls no further than needed: an item above the view becomes the first row.
        ScrollTo(window, state, row, row);
    } else if (row >= state.scroll + metrics.fullRows) {
        // An item below the view becomes the last whole row: row 14 with 10 rows fitting moves the
        // view to row 5, which shows rows 5 to 14.
        ScrollTo(window, state, row - metrics.fullRows + 1, row);
    }
}

// A null handle clears the selection. Returns false for an unknown item or when the parent
// refuses, and true without any notification when the item is selected already.
bool Select(HWND window, HTREEITEM handle, UINT cause) {
    auto state = states.Find(window);
    if (!state || (handle && !FindItem(*state, handle))) {
        return false;
    }
    if (state->caret == handle) {
        return true;
    }
    NMTREEVIEWW info{};
    info.action = cause;
    info.itemOld = NotifiedItem(*state, state->caret);
    info.itemNew = NotifiedItem(*state, handle);
    if (NotifyParent(window, TVN_SELCHANGINGW, info) != 0) {
        return false;
    }
    // The parent may have deleted the item while it was being asked.
    if (handle && !FindItem(*state, handle)) {
        return false;
    }
    HTREEITEM previous = state->caret;
    state->caret = handle;
    if (handle) {
        // The caret is set by now, so notifications sent while ancestors open already show the new
        // selection. TVN_SELCHANGEDW comes after them.
        EnsureVisible(window, *state, handle);
    }
    InvalidateRect(window, nullptr, TRUE);
    NMTREEVIEWW after{};
    after.action = cause;
    // The old item is described anew: it no longer carries TVIS_SELECTED, and if it was deleted in
    // the meantime the structure is empty.
    after.itemOld = NotifiedItem(*state, previous);
    after.itemNew = NotifiedItem(*state, handle);
    NotifyParent(window, TVN_SELCHANGEDW, after);
    return true;
}

// Scrolls so that the item is the first row shown, even when rows would fit below it.
bool ScrollToTop(HWND window, HTREEITEM handle) {
    auto state = states.Find(window);
    if (!state || !FindItem(*state, handle)) {
        return false;
    }
    ExpandAncestors(window, *state, handle);
    int row = RowOf(VisibleRows(*state), handle);
    if (row < 0) {
        return false;
    }
    // Passing the row as the limit allows a position past the usual end; ScrollLimit then keeps it
    // from being taken back.
    ScrollTo(window, *state, row, row);
    return true;
}

// ---- Items ---------------------------------------------------------------------------------

void CopyItemIn(TreeState& state, HTREEITEM handle, TreeItem& item, const TVITEMW& from) {
    if (from.mask & TVIF_TEXT) {
        // A null text with the mask bit set empties the label.
        item.text = from.pszText ? std::u16string(from.pszText) : std::u16string();
    }
    if (from.mask & TVIF_IMAGE) {
        item.image = from.iImage;
    }
    if (from.mask & TVIF_SELECTEDIMAGE) {
        item.selectedImage = from.iSelectedImage;
    }
    if (from.mask & TVIF_CHILDREN) {
        item.childrenMark = from.cChildren;
    }
    if (from.mask & TVIF_PARAM) {
        item.param = from.lParam;
    }
    if (from.mask & TVIF_STATE) {
        // The selected bit is taken out and handled through the caret below. Of the others, just
        // the bits named in stateMask change: TVIS_EXPANDED in the mask and 0 in the state
        // collapses the item and leaves its other bits alone.
        UINT kept = from.stateMask & ~static_cast<UINT>(TVIS_SELECTED);
        item.state = (item.state & ~kept) | (from.state & kept);
        if (from.stateMask & TVIS_SELECTED) {
            if (from.state & TVIS_SELECTED) {
                // Sets the caret directly, without asking or telling the parent and without
                // scrolling to the item.
                state.caret = handle;
            } else if (state.caret == handle) {
                state.caret = nullptr;
            }
        }
    }
}

size_t InsertPosition(TreeState& state, const std::vector<HTREEITEM>& siblings, HTREEITEM after,
                      const std::u16string& text) {
    if (after == TVI_FIRST) {
        return 0;
    }
    if (after == TVI_SORT) {
        // The binary search expects the siblings to be in this order already. upper_bound puts a
        // text equal to existing ones after them, so equal texts keep the order in which they
        // came.
        auto position =
            std::upper_bound(siblings.begin(), siblings.end(), text,
                             [&](const std::u16string& key, HTREEITEM sibling) {
                                 return LessWithoutCase(key, state.items.at(sibling).text);
                             });
        return static_cast<size_t>(position - siblings.begin());
    }
    // TVI_LAST takes this path too: it is no sibling's handle, so the search fails and the item
    // goes to the end, as it does after an unknown handle.
    auto found = std::find(siblings.begin(), siblings.end(), after);
    return found == siblings.end() ? siblings.size()
                                   : static_cast<size_t>(found - siblings.begin()) + 1;
}

LRESULT OnInsertItem(HWND window, TreeState& state, const TVINSERTSTRUCTW* insert) {
    if (!insert) {
        return 0;
    }
    // Top-level items are stored with a null parent, whether the caller passed TVI_ROOT or null.
    HTREEITEM parent = insert->hParent == TVI_ROOT ? nullptr : insert->hParent;
    if (parent && !FindItem(state, parent)) {
        return 0;
    }
    auto handle = reinterpret_cast<HTREEITEM>(state.nextHandle++);
    TreeItem item;
    item.parent = parent;
    // This may make the new handle the caret although the map does not hold it yet; the emplace
    // below makes it good.
    CopyItemIn(state, handle, item, insert->item);
    std::vector<HTREEITEM>& siblings = parent ? FindItem(state, parent)->children : state.roots;
    size_t position = InsertPosition(state, siblings, insert->hInsertAfter, item.text);
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(position), handle);
    // Moved into the map last, since its text is needed to find the position. Until then the
    // sibling list names a handle without an item, so no rows may be built in between.
    state.items.emplace(handle, std::move(item));
    InvalidateRect(window, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(handle);
}

void EraseSubtree(TreeState& state, HTREEITEM handle) {
    TreeItem* item = FindItem(state, handle);
    if (!item) {
        return;
    }
    // The children go first, because erasing the item also destroys the list that names them. The
    // item is not taken out of its parent's list here; OnDeleteItem does that once for the top of
    // the subtree.
    for (HTREEITEM child : std::vector<HTREEITEM>(item->children)) {
        EraseSubtree(state, child);
    }
    if (state.caret == handle) {
        state.caret = nullptr;
    }
    state.items.erase(handle);
}

LRESULT OnDeleteItem(HWND window, TreeState& state, HTREEITEM handle) {
    // Null and TVI_ROOT both empty the whole tree. The position across is left for the next
    // Measure, which clamps it.
    if (!handle || handle == TVI_ROOT) {
        state.items.clear();
        state.roots.clear();
        state.caret = nullptr;
        state.scroll = 0;
    } else {
        TreeItem* item = FindItem(state, handle);
        if (!item) {
            return FALSE;
        }
        std::vector<HTREEITEM>& siblings = SiblingsOf(state, *item);
        // The handle leaves its sibling list before the item is erased, as the item's parent field
        // is what leads to that list.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
        EraseSubtree(state, handle);
        KeepScrollInRange(state);
    }
    InvalidateRect(window, nullptr, TRUE);
    return TRUE;
}

LRESULT OnGetItem(TreeState& state, TVITEMW* to) {
    TreeItem* item = to ? FindItem(state, to->hItem) : nullptr;
    if (!item) {
        return FALSE;
    }
    if ((to->mask & TVIF_TEXT) && to->pszText && to->cchTextMax > 0) {
        // cchTextMax includes the terminator, so at most one character less is copied: a buffer of
        // 4 takes three characters and the zero.
        size_t count = std::min<size_t>(item->text.size(), to->cchTextMax - 1);
        std::copy_n(item->text.begin(), count, to->pszText);
        to->pszText[count] = u'\0';
    }
    if (to->mask & TVIF_IMAGE) {
        to->iImage = item->image;
    }
    if (to->mask & TVIF_SELECTEDIMAGE) {
        to->iSelectedImage = item->selectedImage;
    }
    if (to->mask & TVIF_CHILDREN) {
        to->cChildren = item->childrenMark;
    }
    if (to->mask & TVIF_STATE) {
        to->state = ItemState(state, to->hItem, *item);
    }
    if (to->mask & TVIF_PARAM) {
        to->lParam = item->param;
    }
    return TRUE;
}

LRESULT OnSetItem(HWND window, TreeState& state, const TVITEMW* from) {
    TreeItem* item = from ? FindItem(state, from->hItem) : nullptr;
    if (!item) {
        return FALSE;
    }
    CopyItemIn(state, from->hItem, *item, *from);
    // Setting the state can clear TVIS_EXPANDED without going through Expand, and then rows go
    // away here as well.
    KeepScrollInRange(state);
    InvalidateRect(window, nullptr, TRUE);
    return TRUE;
}

HTREEITEM Sibling(TreeState& state, HTREEITEM handle, int step) {
    TreeItem* item = FindItem(state, handle);
    if (!item) {
        return nullptr;
    }
    const std::vector<HTREEITEM>& siblings = SiblingsOf(state, *item);
    // The difference is signed, so a step of -1 from the first sibling gives -1 and is refused
    // below instead of wrapping to a large index.
    auto position = std::find(siblings.begin(), siblings.end(), handle) - siblings.begin() + step;
    if (position < 0 || position >= static_cast<std::ptrdiff_t>(siblings.size())) {
        return nullptr;
    }
    return siblings[static_cast<size_t>(position)];
}

// The handle matters for child, next, previous and parent; the other relations ignore it. A
// missing relative or an unknown handle gives null.
HTREEITEM OnGetNextItem(TreeState& state, WPARAM relation, HTREEITEM handle) {
    switch (relation) {
        case TVGN_ROOT:
            return state.roots.empty() ? nullptr : state.roots.front();
        case TVGN_CHILD: {
            if (!handle || handle == TVI_ROOT) {
                return state.roots.empty() ? nullptr : state.roots.front();
            }
            TreeItem* item = FindItem(state, handle);
            return item && !item->children.empty() ? item->children.front() : nullptr;
        }
        case TVGN_NEXT:
            return Sibling(state, handle, 1);
        case TVGN_PREVIOUS:
            return Sibling(state, handle, -1);
        case TVGN_PARENT: {
            TreeItem* item = FindItem(state, handle);
            return item ? item->parent : nullptr;
        }
        case TVGN_CARET:
            return state.caret;
        case TVGN_FIRSTVISIBLE: {
            std::vector<HTREEITEM> rows = VisibleRows(state);
            // In an empty tree the position is 0 and there are no rows, so the answer is null.
            return state.scroll < static_cast<int>(rows.size())
                       ? rows[static_cast<size_t>(state.scroll)]
                       : nullptr;
        }
        default:
            return nullptr;
    }
}

LRESULT OnSelectItem(HWND window, WPARAM code, HTREEITEM handle) {
    switch (code) {
        case TVGN_CARET:
            return Select(window, handle, TVC_UNKNOWN);
        case TVGN_FIRSTVISIBLE:
            return ScrollToTop(window, handle);
        default:
            return FALSE;
    }
}

LRESULT OnHitTest(HWND window, TreeState& state, TVHITTESTINFO* info) {
    if (!info) {
        return 0;
    }
    Hit hit = HitTest(window, state, info->pt.x, info->pt.y);
    info->flags = hit.flags;
    info->hItem = hit.item;
    return reinterpret_cast<LRESULT>(hit.item);
}

// Other kinds of list are not stored. The old list is returned and not destroyed, so it stays with
// the caller; the new row height follows from the next Measure.
LRESULT OnSetImageList(HWND window, TreeState& state, WPARAM which, HIMAGELIST list) {
    if (which != TVSIL_NORMAL) {
        return 0;
    }
    HIMAGELIST previous = state.images;
    state.images = list;
    InvalidateRect(window, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(previous);
}

// ---- Painting ------------------------------------------------------------------------------

void DrawButton(HDC dc, int centreX, int centreY, bool expanded) {
    int half = kButtonSize / 2;
    // Right and bottom edges are exclusive, so 4 pixels on either side of the centre need the
    // extra 1 to make a box of 9. The same holds for the 5-pixel strokes, from centre - 2 up to
    // centre + 3.
    RECT box{centreX - half, centreY - half, centreX + half + 1, centreY + half + 1};
    user::FillSolid(dc, box, kWindowColour);
    user::FrameSolid(dc, box, kShadowColour);
    user::FillSolid(dc, {centreX - 2, centreY, centreX + 3, centreY + 1}, kTextColour);
    if (!expanded) {
        user::FillSolid(dc, {centreX, centreY - 2, centreX + 1, centreY + 3}, kTextColour);
    }
}

// The dotted lines of one row: through the columns of ancestors that have later siblings,
// and from the item's own column up to its parent or previous sibling, down to its next
// sibling and across to its picture.
void DrawRowLines(TreeState& state, const Metrics& metrics, HDC dc, const RowGeometry& geometry,
                  HTREEITEM handle) {
    if (geometry.level == 0) {
        return;
    }
    int top = geometry.row.top;
    int bottom = geometry.row.bottom;
    int centreY = top + metrics.itemHeight / 2;
    int column = ColumnCentre(metrics, geometry.level);
    // The very first item has nothing above it, so its line starts at the middle of the row.
    bool firstOfAll = !state.roots.empty() && state.roots.front() == handle;
    int fromY = firstOfAll ? centreY : top;
    // A last sibling's line ends at the middle, where it meets the line across and forms a corner.
    int toY = Sibling(state, handle, 1) ? bottom : centreY + 1;
    user::DottedVertical(dc, column, fromY, toY - fromY, kShadowColour);
    user::DottedHorizontal(dc, column, centreY, geometry.contentLeft - 1 - column, kShadowColour);
    // Goes up one ancestor and one column to the left at a time. With TVS_LINESATROOT an item at
    // depth 2 has level 3, so its parent is checked for column 2 and its grandparent for column 1.
    // Without that style the loop ends at level 0, where a top-level ancestor has no column.
    int level = geometry.level - 1;
    for (TreeItem* item = FindItem(state, handle); item && item->parent && level > 0; --level) {
        HTREEITEM ancestor = item->parent;
        if (Sibling(state, ancestor, 1)) {
            user::DottedVertical(dc, ColumnCentre(metrics, level), top, bottom - top,
                                 kShadowColour);
        }
        item = FindItem(state, ancestor);
    }
}

void PaintRow(HWND window, TreeState& state, const Metrics& metrics, HDC dc, int rowIndex,
              HTREEITEM handle, bool focused) {
    RowGeometry geometry = Geometry(window, state, metrics, dc, rowIndex, handle);
    const TreeItem& item = state.items.at(handle);
    int centreY = geometry.row.top + metrics.itemHeight / 2;
    if (Style(window) & TVS_HASLINES) {
        DrawRowLines(state, metrics, dc, geometry, handle);
    }
    // Drawn after the lines, since the filled box has to cover the dots that run through the
    // centre of the column.
    if (ShowsButton(window, state, handle)) {
        DrawButton(dc, ColumnCentre(metrics, geometry.level), centreY,
                   (item.state & TVIS_EXPANDED) != 0);
    }
    bool selected = state.caret == handle;
    if (state.images) {
        int picture = selected ? item.selectedImage : item.image;
        ImageList_Draw(state.images, picture, dc, geometry.contentLeft,
                       geometry.row.top + (metrics.itemHeight - metrics.imageHeight) / 2,
                       ILD_TRANSPARENT);
    }
    // Without the focus the selection shows only with TVS_SHOWSELALWAYS, and then as a grey bar
    // with the usual text colour.
    bool highlight = selected && (focused || (Style(window) & TVS_SHOWSELALWAYS));
    if (highlight) {
        user::FillSolid(dc, geometry.label, focused ? kSelectionColour : kFaceColour);
    }
    SetTextColor(dc, highlight && focused      ? kSelectionTextColour
                     : IsWindowEnabled(window) ? kTextColour
                                               : kGreyTextColour);
    RECT textRect{geometry.label.left + kLabelPadding, geometry.label.top, geometry.label.right,
                  geometry.label.bottom};
    DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &textRect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (selected && focused) {
        DrawFocusRect(dc, &geometry.label);
    }
}

void OnPaint(HWND window, TreeState& state) {
    MeasureNow(window, state);  // the scroll bars are set before the window manager draws them
    user::PaintScope paint(window);
    HDC dc = paint.dc();
    user::FontScope font(dc, state.font);
    SetBkMode(dc, TRANSPARENT);
    RECT client = user::ClientRect(window);
    user::FillSolid(dc, client, kWindowColour);
    if (DrawsOwnBorder(window)) {
        user::FrameSolid(dc, client, kTextColour);
    }
    // Measured again with the paint DC; the call above served just to set the bars.
    Metrics metrics = Measure(window, state, dc);
    std::vector<HTREEITEM> rows = VisibleRows(state);
    bool focused = GetFocus() == window;
    // The clip keeps a cut-off last row and labels scrolled across off the tree's own border. It
    // is undone at the end, so it does not outlast the rows.
    int saved = SaveDC(dc);
    IntersectClipRect(dc, metrics.view.left, metrics.view.top, metrics.view.right,
                      metrics.view.bottom);
    // One row more than fits is painted: in a view 100 high with rows of 18, five rows are whole
    // and the sixth shows its first 10 pixels.
    int last = std::min(static_cast<int>(rows.size()), state.scroll + metrics.fullRows + 1);
    for (int row = state.scroll; row < last; ++row) {
        PaintRow(window, state, metrics, dc, row, rows[static_cast<size_t>(row)], focused);
    }
    RestoreDC(dc, saved);
}

// ---- Pen and keys --------------------------------------------------------------------------

void OnPenDown(HWND window, TreeState& state, int x, int y) {
    // The focus comes before the hit test, because OnSetFocus runs inside this call and may select
    // an item and scroll; the pen is then tested against the rows as they stand.
    SetFocus(window);
    Hit hit = HitTest(window, state, x, y);
    if (hit.flags == TVHT_ONITEMBUTTON) {
        Expand(window, hit.item, TVE_TOGGLE);
    } else if (hit.flags & TVHT_ONITEM) {
        Select(window, hit.item, TVC_BYMOUSE);
    }
}

// The second tap of a double tap: the parent hears NM_DBLCLK and, when it leaves the tap
// alone, an item's label or picture toggles the item.
void OnDoubleTap(HWND window, TreeState& state, int x, int y) {
    Hit hit = HitTest(window, state, x, y);
    // On the button the second tap is simply another toggle, so quick taps open and close the
    // item, and NM_DBLCLK is not sent.
    if (hit.flags == TVHT_ONITEMBUTTON) {
        Expand(window, hit.item, TVE_TOGGLE);
        return;
    }
    // The parent may have destroyed the window during the notification, hence the check; Expand
    // then looks the item up again by its handle.
    if (NotifyParent(window, NM_DBLCLK) == 0 && IsWindow(window) && (hit.flags & TVHT_ONITEM)) {
        Expand(window, hit.item, TVE_TOGGLE);
    }
}

void OnKeyDown(HWND window, TreeState& state, WPARAM key) {
    std::vector<HTREEITEM> rows = VisibleRows(state);
    if (rows.empty()) {
        return;
    }
    // -1 without a caret, or when the caret lies under a collapsed item; up and down then start at
    // the first row.
    int row = RowOf(rows, state.caret);
    int last = static_cast<int>(rows.size()) - 1;
    // The target is clamped, so moving up from the first row or down from the last selects the
    // same item again, which Select passes over silently.
    auto selectRow = [&](int target) {
        Select(window, rows[static_cast<size_t>(std::clamp(target, 0, last))], TVC_BYKEYBOARD);
    };
    TreeItem* item = FindItem(state, state.caret);
    switch (key) {
        case VK_UP:
            selectRow(row < 0 ? 0 : row - 1);
            break;
        case VK_DOWN:
            selectRow(row < 0 ? 0 : row + 1);
            break;
        case VK_HOME:
            selectRow(0);
            break;
        case VK_END:
            selectRow(last);
            break;
        case VK_LEFT:
            // The first press closes an open item, and the next one moves to its parent.
            if (item && (item->state & TVIS_EXPANDED)) {
                Expand(window, state.caret, TVE_COLLAPSE);
            } else if (item && item->parent) {
                Select(window, item->parent, TVC_BYKEYBOARD);
            }
            break;
        case VK_RIGHT:
            // The first press opens a closed item, and the next one moves to its first child.
            if (item && !(item->state & TVIS_EXPANDED) && HasChildren(*item)) {
                Expand(window, state.caret, TVE_EXPAND);
            } else if (item && !item->children.empty()) {
                Select(window, item->children.front(), TVC_BYKEYBOARD);
            }
            break;
        default:
            break;
    }
}

// The scroll bars: an arrow moves a step, the track a page, the thumb goes where it is dragged.
void OnScroll(HWND window, TreeState& state, bool vertical, WORD request) {
    // Measured afresh so that the limit and page match the tree as it is now, not as it was last
    // painted.
    Metrics metrics = MeasureNow(window, state);
    const ScrollAxis& axis = vertical ? metrics.vertical : metrics.horizontal;
    int target = axis.position;
    switch (request) {
        case SB_LINEUP:
            target -= axis.step;
            break;
        case SB_LINEDOWN:
            target += axis.step;
            break;
        case SB_PAGEUP:
            target -= axis.page;
            break;
        case SB_PAGEDOWN:
            target += axis.page;
            break;
        case SB_TOP:
            target = 0;
            break;
        case SB_BOTTOM:
            target = axis.limit;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            // The position is asked for because the message itself has just 16 bits for it, while
            // nTrackPos has 32.
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
            GetScrollInfo(window, vertical ? SB_VERT : SB_HORZ, &info);
            target = info.nTrackPos;
            break;
        }
        // Other requests, such as the end of a drag, move nothing.
        default:
            return;
    }
    // The target may lie outside the range after a step or a page; ScrollAlong clamps it.
    ScrollAlong(window, state, vertical, target, axis.limit);
}

// A tree without a selection selects the first item shown when it gets the focus.
void OnSetFocus(HWND window, TreeState& state) {
    InvalidateRect(window, nullptr, TRUE);
    if (!state.caret) {
        std::vector<HTREEITEM> rows = VisibleRows(state);
        // Guards the empty tree, which has no first row to select.
        if (state.scroll < static_cast<int>(rows.size())) {
            Select(window, rows[static_cast<size_t>(state.scroll)], TVC_UNKNOWN);
        }
    }
}

// ---- The dump ------------------------------------------------------------------------------

void DescribeLevel(HWND window, TreeState& state, const Metrics& metrics, HDC dc,
                   const std::vector<HTREEITEM>& level, const std::vector<HTREEITEM>& rows,
                   POINT origin, std::vector<ce::user::DumpEntry>& out) {
    // Unlike painting, this goes through the whole tree, including the children of collapsed
    // items, which are reported as hidden.
    for (HTREEITEM handle : level) {
        const TreeItem& item = state.items.at(handle);
        ce::user::DumpEntry entry;
        entry.className = "TreeItem";
        // The item's level in the tree goes into the id, while the entry's depth is 1 for all
        // items.
        entry.id = DepthOf(state, handle);
        entry.text = item.text;
        entry.image = item.image;
        entry.children = ShowsButton(window, state, handle);
        entry.selected = state.caret == handle;
        entry.expanded = (item.state & TVIS_EXPANDED) != 0;
        entry.depth = 1;
        int row = RowOf(rows, handle);
        if (row >= 0) {
            RECT label = Geometry(window, state, metrics, dc, row, handle).label;
            entry.rect = {label.left + origin.x, label.top + origin.y, label.right + origin.x,
                          label.bottom + origin.y};
            // An item is hidden when its label lies wholly outside the view; one that is partly
            // visible counts as shown.
            entry.hidden = label.bottom <= metrics.view.top || label.top >= metrics.view.bottom ||
                           label.right <= metrics.view.left || label.left >= metrics.view.right;
        } else {
            entry.hidden = true;
        }
        out.push_back(std::move(entry));
        DescribeLevel(window, state, metrics, dc, item.children, rows, origin, out);
    }
}

void OnDescribe(HWND window, TreeState& state, ce::user::DumpEntry& self,
                std::vector<ce::user::DumpEntry>& out) {
    // The first argument is the window's own entry, passed by the sender in wParam; the items are
    // appended to the list passed in lParam.
    self.focused = GetFocus() == window;
    user::WindowDcScope measure(window);
    user::FontScope font(measure.dc(), state.font);
    Metrics metrics = Measure(window, state, measure.dc());
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    DescribeLevel(window, state, metrics, measure.dc(), state.roots, VisibleRows(state), origin,
                  out);
}

LRESULT CALLBACK TreeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        states.Create(window);
        return 0;
    }
    auto state = states.Find(window);
    if (!state) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Only meaningful for the messages that pass an item in lParam; the other cases do not use it.
    auto item = reinterpret_cast<HTREEITEM>(lParam);
    switch (message) {
        case WM_DESTROY:
            states.Erase(window);
            return 0;
        case WM_PAINT:
            OnPaint(window, *state);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN:
            OnPenDown(window, *state, user::PenX(lParam), user::PenY(lParam));
            return 0;
        case WM_LBUTTONDBLCLK:
            OnDoubleTap(window, *state, user::PenX(lParam), user::PenY(lParam));
            return 0;
        case WM_NCHITTEST:
            // The scroll bars are brought up to date before the pen is routed.
            MeasureNow(window, *state);
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_NCLBUTTONDOWN:
            // The pen on a scroll bar gives the tree the focus too, then scrolls it.
            SetFocus(window);
            MeasureNow(window, *state);
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_NCLBUTTONDBLCLK:
            MeasureNow(window, *state);
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_VSCROLL:
        case WM_HSCROLL:
            OnScroll(window, *state, message == WM_VSCROLL, LOWORD(wParam));
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(window, *state, wParam);
            return 0;
        case WM_SETFOCUS:
            OnSetFocus(window, *state);
            return 0;
        // The highlight, the focus rectangle and the text colour depend on focus and enabled
        // state, so the rows must be redrawn.
        case WM_KILLFOCUS:
        case WM_ENABLE:
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_SETFONT:
            state->font = reinterpret_cast<HFONT>(wParam);
            if (lParam) {
                InvalidateRect(window, nullptr, TRUE);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(state->font);
        // Keeps a dialog from using the arrow keys to move between its controls, so that they
        // reach OnKeyDown.
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case TVM_INSERTITEMW:
            return OnInsertItem(window, *state, reinterpret_cast<const TVINSERTSTRUCTW*>(lParam));
        case TVM_DELETEITEM:
            return OnDeleteItem(window, *state, item);
        case TVM_GETITEMW:
            return OnGetItem(*state, reinterpret_cast<TVITEMW*>(lParam));
        case TVM_SETITEMW:
            return OnSetItem(window, *state, reinterpret_cast<const TVITEMW*>(lParam));
        case TVM_EXPAND:
            return Expand(window, item, static_cast<UINT>(wParam)) ? TRUE : FALSE;
        case TVM_GETNEXTITEM:
            return reinterpret_cast<LRESULT>(OnGetNextItem(*state, wParam, item));
        case TVM_SELECTITEM:
            return OnSelectItem(window, wParam, item);
        case TVM_HITTEST:
            return OnHitTest(window, *state, reinterpret_cast<TVHITTESTINFO*>(lParam));
        case TVM_SETIMAGELIST:
            return OnSetImageList(window, *state, wParam, reinterpret_cast<HIMAGELIST>(lParam));
        case TVM_GETCOUNT:
            return static_cast<LRESULT>(state->items.size());
        case ce::user::kMsgDescribe:
            OnDescribe(window, *state, *reinterpret_cast<ce::user::DumpEntry*>(wParam),
                       *reinterpret_cast<std::vector<ce::user::DumpEntry>*>(lParam));
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

void RegisterTreeViewClass() {
    WNDCLASSW windowClass{};
    // Without this style the window gets no WM_LBUTTONDBLCLK: the second tap would arrive as
    // another WM_LBUTTONDOWN, and OnDoubleTap would not run.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = TreeProc;
    windowClass.lpszClassName = WC_TREEVIEWW;
    RegisterClassW(&windowClass);
}

}  // namespace ce::controls
