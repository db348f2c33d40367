// SPDX-License-Identifier: MIT
// Input from the host: pen, keys, typed characters and the host window's own events, queued
// as they arrive and turned into messages for their windows when the queue gets to them.
#include <array>
#include <deque>

#include "ce/controls.h"
#include "kernel/device.h"
#include "user/host_input.h"
#include "user/host_services.h"
#include "user/input_observer.h"
#include "user/internal.h"
#include "user/nonclient.h"
#include "user/screen_layout.h"
#include "user/shell_hooks.h"

namespace ce::user {
namespace {

constexpr uint64_t kDoubleTapMs = 500;

struct InputEvent {
    enum class Kind { Pen, Key, HostKey, Character, HostFocus, HostClose, Raise } kind;
    PenAction pen = PenAction::Down;
    POINT point{};
    int virtualKey = 0;
    bool down = false;
    bool shift = false;
    bool control = false;
    bool alt = false;
    char16_t character = 0;
};

struct LastTap {
    HWND window{};
    POINT point{};
    uint64_t time = 0;
    bool valid = false;
};

struct InputState {
    std::deque<InputEvent> events;
    POINT penPosition{};
    bool penDown = false;
    LastTap lastTap;
    std::array<bool, 256> keysDown{};
    // Modifiers held by their own key events (as opposed to flags that came with a key).
    bool shiftHeld = false;
    bool controlHeld = false;
    bool altHeld = false;
    // Alt went down and no other key has gone down since; its release alone opens the menu.
    bool altAlone = false;
    bool altReleasedAlone = false;
    InputObserver* observer = nullptr;
};

InputState& Input() {
    static InputState state;
    return state;
}

MSG MessageFor(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG made{};
    made.hwnd = window;
    made.message = message;
    made.wParam = wParam;
    made.lParam = lParam;
    made.pt = Input().penPosition;
    return made;
}

MSG NoMessage() {
    return MessageFor(nullptr, WM_NULL, 0, 0);
}

// Group boxes only frame the controls inside them; the pen goes through to those.
bool IsGroupBox(const Window& window) {
    return EqualsIgnoringCase(window.windowClass->name, CE_BUTTON_CLASS) &&
           (window.style & BS_TYPEMASK) == BS_GROUPBOX;
}

// Asking a window may run any code, so the window is looked up again afterwards.
bool LetsPenThrough(HWND handle, POINT point) {
    if (Window* window = LookUp(handle); window != nullptr && IsGroupBox(*window)) {
        return true;
    }
    return CallProcedure(handle, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)) == HTTRANSPARENT;
}

HWND Descend(HWND handle, POINT point) {
    Window* window = LookUp(handle);
    if (window == nullptr) {
        return nullptr;
    }
    std::vector<HWND> children = window->children;
    for (HWND child : children) {
        Window* childWindow = LookUp(child);
        if (childWindow == nullptr || !childWindow->IsVisible() ||
            !RectContains(ScreenRect(*childWindow), point) || LetsPenThrough(child, point)) {
            continue;
        }
        if ((childWindow = LookUp(child)) == nullptr) {
            continue;
        }
        // A disabled window takes no pen: its parent gets it, as if it were not there.
        return childWindow->IsEnabled() ? Descend(child, point) : handle;
    }
    return LookUp(handle) != nullptr ? handle : nullptr;
}

// The window is asked, as it may bring its scroll bars up to date before it answers.
bool OnScrollBar(HWND handle, POINT point) {
    LRESULT part = CallProcedure(handle, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    return (part == HTVSCROLL || part == HTHSCROLL) && LookUp(handle) != nullptr;
}

LPARAM ClientPoint(const Window& window, POINT screen) {
    POINT origin = ScreenOrigin(window);
    return MAKELPARAM(static_cast<short>(screen.x - origin.x),
                      static_cast<short>(screen.y - origin.y));
}

bool IsDoubleTap(const Window& window, POINT point, uint64_t now) {
    LastTap& last = Input().lastTap;
    bool repeat = last.valid && last.window == window.handle && last.point.x == point.x &&
                  last.point.y == point.y && now - last.time < kDoubleTapMs;
    if (repeat && (window.windowClass->style & CS_DBLCLKS)) {
        last.valid = false;  // a third tap starts over
        return true;
    }
    last = LastTap{window.handle, point, now, true};
    return false;
}

void TrackPenState(PenAction action) {
    if (action != PenAction::Move) {
        Input().penDown = action == PenAction::Down;
    }
}

MSG PenMessage(const InputEvent& event) {
    InputState& state = Input();
    state.penPosition = event.point;
    // A scroll bar the pen went down on keeps it until it is lifted.
    if (ScrollBarHasPen()) {
        TrackPenState(event.pen);
        ScrollBarPen(event.pen, event.point);
        return NoMessage();
    }
    HWND capture = GetCapture();
    HWND target = capture != nullptr ? capture : PenTarget(event.point);
    // The navigation bar lies under every window; once pressed it follows the pen until it
    // is lifted.
    const ShellHooks& shell = TheShellHooks();
    bool toNavBar = capture == nullptr &&
                    (shell.navBarHasPen() || (target == nullptr && event.point.y < kNavBarHeight));
    if (toNavBar || target == nullptr) {
        if (toNavBar) {
            shell.navBarPen(event.pen, event.point);
        }
        TrackPenState(event.pen);
        return NoMessage();
    }
    TrackPenState(event.pen);
    Window* topLevel = TopLevelOf(LookUp(target));
    if (topLevel == nullptr || !topLevel->IsEnabled()) {
        return NoMessage();
    }
    UINT message = WM_MOUSEMOVE;
    if (event.pen == PenAction::Down) {
        if (topLevel->handle != GetActiveWindow() && CanActivate(*topLevel)) {
            Activate(topLevel->handle, WA_CLICKACTIVE);
        }
        Window* window = LookUp(target);
        if (window == nullptr) {
            return NoMessage();
        }
        message = IsDoubleTap(*window, event.point, ce::device::NowMs()) ? WM_LBUTTONDBLCLK
                                                                         : WM_LBUTTONDOWN;
    } else if (event.pen == PenAction::Up) {
        message = WM_LBUTTONUP;
    }
    if (event.pen == PenAction::Down && capture == nullptr && OnScrollBar(target, event.point)) {
        UINT nonClient = message == WM_LBUTTONDBLCLK ? WM_NCLBUTTONDBLCLK : WM_NCLBUTTONDOWN;
        return MessageFor(target, nonClient, NonClientHit(*LookUp(target), event.point),
                          MAKELPARAM(event.point.x, event.point.y));
    }
    Window* window = LookUp(target);
    if (window == nullptr) {
        return NoMessage();
    }
    WPARAM keys = state.penDown ? MK_LBUTTON : 0;
    return MessageFor(target, message, keys, ClientPoint(*window, event.point));
}

HWND KeyboardTarget() {
    HWND focus = GetFocus();
    return focus != nullptr ? focus : GetActiveWindow();
}

void TrackAlt(InputState& state, int key, bool down) {
    state.altReleasedAlone = false;
    if (key == VK_MENU) {
        state.altReleasedAlone = !down && state.altAlone;
        state.altAlone = down;
    } else if (down) {
        state.altAlone = false;
    }
}

MSG KeyMessage(const InputEvent& event) {
    InputState& state = Input();
    int key = event.virtualKey & 0xFF;
    state.keysDown[key] = event.down;
    TrackAlt(state, key, event.down);
    if (key == VK_SHIFT) {
        state.shiftHeld = event.down;
    } else if (key == VK_CONTROL) {
        state.controlHeld = event.down;
    } else if (key == VK_MENU) {
        state.altHeld = event.down;
    } else {
        state.keysDown[VK_SHIFT] = state.shiftHeld || event.shift;
        state.keysDown[VK_CONTROL] = state.controlHeld || event.control;
        state.keysDown[VK_MENU] = state.altHeld || event.alt;
    }
    HWND target = KeyboardTarget();
    if (target == nullptr) {
        return NoMessage();
    }
    // Repeat count 1; a release carries the previous-state and transition bits.
    LPARAM flags = event.down ? 1 : static_cast<LPARAM>(0xC0000001u);
    return MessageFor(target, event.down ? WM_KEYDOWN : WM_KEYUP,
                      static_cast<WPARAM>(event.virtualKey), flags);
}

// The program's main window: its first top-level window that is not the device's own.
HWND MainWindow() {
    HWND main{};
    for (HWND handle : TopLevelWindows()) {
        Window* window = LookUp(handle);
        if (window->windowClass->instance != nullptr &&
            (main == nullptr ||
             reinterpret_cast<uintptr_t>(handle) < reinterpret_cast<uintptr_t>(main))) {
            main = handle;
        }
    }
    return main;
}

MSG Convert(const InputEvent& event) {
    // Alt held over a click, a key the host keeps, or a switch of programs was no menu key.
    if (event.kind != InputEvent::Kind::Key) {
        Input().altAlone = false;
    }
    switch (event.kind) {
        case InputEvent::Kind::Pen:
            return PenMessage(event);
        case InputEvent::Kind::Key:
            return KeyMessage(event);
        case InputEvent::Kind::HostKey:
            return NoMessage();
        case InputEvent::Kind::Character: {
            HWND target = KeyboardTarget();
            return target == nullptr ? NoMessage()
                                     : MessageFor(target, WM_CHAR, event.character, 1);
        }
        case InputEvent::Kind::HostFocus:
            SetHostFocus(event.down);
            return NoMessage();
        case InputEvent::Kind::HostClose:
            if (HWND main = MainWindow()) {
                PostMessageW(main, WM_CLOSE, 0, 0);
            }
            return NoMessage();
        case InputEvent::Kind::Raise:
            if (HostServices* host = CurrentHostServices()) {
                host->Raise();
            }
            if (HWND main = MainWindow()) {
                SetForegroundWindow(main);
            }
            return NoMessage();
    }
    return NoMessage();
}

void Push(InputEvent event) {
    Input().events.push_back(event);
}

}  // namespace

std::optional<MSG> TakeInput() {
    InputState& state = Input();
    if (state.events.empty()) {
        return std::nullopt;
    }
    InputEvent event = state.events.front();
    state.events.pop_front();
    return Convert(event);
}

HWND PenTarget(POINT point) {
    std::vector<HWND> topLevels = TopLevelWindows();
    for (HWND handle : topLevels) {
        Window* window = LookUp(handle);
        if (window != nullptr && window->IsVisible() && RectContains(window->rect, point)) {
            return Descend(handle, point);
        }
    }
    return nullptr;
}

POINT PenPosition() {
    return Input().penPosition;
}

bool AltReleasedAlone() {
    return Input().altReleasedAlone;
}

void SetInputObserver(InputObserver* observer) {
    Input().observer = observer;
}

InputObserver* CurrentInputObserver() {
    return Input().observer;
}

void DeliverPen(PenAction action, int x, int y) {
    // A script has no pen moves: a drag replays as its press and its release.
    if (InputObserver* observer = CurrentInputObserver();
        observer != nullptr && action != PenAction::Move) {
        observer->Pen(action == PenAction::Down, x, y, ce::device::NowMs());
    }
    Push(InputEvent{.kind = InputEvent::Kind::Pen, .pen = action, .point = POINT{x, y}});
}

// With the host typing text, a key that types a character on the device keyboard comes with
// the host's text as well, which the recorder matches with the key.
void DeliverKey(int virtualKey, bool down, bool shift, bool control, bool alt) {
    if (InputObserver* observer = CurrentInputObserver()) {
        std::optional<char16_t> hostCharacter =
            HostTypesText() && !alt ? CharacterFor(static_cast<WPARAM>(virtualKey), shift, control)
                                    : std::nullopt;
        observer->Key(virtualKey, down, shift, control, alt, ce::device::NowMs(), hostCharacter);
    }
    Push(InputEvent{.kind = InputEvent::Kind::Key,
                    .virtualKey = virtualKey,
                    .down = down,
                    .shift = shift,
                    .control = control,
                    .alt = alt});
}

void DeliverHostKey() {
    Push(InputEvent{.kind = InputEvent::Kind::HostKey});
}

void DeliverChar(char16_t character) {
    if (InputObserver* observer = CurrentInputObserver()) {
        observer->Character(character, ce::device::NowMs());
    }
    Push(InputEvent{.kind = InputEvent::Kind::Character, .character = character});
}

void DeliverHostFocus(bool focused) {
    Push(InputEvent{.kind = InputEvent::Kind::HostFocus, .down = focused});
}

void DeliverHostClose() {
    Push(InputEvent{.kind = InputEvent::Kind::HostClose});
}

void DeliverRaise() {
    Push(InputEvent{.kind = InputEvent::Kind::Raise});
}

}  // namespace ce::user

using namespace ce::user;

short GetKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 0xFF) {
        return 0;
    }
    return Input().keysDown[virtualKey] ? static_cast<short>(0x8000) : 0;
}
