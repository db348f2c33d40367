// SPDX-License-Identifier: MIT
// The tab control (SysTabControl32): a row of tabs along the top, or along the bottom with
// TCS_BOTTOM. A tap on another tab asks the parent (TCN_SELCHANGING), selects it and tells the
// parent (TCN_SELCHANGE); TCM_SETCURSEL selects without notifications. The page area is left
// to the controls the parent lays over it.
#include <algorithm>
#include <string>
#include <vector>

#include "ce/controls.h"
#include "controls/classes.h"
#include "controls/look.h"
#include "user/describe.h"
#include "user/look.h"
#include "user/state_table.h"

namespace ce::controls {
namespace {

// Lays out, paints and hit-tests a row of tabs and keeps track of the selected one. No rectangles
// are stored: Layout works them out from the items, the font and the window style whenever they
// are needed, so painting, hit testing and the dump agree. TabProc looks up the window's TabState,
// made on WM_CREATE and erased on WM_DESTROY, and hands it to the handlers. Taps and arrow keys go
// through ChangeByUser, which involves the parent, while TCM_SETCURSEL goes straight to Select.
constexpr int kTabPadding = 6;  // pixels left and right of a tab's text
constexpr int kTabInset = 2;    // the first tab's distance from the control's edge

struct TabItem {
    std::u16string text;
    int image = -1;
    LPARAM param = 0;
};

struct TabState {
    HFONT font = nullptr;
    std::vector<TabItem> items;
    // -1 while there are no tabs. The first insertion makes it 0, and from then on it is a valid
    // index into items.
    int selected = -1;
};

user::StateTable<TabState> states;

bool AlongBottom(HWND window) {
    return (GetWindowLongW(window, GWL_STYLE) & TCS_BOTTOM) != 0;
}

// The header can live on the stack because SendMessageW returns only after the parent has handled
// it. The result is the parent's answer.
LRESULT NotifyParent(HWND window, UINT code) {
    NMHDR header{window, static_cast<UINT_PTR>(GetDlgCtrlID(window)), code};
    return SendMessageW(GetParent(window), WM_NOTIFY, header.idFrom,
                        reinterpret_cast<LPARAM>(&header));
}

// Depends on the font selected into the DC: a line height of 16 gives a strip of 24 pixels.
int StripHeight(HDC dc) {
    return user::LineHeight(dc) + 8;
}

// The strip of tabs and each tab's rectangle, in client coordinates. The selected tab stands
// out by two pixels on the side away from the page.
struct TabLayout {
    RECT strip{};
    std::vector<RECT> tabs;
};

// The DC must already hold the control's font, as the text widths decide where each tab starts.
// With the client's left edge at 0 and texts 30 and 50 pixels wide, the first tab runs from 2 to
// 44 (30 + 2 * 6) and the second from 44 to 106. The result has one rectangle per item, in the
// same order.
TabLayout Layout(HWND window, const TabState& state, HDC dc) {
    TabLayout layout;
    RECT client = user::ClientRect(window);
    int height = StripHeight(dc);
    bool bottom = AlongBottom(window);
    layout.strip = bottom ? RECT{client.left, client.bottom - height, client.right, client.bottom}
                          : RECT{client.left, client.top, client.right, client.top + height};
    int x = client.left + kTabInset;
    for (size_t index = 0; index < state.items.size(); ++index) {
        int width = user::TextWidth(dc, state.items[index].text) + 2 * kTabPadding;
        bool selected = static_cast<int>(index) == state.selected;
        // The selected tab covers the line between page and strip, so it joins the page.
        RECT tab = bottom ? RECT{x, layout.strip.top + 1, x + width, layout.strip.bottom - 2}
                          : RECT{x, layout.strip.top + 2, x + width, layout.strip.bottom - 1};
        // For a strip along the top from 0 to 24, an unselected tab spans 2 to 23 and leaves the
        // line in pixel row 23 visible, while the selected one spans 0 to 24 and covers it. The
        // width is the same for both, so selecting a tab does not shift the others.
        if (selected) {
            tab = RECT{x, layout.strip.top, x + width, layout.strip.bottom};
        }
        layout.tabs.push_back(tab);
        x += width;
    }
    return layout;
}

// For callers outside WM_PAINT, which have no DC of their own. It selects the same font as
// OnPaint, so a tap is tested against the rectangles that were drawn.
TabLayout MeasuredLayout(HWND window, const TabState& state) {
    user::WindowDcScope measure(window);
    user::FontScope font(measure.dc(), state.font);
    return Layout(window, state, measure.dc());
}

// Returns -1 for a point in the page area or in the empty rest of the strip.
int TabAt(const TabLayout& layout, int x, int y) {
    for (size_t index = 0; index < layout.tabs.size(); ++index) {
        if (user::PointInRect(layout.tabs[index], x, y)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// ---- Painting ------------------------------------------------------------------------------

void PaintTab(HWND window, const TabState& state, HDC dc, size_t index, const RECT& tab,
              bool bottom) {
    bool selected = static_cast<int>(index) == state.selected;
    user::FillSolid(dc, tab, selected ? kWindowColour : kFaceColour);
    COLORREF line = kTextColour;
    // The outline has three sides. The side towards the page stays open: there the strip's line
    // closes an unselected tab, and the selected one runs on into the page.
    user::FillSolid(dc, {tab.left, tab.top, tab.left + 1, tab.bottom}, line);
    user::FillSolid(dc, {tab.right - 1, tab.top, tab.right, tab.bottom}, line);
    if (bottom) {
        user::FillSolid(dc, {tab.left, tab.bottom - 1, tab.right, tab.bottom}, line);
    } else {
        user::FillSolid(dc, {tab.left, tab.top, tab.right, tab.top + 1}, line);
    }
    SetTextColor(dc, IsWindowEnabled(window) ? kTextColour : kGreyTextColour);
    RECT textRect = tab;
    const std::u16string& text = state.items[index].text;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (selected && GetFocus() == window) {
        RECT focus{tab.left + 3, tab.top + 3, tab.right - 3, tab.bottom - 3};
        DrawFocusRect(dc, &focus);
    }
}

void OnPaint(HWND window, const TabState& state) {
    user::PaintScope paint(window);
    HDC dc = paint.dc();
    user::FontScope font(dc, state.font);
    SetBkMode(dc, TRANSPARENT);
    bool bottom = AlongBottom(window);
    TabLayout layout = Layout(window, state, dc);
    user::FillSolid(dc, layout.strip, kWindowColour);
    // The line between the page and the strip, broken where the selected tab joins the page.
    int lineY = bottom ? layout.strip.top : layout.strip.bottom - 1;
    // Drawn before the tabs, because the selected tab breaks the line by being painted over it.
    user::FillSolid(dc, {layout.strip.left, lineY, layout.strip.right, lineY + 1}, kTextColour);
    for (size_t index = 0; index < layout.tabs.size(); ++index) {
        PaintTab(window, state, dc, index, layout.tabs[index], bottom);
    }
}

// ---- Messages ------------------------------------------------------------------------------

void Select(HWND window, TabState& state, int index) {
    state.selected = index;
    InvalidateRect(window, nullptr, TRUE);
}

// Asks the parent, then selects and tells it. The parent may destroy the control while it is
// being told, so the control is looked up again after every notification.
void ChangeByUser(HWND window, int index) {
    // A nonzero answer to TCN_SELCHANGING refuses the change.
    if (NotifyParent(window, TCN_SELCHANGING) != 0 || !IsWindow(window)) {
        return;
    }
    auto state = states.Find(window);
    if (!state || index >= static_cast<int>(state->items.size())) {
        return;
    }
    Select(window, *state, index);
    // Comes last, since the state must not be touched once the parent has had the chance to
    // destroy the control.
    NotifyParent(window, TCN_SELCHANGE);
}

void OnPenDown(HWND window, const TabState& state, int x, int y) {
    if (!(GetWindowLongW(window, GWL_STYLE) & TCS_FOCUSNEVER)) {
        SetFocus(window);
    }
    int index = TabAt(MeasuredLayout(window, state), x, y);
    // A tap on the tab that is already selected gives the control the focus at most, and the
    // parent hears nothing.
    if (index >= 0 && index != state.selected) {
        ChangeByUser(window, index);
    }
}

// Only the tabs take the pen: the page area lets it through to the dialog below.
LRESULT OnHitTest(HWND window, const TabState& state, LPARAM screenPoint) {
    // WM_NCHITTEST carries screen coordinates, while the layout is in client coordinates.
    POINT point{user::PenX(screenPoint), user::PenY(screenPoint)};
    ScreenToClient(window, &point);
    return TabAt(MeasuredLayout(window, state), point.x, point.y) >= 0 ? HTCLIENT : HTTRANSPARENT;
}

void OnKeyDown(HWND window, const TabState& state, WPARAM key) {
    int count = static_cast<int>(state.items.size());
    int target = state.selected;
    if (key == VK_LEFT) {
        target = state.selected - 1;
    } else if (key == VK_RIGHT) {
        target = state.selected + 1;
    }
    // The selection stops at both ends instead of wrapping round: with three tabs and the last
    // selected, VK_RIGHT makes the target 3, which fails the test against the count. Without tabs
    // VK_RIGHT makes it 0, which fails against a count of 0.
    if (target != state.selected && target >= 0 && target < count) {
        ChangeByUser(window, target);
    }
}

void CopyItemIn(TabItem& item, const TCITEMW& from) {
    // A null text is skipped, so the item keeps the text it had, which is empty for a new tab.
    if ((from.mask & TCIF_TEXT) && from.pszText) {
        item.text = from.pszText;
    }
    if (from.mask & TCIF_IMAGE) {
        item.image = from.iImage;
    }
    if (from.mask & TCIF_PARAM) {
        item.param = from.lParam;
    }
}

LRESULT OnInsertItem(HWND window, TabState& state, WPARAM position, const TCITEMW* from) {
    if (!from) {
        return -1;
    }
    TabItem item;
    CopyItemIn(item, *from);
    // A position past the end appends: 9 in a row of three tabs becomes 3.
    size_t index = std::min(static_cast<size_t>(position), state.items.size());
    state.items.insert(state.items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    // The first tab is selected at once, without a notification. Later the index moves along with
    // its tab: if tab 1 is selected and a tab goes in at 1, the selected tab now stands at 2.
    if (state.selected < 0) {
        state.selected = 0;
    } else if (static_cast<int>(index) <= state.selected) {
        ++state.selected;
    }
    InvalidateRect(window, nullptr, TRUE);
    return static_cast<LRESULT>(index);
}

LRESULT OnGetItem(const TabState& state, WPARAM index, TCITEMW* to) {
    if (!to || index >= state.items.size()) {
        return FALSE;
    }
    const TabItem& item = state.items[index];
    if ((to->mask & TCIF_TEXT) && to->pszText && to->cchTextMax > 0) {
        // cchTextMax counts the terminator too, so a buffer of 4 receives "Fil" of "Files" and the
        // closing zero.
        size_t count = std::min<size_t>(item.text.size(), to->cchTextMax - 1);
        std::copy_n(item.text.begin(), count, to->pszText);
        to->pszText[count] = u'\0';
    }
    if (to->mask & TCIF_IMAGE) {
        to->iImage = item.image;
    }
    if (to->mask & TCIF_PARAM) {
        to->lParam = item.param;
    }
    return TRUE;
}

// Returns the index selected before, or -1 for an index out of range. WPARAM is unsigned, so a
// caller's -1 arrives as a huge number and is refused as well.
LRESULT OnSetCurrent(HWND window, TabState& state, WPARAM index) {
    if (index >= state.items.size()) {
        return -1;
    }
    int previous = state.selected;
    Select(window, state, static_cast<int>(index));
    return previous;
}

void OnDescribe(HWND window, const TabState& state, std::vector<ce::user::DumpEntry>& out) {
    TabLayout layout = MeasuredLayout(window, state);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    for (size_t index = 0; index < layout.tabs.size(); ++index) {
        const RECT& tab = layout.tabs[index];
        ce::user::DumpEntry entry;
        entry.className = "TabItem";
        entry.id = static_cast<int>(index);
        entry.text = state.items[index].text;
        // The layout is in client coordinates; adding the client origin gives the dump screen
        // coordinates.
        entry.rect = {tab.left + origin.x, tab.top + origin.y, tab.right + origin.x,
                      tab.bottom + origin.y};
        entry.selected = static_cast<int>(index) == state.selected;
        entry.depth = 1;
        out.push_back(std::move(entry));
    }
}

LRESULT CALLBACK TabProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        states.Create(window);
        return 0;
    }
    auto state = states.Find(window);
    if (!state) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
        case WM_DESTROY:
            states.Erase(window);
            return 0;
        case WM_PAINT:
            OnPaint(window, *state);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_NCHITTEST:
            return OnHitTest(window, *state, lParam);
        case WM_LBUTTONDOWN:
            OnPenDown(window, *state, user::PenX(lParam), user::PenY(lParam));
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(window, *state, wParam);
            return 0;
        // The focus rectangle and the text colour depend on these states, so each change needs a
        // repaint.
        case WM_SETFOCUS:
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
        case WM_GETDLGCODE:
            // Asks the dialog to leave the arrow keys to the control; otherwise they would move
            // the focus between controls and not reach OnKeyDown.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case TCM_INSERTITEMW:
            return OnInsertItem(window, *state, wParam, reinterpret_cast<const TCITEMW*>(lParam));
        case TCM_GETITEMW:
            return OnGetItem(*state, wParam, reinterpret_cast<TCITEMW*>(lParam));
        case TCM_GETITEMCOUNT:
            return static_cast<LRESULT>(state->items.size());
        case TCM_GETCURSEL:
            return state->selected;
        case TCM_SETCURSEL:
            return OnSetCurrent(window, *state, wParam);
        case ce::user::kMsgDescribe:
            OnDescribe(window, *state,
                       *reinterpret_cast<std::vector<ce::user::DumpEntry>*>(lParam));
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

void RegisterTabClass() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = TabProc;
    windowClass.lpszClassName = WC_TABCONTROLW;
    RegisterClassW(&windowClass);
}

}  // namespace ce::controls
