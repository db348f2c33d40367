// SPDX-License-Identifier: MIT
// Reading, checking and writing the desktop window's settings file. Plain POSIX reads, not
// iostreams: a stream's first use sets up the standard library's locales, which would add
// about half a megabyte of resident pages to every windowed start for a file of three lines.
#include "host/sdl/window_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "user/screen_layout.h"

namespace ce::host {
namespace {

// Larger than any display; a bigger number is damage, not a size.
constexpr int kLargestSide = 32768;
// A settings file is a few lines; anything much bigger is not one.
constexpr size_t kLargestFile = 4096;

// An unset, an empty and a relative value all count as absent; a relative one would make the
// file's place depend on the working directory.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0' || value[0] != '/') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

// The whole text must be one decimal number that fits an int: from_chars skips no blanks and takes
// no plus sign, and the end check refuses "640x" or a trailing carriage return. A minus sign does
// pass here; the range check in ParseWindowSettings stops it.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::filesystem::path> WindowSettingsPath() {
    std::optional<std::filesystem::path> config = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
    if (!config) {
        std::optional<std::filesystem::path> home = AbsoluteFromEnvironment("HOME");
        if (!home) {
            return std::nullopt;
        }
        config = *home / ".config";
    }
    return *config / "pellisan-zidide" / "window";
}

std::optional<WindowSettings> ParseWindowSettings(std::string_view text) {
    std::optional<int> width, height, fullScreen;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Each pass removes at least one character, so the loop ends even on blank lines, and a
        // last line without a newline is still read.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        size_t space = line.find(' ');
        std::string_view name = line.substr(0, space);
        std::optional<int>* setting = name == "width"        ? &width
                                      : name == "height"     ? &height
                                      : name == "fullscreen" ? &fullScreen
                                                             : nullptr;
        if (setting == nullptr) {
            continue;
        }
        // A repeated setting spoils the whole text instead of the last one winning; a bare "width"
        // without a value does too.
        if (space == std::string_view::npos || setting->has_value()) {
            return std::nullopt;
        }
        *setting = WholeNumber(line.substr(space + 1));
        if (!setting->has_value()) {
            return std::nullopt;
        }
    }
    // The presence tests come first because the comparisons dereference the optionals. Both limits
    // are inclusive: a side of 32768 passes, 32769 does not.
    if (!width || !height || !fullScreen || *width < kScreenWidth || *height < kScreenHeight ||
        *width > kLargestSide || *height > kLargestSide || (*fullScreen != 0 && *fullScreen != 1)) {
        return std::nullopt;
    }
    return WindowSettings{*width, *height, *fullScreen == 1};
}

std::string FormatWindowSettings(const WindowSettings& settings) {
    return "width " + std::to_string(settings.width) + "\nheight " +
           std::to_string(settings.height) + "\nfullscreen " + (settings.fullScreen ? "1" : "0") +
           "\n";
}

std::optional<WindowSettings> ReadWindowSettings(const std::filesystem::path& path,
                                                 std::string& complaint) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // No file is the normal state before the first save, so only other errors are worth a
        // complaint.
        if (errno != ENOENT) {
            complaint =
                "cannot read " + path.string() + " (" + std::strerror(errno) + "); it is ignored";
        }
        return std::nullopt;
    }
    // One byte beyond the limit, so that a length of 4097 reveals an oversized file without
    // reading the rest of it.
    std::string text(kLargestFile + 1, '\0');
    size_t length = 0;
    ssize_t got = 0;
    // An interrupted read adds nothing to length and is tried again, so a negative `got` after the
    // loop means a real error.
    while (length < text.size() &&
           (got = read(fd, text.data() + length, text.size() - length)) != 0) {
        if (got < 0 && errno != EINTR) {
            break;
        }
        length += got > 0 ? static_cast<size_t>(got) : 0;
    }
    close(fd);
    text.resize(length);
    std::optional<WindowSettings> settings;
    if (got >= 0 && length <= kLargestFile) {
        settings = ParseWindowSettings(text);
    }
    if (!settings) {
        complaint = path.string() + " is damaged; it is ignored";
    }
    return settings;
}

bool WriteWindowSettings(const std::filesystem::path& path, const WindowSettings& settings,
                         std::string& error) {
    // The result goes unchecked because a missing folder makes the open below fail, which is
    // reported.
    std::error_code made;
    std::filesystem::create_directories(path.parent_path(), made);
    // In the same folder, so that the rename stays within one file system; the process id keeps
    // two running processes off each other's file.
    std::filesystem::path fresh = path;
    fresh += ".new-" + std::to_string(getpid());
    int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::string text = FormatWindowSettings(settings);
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    bool written = fd >= 0 &&
                   write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                   fsync(fd) == 0;
    // Saved now, since close may overwrite errno; a close error counts only when everything before
    // it succeeded.
    int writeError = errno;
    if (fd >= 0 && close(fd) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (written && rename(fresh.c_str(), path.c_str()) == 0) {
        return true;
    }
    error =
        "cannot write " + path.string() + " (" + std::strerror(written ? errno : writeError) + ")";
    // Any earlier settings file is still in place; only the partial new one goes.
    unlink(fresh.c_str());
    return false;
}

}  // namespace ce::host
