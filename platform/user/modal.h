// SPDX-License-Identifier: MIT
// Nested message loops of the device's own modal windows (message boxes, popup menus), and
// the class names of those windows.
#pragma once

#include <functional>
#include <string_view>

#include "ce/user.h"

namespace ce::user {

inline constexpr std::u16string_view kMenuClass = u"Menu";
inline constexpr std::u16string_view kMessageBoxClass = u"MessageBox";

// Runs a message loop until `finished` says so. `intercept` sees each message first and
// returns true when it took care of it. A WM_QUIT ends the loop and is posted again for the
// loop outside; the result is false then.
bool RunModalLoop(const std::function<bool()>& finished,
                  const std::function<bool(const MSG&)>& intercept = {});

}  // namespace ce::user
