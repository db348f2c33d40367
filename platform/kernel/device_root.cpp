// SPDX-License-Identifier: MIT
// The device root: the host folder that is the device's "\", set by the host or taken from
// the environment, and made on first use.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>

#include "kernel/device.h"

namespace ce::device {

namespace {

struct RootState {
    std::mutex mutex;
    std::optional<std::filesystem::path> root;
    bool made = false;
};

RootState& State() {
    static RootState state;
    return state;
}

// The folder and those above it, with mkdir: std::filesystem::create_directories would map a
// block of the standard library's code that nothing else a start runs needs.
void MakeFolders(const std::filesystem::path& folder) {
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        ::mkdir(made.c_str(), 0777);
    }
}

std::optional<std::filesystem::path> FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

std::filesystem::path HomeFolder() {
    if (std::optional<std::filesystem::path> home = FromEnvironment("HOME")) {
        return *home;
    }
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? std::filesystem::path(user->pw_dir)
                                : std::filesystem::temp_directory_path();
}

std::filesystem::path DefaultRoot() {
    if (std::optional<std::filesystem::path> root = FromEnvironment("CE_DEVICE_ROOT")) {
        return *root;
    }
    std::optional<std::filesystem::path> data = FromEnvironment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid by its own rules and is ignored.
    if (!data || data->is_relative()) {
        data = HomeFolder() / ".local" / "share";
    }
    return *data / "pellisan-zidide" / "device";
}

}  // namespace

void SetRoot(const std::filesystem::path& root) {
    RootState& state = State();
    std::lock_guard lock(state.mutex);
    state.root = root;
    state.made = false;
}

const std::filesystem::path& Root() {
    RootState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.root) {
        state.root = DefaultRoot();
    }
    if (!state.made) {
        // A root that cannot be made shows up later as paths that cannot be found.
        MakeFolders(*state.root);
        state.made = true;
    }
    return *state.root;
}

}  // namespace ce::device
