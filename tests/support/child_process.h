// Starting the tests' children (Xvfb, pellisan, the hosts' probe) so that they end with the
// test even when it is killed: each is told to take SIGTERM when its parent goes.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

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

// The test's environment with `changes` applied (NAME -> VALUE); an empty value removes the
// variable.
std::vector<std::string> EnvironmentWith(
    const std::vector<std::pair<std::string, std::string>>& changes);

}  // namespace ce::test
