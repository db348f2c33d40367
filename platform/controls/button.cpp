// SPDX-License-Identifier: MIT
// The Button control: push buttons, check boxes, radio buttons (automatic ones check
// themselves and, for radios, uncheck the others of their group) and group boxes. A click is
// reported to the parent as BN_CLICKED once the pen is lifted over the button.
#include <span>

#include "ce/controls.h"
#include "controls/classes.h"
#include "controls/look.h"
#include "user/describe.h"
#include "user/look.h"
#include "user/state_table.h"

namespace ce::controls {
namespace {

// Runs every button window through one procedure: messages look up the window's state, change it
// and invalidate the window, and painting later draws whatever the state and the live style bits
// say. State exists from WM_CREATE to WM_DESTROY; outside that span messages get default handling.
// Pen and space key share a path: press sets the pushed look, release clears it and, if the press
// still counts, goes through Click, which updates automatic checks and then notifies the parent.
// What kind of button a window is gets read from its style each time and is not stored.
struct ButtonState {
    HFONT font = nullptr;
    // Holds 0, 1 or, for the three-state types, 2; SetCheck clamps to that range.
    UINT check = BST_UNCHECKED;
    // The pressed look, separate from tracking: the space key and BM_SETSTATE set it without the
    // pen, and a held pen that slides off the button clears it.
    bool pushed = false;
    bool tracking = false;  // the pen went down on the button and is held
};

// Lookup fails for windows of other classes, which UncheckGroupRadios uses to tell buttons from
// other siblings.
user::StateTable<ButtonState> states;

enum class Kind { Push, CheckBox, Radio, GroupBox };

DWORD ButtonType(HWND window) {
    return GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK;
}

Kind KindOf(DWORD type) {
    switch (type) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            return Kind::CheckBox;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return Kind::Radio;
        case BS_GROUPBOX:
            return Kind::GroupBox;
        // Types not named above, including default push buttons, are drawn and clicked as push
        // buttons.
        default:
            return Kind::Push;
    }
}

Kind KindOf(HWND window) {
    return KindOf(ButtonType(window));
}

// The message is sent, not posted, so the parent's handler has finished by the time this returns
// and may even have destroyed the button. Callers therefore do this last.
void NotifyParent(HWND window, WORD code) {
    SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), code),
                 reinterpret_cast<LPARAM>(window));
}

bool IsGroupStart(HWND window) {
    return (GetWindowLongW(window, GWL_STYLE) & WS_GROUP) != 0;
}

// The group of a control runs from the nearest sibling at or before it that has WS_GROUP (or
// the first sibling) up to the next sibling with WS_GROUP.
void UncheckGroupRadios(HWND window) {
    HWND first = window;
    // For siblings A (WS_GROUP), B, C, D (WS_GROUP) and a click on C, this walks back to A; the
    // loop below then visits A, B and C and stops at D.
    while (!IsGroupStart(first)) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (!previous) {
            break;
        }
        first = previous;
    }
    for (HWND sibling = first; sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        // The first control normally has WS_GROUP itself, so without the exception the walk would
        // end before it began.
        if (sibling != first && IsGroupStart(sibling)) {
            break;
        }
        // The state lookup comes before the kind test because the low style bits mean something
        // else in other window classes, and a label or edit box could pass for a radio button.
        if (sibling != window && states.Find(sibling) && KindOf(sibling) == Kind::Radio) {
            // Sent as a message so that the sibling's own procedure finds its own state and
            // repaints it.
            SendMessageW(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
}

void SetCheck(HWND window, ButtonState& state, UINT check) {
    // Push buttons and group boxes have no check, so BM_SETCHECK leaves them unchanged.
    if (KindOf(window) != Kind::CheckBox && KindOf(window) != Kind::Radio) {
        return;
    }
    DWORD type = ButtonType(window);
    // Only the three-state types may hold 2. Setting 2 on a plain check box stores 1.
    UINT limit = (type == BS_3STATE || type == BS_AUTO3STATE) ? 2u : 1u;
    check = check > limit ? limit : check;
    // An unchanged value causes no repaint; UpdateRadioOptions sets the same checks again on each
    // command.
    if (state.check != check) {
        state.check = check;
        InvalidateRect(window, nullptr, TRUE);
    }
}

// What a click does before the parent hears of it: automatic buttons change their check.
void Click(HWND window, ButtonState& state) {
    // BS_CHECKBOX, BS_3STATE and BS_RADIOBUTTON fall to the default case: their check stays as it
    // is and the parent decides what to do on BN_CLICKED.
    switch (ButtonType(window)) {
        case BS_AUTOCHECKBOX:
            SetCheck(window, state, state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
            break;
        case BS_AUTO3STATE:
            // Cycles 0, 1, 2 and back to 0, as (2 + 1) % 3 is 0.
            SetCheck(window, state, (state.check + 1) % 3);
            break;
        case BS_AUTORADIOBUTTON:
            SetCheck(window, state, BST_CHECKED);
            UncheckGroupRadios(window);
            break;
        default:
            break;
    }
    // Comes after the check change, so a parent that asks with BM_GETCHECK sees the new value, and
    // state is not touched afterwards.
    NotifyParent(window, BN_CLICKED);
}

void SetPushed(HWND window, ButtonState& state, bool pushed) {
    if (state.pushed != pushed) {
        state.pushed = pushed;
        InvalidateRect(window, nullptr, TRUE);
    }
}

// ---- Painting ------------------------------------------------------------------------------

COLORREF TextColourOf(HWND window) {
    return IsWindowEnabled(window) ? kTextColour : kGreyTextColour;
}

void PaintPush(HWND window, const ButtonState& state, HDC dc, const RECT& rect) {
    bool enabled = IsWindowEnabled(window);
    // A disabled button is drawn in its normal colours even when its pushed flag is set.
    bool inverted = state.pushed && enabled;
    user::FillSolid(dc, rect, inverted ? kTextColour : kWindowColour);
    user::FrameSolid(dc, rect, enabled ? kTextColour : kGreyTextColour);
    SetTextColor(dc, inverted ? kWindowColour : TextColourOf(window));
    std::u16string text = user::WindowText(window);
    RECT textRect = rect;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (GetFocus() == window && !inverted) {
        RECT focus{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
        DrawFocusRect(dc, &focus);
    }
}

// The mark's side in pixels. The patterns below are drawn for 11: the ring is 11 by 11, the tick 7
// by 7 inset by 2, and the radio dot 5 by 5 inset by 3. A new size needs new patterns.
constexpr int kMarkSize = 11;
constexpr int kMarkGap = 5;

void DrawCheckMark(HDC dc, int x, int y, const ButtonState& state, COLORREF colour) {
    user::FrameSolid(dc, {x, y, x + kMarkSize, y + kMarkSize}, colour);
    if (state.check == BST_CHECKED) {
        user::DrawPattern(
            dc, x + 2, y + 2,
            {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."}, colour);
    } else if (state.check == 2) {
        user::FillSolid(dc, {x + 3, y + 3, x + kMarkSize - 3, y + kMarkSize - 3}, kShadowColour);
    }
}

void DrawRadioMark(HDC dc, int x, int y, const ButtonState& state, COLORREF colour) {
    user::DrawPattern(
        dc, x, y,
        {"...#####...", ".##.....##.", ".#.......#.", "#.........#", "#.........#", "#.........#",
         "#.........#", "#.........#", ".#.......#.", ".##.....##.", "...#####..."},
        colour);
    if (state.check == BST_CHECKED) {
        user::DrawPattern(dc, x + 3, y + 3, {".###.", "#####", "#####", "#####", ".###."}, colour);
    }
}

void PaintMarked(HWND window, const ButtonState& state, HDC dc, const RECT& rect, Kind kind) {
    user::FillSolid(dc, rect, kWindowColour);
    COLORREF colour = TextColourOf(window);
    // Centres the mark vertically: in a button 20 pixels high it starts (20 - 11) / 2 = 4 pixels
    // down.
    int markTop = rect.top + (rect.bottom - rect.top - kMarkSize) / 2;
    if (kind == Kind::Radio) {
        DrawRadioMark(dc, rect.left, markTop, state, colour);
    } else {
        DrawCheckMark(dc, rect.left, markTop, state, colour);
    }
    SetTextColor(dc, colour);
    std::u16string text = user::WindowText(window);
    RECT textRect{rect.left + kMarkSize + kMarkGap, rect.top, rect.right, rect.bottom};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // The focus rectangle surrounds the text rather than the whole control, so a button without
    // text gets none.
    if (GetFocus() == window && !text.empty()) {
        int width = user::TextWidth(dc, text);
        int height = user::LineHeight(dc);
        int top = rect.top + (rect.bottom - rect.top - height) / 2;
        RECT focus{textRect.left - 1, top, textRect.left + width + 1, top + height};
        if (focus.right > rect.right) {
            focus.right = rect.right;
        }
        DrawFocusRect(dc, &focus);
    }
}

// A group box draws only its frame and caption: the controls inside it lie above it.
void PaintGroupBox(HWND window, HDC dc, const RECT& rect) {
    int height = user::LineHeight(dc);
    // The frame's top edge runs through the middle of the caption line: with a line height of 14
    // it lies 7 pixels down.
    int lineY = rect.top + height / 2;
    user::FillSolid(dc, {rect.left, rect.top, rect.right, rect.top + height}, kWindowColour);
    user::FrameSolid(dc, {rect.left, lineY, rect.right, rect.bottom}, kShadowColour);
    std::u16string text = user::WindowText(window);
    if (text.empty()) {
        return;
    }
    constexpr int kCaptionIndent = 6;
    int width = user::TextWidth(dc, text);
    // The extra 4 pixels leave 2 on each side of the text. For a 40 pixel caption the cleared
    // strip spans 6 to 50 and the text starts at 8.
    RECT textRect{rect.left + kCaptionIndent, rect.top, rect.left + kCaptionIndent + width + 4,
                  rect.top + height};
    if (textRect.right > rect.right - 1) {
        textRect.right = rect.right - 1;
    }
    // Must follow the frame, since this fill is what cuts the gap for the caption into its top
    // edge.
    user::FillSolid(dc, textRect, kWindowColour);
    SetTextColor(dc, TextColourOf(window));
    textRect.left += 2;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
              DT_LEFT | DT_TOP | DT_SINGLELINE);
}

void OnPaint(HWND window, const ButtonState& state) {
    user::PaintScope paint(window);
    HDC dc = paint.dc();
    // Selected before the painters run, because they measure text in this device context as well
    // as draw it.
    user::FontScope font(dc, state.font);
    SetBkMode(dc, TRANSPARENT);
    RECT rect = user::ClientRect(window);
    switch (Kind kind = KindOf(window)) {
        case Kind::Push:
            PaintPush(window, state, dc, rect);
            break;
        case Kind::CheckBox:
        case Kind::Radio:
            PaintMarked(window, state, dc, rect, kind);
            break;
        case Kind::GroupBox:
            PaintGroupBox(window, dc, rect);
            break;
    }
}

// ---- Pen and keys --------------------------------------------------------------------------

void OnPenDown(HWND window, ButtonState& state) {
    if (KindOf(window) == Kind::GroupBox || !IsWindowEnabled(window)) {
        return;
    }
    SetFocus(window);
    // From here until release or loss of capture the press belongs to the pen, and capture keeps
    // moves and the release coming even from outside the button.
    state.tracking = true;
    SetCapture(window);
    SetPushed(window, state, true);
}

void OnPenMove(HWND window, ButtonState& state, int x, int y) {
    if (state.tracking) {
        // Sliding off the button shows it released and sliding back shows it pressed again;
        // tracking stays on throughout.
        SetPushed(window, state, user::PointInRect(user::ClientRect(window), x, y));
    }
}

void OnPenUp(HWND window, ButtonState& state, int x, int y) {
    if (!state.tracking) {
        return;
    }
    // Cleared before the capture is released, so the WM_CAPTURECHANGED that follows finds nothing
    // to cancel in OnCaptureLost.
    state.tracking = false;
    ReleaseCapture();
    SetPushed(window, state, false);
    // Lifting the pen outside the button abandons the press without a click.
    if (user::PointInRect(user::ClientRect(window), x, y)) {
        Click(window, state);
    }
}

// Cancels a pen press without a click. A later WM_LBUTTONUP then finds tracking off and does
// nothing.
void OnCaptureLost(HWND window, ButtonState& state) {
    if (state.tracking) {
        state.tracking = false;
        SetPushed(window, state, false);
    }
}

void OnKeyDown(HWND window, ButtonState& state, WPARAM key) {
    if (key == VK_SPACE && KindOf(window) != Kind::GroupBox) {
        // Key repeat while space is held changes nothing, since SetPushed acts only on a
        // difference.
        SetPushed(window, state, true);
    }
}

void OnKeyUp(HWND window, ButtonState& state, WPARAM key) {
    // Space clicks only if its press is still showing; losing the focus in between clears it.
    // While the pen holds the button, the release of the key is ignored.
    if (key == VK_SPACE && state.pushed && !state.tracking) {
        SetPushed(window, state, false);
        Click(window, state);
    }
}

LRESULT OnGetState(HWND window, const ButtonState& state) {
    // Check value and flags share one result: a checked button with the focus gives BST_CHECKED |
    // BST_FOCUS, which is 1 | 8 = 9.
    LRESULT result = state.check;
    if (state.pushed) {
        result |= BST_PUSHED;
    }
    if (GetFocus() == window) {
        result |= BST_FOCUS;
    }
    return result;
}

// A push button tells the dialog manager that Enter clicks it while it has the focus; a group
// box is only a label to it.
LRESULT DialogCode(HWND window) {
    switch (DWORD type = ButtonType(window); KindOf(type)) {
        case Kind::Push:
            // Other types that count as push buttons report plain DLGC_BUTTON, so the dialog
            // manager doesn't treat them as candidates for the default button.
            if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
                return DLGC_BUTTON |
                       (type == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
            }
            return DLGC_BUTTON;
        case Kind::Radio:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case Kind::GroupBox:
            return DLGC_STATIC;
        case Kind::CheckBox:
        default:
            return DLGC_BUTTON;
    }
}

void OnDescribe(HWND window, const ButtonState& state, ce::user::DumpEntry& entry) {
    Kind kind = KindOf(window);
    // The third state is reported as not checked.
    entry.checked = (kind == Kind::CheckBox || kind == Kind::Radio) && state.check == BST_CHECKED;
    entry.focused = GetFocus() == window;
}

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        states.Create(window);
        return 0;
    }
    auto state = states.Find(window);
    // Reached by messages that come before WM_CREATE or after WM_DESTROY, such as WM_NCCREATE and
    // WM_NCDESTROY.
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
            // Claims the background as erased, so each painter has to fill what it covers.
            // PaintGroupBox fills just its caption line and leaves the inside alone.
            return 1;
        case WM_NCHITTEST:
            // The pen goes through a group box to the controls and the page below it.
            return KindOf(window) == Kind::GroupBox
                       ? HTTRANSPARENT
                       : DefWindowProcW(window, message, wParam, lParam);
        case WM_LBUTTONDOWN:
            OnPenDown(window, *state);
            return 0;
        case WM_MOUSEMOVE:
            OnPenMove(window, *state, user::PenX(lParam), user::PenY(lParam));
            return 0;
        case WM_LBUTTONUP:
            OnPenUp(window, *state, user::PenX(lParam), user::PenY(lParam));
            return 0;
        case WM_CAPTURECHANGED:
            OnCaptureLost(window, *state);
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(window, *state, wParam);
            return 0;
        case WM_KEYUP:
            OnKeyUp(window, *state, wParam);
            return 0;
        case WM_SETFOCUS:
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_KILLFOCUS:
            OnCaptureLost(window, *state);
            // OnCaptureLost covers only a pen press; this also drops one begun with the space key.
            SetPushed(window, *state, false);
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_ENABLE:
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_SETTEXT: {
            // The default handling stores the new text, which the repaint then reads.
            LRESULT result = DefWindowProcW(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, TRUE);
            return result;
        }
        case WM_SETFONT:
            // The button keeps only the handle and never deletes the font, so whoever set it must
            // keep it alive while the button uses it.
            state->font = reinterpret_cast<HFONT>(wParam);
            if (lParam) {
                InvalidateRect(window, nullptr, TRUE);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(state->font);
        case WM_GETDLGCODE:
            return DialogCode(window);
        case BM_GETCHECK:
            return state->check;
        case BM_SETCHECK:
            SetCheck(window, *state, static_cast<UINT>(wParam));
            return 0;
        case BM_GETSTATE:
            return OnGetState(window, *state);
        case BM_SETSTATE:
            SetPushed(window, *state, wParam != 0);
            return 0;
        case BM_CLICK:
            // Clicks without showing a press, and like the pen it has no effect on disabled
            // buttons and group boxes.
            if (IsWindowEnabled(window) && KindOf(window) != Kind::GroupBox) {
                Click(window, *state);
            }
            return 0;
        case ce::user::kMsgDescribe:
            // wParam carries the address of the sender's entry, which is filled in place.
            OnDescribe(window, *state, *reinterpret_cast<ce::user::DumpEntry*>(wParam));
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

// Must run before the first button is created, since window creation looks the class up by name.
void RegisterButtonClass() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ButtonProc;
    windowClass.lpszClassName = CE_BUTTON_CLASS;
    RegisterClassW(&windowClass);
}

}  // namespace ce::controls
