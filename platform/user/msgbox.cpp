// SPDX-License-Identifier: MIT
// MessageBoxW: a centred box with title, icon, word-wrapped text and buttons, run modally over
// its owner; it draws its buttons itself and reports them and its text to the dump.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "kernel/device.h"
#include "user/describe.h"
#include "user/internal.h"
#include "user/look.h"
#include "user/modal.h"
#include "user/msgbox_icons.h"

namespace ce::user {
namespace {

// Shows a modal box and returns the answer chosen by pen or key. MessageBoxW keeps a
// MessageBoxState on its stack, lays it out before the window exists, and passes its address
// through CreateWindowExW to the window procedure. The pen and key handlers do not close the
// window: they set `result`, which ends the modal loop, and MessageBoxW then destroys the window.
// The state must therefore outlive the window, and layout must come before painting and hit
// testing, which read the rectangles it stores.
constexpr UINT kButtonsMask = 0x0F;
constexpr UINT kYesNoCancel = 0x03;
constexpr int kBoxWidth = 220;
constexpr int kTitleHeight = 20;
constexpr int kMargin = 8;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 56;
constexpr int kButtonHeight = 22;
constexpr int kButtonGap = 8;
constexpr int kStaticId = -1;

struct BoxButton {
    int result = IDOK;
    std::u16string label;
    RECT rect{};  // client coordinates
};

// Shared by MessageBoxW and the window procedure. `pressed` is an index into `buttons`, so that
// list must not change while the box is open; setting `result` is what ends the loop.
struct MessageBoxState {
    std::u16string caption;
    std::u16string text;
    UINT style = 0;
    std::vector<BoxButton> buttons;
    RECT textRect{};
    std::optional<size_t> pressed;  // the button the pen went down on
    bool penInside = false;
    std::optional<int> result;
};

// The result has at least one button, which the front() calls elsewhere depend on. A button style
// not handled here gets a lone OK. The rectangles stay zero until LayOut fills them.
std::vector<BoxButton> ButtonsFor(UINT style) {
    switch (style & kButtonsMask) {
        case MB_OKCANCEL:
            return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
        case MB_YESNO:
            return {{IDYES, u"Yes"}, {IDNO, u"No"}};
        case kYesNoCancel:
            return {{IDYES, u"Yes"}, {IDNO, u"No"}, {IDCANCEL, u"Cancel"}};
        default:
            return {{IDOK, u"OK"}};
    }
}

// What Escape answers: Cancel where there is one, else No, else the only button.
int EscapeResult(const MessageBoxState& box) {
    // The outer loop runs over the answers, not the buttons, so Cancel wins over No in a box that
    // has both, whatever the button order.
    for (int wanted : {IDCANCEL, IDNO}) {
        for (const BoxButton& button : box.buttons) {
            if (button.result == wanted) {
                return wanted;
            }
        }
    }
    return box.buttons.front().result;
}

// Lays the box out; returns its size.
SIZE LayOut(MessageBoxState& box) {
    bool icon = HasMessageBoxIcon(box.style);
    // With an icon the text starts at 8 + 32 + 8 = 48, otherwise at 8; the right limit is 220 - 8
    // = 212 in both cases.
    int textLeft = kMargin + (icon ? kIconSize + kMargin : 0);
    int top = kTitleHeight + kMargin;
    RECT text{textLeft, top, kBoxWidth - kMargin, top};
    {
        // The window does not exist yet, so a memory DC does the measuring. Its font must be the
        // one Paint selects for the text, or the wrapped lines would not fit the stored rectangle.
        MeasuringDc measuring;
        DrawTextW(measuring.dc(), box.text.c_str(), static_cast<int>(box.text.size()), &text,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_LEFT);
    }
    // DT_CALCRECT may widen the rectangle for a word too long to wrap, or shrink it to the text;
    // the clamp keeps it between its left edge and the margin.
    text.right = std::min<LONG>(std::max<LONG>(text.right, textLeft), kBoxWidth - kMargin);
    // The taller of icon and text sets the body height. With an icon and one 13-pixel line the
    // body is 32, the text moves down (32 - 13) / 2 = 9 pixels, the buttons start at 28 + 32 + 8 +
    // 2 = 70, and the box is 70 + 22 + 8 = 100 high.
    int bodyHeight = std::max<int>(icon ? kIconSize : 0, text.bottom - text.top);
    if (icon && text.bottom - text.top < kIconSize) {
        // Short text stands at the height of the icon's middle.
        int shift = (kIconSize - (text.bottom - text.top)) / 2;
        text.top += shift;
        text.bottom += shift;
    }
    box.textRect = text;
    int buttonsTop = top + bodyHeight + kMargin + 2;
    int count = static_cast<int>(box.buttons.size());
    // Gaps lie between buttons, hence count - 1. Three buttons take 3 * 56 + 2 * 8 = 184 pixels
    // and start at (220 - 184) / 2 = 18; two take 120 and start at 50.
    int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    int left = (kBoxWidth - rowWidth) / 2;
    for (BoxButton& button : box.buttons) {
        button.rect = RECT{left, buttonsTop, left + kButtonWidth, buttonsTop + kButtonHeight};
        left += kButtonWidth + kButtonGap;
    }
    return SIZE{kBoxWidth, buttonsTop + kButtonHeight + kMargin};
}

// The box stands in the middle of the screen between the navigation bar and the menu bar.
RECT PlaceBox(SIZE size) {
    constexpr int kWorkTop = kNavBarHeight;
    constexpr int kWorkBottom = kScreenHeight - kNavBarHeight;
    int left = (kScreenWidth - size.cx) / 2;
    // A box taller than the space would get a negative top; holding it at 0 keeps the title and
    // the start of the text on the screen.
    int top = std::max(0, kWorkTop + (kWorkBottom - kWorkTop - static_cast<int>(size.cy)) / 2);
    return RECT{left, top, left + size.cx, top + size.cy};
}

// A pressed button swaps to window colours and loses its raised edge. The edge is drawn one pixel
// further in so that it does not cover the frame.
void PaintButton(HDC dc, const BoxButton& button, bool pressed) {
    COLORREF face = pressed ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_BTNFACE);
    COLORREF ink = pressed ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNTEXT);
    FillSolid(dc, button.rect, face);
    FrameSolid(dc, button.rect, GetSysColor(COLOR_WINDOWTEXT));
    if (!pressed) {
        RECT inner{button.rect.left + 1, button.rect.top + 1, button.rect.right - 1,
                   button.rect.bottom - 1};
        DrawEdge3D(dc, inner, false);
    }
    SetTextColor(dc, ink);
    RECT label = button.rect;
    DrawTextW(dc, button.label.c_str(), static_cast<int>(button.label.size()), &label,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void Paint(HWND window, const MessageBoxState& box) {
    PaintScope paint(window);
    HDC dc = paint.dc();
    RECT client = ClientRect(window);
    FillSolid(dc, client, GetSysColor(COLOR_WINDOW));
    RECT title{0, 0, client.right, kTitleHeight};
    FillSolid(dc, title, GetSysColor(COLOR_HIGHLIGHT));
    FrameSolid(dc, client, GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    // The first font replaced is kept and selected again at the end, before PaintScope ends the
    // painting and gives up the DC.
    HGDIOBJ previousFont = SelectObject(dc, BoldUiFont());
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    RECT captionRect{kMargin, 0, client.right - kMargin, kTitleHeight};
    DrawTextW(dc, box.caption.c_str(), static_cast<int>(box.caption.size()), &captionRect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, UiFont());
    if (HasMessageBoxIcon(box.style)) {
        DrawMessageBoxIcon(dc, kMargin, kTitleHeight + kMargin, box.style);
    }
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    RECT text = box.textRect;
    DrawTextW(dc, box.text.c_str(), static_cast<int>(box.text.size()), &text,
              DT_WORDBREAK | DT_NOPREFIX | DT_LEFT);
    for (size_t index = 0; index < box.buttons.size(); ++index) {
        // An empty `pressed` equals no index, so nothing is drawn pressed unless the pen went down
        // on a button and is still over it.
        PaintButton(dc, box.buttons[index], box.pressed == index && box.penInside);
    }
    SelectObject(dc, previousFont);
}

std::optional<size_t> ButtonAt(const MessageBoxState& box, POINT point) {
    for (size_t index = 0; index < box.buttons.size(); ++index) {
        if (RectContains(box.buttons[index].rect, point)) {
            return index;
        }
    }
    return std::nullopt;
}

// A press outside the buttons clears `pressed`, and the later move and release then do nothing.
// Capture keeps those messages coming here even when the pen slides off the box.
void PenDown(HWND window, MessageBoxState& box, POINT point) {
    box.pressed = ButtonAt(box, point);
    box.penInside = box.pressed.has_value();
    if (box.pressed) {
        SetCapture(window);
        InvalidateRect(window, nullptr, FALSE);
    }
}

void PenMove(HWND window, MessageBoxState& box, POINT point) {
    bool inside = box.pressed && RectContains(box.buttons[*box.pressed].rect, point);
    // Repaints when the pen crosses the button's border, not on each move. With no button pressed
    // both values are false.
    if (inside != box.penInside) {
        box.penInside = inside;
        InvalidateRect(window, nullptr, FALSE);
    }
}

void PenUp(HWND window, MessageBoxState& box, POINT point) {
    if (!box.pressed) {
        return;
    }
    // The index is copied out because the press state is cleared before the release point is
    // tested. Releasing away from the button gives no answer, so sliding off cancels the press.
    size_t pressed = *box.pressed;
    box.pressed.reset();
    box.penInside = false;
    if (GetCapture() == window) {
        ReleaseCapture();
    }
    InvalidateRect(window, nullptr, FALSE);
    if (RectContains(box.buttons[pressed].rect, point)) {
        box.result = box.buttons[pressed].result;
    }
}

// The buttons are not child windows, so the box reports them itself, in screen coordinates. Each
// button's id is the value MessageBoxW returns for it.
void Describe(HWND window, const MessageBoxState& box, std::vector<DumpEntry>& items) {
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    DumpEntry text;
    text.className = "Static";
    text.id = kStaticId;
    text.text = box.text;
    text.rect = OffsetRectBy(box.textRect, origin.x, origin.y);
    text.depth = 1;
    items.push_back(std::move(text));
    for (size_t index = 0; index < box.buttons.size(); ++index) {
        DumpEntry button;
        button.className = "Button";
        button.id = box.buttons[index].result;
        button.text = box.buttons[index].label;
        button.rect = OffsetRectBy(box.buttons[index].rect, origin.x, origin.y);
        button.depth = 1;
        items.push_back(std::move(button));
    }
}

POINT PenPoint(LPARAM lParam) {
    return POINT{PenX(lParam), PenY(lParam)};
}

LRESULT CALLBACK MessageBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Stores the state pointer handed to CreateWindowExW. Messages that arrive before this find
    // null below and get default handling.
    if (message == WM_CREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return 0;
    }
    auto* box = reinterpret_cast<MessageBoxState*>(GetWindowLongW(window, GWL_USERDATA));
    if (box == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
        case WM_PAINT:
            Paint(window, *box);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            PenDown(window, *box, PenPoint(lParam));
            return 0;
        case WM_MOUSEMOVE:
            PenMove(window, *box, PenPoint(lParam));
            return 0;
        case WM_LBUTTONUP:
            PenUp(window, *box, PenPoint(lParam));
            return 0;
        case WM_KEYDOWN:
            // Enter answers with the first button, OK or Yes; the style's other bits play no part.
            // Keys other than Enter and Escape are swallowed.
            if (wParam == VK_RETURN) {
                box->result = box->buttons.front().result;
            } else if (wParam == VK_ESCAPE) {
                box->result = EscapeResult(*box);
            }
            return 0;
        // Closing counts as Escape. Default handling would destroy the window here; setting the
        // result leaves that to MessageBoxW.
        case WM_CLOSE:
            box->result = EscapeResult(*box);
            return 0;
        case kMsgDescribe:
            Describe(window, *box, *reinterpret_cast<std::vector<DumpEntry>*>(lParam));
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

void RegisterMessageBoxClass() {
    static bool registered = false;
    if (registered) {
        return;
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = MessageBoxProc;
    windowClass.lpszClassName = kMessageBoxClass.data();
    // The flag is set on success alone, so a failed registration is tried again for the next box.
    registered = RegisterClassW(&windowClass) != 0;
}

void TraceOpening(const MessageBoxState& box) {
    char style[16];
    std::snprintf(style, sizeof style, "0x%x", box.style);
    device::Trace("msgbox " + device::TraceQuote(box.caption) + " " + device::TraceQuote(box.text) +
                  " " + style);
}

}  // namespace
}  // namespace ce::user

using namespace ce::user;

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style) {
    RegisterMessageBoxClass();
    MessageBoxState box;
    box.caption = caption != nullptr ? caption : u"Error";
    box.text = ToU16(text);
    box.style = style;
    box.buttons = ButtonsFor(style);
    RECT placed = PlaceBox(LayOut(box));
    // The owner passed in may be a child window; its top-level window is the one that owns the box
    // and gets disabled.
    Window* ownerWindow = TopLevelOf(LookUp(owner));
    HWND ownerHandle = ownerWindow != nullptr ? ownerWindow->handle : nullptr;
    HWND window = CreateWindowExW(0, kMessageBoxClass.data(), box.caption.c_str(), WS_POPUP,
                                  placed.left, placed.top, placed.right - placed.left,
                                  placed.bottom - placed.top, ownerHandle, nullptr, nullptr, &box);
    if (window == nullptr) {
        return 0;
    }
    // Remembers whether this call did the disabling. An owner that was already disabled, say by
    // another modal window, must stay so afterwards.
    bool disabledOwner = ownerHandle != nullptr && IsWindowEnabled(ownerHandle);
    if (disabledOwner) {
        EnableWindow(ownerHandle, FALSE);
    }
    ShowWindow(window, SW_SHOW);
    TraceOpening(box);
    // The loop also ends when the window is destroyed from elsewhere or WM_QUIT arrives. No result
    // is set then, so the Escape answer is returned.
    RunModalLoop([&] { return box.result.has_value() || !IsWindow(window); });
    int result = box.result.value_or(EscapeResult(box));
    // The owner is enabled before the box goes, so that activation returns to it.
    if (disabledOwner && IsWindow(ownerHandle)) {
        EnableWindow(ownerHandle, TRUE);
    }
    // The window may already be gone if something else destroyed it while the loop ran.
    if (IsWindow(window)) {
        DestroyWindow(window);
    }
    ce::device::Trace("msgbox-result " + std::to_string(result));
    return result;
}
