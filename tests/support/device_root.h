// SPDX-License-Identifier: MIT
// A temporary device root for tests: a fresh host folder set as the device's "\" with
// ce::device::SetRoot, removed again (with everything in it) at the end.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ce::test {

class TemporaryDeviceRoot {
public:
    TemporaryDeviceRoot();
    ~TemporaryDeviceRoot();
    TemporaryDeviceRoot(const TemporaryDeviceRoot&) = delete;
    TemporaryDeviceRoot& operator=(const TemporaryDeviceRoot&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The host path of a device-relative path written with "/" ("Windows/pellisan.cfg").
    std::filesystem::path HostPath(const std::string& relativePath) const;
    // Writes a host file under the root, making its folders.
    void WriteFile(const std::string& relativePath, const std::string& bytes) const;
    // The bytes of a host file under the root, nullopt when there is none.
    std::optional<std::string> ReadFile(const std::string& relativePath) const;

private:
    std::filesystem::path path_;
};

// A test fixture whose every test runs in its own temporary device root.
class DeviceRootTest : public ::testing::Test {
protected:
    TemporaryDeviceRoot root_;
};

}  // namespace ce::test
