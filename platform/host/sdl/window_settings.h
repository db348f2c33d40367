// SPDX-License-Identifier: MIT
// The desktop window's own settings, kept between runs in a small text file of the host's
// (never in the device folder, whose contents belong to the device): the window's size and
// whether it was full screen.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ce::host {

struct WindowSettings {
    int width = 0;  // of the window when not full screen
    int height = 0;
    bool fullScreen = false;

    bool operator==(const WindowSettings&) const = default;
};

// ${XDG_CONFIG_HOME:-~/.config}/pellisan-zidide/window; nullopt when there is no home folder.
std::optional<std::filesystem::path> WindowSettingsPath();

// The file's text: "width N", "height N" and "fullscreen 0|1" lines, in any order; unknown
// lines are left for later versions. Nullopt when a setting is missing, repeated or out of
// range (a window smaller than the device screen).
std::optional<WindowSettings> ParseWindowSettings(std::string_view text);
std::string FormatWindowSettings(const WindowSettings& settings);

// Nullopt without `complaint` when there is no file; nullopt with it when the file is
// unreadable or damaged.
std::optional<WindowSettings> ReadWindowSettings(const std::filesystem::path& path,
                                                 std::string& complaint);
// Writes a new file beside and renames it over the old one, so that a reader sees either.
bool WriteWindowSettings(const std::filesystem::path& path, const WindowSettings& settings,
                         std::string& error);

}  // namespace ce::host
