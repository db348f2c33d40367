// SPDX-License-Identifier: MIT
// Device files: CreateFileW and the calls on its handles (read, write, flush, size, close).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "ce/kernel.h"
#include "kernel/device_paths.h"
#include "kernel/file_locks.h"
#include "kernel/host_errors.h"
#include "kernel/open_files.h"

namespace ce::kernel {

// Turns device paths into open host files and serves reads, writes, flushes, size queries and
// closes on the resulting handles. CreateFileW checks its arguments and resolves the path, then
// OpenResolved settles by entry kind and creation mode whether to go on. OpenHost gets the
// descriptor, and share lock, truncation and table entry follow in that order. The later calls
// look their handle up in the one table returned here, which is built on first use and owns each
// open file until CloseHandle removes it. Failures reach the caller through the last error.
HandleTable<OpenFile>& OpenFiles() {
    static HandleTable<OpenFile> files;
    return files;
}

}  // namespace ce::kernel

namespace {

using ce::kernel::EntryKind;
using ce::kernel::HostPath;
using ce::kernel::OpenFile;

HANDLE Fail(DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

bool OpensOnlyExisting(DWORD creation) {
    return creation == OPEN_EXISTING || creation == TRUNCATE_EXISTING;
}

bool Truncates(DWORD creation) {
    return creation == CREATE_ALWAYS || creation == TRUNCATE_EXISTING;
}

// The descriptor may write whenever the caller writes or the creation empties the file; the
// handle itself still allows only what the caller asked for.
bool Writes(DWORD access, DWORD creation) {
    return (access & GENERIC_WRITE) || Truncates(creation);
}

// Opens the existing file the entry leads to, or creates the missing entry, through the
// folder resolution opened (never through a link). What was opened is checked again: a file
// that another process replaced meanwhile by a folder or a special file is refused, and the
// read-only check is made on the file actually opened.
ce::kernel::UniqueFd OpenHost(const HostPath& path, DWORD access, DWORD creation, DWORD& error) {
    // Without O_NONBLOCK, opening a FIFO put in the file's place could hang before the type check
    // below. The flag is cleared again once the descriptor proves to be a regular file.
    const int flags = (Writes(access, creation) ? O_RDWR : O_RDONLY) | O_NONBLOCK;
    ce::kernel::UniqueFd fd;
    if (path.kind == EntryKind::Missing) {
        // O_EXCL makes the open fail with EEXIST if another process created the name after it was
        // resolved, so a file counted as new is new.
        do {
            fd = ce::kernel::UniqueFd(::openat(path.FolderFd(), path.name.c_str(),
                                               flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                               0666));
        } while (!fd.Valid() && errno == EINTR);
    } else {
        fd = ce::kernel::OpenTarget(path, flags);
    }
    if (!fd.Valid()) {
        error = ce::kernel::ErrorFromErrno(errno, ERROR_ACCESS_DENIED);
        return fd;
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        (path.kind == EntryKind::File && Writes(access, creation) &&
         ce::kernel::IsReadOnly(status)) ||
        ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = ERROR_ACCESS_DENIED;
        return ce::kernel::UniqueFd();
    }
    return fd;
}

HANDLE OpenResolved(const HostPath& path, DWORD access, DWORD shareMode, DWORD creation) {
    switch (path.kind) {
        case EntryKind::Folder:
            return Fail(ERROR_ACCESS_DENIED);
        case EntryKind::Unreachable:
            // A mode that needs an existing file sees an unreachable entry as absent, while one
            // that could create is refused: OPEN_EXISTING gives ERROR_FILE_NOT_FOUND, CREATE_NEW
            // gives ERROR_ACCESS_DENIED.
            return Fail(OpensOnlyExisting(creation) ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
        case EntryKind::Missing:
            if (OpensOnlyExisting(creation)) {
                return Fail(ERROR_FILE_NOT_FOUND);
            }
            if (ce::kernel::FolderIsReadOnly(path)) {
                return Fail(ERROR_ACCESS_DENIED);
            }
            break;
        case EntryKind::File:
            if (creation == CREATE_NEW) {
                return Fail(ERROR_FILE_EXISTS);
            }
            break;
    }
    const bool create = path.kind == EntryKind::Missing;
    DWORD error = ERROR_SUCCESS;
    ce::kernel::UniqueFd fd = OpenHost(path, access, creation, error);
    if (!fd.Valid()) {
        return Fail(error);
    }
    // flock locks belong to the open file description, so two opens within one process conflict
    // just as two processes do. The lock lasts as long as the descriptor stored in the table.
    if (!ce::kernel::LockForShareMode(fd.Get(), shareMode)) {
        return Fail(ERROR_SHARING_VIOLATION);
    }
    // Emptied only once the lock is held, so that a refused opener leaves the file untouched.
    if (!create && Truncates(creation) && ::ftruncate(fd.Get(), 0) != 0) {
        return Fail(ce::kernel::ErrorFromErrno(errno, ERROR_WRITE_FAULT));
    }
    auto file = std::make_unique<OpenFile>();
    file->fd = std::move(fd);
    // The rights come from the requested access, not from the descriptor's mode: GENERIC_READ with
    // CREATE_ALWAYS opens O_RDWR to truncate, yet WriteFile on that handle is refused.
    file->canRead = (access & GENERIC_READ) != 0;
    file->canWrite = (access & GENERIC_WRITE) != 0;
    const HANDLE handle = ce::kernel::OpenFiles().Add(std::move(file));
    // ERROR_ALREADY_EXISTS accompanies a valid handle here, telling the caller that CREATE_ALWAYS
    // or OPEN_ALWAYS met an existing file.
    const bool reopened = !create && (creation == CREATE_ALWAYS || creation == OPEN_ALWAYS);
    SetLastError(reopened ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

// The table keeps ownership, so the pointer must not be used after CloseHandle. On null the last
// error is already set, and callers just return their failure value.
OpenFile* FindFile(HANDLE handle) {
    OpenFile* file = ce::kernel::OpenFiles().Find(handle);
    if (!file) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return file;
}

}  // namespace

CE_API HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD shareMode, SECURITY_ATTRIBUTES*,
                          DWORD creation, DWORD, HANDLE) {
    // The range test relies on the creation modes being consecutive numbers from CREATE_NEW to
    // TRUNCATE_EXISTING.
    if (!path || creation < CREATE_NEW || creation > TRUNCATE_EXISTING ||
        (creation == TRUNCATE_EXISTING && !(access & GENERIC_WRITE))) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    DWORD error = ERROR_SUCCESS;
    const std::optional<HostPath> resolved = ce::kernel::ResolvePath(path, error);
    if (!resolved) {
        return Fail(error);
    }
    return OpenResolved(*resolved, access, shareMode, creation);
}

// Reads from the descriptor's current position until the request is filled or the file ends. With
// 10 bytes left and 16 requested, one read gives 10, the next gives 0, and the call returns TRUE
// with a count of 10.
CE_API BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD toRead, LPDWORD read, OVERLAPPED*) {
    if (read) {
        *read = 0;
    }
    OpenFile* file = FindFile(handle);
    if (!file) {
        return FALSE;
    }
    if (!file->canRead) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (!buffer && toRead > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto* bytes = static_cast<char*>(buffer);
    DWORD done = 0;
    while (done < toRead) {
        const ssize_t got = ::read(file->fd.Get(), bytes + done, toRead - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            SetLastError(ce::kernel::ErrorFromErrno(errno, ERROR_READ_FAULT));
            // Bytes that arrived before the failure are still reported, since the file position
            // has moved past them.
            if (read) {
                *read = done;
            }
            return FALSE;
        }
        if (got == 0) {
            break;  // the end of the file
        }
        done += static_cast<DWORD>(got);
    }
    if (read) {
        *read = done;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

CE_API BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD toWrite, LPDWORD written, OVERLAPPED*) {
    if (written) {
        *written = 0;
    }
    OpenFile* file = FindFile(handle);
    if (!file) {
        return FALSE;
    }
    if (!file->canWrite) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (!buffer && toWrite > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto* bytes = static_cast<const char*>(buffer);
    DWORD done = 0;
    while (done < toWrite) {
        // A host write may take fewer bytes than asked, so the loop resumes after those already
        // written.
        const ssize_t put = ::write(file->fd.Get(), bytes + done, toWrite - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            // A write that makes no progress on a regular file means the disk is full.
            SetLastError(put < 0 ? ce::kernel::ErrorFromErrno(errno, ERROR_WRITE_FAULT)
                                 : ERROR_DISK_FULL);
            if (written) {
                *written = done;
            }
            return FALSE;
        }
        done += static_cast<DWORD>(put);
    }
    if (written) {
        *written = done;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

CE_API BOOL CloseHandle(HANDLE handle) {
    // The removed object is a temporary destroyed at the end of this condition. Closing the same
    // handle again finds nothing and fails.
    if (!ce::kernel::OpenFiles().Remove(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

CE_API BOOL FlushFileBuffers(HANDLE handle) {
    OpenFile* file = FindFile(handle);
    if (!file) {
        return FALSE;
    }
    if (::fsync(file->fd.Get()) != 0) {
        SetLastError(ce::kernel::ErrorFromErrno(errno, ERROR_WRITE_FAULT));
        return FALSE;
    }
    return TRUE;
}

CE_API DWORD GetFileSize(HANDLE handle, LPDWORD sizeHigh) {
    OpenFile* file = FindFile(handle);
    struct stat status {};
    // FindFile has already set the error for an unknown handle, so just an fstat failure sets one
    // below.
    if (!file || ::fstat(file->fd.Get(), &status) != 0) {
        if (file) {
            SetLastError(ce::kernel::ErrorFromErrno(errno, ERROR_READ_FAULT));
        }
        return INVALID_FILE_SIZE;
    }
    const auto size = static_cast<uint64_t>(status.st_size);
    if (sizeHigh) {
        *sizeHigh = static_cast<DWORD>(size >> 32);
    }
    // A low half of 0xFFFFFFFF equals INVALID_FILE_SIZE, so callers need this cleared error to
    // tell a size from a failure. A size of 0x100000005 gives high 1 and low 5.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size);
}
