// SPDX-License-Identifier: MIT
// Writes the C++ source that embeds the synthesised WAV files into the device library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wavsynth {

struct EmbeddedFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

// The source text: one byte array per file and DefaultSoundFiles() listing them in order,
// as declared by the device's sound/default_sound_data.h.
std::string EmbeddedSource(const std::vector<EmbeddedFile>& files);

}  // namespace wavsynth
