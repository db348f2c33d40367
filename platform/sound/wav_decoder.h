// SPDX-License-Identifier: MIT
// The WAV decoder: bytes of a RIFF/WAVE file in, signed 16-bit interleaved samples out. A
// pure function, so that a fuzzer can drive it with any bytes at all.
#pragma once

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace ce::sound {

// The largest WAV file the device plays: 4 MB, about 24 seconds of CD-quality stereo, far
// above any sound of a game. A larger one is refused before it is read.
inline constexpr size_t kLargestWavFile = 4 * 1024 * 1024;

struct DecodedSound {
    std::vector<int16_t> samples;  // interleaved, `channels` per frame
    int channels = 0;
    int rate = 0;
};

enum class WavError {
    NotRiffWave,        // no "RIFF" ... "WAVE" header
    MissingFormat,      // no complete "fmt " chunk before the end
    MissingData,        // no "data" chunk
    DataPastEnd,        // the data chunk claims more bytes than the file holds
    UnsupportedFormat,  // not integer PCM of 8, 16, 24 or 32 bits, or more than two channels
    ImpossibleFormat,   // zero channels, a rate outside 1000-192000 Hz
    TooLarge,           // more than kLargestWavFile bytes
};

// The playable sound in `bytes`, or why there is none. Chunks may come in any order; odd
// sizes are padded to even ones; a trailing partial frame is dropped.
std::variant<DecodedSound, WavError> DecodeWav(std::span<const uint8_t> bytes);

}  // namespace ce::sound
