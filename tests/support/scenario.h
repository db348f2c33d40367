// SPDX-License-Identifier: MIT
// Runs the real pellisan binary on the headless device with a script, and reads back what it
// left: the trace, the dump blocks in it, screenshots and the device's files.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ce::test {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // True when the two w x h regions hold the same pixels.
    bool SameRegion(int x1, int y1, int x2, int y2, int w, int h) const;
};

// Reads a PNG written by the `shot` command; an empty image when it cannot be read.
Image ReadPng(const std::filesystem::path& path);

struct RunResult {
    int exitCode = -1;
    std::vector<std::string> trace;  // one event a line, as written
    std::string standardError;

    // The lines of the n-th `dump` block (0 = first), without the "T dump" line.
    std::vector<std::string> Dump(int n = 0) const;
    // The trace lines whose event (the text after the time) starts with `prefix`.
    std::vector<std::string> Events(const std::string& prefix) const;
};

// A fresh device root and work folder per scenario, removed afterwards.
class Scenario {
public:
    Scenario();
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    // The random source replays these values (the deal is known in advance).
    void SetRandom(const std::vector<uint32_t>& values);
    // Later runs may write host files of at most `bytes` (RLIMIT_FSIZE).
    void SetFileSizeLimit(rlim_t bytes);
    // Runs pellisan with the script; shots with relative names land in Folder().
    RunResult Run(const std::string& script, const std::vector<std::string>& extraArgs = {});

    // Later runs start the program as the user "nobody" when the tests run as root, so that
    // host permissions hold for it as they do for a player; each run first hands the
    // scenario's files to that user. Returns why that cannot be done, empty when it can.
    std::string RunUnprivileged();

    const std::filesystem::path& DeviceRoot() const { return deviceRoot_; }
    const std::filesystem::path& Folder() const { return folder_; }
    // The bytes of a file under the device root ("windows/pellisan.cfg"), nullopt if absent.
    std::optional<std::vector<uint8_t>> DeviceFile(const std::string& relativePath) const;
    void WriteDeviceFile(const std::string& relativePath, const std::vector<uint8_t>& bytes);

private:
    std::filesystem::path folder_;
    std::filesystem::path deviceRoot_;
    std::optional<std::filesystem::path> randomFile_;
    std::optional<std::pair<uid_t, gid_t>> runAs_;
    std::optional<rlim_t> fileSizeLimit_;
};

}  // namespace ce::test
