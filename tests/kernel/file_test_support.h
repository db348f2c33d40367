// SPDX-License-Identifier: MIT
// Helpers shared by the device-file tests: opening by device path, reading a handle whole,
// and running a piece of a test in a child process (a second opener, a resource limit).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "ce/kernel.h"
#include "support/device_root.h"

namespace ce::test {

inline HANDLE OpenDeviceFile(const char16_t* path, DWORD access, DWORD creation,
                             DWORD shareMode = 0) {
    return CreateFileW(path, access, shareMode, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The whole content behind an open handle, read from its current position.
inline std::string ReadRest(HANDLE file) {
    std::string bytes;
    char chunk[256];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) {
        bytes.append(chunk, got);
    }
    return bytes;
}

// Runs `body` in a forked child and returns its result (0-255), or -1 if it did not exit.
inline int RunInChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace ce::test
