// SPDX-License-Identifier: MIT
// Saving the device screen to a file: the script's `shot` and the desktop window's F12.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace ce::host {

// Writes the 240x320 screen (0x00RRGGBB pixels) as binary PPM (P6) when `path` ends in ".ppm",
// otherwise as PNG. False with `error` set when the file cannot be written.
bool SaveScreen(const std::filesystem::path& path, std::span<const uint32_t> pixels,
                std::string& error);

}  // namespace ce::host
