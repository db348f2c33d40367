// SPDX-License-Identifier: MIT
// The pictures folder read from the desktop's user-dirs.dirs, as xdg-user-dir reads it.
#include "host/pictures_folder.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace ce::host {

namespace {

namespace fs = std::filesystem;

// Chooses the folder for saved screens and a file name in it that is not taken yet. PicturesFolder
// tries the configured folder, then "Pictures" in the home folder, then the current folder; each
// of the first two must exist as a folder to be used. Environment treats an empty variable like an
// unset one, so both lead to the same fallback. File system errors are not reported: a failed
// check counts as "no".
std::optional<fs::path> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return fs::path(value);
}

// XDG_PICTURES_DIR from user-dirs.dirs: a line XDG_PICTURES_DIR="$HOME/Pictures" or with an
// absolute path; the last such line counts, as when the shell reads the file.
std::optional<fs::path> ConfiguredPictures(const fs::path& home) {
    std::optional<fs::path> config = Environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored in favour of ~/.config. If the file cannot be opened,
    // the loop below reads no line and the result is empty.
    std::ifstream file((config && config->is_absolute() ? *config : home / ".config") /
                       "user-dirs.dirs");
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    std::optional<fs::path> found;
    for (std::string line; std::getline(file, line);) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0 ||
            line.back() != '"') {
            continue;
        }
        std::string value = line.substr(start + kKey.size());
        value.pop_back();
        if (value.starts_with("$HOME")) {
            // relative_path drops the leading slash: joining home with "/Pictures" as it stands
            // would discard home and give "/Pictures".
            found = home / fs::path(value.substr(5)).relative_path();
        } else if (value.starts_with("/")) {
            found = fs::path(value);
        }
    }
    return found;
}

bool IsFolder(const fs::path& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

}  // namespace

fs::path PicturesFolder() {
    std::error_code ignored;
    if (std::optional<fs::path> home = Environment("HOME")) {
        std::optional<fs::path> configured = ConfiguredPictures(*home);
        // In user-dirs.dirs, pointing an entry at the home folder itself means that the folder is
        // disabled, so such an entry is passed over.
        if (configured && IsFolder(*configured) && !fs::equivalent(*configured, *home, ignored)) {
            return *configured;
        }
        if (IsFolder(*home / "Pictures")) {
            return *home / "Pictures";
        }
    }
    return fs::current_path(ignored);
}

fs::path FreeScreenFileName(const fs::path& folder, std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::error_code failure;
    fs::path candidate = folder / ("pellisan-" + std::string(stamp) + ".png");
    // Names taken within the same second get a counter from 2: after "-120000.png" comes
    // "-120000-2.png". If the check itself fails, exists returns false and the loop ends with the
    // current candidate.
    for (int n = 2; fs::exists(candidate, failure); ++n) {
        candidate = folder / ("pellisan-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    }
    return candidate;
}

}  // namespace ce::host
