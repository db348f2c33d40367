// SPDX-License-Identifier: MIT
// Share modes as flock locks: exclusive for share mode 0, shared otherwise.
#include "kernel/file_locks.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "kernel/unique_fd.h"

namespace ce::kernel {

namespace {

bool TryLock(int fd, int operation) {
    int result;
    do {
        result = ::flock(fd, operation | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

}  // namespace

bool LockForShareMode(int fd, DWORD shareMode) {
    return TryLock(fd, shareMode == 0 ? LOCK_EX : LOCK_SH);
}

bool IsInUse(const HostPath& path) {
    UniqueFd probe = OpenTarget(path, O_RDONLY | O_NONBLOCK);
    // A file that cannot be opened to probe is left to the operation itself to report.
    return probe.Valid() && !TryLock(probe.Get(), LOCK_EX);
}

}  // namespace ce::kernel
