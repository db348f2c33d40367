// Device paths inside the kernel: "\"-separated, absolute, case-insensitive and
// case-preserving names resolved against the device root, never leading out of it.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ce/types.h"

namespace ce::kernel {

enum class EntryKind {
    Missing,      // nothing by that name: it can be created
    File,         // a regular file (or a link to one inside the root)
    Folder,       // a folder (or a link to one inside the root)
    Unreachable,  // a link out of the root or a host special file: never opened nor replaced
};

struct HostPath {
    std::filesystem::path host;  // the entry's host path: the name found, or as given if missing
    EntryKind kind = EntryKind::Missing;
    bool isRoot = false;
};

enum class MissingFolders { Fail, Create };

// Resolves a device path. Each name matches the existing entry whose name is equal without
// regard to letter case (the exactly equal one when there are several); ".." at the root stays
// at the root. Fails with ERROR_INVALID_NAME for a name with "/" or NUL (or text that is not
// well-formed UTF-16), ERROR_PATH_NOT_FOUND when a folder on the way is missing or not a
// folder, unless `missingFolders` asks to create the missing ones. When a folder on the way
// fails, `blocker` (if given) receives the entry that stopped the resolution.
std::optional<HostPath> ResolvePath(std::u16string_view devicePath, DWORD& error,
                                    MissingFolders missingFolders = MissingFolders::Fail,
                                    HostPath* blocker = nullptr);

// The kind of a host entry as the device sees it (links followed only inside the root).
EntryKind KindOf(const std::filesystem::path& host);

// True when the host permissions give nobody write access: the device treats such an entry
// as read-only for every user, the superuser included.
bool IsReadOnly(const struct stat& status);
bool IsReadOnly(const std::filesystem::path& host);

}  // namespace ce::kernel
