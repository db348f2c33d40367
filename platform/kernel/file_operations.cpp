// Device file operations by path: attributes, deleting, making folders and moving.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "ce/kernel.h"
#include "kernel/device_paths.h"
#include "kernel/file_locks.h"
#include "kernel/host_errors.h"
#include "kernel/text.h"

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
    return ce::kernel::IsReadOnly(path.host.parent_path()) ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

// Why an existing file cannot be deleted or replaced, or ERROR_SUCCESS.
DWORD RemovalRefusal(const HostPath& path) {
    if (path.kind != EntryKind::File || ce::kernel::IsReadOnly(path.host)) {
        return ERROR_ACCESS_DENIED;
    }
    if (ce::kernel::IsInUse(path.host)) {
        return ERROR_SHARING_VIOLATION;
    }
    return FolderRefusal(path);
}

bool SameEntry(const HostPath& a, const HostPath& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.host.c_str(), &first) == 0 && ::stat(b.host.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The host path a move ends at: the existing target, or the name as given when the target
// is the source itself under another letter case (a change of case only).
std::filesystem::path MoveTarget(const HostPath& from, const HostPath& to, LPCWSTR toPath) {
    if (to.kind == EntryKind::Missing || !SameEntry(from, to)) {
        return to.host;
    }
    std::u16string_view name(toPath);
    name = name.substr(name.find_last_of(u'\\') + 1);
    std::filesystem::path renamed = to.host;
    renamed.replace_filename(ce::text::ToUtf8(name));
    return renamed;
}

// Why `from` cannot be moved to `to`, or ERROR_SUCCESS.
DWORD MoveRefusal(const HostPath& from, const HostPath& to, DWORD flags) {
    if (from.kind == EntryKind::Missing || from.kind == EntryKind::Unreachable) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (from.isRoot || to.isRoot) {
        return ERROR_ACCESS_DENIED;
    }
    if (from.kind == EntryKind::File && ce::kernel::IsInUse(from.host)) {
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
    if (ce::kernel::IsReadOnly(resolved->host)) {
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
    if (::unlink(resolved->host.c_str()) != 0) {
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
    if (::mkdir(resolved->host.c_str(), 0777) != 0) {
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
    // rename(2) replaces the target atomically: a reader sees the old file or the new one.
    if (::rename(source->host.c_str(), MoveTarget(*source, *target, to).c_str()) != 0) {
        return Fail(ce::kernel::ErrorFromErrno(errno, ERROR_ACCESS_DENIED));
    }
    return TRUE;
}
