// SPDX-License-Identifier: MIT
// The Edit control: one line of text with a caret and a selection, edited by typed characters,
// Backspace, Delete, the arrow keys, Home and End and by the pen; scrolls sideways with
// ES_AUTOHSCROLL, reports EN_CHANGE, EN_SETFOCUS and EN_KILLFOCUS to its parent. The x of every
// caret position is kept, so that an edit measures only the characters it adds and a paint
// draws only what shows: typing costs the same however long the text already is.
#include <algorithm>
#include <numeric>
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

// Handles each window message in EditProc, which looks up the window's EditState and passes it to
// a handler. Text changes go through ReplaceText, which keeps the string, the unit widths and the
// caret positions in step, and the handler then puts caret and anchor back inside the new text.
// Only after that may AfterTextChange or AfterCaretMove run, because scrolling looks up the
// caret's x by index. Painting changes nothing in the state: it draws text, selection and caret
// from the stored positions and the scroll offset, so a change shows only once the window is
// invalidated.
constexpr size_t kDefaultLimit = 32767;
constexpr int kMargin = 3;  // pixels between the border and the text

// Between edits `advances` has one entry per unit of `text` and `boundaryX` one more than that,
// rising from 0. Units 7 and 9 pixels wide give the positions 0, 7 and 16. Caret and anchor index
// `boundaryX`, so neither may exceed the text's length. Positions, lengths and the limit count
// UTF-16 units, not characters.
struct EditState {
    HFONT font = nullptr;
    std::u16string text;
    std::vector<int> advances;   // the width of each unit of `text` (0 for a pair's second)
    std::vector<int> boundaryX;  // the x of each caret position, from 0 before the first unit
    size_t caret = 0;
    size_t anchor = 0;  // the other end of the selection; equal to caret when none
    size_t limit = kDefaultLimit;
    int scroll = 0;  // pixels of text scrolled out at the left
    // Set from pen down until pen up or the loss of the capture; while it is set, pen moves
    // stretch the selection.
    bool tracking = false;
};

// A window has its record from WM_CREATE until WM_DESTROY.
user::StateTable<EditState> states;

LONG_PTR Style(HWND window) {
    return GetWindowLongW(window, GWL_STYLE);
}

// The message is sent, not posted, so the parent's handler runs before this returns and may send
// messages back to the edit box. Callers therefore notify last, when the state is consistent
// again.
void NotifyParent(HWND window, WORD code) {
    SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), code),
                 reinterpret_cast<LPARAM>(window));
}

size_t SelectionStart(const EditState& state) {
    return std::min(state.caret, state.anchor);
}
size_t SelectionEnd(const EditState& state) {
    return std::max(state.caret, state.anchor);
}
bool HasSelection(const EditState& state) {
    return state.caret != state.anchor;
}

// The right edge is exclusive: a client area 100 pixels wide gives text from x 3 up to 97, which
// is 94 pixels.
RECT TextArea(HWND window) {
    RECT rect = user::ClientRect(window);
    return {rect.left + kMargin, rect.top + 1, rect.right - kMargin, rect.bottom - 1};
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
// True when `at` lies between the two halves of a surrogate pair.
bool SplitsAPair(const std::u16string& text, size_t at) {
    // The bounds are tested first, so callers may ask about position 0 or one past the end, as
    // Remeasure does with last + 1.
    return at > 0 && at < text.size() && IsHighSurrogate(text[at - 1]) && IsLowSurrogate(text[at]);
}

int FullWidth(const EditState& state) {
    return state.boundaryX.back();
}

bool IsSurrogate(char16_t unit) {
    return IsHighSurrogate(unit) || IsLowSurrogate(unit);
}

// Measures the units from `first` to `last` and brings the caret positions from `first` on up
// to date. A surrogate next to the range is measured again too: an edit may have made or
// broken its pair.
void Remeasure(HWND window, EditState& state, size_t first, size_t last) {
    // `text` and `advances` must already have the same length here; `boundaryX` may still have its
    // old one. The positions up to `first` are taken as correct, since nothing before them has
    // changed.
    const std::u16string& text = state.text;
    if (first > 0 && IsSurrogate(text[first - 1])) {
        // If the unit before the range ends a complete pair, both halves are taken in; if it is a
        // lone half, only that one, which may now pair with the first unit of the range.
        first -= SplitsAPair(text, first - 1) ? 2 : 1;
    }
    if (last < text.size() && IsSurrogate(text[last])) {
        last += SplitsAPair(text, last + 1) ? 2 : 1;
    }
    user::WindowDcScope measure(window);
    user::FontScope font(measure.dc(), state.font);
    for (size_t at = first; at < last; ++at) {
        // A pair is measured as one string and its whole width goes to the first half, so the
        // position between the halves has the same x as the one after them.
        size_t units = IsHighSurrogate(text[at]) && SplitsAPair(text, at + 1) ? 2 : 1;
        state.advances[at] =
            user::TextWidth(measure.dc(), std::u16string_view(text).substr(at, units));
        if (units == 2) {
            state.advances[++at] = 0;
        }
    }
    state.boundaryX.resize(text.size() + 1);
    // The sums start from zero at `first`, and the loop below adds the x of `first` itself. With
    // widths 5, 6, 7 and `first` 1, the sums 6 and 13 become 11 and 18.
    std::partial_sum(state.advances.begin() + static_cast<std::ptrdiff_t>(first),
                     state.advances.end(),
                     state.boundaryX.begin() + static_cast<std::ptrdiff_t>(first) + 1);
    for (size_t at = first + 1; at <= text.size(); ++at) {
        state.boundaryX[at] += state.boundaryX[first];
    }
}

// Replaces `count` units at `start` with `with`, measuring only the new units.
void ReplaceText(HWND window, EditState& state, size_t start, size_t count,
                 std::u16string_view with) {
    // `start` + `count` must not exceed the text's length. Caret and anchor are left alone and may
    // point past the end afterwards, so the caller sets them before anything uses them.
    state.text.replace(start, count, with);
    auto at = state.advances.begin() + static_cast<std::ptrdiff_t>(start);
    at = state.advances.erase(at, at + static_cast<std::ptrdiff_t>(count));
    // The zeros only hold the places of the new units, until Remeasure fills in their widths.
    state.advances.insert(at, with.size(), 0);
    Remeasure(window, state, start, start + with.size());
}

// Keeps the caret inside the visible part of the text.
void ScrollToCaret(HWND window, EditState& state) {
    RECT area = TextArea(window);
    // One pixel of the width is kept for the caret's own line, so that it still shows when it
    // stands after the last unit.
    int visible = std::max<int>(1, area.right - area.left - 1);
    int caretX = state.boundaryX[state.caret];
    if (caretX - state.scroll > visible) {
        state.scroll = caretX - visible;
    }
    if (caretX < state.scroll) {
        // A caret that left at the left side is brought back a third of the way into the box, so
        // that some text before it shows. With 90 pixels visible, a scroll of 100 and the caret at
        // 60, the scroll becomes 30.
        state.scroll = std::max(0, caretX - visible / 3);
    }
    // Pulls the text back to the right when it has become shorter, so that no empty space opens
    // after its end while text is still hidden at the left. Text narrower than the box gets a
    // scroll of 0.
    state.scroll = std::clamp(state.scroll, 0, std::max(0, FullWidth(state) - visible));
}

void AfterCaretMove(HWND window, EditState& state) {
    ScrollToCaret(window, state);
    InvalidateRect(window, nullptr, TRUE);
}

// The parent is told last, so if it reads the text while handling EN_CHANGE it gets the new one.
void AfterTextChange(HWND window, EditState& state) {
    AfterCaretMove(window, state);
    NotifyParent(window, EN_CHANGE);
}

// Returns whether there was anything to delete. Scrolling, repainting and EN_CHANGE are left to
// the caller, so that typing over a selection reports one change, not two.
bool DeleteSelection(HWND window, EditState& state) {
    if (!HasSelection(state)) {
        return false;
    }
    size_t start = SelectionStart(state);
    ReplaceText(window, state, start, SelectionEnd(state) - start, {});
    state.caret = state.anchor = start;
    return true;
}

// Without ES_AUTOHSCROLL the text may not grow wider than the box.
bool FitsWithCharacter(HWND window, const EditState& state, char16_t character) {
    if (Style(window) & ES_AUTOHSCROLL) {
        return true;
    }
    user::WindowDcScope measure(window);
    user::FontScope font(measure.dc(), state.font);
    RECT area = TextArea(window);
    // The selection's width is taken off because the new character would replace it.
    int selected = state.boundaryX[SelectionEnd(state)] - state.boundaryX[SelectionStart(state)];
    int added = user::TextWidth(measure.dc(), std::u16string_view(&character, 1));
    return FullWidth(state) - selected + added < area.right - area.left;
}

void InsertCharacter(HWND window, EditState& state, char16_t character) {
    size_t selected = SelectionEnd(state) - SelectionStart(state);
    // Both tests run before the selection is deleted, so a refused character leaves text and
    // selection as they were. The limit applies to the length without the selection: a full box
    // still accepts a character typed over selected text.
    if (state.text.size() - selected >= state.limit ||
        !FitsWithCharacter(window, state, character)) {
        return;
    }
    DeleteSelection(window, state);
    ReplaceText(window, state, state.caret, 0, std::u16string_view(&character, 1));
    state.caret = state.anchor = state.caret + 1;
    AfterTextChange(window, state);
}

void Backspace(HWND window, EditState& state) {
    if (!DeleteSelection(window, state)) {
        // At the start of the text with nothing selected there is no change, and so no EN_CHANGE.
        if (state.caret == 0) {
            return;
        }
        ReplaceText(window, state, state.caret - 1, 1, {});
        state.caret = state.anchor = state.caret - 1;
    }
    AfterTextChange(window, state);
}

void DeleteForward(HWND window, EditState& state) {
    if (!DeleteSelection(window, state)) {
        if (state.caret >= state.text.size()) {
            return;
        }
        ReplaceText(window, state, state.caret, 1, {});
    }
    AfterTextChange(window, state);
}

// Positions past the end are cut to it, so callers may pass caret + 1 unchecked. With `extend` the
// anchor stays, and the selection grows or shrinks between it and the caret.
void MoveCaret(HWND window, EditState& state, size_t position, bool extend) {
    state.caret = std::min(position, state.text.size());
    if (!extend) {
        state.anchor = state.caret;
    }
    AfterCaretMove(window, state);
}

// The whole text anew (WM_SETTEXT); the window manager keeps this copy as the window's title,
// while the typed text is read through WM_GETTEXT.
void SetText(HWND window, EditState& state, const WCHAR* text) {
    // A null text counts as empty. Neither the limit nor the box's width is checked here; they
    // hold back typed characters only.
    ReplaceText(window, state, 0, state.text.size(), text ? std::u16string_view(text) : u"");
    DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(state.text.c_str()));
    state.caret = state.anchor = 0;
    state.scroll = 0;
    AfterTextChange(window, state);
}

// The caret position nearest to client x: the first whose right half holds x.
size_t PositionAt(HWND window, const EditState& state, int x) {
    int target = x - TextArea(window).left + state.scroll;
    const std::vector<int>& boundaryX = state.boundaryX;
    size_t count = state.text.size();
    auto midpointAbove = [&](size_t at) {
        // With positions 0, 10 and 20, a target of 4 gives position 0 and a target of 5 gives
        // position 1. The search below relies on these midpoints never falling from left to right.
        return target < (boundaryX[at] + boundaryX[at + 1] + 1) / 2;
    };
    size_t low = 0;
    size_t high = count;
    while (low < high) {
        size_t middle = low + (high - low) / 2;
        if (midpointAbove(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

// ---- Painting ------------------------------------------------------------------------------

// The units that show between text x `left` and `right`, with one more at each end for
// glyphs that reach past their advance, never splitting a surrogate pair.
std::pair<size_t, size_t> VisibleUnits(const EditState& state, int left, int right) {
    const std::vector<int>& boundaryX = state.boundaryX;
    auto first = static_cast<size_t>(std::upper_bound(boundaryX.begin(), boundaryX.end(), left) -
                                     boundaryX.begin());
    auto last = static_cast<size_t>(std::lower_bound(boundaryX.begin(), boundaryX.end(), right) -
                                    boundaryX.begin());
    // upper_bound finds the position after the unit that holds `left`, so one step back reaches
    // that unit and a second the extra one. With units 10 wide, 25 to 35 gives units 1 to 4, of
    // which 2 and 3 really show.
    first = first >= 2 ? first - 2 : 0;
    last = std::min(last + 1, state.text.size());
    first -= SplitsAPair(state.text, first) ? 1 : 0;
    last += SplitsAPair(state.text, last) ? 1 : 0;
    return {first, std::max(first, last)};
}

// Draws the part of the text that shows in `clip`, the text starting at client x.
void DrawTextRun(HDC dc, const EditState& state, int x, int y, const RECT& clip) {
    auto [first, last] = VisibleUnits(state, clip.left - x, clip.right - x);
    // The run starts at the x its first unit has in the whole text, so a partial draw lands
    // exactly where a full one would.
    ExtTextOutW(dc, x + state.boundaryX[first], y, ETO_CLIPPED, &clip, state.text.c_str() + first,
                static_cast<UINT>(last - first), nullptr);
}

void OnPaint(HWND window, const EditState& state) {
    user::PaintScope paint(window);
    HDC dc = paint.dc();
    user::FontScope font(dc, state.font);
    RECT rect = user::ClientRect(window);
    bool enabled = IsWindowEnabled(window);
    user::FillSolid(dc, rect, enabled ? kWindowColour : kFaceColour);
    if (Style(window) & WS_BORDER) {
        user::FrameSolid(dc, rect, enabled ? kTextColour : kGreyTextColour);
    }
    RECT area = TextArea(window);
    int height = user::LineHeight(dc);
    int y = rect.top + (rect.bottom - rect.top - height) / 2;
    int x = area.left - state.scroll;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, enabled ? kTextColour : kGreyTextColour);
    DrawTextRun(dc, state, x, y, area);
    bool focused = GetFocus() == window;
    if (focused && HasSelection(state)) {
        RECT selection{x + state.boundaryX[SelectionStart(state)], y,
                       x + state.boundaryX[SelectionEnd(state)], y + height};
        selection.left = std::max(selection.left, area.left);
        selection.right = std::min(selection.right, area.right);
        // The selected part is painted over the normal text and drawn again in the selection
        // colour, clipped to the selection, so the glyphs keep their places even where an edge
        // cuts through one.
        user::FillSolid(dc, selection, kSelectionColour);
        SetTextColor(dc, kSelectionTextColour);
        DrawTextRun(dc, state, x, y, selection);
    }
    if (focused && enabled) {
        int caretX = x + state.boundaryX[state.caret];
        if (caretX >= area.left - 1 && caretX <= area.right) {
            user::FillSolid(dc, {caretX, y, caretX + 1, y + height}, kTextColour);
        }
    }
}

// ---- Messages ------------------------------------------------------------------------------

void OnKeyDown(HWND window, EditState& state, WPARAM key) {
    // GetKeyState sets the top bit of its signed result while the key is down, which makes it
    // negative.
    bool extend = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
        case VK_LEFT:
            // Without Shift, an arrow key first collapses a selection to its edge on that side
            // instead of moving by one unit.
            if (!extend && HasSelection(state)) {
                MoveCaret(window, state, SelectionStart(state), false);
            } else {
                MoveCaret(window, state, state.caret == 0 ? 0 : state.caret - 1, extend);
            }
            break;
        case VK_RIGHT:
            if (!extend && HasSelection(state)) {
                MoveCaret(window, state, SelectionEnd(state), false);
            } else {
                MoveCaret(window, state, state.caret + 1, extend);
            }
            break;
        case VK_HOME:
            MoveCaret(window, state, 0, extend);
            break;
        case VK_END:
            MoveCaret(window, state, state.text.size(), extend);
            break;
        case VK_DELETE:
            DeleteForward(window, state);
            break;
        default:
            break;
    }
}

void OnChar(HWND window, EditState& state, WPARAM character) {
    // Backspace is handled here as a character and Delete in OnKeyDown as a key. Other control
    // characters and 0x7F are dropped, so they never enter the text.
    if (character == VK_BACK) {
        Backspace(window, state);
    } else if (character >= 0x20 && character != 0x7F && character <= 0xFFFF) {
        InsertCharacter(window, state, static_cast<char16_t>(character));
    }
}

void OnPenDown(HWND window, EditState& state, int x) {
    // The focus is taken first, since the handlers it calls may change the selection; the caret
    // then goes where the pen is.
    SetFocus(window);
    MoveCaret(window, state, PositionAt(window, state, x), false);
    state.tracking = true;
    SetCapture(window);
}

void OnPenMove(HWND window, EditState& state, int x) {
    if (state.tracking) {
        MoveCaret(window, state, PositionAt(window, state, x), true);
    }
}

void OnPenUp(EditState& state) {
    if (state.tracking) {
        state.tracking = false;
        ReleaseCapture();
    }
}

LRESULT OnGetText(const EditState& state, WPARAM maxCount, LPARAM buffer) {
    auto* out = reinterpret_cast<WCHAR*>(buffer);
    if (!out || maxCount == 0) {
        return 0;
    }
    // One place is kept for the closing null, which the result doesn't count: "abcdef" with room
    // for 4 gives "abc" and returns 3.
    size_t count = std::min<size_t>(state.text.size(), maxCount - 1);
    std::copy_n(state.text.begin(), count, out);
    out[count] = u'\0';
    return static_cast<LRESULT>(count);
}

void OnSetSelection(HWND window, EditState& state, WPARAM start, LPARAM end) {
    auto clampPosition = [&](LONG_PTR value) {
        return value < 0 ? state.text.size()
                         : std::min(static_cast<size_t>(value), state.text.size());
    };
    // A negative start only drops the selection, and `end` is then ignored. Otherwise a negative
    // `end` means the end of the text, so 0 and -1 select everything. A start after the end is
    // kept as given, with the caret at the lower position.
    if (static_cast<LONG_PTR>(start) < 0) {
        state.anchor = state.caret;
    } else {
        state.anchor = clampPosition(static_cast<LONG_PTR>(start));
        state.caret = clampPosition(end);
    }
    AfterCaretMove(window, state);
}

LRESULT OnGetSelection(const EditState& state, WPARAM startOut, LPARAM endOut) {
    auto start = static_cast<DWORD>(SelectionStart(state));
    auto end = static_cast<DWORD>(SelectionEnd(state));
    if (auto* out = reinterpret_cast<DWORD*>(startOut)) {
        *out = start;
    }
    if (auto* out = reinterpret_cast<DWORD*>(endOut)) {
        *out = end;
    }
    // The result holds the low 16 bits of each position, the start in the low word: a selection
    // from 2 to 5 returns 0x00050002. The full values go out through the pointers, either of which
    // may be null.
    return MAKELONG(start, end);
}

void OnFocus(HWND window, bool gained) {
    // Selection and caret are drawn only with the focus, so gaining or losing it needs a repaint.
    InvalidateRect(window, nullptr, TRUE);
    NotifyParent(window, gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

void OnCreate(HWND window, const CREATESTRUCTW& create) {
    auto state = states.Create(window);
    // The position before the first unit must exist even for empty text, because FullWidth and the
    // painting read it without a check.
    state->boundaryX = {0};
    if (create.lpszName) {
        ReplaceText(window, *state, 0, 0, create.lpszName);
    }
}

void OnSetFont(HWND window, EditState& state, HFONT font, bool redraw) {
    state.font = font;
    // A new font changes the width of every unit, so the whole text is measured again, and the old
    // scroll may no longer show the caret.
    Remeasure(window, state, 0, state.text.size());
    ScrollToCaret(window, state);
    if (redraw) {
        InvalidateRect(window, nullptr, TRUE);
    }
}

LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        OnCreate(window, *reinterpret_cast<const CREATESTRUCTW*>(lParam));
        return 0;
    }
    auto state = states.Find(window);
    // Messages that come before WM_CREATE or after WM_DESTROY find no record and get the default
    // handling.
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
            // OnPaint fills the whole client area itself, so erasing first would only flicker.
            return 1;
        case WM_KEYDOWN:
            OnKeyDown(window, *state, wParam);
            return 0;
        case WM_CHAR:
            OnChar(window, *state, wParam);
            return 0;
        case WM_LBUTTONDOWN:
            OnPenDown(window, *state, user::PenX(lParam));
            return 0;
        case WM_MOUSEMOVE:
            OnPenMove(window, *state, user::PenX(lParam));
            return 0;
        case WM_LBUTTONUP:
            OnPenUp(*state);
            return 0;
        case WM_CAPTURECHANGED:
            // Ends the drag also when another window takes the capture and no pen up arrives here.
            state->tracking = false;
            return 0;
        case WM_SETFOCUS:
            OnFocus(window, true);
            return 0;
        case WM_KILLFOCUS:
            OnFocus(window, false);
            return 0;
        case WM_ENABLE:
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_SETTEXT:
            SetText(window, *state, reinterpret_cast<const WCHAR*>(lParam));
            return TRUE;
        case WM_GETTEXT:
            return OnGetText(*state, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(state->text.size());
        case WM_SETFONT:
            OnSetFont(window, *state, reinterpret_cast<HFONT>(wParam), lParam != 0);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(state->font);
        case EM_LIMITTEXT:
            // 0 stands for the default limit. Text already longer than a new limit stays, but
            // takes no more characters until it is shorter.
            state->limit = wParam == 0 ? kDefaultLimit : static_cast<size_t>(wParam);
            return 0;
        case WM_GETDLGCODE:
            // The dialog manager selects the whole text when the focus comes by the keyboard.
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case EM_SETSEL:
            OnSetSelection(window, *state, wParam, lParam);
            return 0;
        case EM_GETSEL:
            return OnGetSelection(*state, wParam, lParam);
        case ce::user::kMsgDescribe: {
            auto& entry = *reinterpret_cast<ce::user::DumpEntry*>(wParam);
            entry.text = state->text;
            entry.focused = GetFocus() == window;
            return 0;
        }
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

void RegisterEditClass() {
    // The class has no background brush, as OnPaint fills the box, and no CS_DBLCLKS, so a second
    // quick tap arrives as another WM_LBUTTONDOWN.
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = EditProc;
    windowClass.lpszClassName = CE_EDIT_CLASS;
    RegisterClassW(&windowClass);
}

}  // namespace ce::controls
