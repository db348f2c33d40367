// SPDX-License-Identifier: MIT
// Fuzzes the WAV decoder with any bytes: besides crashes and undefined behaviour, a decoded
// sound must be well formed and decode to the same samples again once re-encoded.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <variant>
#include <vector>

#include "sound/wav_decoder.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_wav: %s\n", what);
    std::abort();
}

void Put16(std::vector<uint8_t>& bytes, uint32_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& bytes, uint32_t value) {
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

void PutTag(std::vector<uint8_t>& bytes, const char* tag) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

// The sound as a plain 16-bit PCM file.
std::vector<uint8_t> Encode(const ce::sound::DecodedSound& sound) {
    const auto dataSize = static_cast<uint32_t>(sound.samples.size() * 2);
    const auto channels = static_cast<uint32_t>(sound.channels);
    const auto rate = static_cast<uint32_t>(sound.rate);
    std::vector<uint8_t> bytes;
    PutTag(bytes, "RIFF");
    Put32(bytes, 36 + dataSize);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, 1);
    Put16(bytes, channels);
    Put32(bytes, rate);
    Put32(bytes, rate * channels * 2);
    Put16(bytes, channels * 2);
    Put16(bytes, 16);
    PutTag(bytes, "data");
    Put32(bytes, dataSize);
    for (int16_t sample : sound.samples) {
        Put16(bytes, static_cast<uint16_t>(sample));
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto result = ce::sound::DecodeWav(std::span<const uint8_t>(data, size));
    const auto* sound = std::get_if<ce::sound::DecodedSound>(&result);
    if (sound == nullptr) {
        return 0;
    }
    if (sound->channels < 1 || sound->channels > 2) {
        Fail("a decoded sound has an impossible channel count");
    }
    if (sound->rate < 1000 || sound->rate > 192000) {
        Fail("a decoded sound has a rate outside 1000-192000 Hz");
    }
    if (sound->samples.size() % static_cast<size_t>(sound->channels) != 0) {
        Fail("a decoded sound ends with a partial frame");
    }
    // 8-bit input yields at most one sample per byte, wider input fewer.
    if (sound->samples.size() > size) {
        Fail("a decoded sound holds more samples than the file has bytes");
    }
    const std::vector<uint8_t> again = Encode(*sound);
    if (again.size() > ce::sound::kLargestWavFile) {
        return 0;  // 8-bit input re-encoded as 16-bit may pass the largest file there is
    }
    auto second = ce::sound::DecodeWav(again);
    const auto* resound = std::get_if<ce::sound::DecodedSound>(&second);
    if (resound == nullptr) {
        Fail("a re-encoded sound does not decode");
    }
    if (resound->channels != sound->channels || resound->rate != sound->rate ||
        resound->samples != sound->samples) {
        Fail("a re-encoded sound decodes to different samples");
    }
    return 0;
}
