// SPDX-License-Identifier: MIT
// Runs a program built on the device's start-up (the host probe, or pellisan) as its own
// process in a fresh folder, and reads back its exit code, standard streams and trace.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ce::test {

struct HostRun {
    int exitCode = -1;
    std::string standardOutput;
    std::string standardError;
    std::vector<std::string> trace;

    // The event of each trace line (the text after the device time) starting with `prefix`.
    std::vector<std::string> Events(const std::string& prefix) const;
    // The lines of the n-th dump block, without the "T dump" line.
    std::vector<std::string> Dump(int n = 0) const;
};

class HostFolder {
public:
    HostFolder();
    ~HostFolder();
    HostFolder(const HostFolder&) = delete;
    HostFolder& operator=(const HostFolder&) = delete;

    const std::filesystem::path& Path() const { return folder_; }
    std::filesystem::path DeviceRoot() const { return folder_ / "device"; }
    std::filesystem::path Write(const std::string& name, const std::string& content) const;

    // Runs `binary` with `arguments` in this folder, with `environment` changes (an empty
    // value removes the variable); killed after 60 s.
    HostRun Run(const std::string& binary, const std::vector<std::string>& arguments,
                const std::map<std::string, std::string>& environment = {}) const;
    // The host probe with --device, --script and --trace set, then `extra` options.
    HostRun RunProbe(const std::string& script, const std::vector<std::string>& extra = {}) const;

    // Starts `binary` in the background; Stop ends it with SIGTERM and waits.
    pid_t Start(const std::string& binary, const std::vector<std::string>& arguments,
                const std::map<std::string, std::string>& environment) const;
    static int Stop(pid_t child);

    std::vector<std::string> ReadLines(const std::string& name) const;

private:
    std::filesystem::path folder_;
};

}  // namespace ce::test
