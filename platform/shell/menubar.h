// The shell's menu bar: a top-level window across the bottom of the screen that holds a
// command bar built from a menu bar definition and sends its commands to its parent.
#pragma once

#include "ce/shell.h"

namespace ce::shell {

inline constexpr int kMenuBarHeight = 26;
inline constexpr int kMenuBarTop = 320 - kMenuBarHeight;

}  // namespace ce::shell
