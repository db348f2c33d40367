// SPDX-License-Identifier: MIT
// Activation, keyboard focus and pen capture, in the order the platform sends their messages.
#include "ce/kernel.h"
#include "user/internal.h"
#include "user/remote.h"

namespace ce::user {
namespace {

struct ActivationState {
    HWND active{};
    HWND focus{};
    HWND capture{};
    bool hostFocused = true;
    // While the host window is in the background: what to give activation and focus back to.
    HWND activeBeforeHostLeft{};
    HWND focusBeforeHostLeft{};
};

ActivationState& State() {
    static ActivationState state;
    return state;
}

WPARAM AsWParam(HWND handle) {
    return reinterpret_cast<WPARAM>(handle);
}
LPARAM AsLParam(HWND handle) {
    return reinterpret_cast<LPARAM>(handle);
}

void MoveFocus(HWND newFocus) {
    ActivationState& state = State();
    HWND old = state.focus;
    if (old == newFocus) {
        return;
    }
    state.focus = newFocus;
    if (LookUp(old) != nullptr) {
        CallProcedure(old, WM_KILLFOCUS, AsWParam(newFocus), 0);
    }
    if (state.focus == newFocus && LookUp(newFocus) != nullptr) {
        CallProcedure(newFocus, WM_SETFOCUS, AsWParam(old), 0);
    }
}

// The window that takes activation when `leaving` goes: its owner if the owner can take it,
// otherwise the topmost window that can.
HWND ChooseNextActive(HWND leaving) {
    Window* window = LookUp(leaving);
    if (window != nullptr) {
        if (Window* owner = LookUp(window->owner); owner != nullptr && CanActivate(*owner)) {
            return owner->handle;
        }
    }
    for (HWND candidate : TopLevelWindows()) {
        Window* other = LookUp(candidate);
        if (candidate != leaving && other != nullptr && CanActivate(*other)) {
            return candidate;
        }
    }
    return nullptr;
}

void ActivateWithFocus(HWND handle, WORD state, HWND preferredFocus) {
    ActivationState& current = State();
    HWND old = current.active;
    if (old == handle) {
        if (handle != nullptr) {
            BringToTop(handle);
        }
        return;
    }
    current.active = handle;
    if (LookUp(old) != nullptr) {
        CallProcedure(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), AsLParam(handle));
    }
    if (current.active != handle) {
        return;  // the window losing activation handed it elsewhere
    }
    if (handle == nullptr) {
        MoveFocus(nullptr);
        return;
    }
    BringToTop(handle);
    CallProcedure(handle, WM_ACTIVATE, MAKEWPARAM(state, 0), AsLParam(old));
    // Unless the window put the focus somewhere inside itself, it takes the focus.
    if (current.active == handle && !IsSelfOrAncestor(handle, current.focus)) {
        bool keepsPreferred = preferredFocus != nullptr && IsSelfOrAncestor(handle, preferredFocus);
        MoveFocus(keepsPreferred ? preferredFocus : handle);
    }
}

}  // namespace

bool CanActivate(const Window& window) {
    return !window.IsChildWindow() && window.IsVisible() && window.IsEnabled() &&
           !window.destroying && (window.exStyle & WS_EX_NOACTIVATE) == 0;
}

void Activate(HWND handle, WORD state) {
    if (!State().hostFocused) {
        // The device's windows are in the background: remember the choice for later.
        State().activeBeforeHostLeft = handle;
        if (handle != nullptr) {
            BringToTop(handle);
        }
        return;
    }
    ActivateWithFocus(handle, state, nullptr);
}

void ForgetWindow(HWND handle, bool keepActivation) {
    ActivationState& state = State();
    if (state.capture != nullptr && IsSelfOrAncestor(handle, state.capture)) {
        HWND released = state.capture;
        state.capture = nullptr;
        CallProcedure(released, WM_CAPTURECHANGED, 0, 0);
    }
    if (!keepActivation) {
        if (state.active == handle) {
            Activate(ChooseNextActive(handle), WA_ACTIVE);
        }
        if (state.activeBeforeHostLeft == handle) {
            state.activeBeforeHostLeft = ChooseNextActive(handle);
        }
    }
    if (state.focusBeforeHostLeft != nullptr &&
        IsSelfOrAncestor(handle, state.focusBeforeHostLeft)) {
        state.focusBeforeHostLeft = nullptr;
    }
    // A window that goes away takes the focus of its whole subtree with it; a disabled one
    // (keepActivation) only its own, so a dialog under a message box keeps its focused control.
    bool focusGoes = keepActivation
                         ? state.focus == handle
                         : state.focus != nullptr && IsSelfOrAncestor(handle, state.focus);
    if (focusGoes && state.focus != nullptr) {
        Window* window = LookUp(handle);
        bool toParent = !keepActivation && window != nullptr && window->IsChildWindow();
        MoveFocus(toParent ? window->parent : nullptr);
    }
}

void SetHostFocus(bool focused) {
    ActivationState& state = State();
    if (state.hostFocused == focused) {
        return;
    }
    if (!focused) {
        state.activeBeforeHostLeft = state.active;
        state.focusBeforeHostLeft = state.focus;
        ActivateWithFocus(nullptr, WA_INACTIVE, nullptr);
        state.hostFocused = false;
        return;
    }
    state.hostFocused = true;
    HWND target = state.activeBeforeHostLeft;
    if (Window* window = LookUp(target); window == nullptr || !CanActivate(*window)) {
        target = ChooseNextActive(nullptr);
    }
    HWND focus = state.focusBeforeHostLeft;
    state.activeBeforeHostLeft = nullptr;
    state.focusBeforeHostLeft = nullptr;
    ActivateWithFocus(target, WA_ACTIVE, focus);
}

}  // namespace ce::user

using namespace ce::user;

HWND SetActiveWindow(HWND handle) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr) {
        return nullptr;
    }
    window = TopLevelOf(window);
    HWND previous = State().active;
    if (!window->IsEnabled() || window->destroying) {
        return nullptr;
    }
    Activate(window->handle, WA_ACTIVE);
    return previous;
}

HWND GetActiveWindow(void) {
    return State().active;
}

BOOL SetForegroundWindow(HWND handle) {
    // The lowest bit asks for the window's owned windows too; they always come with it here.
    handle = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(handle) & ~uintptr_t{1});
    if (RaiseRemoteWindow(handle)) {
        return TRUE;
    }
    Window* window = TopLevelOf(LookUpOrFail(handle));
    if (window == nullptr) {
        return FALSE;
    }
    HWND target = window->handle;
    if (!window->IsEnabled()) {
        // A window under a modal one: the modal window it owns comes forward instead.
        for (HWND candidate : TopLevelWindows()) {
            Window* owned = LookUp(candidate);
            if (owned != nullptr && owned->owner == target && CanActivate(*owned)) {
                target = candidate;
                break;
            }
        }
    }
    BringToTop(window->handle);
    Window* chosen = LookUp(target);
    if (chosen == nullptr || !chosen->IsEnabled()) {
        return FALSE;
    }
    Activate(target, WA_ACTIVE);
    return TRUE;
}

HWND GetForegroundWindow(void) {
    return State().active;
}

HWND SetFocus(HWND handle) {
    ActivationState& state = State();
    HWND previous = state.focus;
    if (handle == nullptr) {
        MoveFocus(nullptr);
        return previous;
    }
    Window* window = LookUpOrFail(handle);
    if (window == nullptr || window->destroying || !window->IsEnabled()) {
        return nullptr;
    }
    Window* topLevel = TopLevelOf(window);
    if (topLevel->handle != state.active && state.hostFocused) {
        if (!topLevel->IsEnabled()) {
            return nullptr;
        }
        ActivateWithFocus(topLevel->handle, WA_ACTIVE, handle);
    }
    if (LookUp(handle) != nullptr) {
        MoveFocus(handle);
    }
    return previous;
}

HWND GetFocus(void) {
    return State().focus;
}

HWND SetCapture(HWND handle) {
    ActivationState& state = State();
    HWND previous = state.capture;
    if (LookUpOrFail(handle) == nullptr) {
        return nullptr;
    }
    state.capture = handle;
    if (previous != nullptr && previous != handle) {
        CallProcedure(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(handle));
    }
    return previous;
}

BOOL ReleaseCapture(void) {
    ActivationState& state = State();
    HWND previous = state.capture;
    state.capture = nullptr;
    if (previous != nullptr) {
        CallProcedure(previous, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture(void) {
    return State().capture;
}
