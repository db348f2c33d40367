// SPDX-License-Identifier: MIT
// The private state records of the device's controls, one per window, kept by each control's
// file in a table keyed by the window. A window procedure holds a shared reference to the
// record for the length of one message, so a control destroyed from inside a notification
// keeps its record alive until the handler that was running returns.
#pragma once

#include <memory>
#include <unordered_map>

#include "ce/types.h"

namespace ce::controls {

template <class State>
class StateTable {
public:
    std::shared_ptr<State> Find(HWND window) const {
        auto found = states_.find(window);
        return found == states_.end() ? nullptr : found->second;
    }
    std::shared_ptr<State> Create(HWND window) {
        auto state = std::make_shared<State>();
        states_[window] = state;
        return state;
    }
    void Erase(HWND window) { states_.erase(window); }

private:
    std::unordered_map<HWND, std::shared_ptr<State>> states_;
};

// Registers the classes of every control (Static, Button, Edit, SysTabControl32,
// SysTreeView32) once; later calls do nothing. The dialog manager, InitCommonControls and the
// input panel call it before they create windows.
void RegisterControlClasses();

// The window is an edit box (the dialog manager selects an edit box's text when the focus
// moves to it from the keyboard).
bool IsEditControl(HWND window);
// The window is a push button (Enter in a dialog clicks the push button that has the focus).
bool IsPushButton(HWND window);

// The class registrations of the single controls, called by RegisterControlClasses.
void RegisterStaticClass();
void RegisterButtonClass();
void RegisterEditClass();
void RegisterTabClass();
void RegisterTreeViewClass();

}  // namespace ce::controls
