// SPDX-License-Identifier: MIT
// The private state records of the device's own window classes (dialogs, controls), one per
// window, kept in a table keyed by the window. A window procedure holds a shared reference to
// the record for the length of one message, so a window destroyed from inside a notification
// keeps its record alive until the handler that was running returns.
#pragma once

#include <memory>
#include <unordered_map>

#include "ce/types.h"

namespace ce::user {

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

}  // namespace ce::user
