// SPDX-License-Identifier: MIT
// The soft input panel: a small keyboard of digits, letters, Backspace, Enter, Space and a
// one-shot Shift just above the menu bar. A key tapped with the pen reaches the focused window
// as the messages a real key would bring (posted, so that dialogs see Enter as their OK); the
// panel never takes the focus or the activation. SHSipPreference raises and lowers it.
#include "shell/inputpanel.h"

#include <array>
#include <mutex>
#include <string_view>

#include "ce/gdi.h"
#include "ce/shell.h"
#include "user/look.h"
#include "user/screen_layout.h"

namespace ce::shell {
namespace {

using ce::user::FillSolid;
using ce::user::FrameSolid;

constexpr WCHAR kClassName[] = u"InputPanel";
// Five rows of kRowHeight, 5 * 16 = 80; a further row in kKeys would need this raised too, or it
// would lie below the window's edge.
constexpr int kPanelHeight = 80;
constexpr int kRowHeight = 16;
constexpr int kUnitWidth = 12;  // keys are laid out in half-key units, 20 to a row
constexpr COLORREF kPanelColour = RGB(198, 198, 198);
constexpr COLORREF kKeyColour = RGB(255, 255, 255);
constexpr COLORREF kKeyFrameColour = RGB(132, 132, 132);
constexpr COLORREF kPressedColour = RGB(0, 0, 0);
constexpr COLORREF kLatchedColour = RGB(0, 0, 132);

enum class KeyAction { Character, Backspace, Enter, Shift };

struct Key {
    int row;
    int unit;   // left edge, in units
    int units;  // width, in units
    KeyAction action;
    char16_t character;  // for Character keys: the unshifted character
    // Null for keys that show their own character, which KeyLabel then builds with the Shift state
    // applied.
    const char16_t* label;
};

// Builds the rows of single-character keys, two units wide each.
constexpr Key CharacterKey(int row, int unit, char16_t character) {
    return {row, unit, 2, KeyAction::Character, character, nullptr};
}

// A key's index in this array is its identity: KeyAt returns it and PanelState::pressed holds it.
// Rectangles must not overlap, since KeyAt takes the first hit. Row 3 fills its 20 units as 3 for
// Shift, 7 * 2 for the letters and 3 for Bksp.
constexpr std::array kKeys = {
    CharacterKey(0, 0, u'1'),
    CharacterKey(0, 2, u'2'),
    CharacterKey(0, 4, u'3'),
    CharacterKey(0, 6, u'4'),
    CharacterKey(0, 8, u'5'),
    CharacterKey(0, 10, u'6'),
    CharacterKey(0, 12, u'7'),
    CharacterKey(0, 14, u'8'),
    CharacterKey(0, 16, u'9'),
    CharacterKey(0, 18, u'0'),
    CharacterKey(1, 0, u'q'),
    CharacterKey(1, 2, u'w'),
    CharacterKey(1, 4, u'e'),
    CharacterKey(1, 6, u'r'),
    CharacterKey(1, 8, u't'),
    CharacterKey(1, 10, u'y'),
    CharacterKey(1, 12, u'u'),
    CharacterKey(1, 14, u'i'),
    CharacterKey(1, 16, u'o'),
    CharacterKey(1, 18, u'p'),
    CharacterKey(2, 0, u'a'),
    CharacterKey(2, 2, u's'),
    CharacterKey(2, 4, u'd'),
    CharacterKey(2, 6, u'f'),
    CharacterKey(2, 8, u'g'),
    CharacterKey(2, 10, u'h'),
    CharacterKey(2, 12, u'j'),
    CharacterKey(2, 14, u'k'),
    CharacterKey(2, 16, u'l'),
    CharacterKey(2, 18, u'-'),
    Key{3, 0, 3, KeyAction::Shift, 0, u"Shift"},
    CharacterKey(3, 3, u'z'),
    CharacterKey(3, 5, u'x'),
    CharacterKey(3, 7, u'c'),
    CharacterKey(3, 9, u'v'),
    CharacterKey(3, 11, u'b'),
    CharacterKey(3, 13, u'n'),
    CharacterKey(3, 15, u'm'),
    Key{3, 17, 3, KeyAction::Backspace, 0, u"Bksp"},
    CharacterKey(4, 0, u','),
    CharacterKey(4, 2, u'.'),
    Key{4, 4, 12, KeyAction::Character, u' ', u"Space"},
    Key{4, 16, 4, KeyAction::Enter, 0, u"Enter"},
};

// The state of the one panel. A null window means the panel is down; the font outlives the window
// and serves the next one.
struct PanelState {
    HWND window = nullptr;
    HFONT font = nullptr;
    bool shifted = false;
    int pressed = -1;  // the key under the held pen
};

PanelState& Panel() {
    static PanelState panel;
    return panel;
}

// Client pixels of a key: "z" at row 3, unit 3, two units wide, gives left 36, top 48, right 60,
// bottom 64.
RECT KeyRect(const Key& key) {
    return {key.unit * kUnitWidth, key.row * kRowHeight, (key.unit + key.units) * kUnitWidth,
            (key.row + 1) * kRowHeight};
}

// -1 stands for no key, the same value PanelState::pressed uses, so the result can go straight to
// SetPressed.
int KeyAt(int x, int y) {
    for (size_t index = 0; index < kKeys.size(); ++index) {
        if (ce::user::PointInRect(KeyRect(kKeys[index]), x, y)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// Only a to z change, by the fixed ASCII distance: 0x61 becomes 0x41. Digits, punctuation and the
// space stay as they are.
char16_t Shifted(char16_t character) {
    return character >= u'a' && character <= u'z' ? static_cast<char16_t>(character - 0x20)
                                                  : character;
}

std::u16string KeyLabel(const Key& key, bool shifted) {
    if (key.label) {
        return key.label;
    }
    return std::u16string(1, shifted ? Shifted(key.character) : key.character);
}

// ---- Typing --------------------------------------------------------------------------------

// A key press and release; the message loop's TranslateMessage makes the character of it
// (Backspace's), as for a key of the keyboard.
void PostKey(HWND target, int virtualKey) {
    PostMessageW(target, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 1);
    PostMessageW(target, WM_KEYUP, static_cast<WPARAM>(virtualKey), 1);
}

// Shift changes only the panel's own state and so works without a focused window. The other keys
// go to whatever window has the focus at this moment; with none, nothing is posted.
void Press(const Key& key) {
    PanelState& panel = Panel();
    if (key.action == KeyAction::Shift) {
        panel.shifted = !panel.shifted;
        InvalidateRect(panel.window, nullptr, TRUE);
        return;
    }
    HWND target = GetFocus();
    if (target) {
        switch (key.action) {
            case KeyAction::Character:
                // Posted as a finished character, with no key-down before it, so the case is
                // settled here and not by TranslateMessage.
                PostMessageW(target, WM_CHAR,
                             panel.shifted ? Shifted(key.character) : key.character, 1);
                break;
            case KeyAction::Backspace:
                PostKey(target, VK_BACK);
                break;
            case KeyAction::Enter:
                PostKey(target, VK_RETURN);
                break;
            case KeyAction::Shift:
                break;
        }
    }
    // The latch lasts for one character, Space included; Backspace and Enter leave it set. The
    // whole panel is repainted because the letter labels change case with it.
    if (panel.shifted && key.action == KeyAction::Character) {
        panel.shifted = false;
        InvalidateRect(panel.window, nullptr, TRUE);
    }
}

// ---- Painting ------------------------------------------------------------------------------

void PaintKey(HDC dc, const Key& key, bool pressed, bool latched, bool shifted) {
    RECT outer = KeyRect(key);
    // The one-pixel inset on each side leaves a two-pixel strip of panel colour between
    // neighbouring keys.
    RECT face{outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1};
    // Pressed wins over latched, so a latched Shift still shows the pen on it.
    COLORREF fill = pressed ? kPressedColour : latched ? kLatchedColour : kKeyColour;
    FillSolid(dc, face, fill);
    FrameSolid(dc, face, pressed ? kPressedColour : kKeyFrameColour);
    SetTextColor(dc, pressed || latched ? RGB(255, 255, 255) : RGB(0, 0, 0));
    std::u16string label = KeyLabel(key, shifted);
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &face,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void OnPaint(HWND window) {
    ce::user::PaintScope paint(window);
    HDC dc = paint.dc();
    const PanelState& panel = Panel();
    ce::user::FontScope font(dc, panel.font);
    SetBkMode(dc, TRANSPARENT);
    FillSolid(dc, ce::user::ClientRect(window), kPanelColour);
    for (size_t index = 0; index < kKeys.size(); ++index) {
        const Key& key = kKeys[index];
        bool latched = key.action == KeyAction::Shift && panel.shifted;
        PaintKey(dc, key, static_cast<int>(index) == panel.pressed, latched, panel.shifted);
    }
}

// ---- Pen -----------------------------------------------------------------------------------

void SetPressed(int key) {
    PanelState& panel = Panel();
    // Pen moves within one key change nothing and so cause no repaint.
    if (panel.pressed != key) {
        panel.pressed = key;
        InvalidateRect(panel.window, nullptr, TRUE);
    }
}

void OnPenDown(HWND window, int x, int y) {
    SetPressed(KeyAt(x, y));
    // With the capture, moves and the release still arrive here when the pen slides off the panel.
    SetCapture(window);
}

void OnPenUp(int x, int y) {
    // Read before the two calls below: SetPressed clears it, and so does the WM_CAPTURECHANGED
    // that giving up the capture brings.
    int pressed = Panel().pressed;
    SetPressed(-1);
    ReleaseCapture();
    // The key is typed on release, and only when the pen lifts over the key that is still marked
    // as pressed.
    if (pressed >= 0 && pressed == KeyAt(x, y)) {
        Press(kKeys[static_cast<size_t>(pressed)]);
    }
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            OnPaint(window);
            return 0;
        case WM_ERASEBKGND:
            // Claims the background as erased, since OnPaint fills the whole client area itself;
            // this avoids a flash between the two.
            return 1;
        case WM_LBUTTONDOWN:
        // A second quick tap that comes as a double click counts as a press of its own.
        case WM_LBUTTONDBLCLK:
            OnPenDown(window, ce::user::PenX(lParam), ce::user::PenY(lParam));
            return 0;
        case WM_MOUSEMOVE:
            // The mark follows the pen from key to key, so the last one reached is typed. Once the
            // pen leaves all keys the mark is -1 and later moves are ignored: sliding back on does
            // not resume the press.
            if (Panel().pressed >= 0) {
                SetPressed(KeyAt(ce::user::PenX(lParam), ce::user::PenY(lParam)));
            }
            return 0;
        case WM_LBUTTONUP:
            OnPenUp(ce::user::PenX(lParam), ce::user::PenY(lParam));
            return 0;
        case WM_CAPTURECHANGED:
            // Losing the capture to another window drops the press without typing anything.
            SetPressed(-1);
            return 0;
        case WM_DESTROY:
            // Cleared here rather than in SetInputPanelUp, so that the panel counts as down
            // however its window was destroyed.
            Panel().window = nullptr;
            // Set directly, because SetPressed would ask for a repaint of a window that is going
            // away.
            Panel().pressed = -1;
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

void RegisterPanelClass() {
    static std::once_flag registered;
    // The window is created anew on every raise, but its class must be registered only once.
    std::call_once(registered, [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = PanelProc;
        windowClass.lpszClassName = kClassName;
        RegisterClassW(&windowClass);
    });
}

HFONT PanelFont() {
    PanelState& panel = Panel();
    if (!panel.font) {
        LOGFONTW font{};
        // A negative height asks for 12 pixels of character height, without the internal leading.
        font.lfHeight = -12;
        font.lfWeight = FW_NORMAL;
        std::u16string_view face = u"Tahoma";
        // copy writes no terminator; the zeroed LOGFONTW supplies it, and the limit keeps the last
        // unit free for it.
        face.copy(font.lfFaceName, LF_FACESIZE - 1);
        panel.font = CreateFontIndirectW(&font);
    }
    return panel.font;
}

}  // namespace

// Repeated calls are harmless: raising a raised panel only brings it back to the top, and lowering
// one that is down does nothing.
void SetInputPanelUp(bool up) {
    PanelState& panel = Panel();
    if (up && !panel.window) {
        RegisterPanelClass();
        // Called for its effect: it fills panel.font, which OnPaint selects.
        PanelFont();
        panel.shifted = false;
        // WS_EX_NOACTIVATE leaves the focus with the window being typed into, which Press depends
        // on when it calls GetFocus. The panel's bottom edge meets kMenuBarTop.
        panel.window = CreateWindowExW(WS_EX_NOACTIVATE, kClassName, u"", WS_POPUP | WS_VISIBLE, 0,
                                       kMenuBarTop - kPanelHeight, GetSystemMetrics(SM_CXSCREEN),
                                       kPanelHeight, nullptr, nullptr, nullptr, nullptr);
    } else if (up) {
        KeepInputPanelOnTop();
    } else if (panel.window) {
        DestroyWindow(panel.window);
    }
}

bool IsInputPanelUp() {
    return Panel().window != nullptr;
}

void KeepInputPanelOnTop() {
    if (HWND window = Panel().window) {
        // The flags make the zero position and size ignored, so only the stacking order changes,
        // without activation.
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

}  // namespace ce::shell

// The window argument plays no part, as there is one panel for all callers. A state outside the
// listed ones returns FALSE.
CE_API BOOL SHSipPreference(HWND, SIPSTATE state) {
    switch (state) {
        case SIP_UP:
            ce::shell::SetInputPanelUp(true);
            return TRUE;
        case SIP_DOWN:
        case SIP_FORCEDOWN:
            ce::shell::SetInputPanelUp(false);
            return TRUE;
        // Accepted as success, but the panel stays as it is.
        case SIP_UNCHANGED:
        case SIP_INPUTDIALOG:
            return TRUE;
    }
    return FALSE;
}
