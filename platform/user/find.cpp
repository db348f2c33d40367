// SPDX-License-Identifier: MIT
// FindWindowW: this process's top-level windows, then, through the host's hooks, the windows
// of other processes on the same device.
#include <map>

#include "user/internal.h"
#include "user/remote.h"

namespace ce::user {
namespace {

struct RemoteState {
    RemoteWindowHooks hooks;
    std::map<uintptr_t, uint64_t> proxies;  // proxy handle -> the host's name for the window
    uintptr_t nextProxy = 1;
};

RemoteState& Remote() {
    static RemoteState state;
    return state;
}

bool Matches(const Window& window, LPCWSTR className, LPCWSTR title) {
    if (className != nullptr && !EqualsIgnoringCase(window.windowClass->name, className)) {
        return false;
    }
    return title == nullptr || EqualsIgnoringCase(window.text, title);
}

HWND ProxyFor(uint64_t remoteWindow) {
    RemoteState& state = Remote();
    for (const auto& [handle, remote] : state.proxies) {
        if (remote == remoteWindow) {
            return reinterpret_cast<HWND>(handle);
        }
    }
    // Proxies live in a handle range of their own, apart from the window table's.
    auto handle = (uintptr_t{0x7F000000} + state.nextProxy++) << 4;
    state.proxies.emplace(handle, remoteWindow);
    return reinterpret_cast<HWND>(handle);
}

}  // namespace

void SetRemoteWindowHooks(RemoteWindowHooks hooks) {
    Remote().hooks = std::move(hooks);
}

bool RaiseRemoteWindow(HWND handle) {
    RemoteState& state = Remote();
    auto found = state.proxies.find(reinterpret_cast<uintptr_t>(handle));
    if (found == state.proxies.end()) {
        return false;
    }
    if (state.hooks.raise) {
        state.hooks.raise(found->second);
    }
    return true;
}

}  // namespace ce::user

using namespace ce::user;

HWND FindWindowW(LPCWSTR className, LPCWSTR title) {
    if (className != nullptr && IS_INTRESOURCE(className)) {
        return nullptr;
    }
    for (HWND handle : TopLevelWindows()) {
        if (Window* window = LookUp(handle);
            window != nullptr && Matches(*window, className, title)) {
            return handle;
        }
    }
    RemoteState& state = Remote();
    if (!state.hooks.find) {
        return nullptr;
    }
    auto optionalText = [](LPCWSTR text) {
        return text ? std::optional<std::u16string>(text) : std::nullopt;
    };
    std::optional<uint64_t> remote = state.hooks.find(optionalText(className), optionalText(title));
    return remote ? ProxyFor(*remote) : nullptr;
}
