// SPDX-License-Identifier: MIT
// Standard error held in a memory file and restored with dup2.
#include "host/sdl/held_standard_error.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

namespace ce::host {

// Points standard error at an in-memory file and keeps a duplicate of the original descriptor.
// Restore, shared by the constructor's failure path, Release and the destructor, puts it back and
// sets both members to -1, so a later call does nothing.
HeldStandardError::HeldStandardError() {
    std::fflush(stderr);
    held_ = memfd_create("pellisan-held-stderr", MFD_CLOEXEC);
    savedError_ = held_ < 0 ? -1 : fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (savedError_ < 0 || dup2(held_, STDERR_FILENO) < 0) {
        Restore(false);
    }
}

HeldStandardError::~HeldStandardError() {
    Restore(false);
}

void HeldStandardError::Release() {
    Restore(true);
}

void HeldStandardError::Restore(bool passOn) {
    if (savedError_ >= 0) {
        std::fflush(stderr);
        dup2(savedError_, STDERR_FILENO);
        close(savedError_);
        savedError_ = -1;
        if (passOn && held_ >= 0) {
            char buffer[4096];
            ssize_t count = 0;
            // pread takes its own offset, so the file position, which the held writes moved
            // forward, needs no rewind.
            for (off_t at = 0; (count = pread(held_, buffer, sizeof buffer, at)) > 0; at += count) {
                if (write(STDERR_FILENO, buffer, static_cast<size_t>(count)) < 0) {
                    break;
                }
            }
        }
    }
    if (held_ >= 0) {
        close(held_);
        held_ = -1;
    }
}

}  // namespace ce::host
