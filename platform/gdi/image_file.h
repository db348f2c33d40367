// SPDX-License-Identifier: MIT
// Image files of surface pixels (0x00RRGGBB): PNG through libpng and binary PPM (P6), for
// screenshots of the device screen and pictures in tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace ce::gdi {

// Each returns false on failure with errno set and, when `reason` is given, a one-line reason
// in it ("No such file or directory", "pixel count does not match 240x320").
bool WritePng(const std::filesystem::path& path, std::span<const uint32_t> pixels, int width,
              int height, std::string* reason = nullptr);
bool WritePpm(const std::filesystem::path& path, std::span<const uint32_t> pixels, int width,
              int height, std::string* reason = nullptr);

}  // namespace ce::gdi
