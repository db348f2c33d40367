// SPDX-License-Identifier: MIT
// Starting the tests' children (Xvfb, pellisan, the hosts' probe) so that they end with the
// test even when it is killed (each is told to take SIGTERM when its parent goes), and waiting
// for them with a time limit.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ce::test {

struct ChildSetup {
    std::filesystem::path program;  // absolute
    std::vector<std::string> arguments;
    std::vector<std::string> environment;  // NAME=VALUE each
    std::filesystem::path folder;          // its current folder; empty keeps the test's
    std::filesystem::path outputFile = "/dev/null";
    std::filesystem::path errorFile = "/dev/null";
    std::optional<rlim_t> fileSizeLimit;  // RLIMIT_FSIZE in bytes; none keeps the test's
};

// The child's process id, or -1 when it could not be started.
pid_t StartChild(const ChildSetup& setup);

// The exit code of a wait status: the child's own, or 128 + the signal that ended it.
int ExitCodeOf(int status);
// The child's exit code once it has ended (it is then reaped), nullopt while it runs.
std::optional<int> ChildExitCode(pid_t child);
// Waits for the child's exit code at most `limit`; a child still running then is killed and
// kChildHung returned.
constexpr int kChildHung = -1;
int WaitForChild(pid_t child, std::chrono::milliseconds limit);

// The test's environment with `changes` applied (NAME -> VALUE); an empty value removes the
// variable.
std::vector<std::string> EnvironmentWith(
    const std::vector<std::pair<std::string, std::string>>& changes);

}  // namespace ce::test
