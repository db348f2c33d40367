// SPDX-License-Identifier: MIT
// SHCreateMenuBar and the menu bar window (class "MenuBar", never activated): its command bar
// from the definition, buttons that command the parent, drop-down menus above the bar.
#include <map>
#include <memory>
#include <optional>
#include <span>

#include "ce/kernel.h"
#include "ce/shell.h"
#include "controls/commandbar.h"
#include "kernel/modules.h"
#include "user/describe.h"
#include "user/look.h"
#include "user/screen_layout.h"
#include "user/window.h"

namespace ce::shell {
namespace {

// Builds a command bar window from a resource definition and turns pen taps on its buttons into
// WM_COMMAND messages or popup menus. SHCreateMenuBar creates the window, whose WM_CREATE files a
// state record under its handle, and then fills that record with buttons. The window procedure
// offers each later message to the command bar first and then handles painting, the pen and menu
// queries itself. A press is remembered from pen down to pen up and carried out if the pen lifts
// over the same button. The record lives until WM_DESTROY, and messages outside that span get
// default handling.
constexpr size_t kWordsPerButton = 6;

// Both optional indexes count buttons in `bar`. The handles in `dropDowns` are submenus of `menu`,
// so they are valid just as long as it is and must not be destroyed separately.
struct MenuBarState {
    controls::CommandBar bar{kMenuBarHeight};
    HMENU menu{};
    std::map<int, HMENU> dropDowns;  // command -> the menu its button drops down
    std::optional<size_t> pressed;   // the button the pen went down on
    bool penInside = false;
    std::optional<size_t> openDropDown;  // the button whose menu is open
};

std::map<HWND, std::unique_ptr<MenuBarState>>& Bars() {
    static std::map<HWND, std::unique_ptr<MenuBarState>> bars;
    return bars;
}

MenuBarState* StateOf(HWND window) {
    auto found = Bars().find(window);
    return found == Bars().end() ? nullptr : found->second.get();
}

// The menu bar definition: WORD menu id, WORD button count, then six WORDs a button: image,
// command, state, style, caption string id, submenu index.
bool AddDefinedButtons(MenuBarState& state, const CeRawData& definition, HINSTANCE module) {
    // The two header words take 4 bytes and must be there before word(0) and word(1) are read.
    if (definition.bytes == nullptr || definition.size < 2 * sizeof(WORD)) {
        return false;
    }
    std::span<const BYTE> bytes(static_cast<const BYTE*>(definition.bytes), definition.size);
    auto word = [&](size_t index) {
        // Words are stored low byte first: bytes 34 12 (hex) give 0x1234.
        return static_cast<WORD>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
    };
    WORD menuId = word(0);
    size_t count = word(1);
    // The count comes from the resource, so the size is checked against it before any button is
    // read. Two buttons need (2 + 2 * 6) * 2 = 28 bytes; extra bytes are ignored.
    if (bytes.size() < (2 + count * kWordsPerButton) * sizeof(WORD)) {
        return false;
    }
    state.menu = LoadMenuW(module, MAKEINTRESOURCEW(menuId));
    for (size_t index = 0; index < count; ++index) {
        size_t at = 2 + index * kWordsPerButton;
        controls::ToolButton button;
        WORD image = word(at);
        button.image = image == I_IMAGENONE ? -1 : image;
        button.command = word(at + 1);
        button.state = static_cast<BYTE>(word(at + 2));
        button.style = static_cast<BYTE>(word(at + 3));
        WCHAR caption[64] = {};
        // A caption that cannot be loaded leaves the button without text. The buffer holds 63
        // characters and the terminator, so a longer caption is cut.
        if (LoadStringW(module, word(at + 4), caption, 64) > 0) {
            button.text = caption;
        }
        if (button.style & TBSTYLE_DROPDOWN) {
            if (HMENU submenu = GetSubMenu(state.menu, word(at + 5))) {
                // The key is the command, not the position: if two drop-down buttons share a
                // command, both open the submenu stored last.
                state.dropDowns[button.command] = submenu;
            }
        }
        state.bar.AddButton(std::move(button));
    }
    return true;
}

// The bar is a WS_POPUP window, for which GetParent returns the owner: the hwndParent given to
// SHCreateMenuBar.
HWND OwnerOf(HWND bar) {
    return GetParent(bar);
}

void Paint(HWND window, const MenuBarState& state) {
    user::PaintScope paint(window);
    HDC dc = paint.dc();
    RECT client = user::ClientRect(window);
    user::FillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
    user::FillSolid(dc, RECT{0, 0, client.right, 1}, GetSysColor(COLOR_BTNSHADOW));
    // A button stays drawn as pressed while its menu is open, although the pen has lifted by then.
    // With no menu open, the button under the pen shows as pressed until the pen slides off it.
    std::optional<size_t> pressedIn = state.openDropDown;
    if (!pressedIn && state.penInside) {
        pressedIn = state.pressed;
    }
    state.bar.Paint(dc, pressedIn);
}

void OpenDropDown(HWND window, MenuBarState& state, size_t index, HMENU menu) {
    RECT button = state.bar.Button(index).rect;
    // The button's top left corner, in screen coordinates, becomes the menu's bottom left corner
    // through TPM_BOTTOMALIGN, so the menu grows upwards from the bar.
    POINT corner{button.left, button.top};
    ClientToScreen(window, &corner);
    // Set before the menu is tracked, because TrackPopupMenuEx returns only once the menu has
    // closed and the bar repaints in the meantime.
    state.openDropDown = index;
    InvalidateRect(window, nullptr, FALSE);
    TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_BOTTOMALIGN, corner.x, corner.y, OwnerOf(window),
                     nullptr);
    // Messages are dispatched while the menu is open, and one of them may destroy the bar and its
    // state. The state is therefore looked up afresh, and `state` must not be used from here on.
    if (MenuBarState* still = StateOf(window)) {
        still->openDropDown.reset();
        InvalidateRect(window, nullptr, FALSE);
    }
}

void PressButton(HWND window, MenuBarState& state, size_t index) {
    const controls::ToolButton& button = state.bar.Button(index);
    auto dropDown = state.dropDowns.find(button.command);
    if (dropDown != state.dropDowns.end()) {
        OpenDropDown(window, state, index, dropDown->second);
        return;
    }
    // The check flips before the command goes out, so a parent that asks for the button's state
    // while handling WM_COMMAND gets the new one.
    if (button.style & TBSTYLE_CHECK) {
        state.bar.Toggle(index);
    }
    // SendMessageW returns after the parent has handled the command, which may include destroying
    // this bar, so nothing here touches the state afterwards.
    SendMessageW(OwnerOf(window), WM_COMMAND, MAKEWPARAM(button.command, 0),
                 reinterpret_cast<LPARAM>(window));
}

POINT PenPoint(LPARAM lParam) {
    return POINT{user::PenX(lParam), user::PenY(lParam)};
}

bool Inside(const RECT& rect, POINT point) {
    return user::PointInRect(rect, point.x, point.y);
}

// While the parent is disabled (a modal dialog or box over it) the bar takes no taps.
void PenDown(HWND window, MenuBarState& state, POINT point) {
    if (!IsWindowEnabled(OwnerOf(window))) {
        return;
    }
    std::optional<size_t> index = state.bar.ButtonAt(point);
    if (!index || !state.bar.Button(*index).IsPressable()) {
        return;
    }
    state.pressed = index;
    state.penInside = true;
    // With the capture, moves and the lifting pen are reported here even when the pen has left the
    // bar.
    SetCapture(window);
    InvalidateRect(window, nullptr, FALSE);
}

void PenMove(HWND window, MenuBarState& state, POINT point) {
    if (!state.pressed) {
        return;
    }
    // Sliding off the button releases its look but keeps the press, so sliding back presses it
    // again. Repainting happens just when the pen crosses the edge.
    bool inside = Inside(state.bar.Button(*state.pressed).rect, point);
    if (inside != state.penInside) {
        state.penInside = inside;
        InvalidateRect(window, nullptr, FALSE);
    }
}

void PenUp(HWND window, MenuBarState& state, POINT point) {
    if (!state.pressed) {
        return;
    }
    // The press is cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED
    // at once, and that handler would otherwise treat this as a lost press.
    size_t index = *state.pressed;
    state.pressed.reset();
    state.penInside = false;
    if (GetCapture() == window) {
        ReleaseCapture();
    }
    InvalidateRect(window, nullptr, FALSE);
    // Checked again because the button may have become unpressable since the pen went down.
    if (Inside(state.bar.Button(index).rect, point) && state.bar.Button(index).IsPressable()) {
        PressButton(window, state, index);
    }
}

void Describe(HWND window, const MenuBarState& state, std::vector<user::DumpEntry>& items) {
    RECT rect;
    GetWindowRect(window, &rect);
    state.bar.Describe(POINT{rect.left, rect.top}, items);
}

LRESULT CALLBACK MenuBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        Bars()[window] = std::make_unique<MenuBarState>();
        return 0;
    }
    MenuBarState* state = StateOf(window);
    if (state == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // A message the command bar answers may have changed its buttons, so the whole bar is
    // repainted.
    if (std::optional<LRESULT> handled = state->bar.HandleMessage(message, wParam, lParam)) {
        InvalidateRect(window, nullptr, FALSE);
        return *handled;
    }
    switch (message) {
        case WM_PAINT:
            Paint(window, *state);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            PenDown(window, *state, PenPoint(lParam));
            return 0;
        case WM_MOUSEMOVE:
            PenMove(window, *state, PenPoint(lParam));
            return 0;
        case WM_LBUTTONUP:
            PenUp(window, *state, PenPoint(lParam));
            return 0;
        case WM_CAPTURECHANGED:
            // Another window took the capture, so the lifting pen may never arrive here; the press
            // is dropped without a command.
            if (reinterpret_cast<HWND>(lParam) != window && state->pressed) {
                state->pressed.reset();
                state->penInside = false;
                InvalidateRect(window, nullptr, FALSE);
            }
            return 0;
        case SHCMBM_GETSUBMENU: {
            auto found = state->dropDowns.find(static_cast<int>(lParam));
            return found == state->dropDowns.end() ? 0 : reinterpret_cast<LRESULT>(found->second);
        }
        case SHCMBM_GETMENU:
            return reinterpret_cast<LRESULT>(state->menu);
        case user::kMsgDescribe:
            Describe(window, *state, *reinterpret_cast<std::vector<user::DumpEntry>*>(lParam));
            return 0;
        case WM_DESTROY:
            // DestroyMenu also destroys the submenus that `dropDowns` refers to. Erasing the entry
            // then frees the record, so `state` dangles after it.
            if (state->menu != nullptr) {
                DestroyMenu(state->menu);
            }
            Bars().erase(window);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

void RegisterMenuBarClass() {
    static bool registered = false;
    if (registered) {
        return;
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = MenuBarProc;
    windowClass.lpszClassName = CE_MENUBAR_CLASS;
    // A failed registration leaves the flag false, so the next menu bar tries again.
    registered = RegisterClassW(&windowClass) != 0;
}

}  // namespace

bool OpenFirstMenu(HWND owner) {
    for (auto& [bar, state] : Bars()) {
        if (OwnerOf(bar) != owner || !IsWindowVisible(bar)) {
            continue;
        }
        // Goes through the buttons in bar order, since `dropDowns` is sorted by command and its
        // first entry need not be the leftmost menu.
        for (size_t index = 0; index < state->bar.ButtonCount(); ++index) {
            auto dropDown = state->dropDowns.find(state->bar.Button(index).command);
            if (dropDown != state->dropDowns.end()) {
                // Returning straight afterwards matters: the bar may be gone once the menu closes,
                // and the loop over Bars() could not safely go on.
                OpenDropDown(bar, *state, index, dropDown->second);
                return true;
            }
        }
    }
    return false;
}

}  // namespace ce::shell

using namespace ce::shell;

BOOL SHCreateMenuBar(SHMENUBARINFO* info) {
    if (info == nullptr || info->cbSize < 32 || !IsWindow(info->hwndParent)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const CeRawData* definition = nullptr;
    if (!(info->dwFlags & SHCMBF_EMPTYBAR)) {
        definition = static_cast<const CeRawData*>(
            ce::kernel::FindResourceData(info->hInstRes, RT_RCDATA, info->nToolBarId));
        if (definition == nullptr) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return FALSE;
        }
    }
    RegisterMenuBarClass();
    DWORD style = WS_POPUP | ((info->dwFlags & SHCMBF_HIDDEN) ? 0 : WS_VISIBLE);
    HWND window = CreateWindowExW(WS_EX_NOACTIVATE, CE_MENUBAR_CLASS, u"", style, 0,
                                  ce::kMenuBarTop, ce::kScreenWidth, ce::kMenuBarHeight,
                                  info->hwndParent, nullptr, info->hInstRes, nullptr);
    if (window == nullptr) {
        return FALSE;
    }
    SetWindowLongW(window, GWL_ID, static_cast<LONG_PTR>(info->nToolBarId));
    // WM_CREATE has run inside CreateWindowExW, so the state exists here. On a bad definition
    // DestroyWindow frees it through WM_DESTROY, and the error is set last so that the teardown
    // cannot overwrite it.
    if (definition != nullptr &&
        !AddDefinedButtons(*StateOf(window), *definition, info->hInstRes)) {
        DestroyWindow(window);
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    InvalidateRect(window, nullptr, TRUE);
    info->hwndMB = window;
    return TRUE;
}
