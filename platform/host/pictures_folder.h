// SPDX-License-Identifier: MIT
// Where the desktop window's screenshots go: the desktop's pictures folder, and a free file
// name in it.
#pragma once

#include <ctime>
#include <filesystem>

namespace ce::host {

// The pictures folder as `xdg-user-dir PICTURES` names it (XDG_PICTURES_DIR in
// ${XDG_CONFIG_HOME:-~/.config}/user-dirs.dirs, unless it is the home folder itself, which
// there means "none"), else ~/Pictures, else the current folder; each only when it is a folder.
std::filesystem::path PicturesFolder();

// pellisan-YYYYMMDD-HHMMSS.png in `folder` after the local time `now`, with -2, -3, ... added
// while that name is taken.
std::filesystem::path FreeScreenFileName(const std::filesystem::path& folder, std::time_t now);

}  // namespace ce::host
