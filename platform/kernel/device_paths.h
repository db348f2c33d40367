// SPDX-License-Identifier: MIT
// Device paths inside the kernel: "\"-separated, absolute, case-insensitive and
// case-preserving names resolved against the device root, never leading out of it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "ce/types.h"
#include "kernel/unique_fd.h"

namespace ce::kernel {

enum class EntryKind {
    Missing,      // nothing by that name: it can be created
    File,         // a regular file (or a link to one inside the root)
    Folder,       // a folder (or a link to one inside the root)
    Unreachable,  // a link out of the root or a host special file: never opened nor replaced
};

// The open folders from the device root down to one folder, the root first. Every operation
// works from these descriptors, never from a host path name, so that what resolution checked
// is what is used, whatever another process renames or links meanwhile.
using FolderChain = std::vector<std::shared_ptr<const UniqueFd>>;

struct HostPath {
    std::filesystem::path host;  // the entry's host path, for messages only
    EntryKind kind = EntryKind::Missing;
    bool isRoot = false;
    FolderChain folder;  // the folder that holds the entry (the root holds itself as ".")
    std::string name;    // the entry's host name in it: the name found, or as given if missing
    // Where the entry leads: the entry itself, or the end of a link that stays inside the root.
    FolderChain targetFolder;
    std::string targetName;

    int FolderFd() const { return folder.back()->Get(); }
    int TargetFolderFd() const { return targetFolder.back()->Get(); }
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

// The entry `hostName` of an open folder, as the device sees it (links followed only inside
// the root).
HostPath EntryIn(const FolderChain& folder, const std::filesystem::path& folderHost,
                 const std::string& hostName);
// The open chain of a resolved folder; nullopt when it is no longer a folder.
std::optional<FolderChain> EnterFolder(const HostPath& folder);
// The host names in an open folder, "." and ".." left out. `error`, when given, is set to the
// host's reason when the folder cannot be listed (no permission to read it, ...).
std::vector<std::string> EntryNames(const FolderChain& folder, std::error_code* error = nullptr);

// Opens where the entry leads, never through a link (O_NOFOLLOW | O_CLOEXEC are added).
UniqueFd OpenTarget(const HostPath& path, int flags, mode_t mode = 0);
// The host status of where the entry leads; false when it cannot be had.
bool StatTarget(const HostPath& path, struct stat& status);

// True when the host permissions give nobody write access: the device treats such an entry
// as read-only for every user, the superuser included.
bool IsReadOnly(const struct stat& status);
bool IsReadOnly(const HostPath& path);
// True when the folder holding the entry is read-only: nothing can be created, removed or
// renamed in it.
bool FolderIsReadOnly(const HostPath& path);

}  // namespace ce::kernel
