// SPDX-License-Identifier: MIT
// The bytes of the device's own sounds, generated at build time by tools/wavsynth.
#pragma once

#include <cstdint>
#include <span>

namespace ce::sound {

struct DefaultSoundFile {
    const char16_t* name;  // the file name in "\Windows"
    std::span<const uint8_t> bytes;
};

std::span<const DefaultSoundFile> DefaultSoundFiles();

}  // namespace ce::sound
