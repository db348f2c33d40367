// SPDX-License-Identifier: MIT
// Proxy handles for top-level windows of other processes on the same device.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ce/types.h"

namespace ce::user {

// FindWindowW looks at this process's top-level windows first; when none matches and the host
// installed these hooks, it asks `find` (a null class or title matches any) for a top-level
// window of another process on the same device and returns a proxy handle for it. Bringing
// the proxy to the foreground calls `raise` with what `find` returned.
struct RemoteWindowHooks {
    std::function<std::optional<uint64_t>(const std::optional<std::u16string>& className,
                                          const std::optional<std::u16string>& title)>
        find;
    std::function<void(uint64_t remoteWindow)> raise;
};
void SetRemoteWindowHooks(RemoteWindowHooks hooks);

// When `handle` is a proxy: asks the other process to bring its window forward; true then.
bool RaiseRemoteWindow(HWND handle);

}  // namespace ce::user
