// SPDX-License-Identifier: MIT
// The device screen's layout: its size and the two bars at its top and bottom. Every file of
// the device takes these from here.
#pragma once

namespace ce {

inline constexpr int kScreenWidth = 240;
inline constexpr int kScreenHeight = 320;
// The navigation bar: y 0 to 25, the active window's title and its "ok" button.
inline constexpr int kNavBarHeight = 26;
// The menu bar of SHCreateMenuBar: y 294 to 319.
inline constexpr int kMenuBarHeight = 26;
inline constexpr int kMenuBarTop = kScreenHeight - kMenuBarHeight;

}  // namespace ce
