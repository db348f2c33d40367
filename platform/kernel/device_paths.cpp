// Resolution of device paths against the device root, name by name, without regard to
// letter case and without ever leaving the root.
#include "kernel/device_paths.h"

#include <climits>
#include <system_error>
#include <vector>

#include "ce/kernel.h"
#include "kernel/device.h"
#include "kernel/text.h"

namespace ce::kernel {

namespace {

namespace fs = std::filesystem;

// The names of a device path after "." and ".." are applied; ".." at the root stays there.
std::optional<std::vector<std::u16string_view>> SplitNames(std::u16string_view path, DWORD& error) {
    std::vector<std::u16string_view> names;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos) {
            end = path.size();
        }
        const std::u16string_view name = path.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == u".") {
            continue;
        }
        if (name == u"..") {
            if (!names.empty()) {
                names.pop_back();
            }
            continue;
        }
        if (name.find_first_of(std::u16string_view(u"/\0", 2)) != std::u16string_view::npos ||
            !text::IsWellFormed(name) || text::ToUtf8(name).size() > NAME_MAX) {
            error = ERROR_INVALID_NAME;
            return std::nullopt;
        }
        names.push_back(name);
    }
    return names;
}

bool IsWithin(const fs::path& inner, const fs::path& outer) {
    auto innerName = inner.begin();
    for (const fs::path& outerName : outer) {
        if (outerName.empty()) {
            continue;  // the empty name after a trailing separator
        }
        if (innerName == inner.end() || *innerName != outerName) {
            return false;
        }
        ++innerName;
    }
    return true;
}

EntryKind KindOfTarget(const fs::path& host) {
    struct stat status {};
    if (::stat(host.c_str(), &status) != 0) {
        return EntryKind::Unreachable;  // a dangling link
    }
    if (S_ISREG(status.st_mode)) {
        return EntryKind::File;
    }
    return S_ISDIR(status.st_mode) ? EntryKind::Folder : EntryKind::Unreachable;
}

// The host name of the entry in `folder` that `name` means: the exactly equal one if it
// exists, else the one equal without case (the first in byte order, should there be several,
// so that the choice never depends on the order the folder lists them); nullopt for none.
std::optional<std::string> FindEntryName(const fs::path& folder, std::u16string_view name) {
    const std::string exact = text::ToUtf8(name);
    struct stat status {};
    if (::lstat((folder / exact).c_str(), &status) == 0) {
        return exact;
    }
    std::optional<std::string> found;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string hostName = entry->path().filename().native();
        const std::optional<std::u16string> decoded = text::FromUtf8(hostName);
        if (decoded && text::EqualNoCase(*decoded, name) && (!found || hostName < *found)) {
            found = hostName;
        }
    }
    return found;
}

// Makes the missing folder `host`; a folder that appeared meanwhile is as good.
bool MakeFolder(const fs::path& host) {
    return ::mkdir(host.c_str(), 0777) == 0 || KindOf(host) == EntryKind::Folder;
}

}  // namespace

EntryKind KindOf(const fs::path& host) {
    struct stat status {};
    if (::lstat(host.c_str(), &status) != 0) {
        return EntryKind::Missing;
    }
    if (S_ISLNK(status.st_mode)) {
        std::error_code error;
        const fs::path target = fs::weakly_canonical(host, error);
        const fs::path root = fs::weakly_canonical(device::Root(), error);
        if (error || !IsWithin(target, root)) {
            return EntryKind::Unreachable;
        }
        return KindOfTarget(host);
    }
    if (S_ISREG(status.st_mode)) {
        return EntryKind::File;
    }
    return S_ISDIR(status.st_mode) ? EntryKind::Folder : EntryKind::Unreachable;
}

std::optional<HostPath> ResolvePath(std::u16string_view devicePath, DWORD& error,
                                    MissingFolders missingFolders, HostPath* blocker) {
    if (devicePath.empty()) {
        error = ERROR_PATH_NOT_FOUND;
        return std::nullopt;
    }
    std::optional<std::vector<std::u16string_view>> names = SplitNames(devicePath, error);
    if (!names) {
        return std::nullopt;
    }
    HostPath resolved{device::Root(), EntryKind::Folder, true};
    if (KindOf(resolved.host) != EntryKind::Folder) {
        if (blocker) {
            *blocker = resolved;
        }
        error = ERROR_PATH_NOT_FOUND;
        return std::nullopt;
    }
    for (size_t i = 0; i < names->size(); ++i) {
        const std::u16string_view name = (*names)[i];
        const std::optional<std::string> found = FindEntryName(resolved.host, name);
        resolved.host /= found ? *found : text::ToUtf8(name);
        resolved.kind = found ? KindOf(resolved.host) : EntryKind::Missing;
        resolved.isRoot = false;
        const bool last = i + 1 == names->size();
        if (last || resolved.kind == EntryKind::Folder) {
            continue;
        }
        if (resolved.kind == EntryKind::Missing && missingFolders == MissingFolders::Create &&
            MakeFolder(resolved.host)) {
            resolved.kind = EntryKind::Folder;
            continue;
        }
        if (blocker) {
            *blocker = resolved;
        }
        error = ERROR_PATH_NOT_FOUND;
        return std::nullopt;
    }
    return resolved;
}

bool IsReadOnly(const struct stat& status) {
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool IsReadOnly(const fs::path& host) {
    struct stat status {};
    return ::stat(host.c_str(), &status) == 0 && IsReadOnly(status);
}

}  // namespace ce::kernel
