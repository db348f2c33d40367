// SPDX-License-Identifier: MIT
// Window class lookup inside the window manager.
#pragma once

#include <memory>

#include "user/window.h"

namespace ce::user {

// The class a window of `instance` gets for `name`: the module's own class first, then a system
// class (registered with a null instance); a null instance finds a class of any module.
std::shared_ptr<const WindowClass> FindClass(LPCWSTR name, HINSTANCE instance);

}  // namespace ce::user
