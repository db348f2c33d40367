// SPDX-License-Identifier: MIT
// Writes 16-bit PCM samples as the bytes of a RIFF/WAVE file.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace wavsynth {

std::vector<uint8_t> EncodeWav(std::span<const int16_t> samples, int channels, int rate);

}  // namespace wavsynth
