// SPDX-License-Identifier: MIT
// TrackPopupMenuEx: a menu window of class "Menu" in a modal loop of its own; the pen chooses
// an item by going down and up on it, a tap outside closes it, the command follows by post.
#include <algorithm>
#include <optional>

#include "ce/kernel.h"
#include "user/describe.h"
#include "user/internal.h"
#include "user/look.h"
#include "user/menus.h"
#include "user/modal.h"

namespace ce::user {
namespace {

// Shows a popup menu and returns only once it has closed. TrackPopupMenuEx lays out the rows,
// creates the window, captures the pen and runs a modal loop until the Tracking is finished. That
// Tracking lives on its stack and is shared by the window procedure, which handles the pen, and
// HandleKey, which handles the keys; both reach Choose, which records a command or opens a
// submenu. A submenu is a nested TrackPopupMenuEx call whose command is handed back level by
// level.
constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 7;
constexpr int kFrame = 2;       // the black outline and a pixel of space inside it
constexpr int kTextLeft = 16;   // room for a check mark
constexpr int kTextRight = 14;  // room for a submenu's arrow
constexpr int kMinimumWidth = 48;

// Holds an index rather than a pointer, so that a menu changed while it is open leaves no dangling
// row; ItemOf checks the index on each use.
struct Row {
    size_t item = 0;
    RECT rect{};  // client coordinates
};

// The state of one open menu level. The window keeps a bare pointer to it, so it must outlive the
// window.
struct Tracking {
    HMENU menu{};
    HWND owner{};
    HWND window{};
    std::vector<Row> rows;
    std::optional<size_t> highlighted;  // a row
    // Set by a press inside the window and cleared by the lift; moves and lifts count only while
    // it is set.
    bool penDownInside = false;
    // True while a nested menu runs, when losing the capture must not close this one.
    bool inSubmenu = false;
    bool finished = false;
    // Stays empty when the menu closes without a choice.
    std::optional<UINT> chosen;
};

// Looks the menu up afresh each time and gives null if it is gone or has become shorter. Use the
// pointer at once; don't keep it while messages run.
const MenuItem* ItemOf(const Tracking& tracking, const Row& row) {
    Menu* menu = LookUpMenu(tracking.menu);
    return menu != nullptr && row.item < menu->items.size() ? &menu->items[row.item] : nullptr;
}

bool IsChoosableRow(const Tracking& tracking, size_t row) {
    const MenuItem* item =
        row < tracking.rows.size() ? ItemOf(tracking, tracking.rows[row]) : nullptr;
    return item != nullptr && item->IsChoosable();
}

// Separators and grey items are found too, so callers filter with IsChoosableRow. The frame around
// the rows belongs to no row.
std::optional<size_t> RowAt(const Tracking& tracking, POINT point) {
    for (size_t row = 0; row < tracking.rows.size(); ++row) {
        if (RectContains(tracking.rows[row].rect, point)) {
            return row;
        }
    }
    return std::nullopt;
}

// Appends a row for each item and returns the window's size. An item, a separator and an item lie
// at 2 to 20, 20 to 27 and 27 to 45, which makes the window 47 high. A text 40 pixels wide asks
// for 40 + 16 + 14 + 4 = 74.
SIZE LayOut(const Menu& menu, std::vector<Row>& rows) {
    MeasuringDc measuring;
    int width = kMinimumWidth;
    int y = kFrame;
    for (size_t index = 0; index < menu.items.size(); ++index) {
        const MenuItem& item = menu.items[index];
        int height = item.IsSeparator() ? kSeparatorHeight : kItemHeight;
        if (!item.IsSeparator()) {
            width = std::max<int>(width, TextSize(measuring.dc(), item.text).cx + kTextLeft +
                                             kTextRight + 2 * kFrame);
        }
        rows.push_back(Row{index, RECT{kFrame, y, 0, y + height}});
        y += height;
    }
    // The right edges wait for this second pass because the widest text is known only after all
    // items are measured.
    for (Row& row : rows) {
        row.rect.right = width - kFrame;
    }
    return SIZE{width, y + kFrame};
}

// Places the menu by the alignment flags, then keeps it on the screen, flipping it to the
// other side of the point where it would run off.
RECT Place(int x, int y, SIZE size, UINT flags) {
    int left = (flags & TPM_RIGHTALIGN) ? x - size.cx : x;
    int top = (flags & TPM_BOTTOMALIGN) ? y - size.cy : y;
    // On a screen 240 wide, a menu of 100 at x = 200 would end at 300, so it flips to 100 to 200.
    if (left + size.cx > kScreenWidth) {
        left = x - size.cx;
    }
    if (left < 0) {
        left = (flags & TPM_RIGHTALIGN) ? x : 0;
    }
    if (top + size.cy > kScreenHeight) {
        top = y - size.cy;
    }
    if (top < 0) {
        top = (flags & TPM_BOTTOMALIGN) ? y : 0;
    }
    // Has the last word when neither side has room. The inner max keeps the upper bound from going
    // below 0 for a menu larger than the screen, which then starts at 0.
    left = std::clamp<int>(left, 0, std::max<int>(0, kScreenWidth - size.cx));
    top = std::clamp<int>(top, 0, std::max<int>(0, kScreenHeight - size.cy));
    return RECT{left, top, left + size.cx, top + size.cy};
}

// A row that can't be chosen clears the highlight instead of keeping the old one. Repainting only
// on a change spares a redraw for each pen move within a row; no erase is needed, since Paint
// fills the whole client area.
void Highlight(Tracking& tracking, std::optional<size_t> row) {
    if (row && !IsChoosableRow(tracking, *row)) {
        row.reset();
    }
    if (row != tracking.highlighted) {
        tracking.highlighted = row;
        InvalidateRect(tracking.window, nullptr, FALSE);
    }
}

void DrawCheckMark(HDC dc, int x, int y, COLORREF colour) {
    DrawPattern(dc, x, y,
                {"      #", "     ##", "#   ###", "## ### ", "#####  ", " ###   ", "  #    "},
                colour);
}

void DrawArrow(HDC dc, int x, int y, COLORREF colour) {
    DrawPattern(dc, x, y, {"#   ", "##  ", "### ", "####", "### ", "##  ", "#   "}, colour);
}

void PaintRow(HDC dc, const Tracking& tracking, size_t rowIndex) {
    const Row& row = tracking.rows[rowIndex];
    const MenuItem* item = ItemOf(tracking, row);
    if (item == nullptr) {
        return;
    }
    if (item->IsSeparator()) {
        int middle = (row.rect.top + row.rect.bottom) / 2;
        FillSolid(dc, RECT{row.rect.left + 2, middle, row.rect.right - 2, middle + 1},
                  GetSysColor(COLOR_BTNSHADOW));
        return;
    }
    bool lit = tracking.highlighted == rowIndex;
    if (lit) {
        FillSolid(dc, row.rect, GetSysColor(COLOR_HIGHLIGHT));
    }
    // Grey is tested first, so a grey item keeps its grey ink whatever the highlight.
    COLORREF ink = item->IsGrey() ? GetSysColor(COLOR_GRAYTEXT)
                   : lit          ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                  : GetSysColor(COLOR_WINDOWTEXT);
    int middle = (row.rect.top + row.rect.bottom) / 2;
    if (item->flags & MF_CHECKED) {
        // The pattern is 7 rows high, so starting 3 above the middle centres it: a row from 2 to
        // 20 has its middle at 11 and the mark on 8 to 14.
        DrawCheckMark(dc, row.rect.left + 4, middle - 3, ink);
    }
    if (item->flags & MF_POPUP) {
        DrawArrow(dc, row.rect.right - 9, middle - 3, ink);
    }
    SetTextColor(dc, ink);
    RECT text{row.rect.left + kTextLeft, row.rect.top, row.rect.right - kTextRight,
              row.rect.bottom};
    DrawTextW(dc, item->text.c_str(), static_cast<int>(item->text.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// Background and outline come first; the rows start kFrame inside the edge, so a highlight doesn't
// cover the outline.
void Paint(HWND window, const Tracking& tracking) {
    PaintScope paint(window);
    HDC dc = paint.dc();
    RECT client = ClientRect(window);
    FillSolid(dc, client, GetSysColor(COLOR_WINDOW));
    FrameSolid(dc, client, GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ previousFont = SelectObject(dc, UiFont());
    SetBkMode(dc, TRANSPARENT);
    for (size_t row = 0; row < tracking.rows.size(); ++row) {
        PaintRow(dc, tracking, row);
    }
    SelectObject(dc, previousFont);
}

// Blocks until the submenu closes. Closing it without a choice leaves this menu open.
void OpenSubmenu(Tracking& tracking, const Row& row, HMENU submenu) {
    // Raised by kFrame because the submenu's first row starts that far below its top: the two rows
    // line up.
    POINT corner{row.rect.right, row.rect.top - kFrame};
    ClientToScreen(tracking.window, &corner);
    // Must be set before the nested call, which takes the capture and so makes this window receive
    // WM_CAPTURECHANGED.
    tracking.inSubmenu = true;
    // TPM_RETURNCMD makes the nested menu return its command instead of posting it, so the
    // outermost call alone decides how to deliver it.
    auto command = static_cast<UINT>(
        TrackPopupMenuEx(submenu, TPM_RETURNCMD, corner.x, corner.y, tracking.owner, nullptr));
    tracking.inSubmenu = false;
    // Zero stands for no choice, so a submenu item whose id is 0 can't be told from a dismissal.
    if (command != 0) {
        tracking.chosen = command;
        tracking.finished = true;
    } else if (IsWindow(tracking.window)) {
        // The submenu gave up the capture on closing; without taking it back, taps outside would
        // no longer reach this menu.
        SetCapture(tracking.window);
    }
}

void Choose(Tracking& tracking, size_t rowIndex) {
    if (!IsChoosableRow(tracking, rowIndex)) {
        return;
    }
    const MenuItem* item = ItemOf(tracking, tracking.rows[rowIndex]);
    if (item->flags & MF_POPUP) {
        // The item isn't touched after this call, since the menu may change while the nested loop
        // runs.
        OpenSubmenu(tracking, tracking.rows[rowIndex], item->submenu);
        return;
    }
    tracking.chosen = item->id;
    tracking.finished = true;
}

// The capture brings presses outside the window here too, with client coordinates beyond its
// edges.
void PenDown(Tracking& tracking, POINT point) {
    if (!RectContains(ClientRect(tracking.window), point)) {
        tracking.finished = true;  // a tap outside closes the menu and does nothing else
        return;
    }
    tracking.penDownInside = true;
    Highlight(tracking, RowAt(tracking, point));
}

// Only a pen that went down inside the menu chooses: the lifting of the pen that opened the
// menu must not.
void PenUp(Tracking& tracking, POINT point) {
    if (!tracking.penDownInside) {
        return;
    }
    // Cleared before Choose, which may not return until a submenu has closed.
    tracking.penDownInside = false;
    // The row under the lifted pen counts, not the one first pressed, so the pen can slide to
    // another item. Lifting it off the rows leaves the menu open.
    std::optional<size_t> row = RowAt(tracking, point);
    if (row) {
        Choose(tracking, *row);
    }
}

// Appends an entry in screen coordinates for each item, leaving out separators.
void Describe(const Tracking& tracking, std::vector<DumpEntry>& items) {
    POINT origin{0, 0};
    ClientToScreen(tracking.window, &origin);
    for (size_t rowIndex = 0; rowIndex < tracking.rows.size(); ++rowIndex) {
        const Row& row = tracking.rows[rowIndex];
        const MenuItem* item = ItemOf(tracking, row);
        if (item == nullptr || item->IsSeparator()) {
            continue;
        }
        DumpEntry entry;
        entry.className = "MenuItem";
        // An item that opens a submenu issues no command of its own, so it reports 0.
        entry.id = (item->flags & MF_POPUP) ? 0 : static_cast<int>(item->id);
        entry.text = item->text;
        entry.rect = OffsetRectBy(row.rect, origin.x, origin.y);
        entry.disabled = item->IsGrey();
        entry.checked = (item->flags & MF_CHECKED) != 0;
        entry.selected = tracking.highlighted == rowIndex;
        entry.depth = 1;
        items.push_back(std::move(entry));
    }
}

POINT PenPoint(LPARAM lParam) {
    return POINT{PenX(lParam), PenY(lParam)};
}

LRESULT CALLBACK MenuWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // WM_CREATE arrives inside CreateWindowExW, before tracking.window is set; from here on
        // the window finds its state.
        SetWindowLongW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return 0;
    }
    auto* tracking = reinterpret_cast<Tracking*>(GetWindowLongW(window, GWL_USERDATA));
    if (tracking == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
        case WM_PAINT:
            Paint(window, *tracking);
            return 0;
        case WM_LBUTTONDOWN:
        // A quick second tap arrives as a double click and has to count as an ordinary press.
        case WM_LBUTTONDBLCLK:
            PenDown(*tracking, PenPoint(lParam));
            return 0;
        case WM_MOUSEMOVE:
            if (tracking->penDownInside) {
                Highlight(*tracking, RowAt(*tracking, PenPoint(lParam)));
            }
            return 0;
        case WM_LBUTTONUP:
            PenUp(*tracking, PenPoint(lParam));
            return 0;
        case WM_CAPTURECHANGED:
            // Another window took the pen: the menu closes, unless its own submenu took it.
            if (!tracking->inSubmenu && reinterpret_cast<HWND>(lParam) != window) {
                tracking->finished = true;
            }
            return 0;
        case kMsgDescribe:
            Describe(*tracking, *reinterpret_cast<std::vector<DumpEntry>*>(lParam));
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Walks the rows in one direction, wrapping at the ends, and returns the first that can be chosen.
// The last step comes back to the highlighted row itself, so a sole choosable row stays lit.
std::optional<size_t> NextChoosable(const Tracking& tracking, int direction) {
    int count = static_cast<int>(tracking.rows.size());
    // With nothing highlighted the walk starts just outside the list: the first step down lands on
    // row 0, the first step up on the last row.
    int start = tracking.highlighted ? static_cast<int>(*tracking.highlighted)
                                     : (direction > 0 ? -1 : count);
    for (int step = 1; step <= count; ++step) {
        // In C++ the remainder of a negative number is negative, hence the added count: of 4 rows,
        // going up from row 0 gives -1, then 3. With no rows the loop doesn't run, so nothing is
        // divided by zero.
        int row = ((start + direction * step) % count + count) % count;
        if (IsChoosableRow(tracking, static_cast<size_t>(row))) {
            return static_cast<size_t>(row);
        }
    }
    return std::nullopt;
}

// While the menu is open the keys work it: up and down move, Enter chooses, Escape closes.
bool HandleKey(Tracking& tracking, const MSG& message) {
    // The menu window isn't activated, so keys are caught in the loop rather than in its window
    // procedure. Releases and characters are claimed too, although they do nothing here.
    if (message.message != WM_KEYDOWN && message.message != WM_KEYUP &&
        message.message != WM_CHAR) {
        return false;
    }
    if (message.message == WM_KEYDOWN) {
        switch (message.wParam) {
            case VK_ESCAPE:
                tracking.finished = true;
                break;
            case VK_UP:
                Highlight(tracking, NextChoosable(tracking, -1));
                break;
            case VK_DOWN:
                Highlight(tracking, NextChoosable(tracking, +1));
                break;
            case VK_RETURN:
                // Enter without a highlighted row leaves the menu open.
                if (tracking.highlighted) {
                    Choose(tracking, *tracking.highlighted);
                }
                break;
            default:
                break;
        }
    }
    return true;
}

void RegisterMenuClass() {
    static bool registered = false;
    if (registered) {
        return;
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = MenuWindowProc;
    windowClass.lpszClassName = kMenuClass.data();
    // A failed registration leaves the flag false, so the next menu tries again.
    registered = RegisterClassW(&windowClass) != 0;
}

}  // namespace
}  // namespace ce::user

using namespace ce::user;

// With TPM_RETURNCMD the result is the chosen id, or 0 for a dismissal as well as a failure.
// Without it, TRUE means that the menu was shown, even if nothing was chosen.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, TPMPARAMS*) {
    Menu* source = LookUpMenu(menu);
    if (source == nullptr) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    // The owner is needed only as the receiver of WM_COMMAND, so a caller that takes the command
    // as the result may do without one.
    if (!(flags & TPM_RETURNCMD) && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (source->items.empty()) {
        return FALSE;
    }
    RegisterMenuClass();
    Tracking tracking;
    tracking.menu = menu;
    tracking.owner = owner;
    // LayOut fills tracking.rows on the way, so the rows are ready before the window exists and
    // can be painted.
    RECT placed = Place(x, y, LayOut(*source, tracking.rows), flags);
    HWND window = CreateWindowExW(WS_EX_NOACTIVATE, kMenuClass.data(), u"", WS_POPUP | WS_VISIBLE,
                                  placed.left, placed.top, placed.right - placed.left,
                                  placed.bottom - placed.top, owner, nullptr, nullptr, &tracking);
    if (window == nullptr) {
        return FALSE;
    }
    tracking.window = window;
    SetCapture(window);
    // Also ends when the window is destroyed from elsewhere, which would otherwise leave the loop
    // waiting for a menu that is gone.
    RunModalLoop([&] { return tracking.finished || !IsWindow(window); },
                 [&](const MSG& message) { return HandleKey(tracking, message); });
    // Checked first so that a capture another window has taken meanwhile is left alone.
    if (GetCapture() == window) {
        ReleaseCapture();
    }
    // Has to happen before this function returns, as the window still points at the local
    // Tracking.
    DestroyWindow(window);
    if (flags & TPM_RETURNCMD) {
        return static_cast<BOOL>(tracking.chosen.value_or(0));
    }
    if (tracking.chosen) {
        // Posted rather than sent, so the owner handles the command from its message queue after
        // the menu window is gone.
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(*tracking.chosen, 0), 0);
    }
    return TRUE;
}
