// SPDX-License-Identifier: MIT
// The canonical 44-byte WAV header followed by little-endian samples.
#include "wav_file.h"

#include <string_view>

namespace wavsynth {

namespace {

// Builds a WAV file in memory: EncodeWav appends the header fields in their fixed order and then
// the samples, using Put for tags and Put16 and Put32 for numbers. Pushing the low byte first
// gives little-endian output whatever the host's byte order.
void Put(std::vector<uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

std::vector<uint8_t> EncodeWav(std::span<const int16_t> samples, int channels, int rate) {
    const auto dataSize = static_cast<uint32_t>(samples.size() * 2);
    const auto blockAlign = static_cast<uint32_t>(channels * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataSize);
    Put(out, "RIFF");
    // This size leaves out the 8 bytes of the RIFF tag and the size itself, hence 44 - 8 = 36: 100
    // samples give 236.
    Put32(out, 36 + dataSize);
    Put(out, "WAVE");
    Put(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, static_cast<uint32_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    Put32(out, static_cast<uint32_t>(rate) * blockAlign);
    Put16(out, blockAlign);
    Put16(out, 16);
    Put(out, "data");
    Put32(out, dataSize);
    for (int16_t sample : samples) {
        Put16(out, static_cast<uint16_t>(sample));
    }
    return out;
}

}  // namespace wavsynth
