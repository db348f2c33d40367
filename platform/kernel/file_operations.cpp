// SPDX-License-Identifier: MIT
// Device file operations by path: attributes, deleting, making folders and moving.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "ce/kernel.h"
#include "kernel/device_paths.h"
#include "kernel/file_locks.h"
#include "kernel/host_errors.h"
#include "kernel/text.h"
#include "kernel/unique_fd.h"

namespace {

using ce::kernel::EntryKind;
using ce::kernel::HostPath;

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

std::optional<HostPath> Resolve(LPCWSTR path) {
    if (!path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    DWORD error = ERROR_SUCCESS;
    std::optional<HostPath> resolved = ce::kernel::ResolvePath(path, error);
    if (!resolved) {
        SetLastError(error);
    }
    return resolved;
}

// Why the folder holding `path` refuses a new, removed or renamed entry, or ERROR_SUCCESS.
DWORD FolderRefusal(const HostPath& path) {
    return ce::kernel::FolderIsReadOnly(path) ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

// Why an existing file cannot be deleted or replaced, or ERROR_SUCCESS.
DWORD RemovalRefusal(const HostPath& path) {
    if (path.kind != EntryKind::File || ce::kernel::IsReadOnly(path)) {
        return ERROR_ACCESS_DENIED;
    }
    if (ce::kernel::IsInUse(path)) {
        return ERROR_SHARING_VIOLATION;
    }
    return FolderRefusal(path);
}

bool SameEntry(const HostPath& a, const HostPath& b) {
    struct stat first {};
    struct stat second {};
    return ce::kernel::StatTarget(a, first) && ce::kernel::StatTarget(b, second) &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The host name a move ends at in the target's folder: the existing target, or the name as
// given when the target is the source itself under another letter case (a change of case only).
std::string MoveTargetName(const HostPath& from, const HostPath& to, LPCWSTR toPath) {
    if (to.kind == EntryKind::Missing || !SameEntry(from, to)) {
        return to.name;
    }
    std::u16string_view name(toPath);
    return ce::text::ToUtf8(name.substr(name.find_last_of(u'\\') + 1));
}

// Why `from` cannot be moved to `to`, or ERROR_SUCCESS.
DWORD MoveRefusal(const HostPath& from, const HostPath& to, DWORD flags) {
    if (from.kind == EntryKind::Missing || from.kind == EntryKind::Unreachable) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (from.isRoot || to.isRoot) {
        return ERROR_ACCESS_DENIED;
    }
    if (from.kind == EntryKind::File && ce::kernel::IsInUse(from)) {
        return ERROR_SHARING_VIOLATION;
    }
    if (DWORD refusal = FolderRefusal(from)) {
        return refusal;
    }
    if (to.kind == EntryKind::Missing) {
        return FolderRefusal(to);
    }
    if (SameEntry(from, to)) {
        return ERROR_SUCCESS;
    }
    if (!(flags & MOVEFILE_REPLACE_EXISTING)) {
        return ERROR_ALREADY_EXISTS;
    }
    return from.kind == EntryKind::Folder ? ERROR_ACCESS_DENIED : RemovalRefusal(to);
}

// A file that replaces another takes over its permissions, and its owner where the process
// may give it away, so that a private file stays private.
void TakeOverPermissions(const HostPath& from, const HostPath& replaced) {
    struct stat old {};
    if (from.kind != EntryKind::File || !ce::kernel::StatTarget(replaced, old)) {
        return;
    }
    ce::kernel::UniqueFd file = ce::kernel::OpenTarget(from, O_RDONLY | O_NONBLOCK);
    struct stat status {};
    if (!file.Valid() || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return;
    }
    // Only a privileged process may give a file away; for others the owner stays the caller.
    const bool sameOwner = status.st_uid == old.st_uid && status.st_gid == old.st_gid;
    if (!sameOwner && ::fchown(file.Get(), old.st_uid, old.st_gid) != 0 && errno != EPERM) {
        return;
    }
    ::fchmod(file.Get(), old.st_mode & 07777);
}

// Makes the entries of an open folder durable.
bool FlushFolder(int folder) {
    ce::kernel::UniqueFd listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return listing.Valid() && ::fsync(listing.Get()) == 0;
}

}  // namespace

CE_API DWORD GetFileAttributesW(LPCWSTR path) {
    const std::optional<HostPath> resolved = Resolve(path);
    if (!resolved) {
        return INVALID_FILE_ATTRIBUTES;
    }
    if (resolved->kind == EntryKind::Missing || resolved->kind == EntryKind::Unreachable) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = resolved->kind == EntryKind::Folder ? FILE_ATTRIBUTE_DIRECTORY : 0;
    if (ce::kernel::IsReadOnly(*resolved)) {
        attributes |= FILE_ATTRIBUTE_READONLY;
    }
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

CE_API BOOL DeleteFileW(LPCWSTR path) {
    const std::optional<HostPath> resolved = Resolve(path);
    if (!resolved) {
        return FALSE;
    }
    if (resolved->kind == EntryKind::Missing || resolved->kind == EntryKind::Unreachable) {
        return Fail(ERROR_FILE_NOT_FOUND);
    }
    if (DWORD refusal = RemovalRefusal(*resolved)) {
        return Fail(refusal);
    }
    if (::unlinkat(resolved->FolderFd(), resolved->name.c_str(), 0) != 0) {
        return Fail(ce::kernel::ErrorFromErrno(errno, ERROR_ACCESS_DENIED));
    }
    return TRUE;
}

CE_API BOOL CreateDirectoryW(LPCWSTR path, SECURITY_ATTRIBUTES*) {
    const std::optional<HostPath> resolved = Resolve(path);
    if (!resolved) {
        return FALSE;
    }
    if (resolved->kind != EntryKind::Missing) {
        return Fail(ERROR_ALREADY_EXISTS);
    }
    if (DWORD refusal = FolderRefusal(*resolved)) {
        return Fail(refusal);
    }
    if (::mkdirat(resolved->FolderFd(), resolved->name.c_str(), 0777) != 0) {
        return Fail(ce::kernel::ErrorFromErrno(errno, ERROR_ACCESS_DENIED));
    }
    return TRUE;
}

CE_API BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags) {
    const std::optional<HostPath> source = Resolve(from);
    const std::optional<HostPath> target = source ? Resolve(to) : std::nullopt;
    if (!target) {
        return FALSE;
    }
    if (DWORD refusal = MoveRefusal(*source, *target, flags)) {
        return Fail(refusal);
    }
    if (target->kind == EntryKind::File && !SameEntry(*source, *target)) {
        TakeOverPermissions(*source, *target);
    }
    // renameat(2) replaces the target atomically: a reader sees the old file or the new one.
    if (::renameat(source->FolderFd(), source->name.c_str(), target->FolderFd(),
                   MoveTargetName(*source, *target, to).c_str()) != 0) {
        return Fail(ce::kernel::ErrorFromErrno(errno, ERROR_ACCESS_DENIED));
    }
    if ((flags & MOVEFILE_WRITE_THROUGH) &&
        (!FlushFolder(target->FolderFd()) ||
         (source->FolderFd() != target->FolderFd() && !FlushFolder(source->FolderFd())))) {
        return Fail(ce::kernel::ErrorFromErrno(errno, ERROR_WRITE_FAULT));
    }
    return TRUE;
}
