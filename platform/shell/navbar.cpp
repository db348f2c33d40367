// SPDX-License-Identifier: MIT
// The navigation bar, drawn by the compositor under every window: the active window's title
// and, for a dialog that asked for it, the "ok" button.
#include "shell/navbar.h"

#include <set>

#include "ce/gdi.h"
#include "user/internal.h"
#include "user/look.h"
#include "user/screen_layout.h"

namespace ce::shell {
namespace {

// Paints the title strip at the top of the screen and follows the pen on its "ok" button. Dialogs
// register for the button, and whether it shows is worked out afresh from the active window each
// time the bar is drawn or pressed. Drawing and pen handling share one state record, so a held
// button is drawn inverted. A completed press posts IDOK to the dialog, just as the keyboard route
// does.
constexpr COLORREF kBarColour = RGB(0, 0, 132);
constexpr COLORREF kBarTextColour = RGB(255, 255, 255);
// Serves for both drawing and hit testing, as the bar starts at the screen's top left corner.
// Right and bottom are exclusive, so the button is 30 by 18 pixels.
constexpr RECT kOkRect{204, 4, 234, 22};
constexpr int kTitleLeft = 6;

struct NavBarState {
    std::set<HWND> dialogsWithOk;
    bool pressed = false;
    // Follows pen moves even without a press, so it means something only together with `pressed`.
    bool penInside = false;
    HWND pressedFor{};
};

NavBarState& State() {
    static NavBarState state;
    return state;
}

// The window whose title shows: the active one, or while the device's windows are in the
// background the one that will be active again.
HWND TitleWindow() {
    if (HWND active = GetActiveWindow()) {
        return active;
    }
    for (HWND handle : user::TopLevelWindows()) {
        if (user::Window* window = user::LookUp(handle); window && user::CanActivate(*window)) {
            return handle;
        }
    }
    return nullptr;
}

// Goes by the active window alone, not by TitleWindow's fallback: with no active window a title
// may still show, but no button does.
HWND DialogWithOk() {
    HWND active = GetActiveWindow();
    auto& dialogs = State().dialogsWithOk;
    // Dialogs may be destroyed without withdrawing their request, so dead handles are dropped
    // before the lookup.
    std::erase_if(dialogs, [](HWND dialog) { return !IsWindow(dialog); });
    return dialogs.count(active) ? active : nullptr;
}

HFONT TitleFont() {
    // Created on first use and kept for every later drawing. The zeroed LOGFONTW supplies the
    // terminator after the copied face name.
    static HFONT font = [] {
        LOGFONTW request{};
        request.lfHeight = -12;
        request.lfWeight = FW_BOLD;
        std::u16string_view face = u"Tahoma";
        std::copy(face.begin(), face.end(), request.lfFaceName);
        return CreateFontIndirectW(&request);
    }();
    return font;
}

void DrawOkButton(HDC dc, bool pressed) {
    COLORREF face = pressed ? kBarTextColour : kBarColour;
    COLORREF ink = pressed ? kBarColour : kBarTextColour;
    RECT button = kOkRect;
    user::FillSolid(dc, button, face);
    user::FrameSolid(dc, button, kBarTextColour);
    // Rounded corners: the outline's corner pixels take the bar's colour.
    SetPixel(dc, button.left, button.top, kBarColour);
    SetPixel(dc, button.right - 1, button.top, kBarColour);
    SetPixel(dc, button.left, button.bottom - 1, kBarColour);
    SetPixel(dc, button.right - 1, button.bottom - 1, kBarColour);
    SetTextColor(dc, ink);
    DrawTextW(dc, u"ok", -1, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

void ShowDoneButton(HWND dialog, bool show) {
    // A request to show the button for a window that no longer exists falls through to the erase.
    if (show && IsWindow(dialog)) {
        State().dialogsWithOk.insert(dialog);
    } else {
        State().dialogsWithOk.erase(dialog);
    }
}

bool PressDoneButton(HWND dialog) {
    // The null test is needed because DialogWithOk also returns null when no button shows, and the
    // two would compare equal.
    if (dialog == nullptr || DialogWithOk() != dialog) {
        return false;
    }
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    return true;
}

std::u16string NavBarTitle() {
    HWND window = TitleWindow();
    user::Window* record = user::LookUp(window);
    return record ? record->text : std::u16string();
}

std::optional<RECT> NavBarOkRect() {
    if (DialogWithOk() == nullptr) {
        return std::nullopt;
    }
    return kOkRect;
}

void DrawNavBar(gdi::Surface& surface) {
    if (surface.width != kScreenWidth || surface.height != kNavBarHeight) {
        surface.Resize(kScreenWidth, kNavBarHeight);
    }
    RECT bar{0, 0, surface.width, surface.height};
    HDC dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, bar);
    if (dc == nullptr) {
        return;
    }
    user::FillSolid(dc, bar, kBarColour);
    HGDIOBJ previousFont = SelectObject(dc, TitleFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kBarTextColour);
    std::optional<RECT> ok = NavBarOkRect();
    // The title ends 4 pixels before the button or the bar's edge: at 204 - 4 = 200 with the
    // button, at 240 - 4 = 236 without. Longer text gets an ellipsis.
    RECT title{kTitleLeft, 0, (ok ? ok->left : bar.right) - 4, bar.bottom};
    std::u16string text = NavBarTitle();
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &title,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (ok) {
        DrawOkButton(dc, State().pressed && State().penInside);
    }
    // The shared title font is taken out of the device context before that is destroyed.
    SelectObject(dc, previousFont);
    gdi::DestroySurfaceDC(dc);
}

bool NavBarPen(user::PenAction action, POINT point) {
    NavBarState& state = State();
    bool inside = user::RectContains(kOkRect, point);
    switch (action) {
        case user::PenAction::Down:
            // The dialog is remembered at pen down, so that the press belongs to it even if
            // another window becomes active.
            state.pressedFor = inside ? DialogWithOk() : nullptr;
            state.pressed = state.pressedFor != nullptr;
            state.penInside = state.pressed;
            break;
        case user::PenAction::Move:
            state.penInside = inside;
            break;
        case user::PenAction::Up:
            // All three must hold: a press began on the button, the pen lifts on it, and the same
            // dialog still shows it.
            if (state.pressed && inside && DialogWithOk() == state.pressedFor) {
                PostMessageW(state.pressedFor, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
            }
            state.pressed = false;
            state.penInside = false;
            state.pressedFor = nullptr;
            break;
    }
    return state.pressed;
}

bool NavBarHasPen() {
    return State().pressed;
}

}  // namespace ce::shell
