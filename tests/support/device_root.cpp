// SPDX-License-Identifier: MIT
// The temporary device root of the tests.
#include "support/device_root.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "kernel/device.h"

namespace ce::test {

namespace {

// Makes every entry under `folder` writable again so that it can be removed, whatever a
// test did to its permissions.
void MakeWritable(const std::filesystem::path& folder) {
    std::error_code error;
    // The folder itself comes first, as the iterator must be able to open it. Errors go to a code
    // because the destructor calls this and must not throw.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
         !error && entry != std::filesystem::recursive_directory_iterator();
         entry.increment(error)) {
        // permissions follows links, so changing one would alter its target, possibly outside the
        // root. Each folder is opened up before increment descends into it.
        if (!entry->is_symlink()) {
            std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        }
    }
}

}  // namespace

TemporaryDeviceRoot::TemporaryDeviceRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ce-device-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` then holds the real folder's name.
    if (!::mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot make a temporary device root from " << pattern;
    }
    path_ = pattern;
    ce::device::SetRoot(path_);
}

TemporaryDeviceRoot::~TemporaryDeviceRoot() {
    // Must precede remove_all, which cannot empty a folder without write permission.
    MakeWritable(path_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TemporaryDeviceRoot::HostPath(const std::string& relativePath) const {
    // The path must not begin with "/", since joining an absolute path discards the root.
    return path_ / relativePath;
}

void TemporaryDeviceRoot::WriteFile(const std::string& relativePath,
                                    const std::string& bytes) const {
    const std::filesystem::path host = HostPath(relativePath);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream file(host, std::ios::binary | std::ios::trunc);
    file << bytes;
    // The stream keeps its failure state, so one check covers both opening and writing.
    if (!file) {
        ADD_FAILURE() << "cannot write " << host;
    }
}

std::optional<std::string> TemporaryDeviceRoot::ReadFile(const std::string& relativePath) const {
    std::ifstream file(HostPath(relativePath), std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    // An empty file adds nothing and gives an empty string, not nullopt.
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace ce::test
