// SPDX-License-Identifier: MIT
// Maps errno values of host file calls to the platform's error codes.
#include "kernel/host_errors.h"

#include <cerrno>

#include "ce/kernel.h"

namespace ce::kernel {

// Groups host errno values under the nearest platform code, leaving the rest to the caller's
// fallback.
DWORD ErrorFromErrno(int hostError, DWORD fallback) {
    switch (hostError) {
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ELOOP:
        case ETXTBSY:
            return ERROR_ACCESS_DENIED;
        case EEXIST:
        case ENOTEMPTY:
            return ERROR_ALREADY_EXISTS;
        // This is what flock reports with LOCK_NB when another opener holds a conflicting lock.
        case EWOULDBLOCK:
            return ERROR_SHARING_VIOLATION;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return ERROR_DISK_FULL;
        case ENAMETOOLONG:
            return ERROR_INVALID_NAME;
        case EMFILE:
        case ENFILE:
            return ERROR_TOO_MANY_OPEN_FILES;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        case EBADF:
            return ERROR_INVALID_HANDLE;
        // The fallback lets the failed operation name itself: EIO becomes ERROR_READ_FAULT from
        // ReadFile but ERROR_WRITE_FAULT from WriteFile.
        default:
            return fallback;
    }
}

}  // namespace ce::kernel
