// SPDX-License-Identifier: MIT
// Proxy handles for top-level windows of other processes on the same device.
#pragma once

#include "ce/types.h"

namespace ce::user {

// When `handle` is a proxy: asks the other process to bring its window forward; true then.
bool RaiseRemoteWindow(HWND handle);

}  // namespace ce::user
