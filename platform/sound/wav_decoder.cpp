// SPDX-License-Identifier: MIT
// Decodes RIFF/WAVE files of integer PCM into signed 16-bit samples, checking every size
// against the bytes there are.
#include "sound/wav_decoder.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace ce::sound {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr size_t kBasicFormatSize = 16;
constexpr size_t kExtensibleFormatSize = 40;
constexpr int kLowestRate = 1000;
constexpr int kHighestRate = 192000;

// Little-endian, so the bytes 34 12 (hex) read as 0x1234. There is no bounds check here: the
// caller must know that both bytes exist.
uint16_t Read16(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t Read32(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

bool HasTag(std::span<const uint8_t> bytes, size_t at, std::string_view tag) {
    // The length test comes first, so a file too short for the tag is a mismatch and not a read
    // past the end.
    return bytes.size() >= at + 4 &&
           std::string_view(reinterpret_cast<const char*>(&bytes[at]), 4) == tag;
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int rate = 0;
    int bitsPerSample = 0;
    uint16_t subFormatTag = 0;  // the first two bytes of an extensible format's GUID
};

// Reads up to offset 15 without a check, relying on FindChunks to keep no format chunk shorter
// than kBasicFormatSize.
Format ParseFormat(std::span<const uint8_t> chunk) {
    Format format;
    format.tag = Read16(chunk, 0);
    format.channels = Read16(chunk, 2);
    // Capped at 192001, which fits an int and still fails the upper bound in CheckFormat, however
    // large the rate in the file is.
    format.rate = static_cast<int>(std::min<uint32_t>(Read32(chunk, 4), kHighestRate + 1));
    format.bitsPerSample = Read16(chunk, 14);
    // An extensible chunk shorter than 40 bytes leaves subFormatTag at 0, which CheckFormat then
    // refuses as not PCM.
    if (format.tag == kFormatExtensible && chunk.size() >= kExtensibleFormatSize) {
        format.subFormatTag = Read16(chunk, 24);
    }
    return format;
}

std::optional<WavError> CheckFormat(const Format& format) {
    // Zero channels must be refused before Convert, which divides by a frame size computed from
    // the channel count.
    if (format.channels == 0 || format.rate < kLowestRate || format.rate > kHighestRate) {
        return WavError::ImpossibleFormat;
    }
    const bool pcm = format.tag == kFormatPcm ||
                     (format.tag == kFormatExtensible && format.subFormatTag == kFormatPcm);
    const int bits = format.bitsPerSample;
    if (!pcm || format.channels > 2 || (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        return WavError::UnsupportedFormat;
    }
    return std::nullopt;
}

// The most significant 16 bits of one sample; 8-bit samples are unsigned, wider ones signed.
int16_t SampleAt(std::span<const uint8_t> data, size_t at, int bytesPerSample) {
    if (bytesPerSample == 1) {
        // Moves the unsigned midpoint 128 to silence: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        return static_cast<int16_t>((data[at] - 128) * 256);
    }
    // Samples are little-endian, so the top 16 bits are the last two bytes: a 24-bit sample at
    // offset 6 is read from bytes 7 and 8. The lower byte is dropped without rounding.
    const size_t top = at + static_cast<size_t>(bytesPerSample) - 2;
    return static_cast<int16_t>(Read16(data, top));
}

DecodedSound Convert(const Format& format, std::span<const uint8_t> data) {
    const int bytesPerSample = format.bitsPerSample / 8;
    const size_t frameSize = static_cast<size_t>(bytesPerSample) * format.channels;
    // Dividing before multiplying drops a partial frame: 10 bytes of 16-bit stereo make 10 / 4 = 2
    // frames, so 4 samples.
    const size_t sampleCount = data.size() / frameSize * format.channels;
    DecodedSound sound;
    sound.channels = format.channels;
    sound.rate = format.rate;
    sound.samples.resize(sampleCount);
    for (size_t i = 0; i < sampleCount; ++i) {
        sound.samples[i] = SampleAt(data, i * bytesPerSample, bytesPerSample);
    }
    return sound;
}

struct Chunks {
    std::optional<std::span<const uint8_t>> format;
    std::optional<std::span<const uint8_t>> data;
    bool dataPastEnd = false;
};

// Walks the chunks after the RIFF header. The first "fmt " and "data" count; a chunk whose
// header or body runs past the end ends the walk.
Chunks FindChunks(std::span<const uint8_t> bytes) {
    Chunks chunks;
    // Starts past "RIFF", the 4-byte size and "WAVE". Being 64 bits wide, the offset cannot wrap
    // when a 32-bit chunk size is added to it.
    uint64_t at = 12;
    while (at + 8 <= bytes.size() && !(chunks.format && chunks.data)) {
        const uint64_t size = Read32(bytes, at + 4);
        const uint64_t body = at + 8;
        const bool fits = body + size <= bytes.size();
        if (HasTag(bytes, at, "data") && !chunks.data) {
            // Reported at once, so DecodeWav answers DataPastEnd even when no format chunk has
            // been seen yet.
            if (!fits) {
                chunks.dataPastEnd = true;
                return chunks;
            }
            chunks.data = bytes.subspan(body, size);
        } else if (HasTag(bytes, at, "fmt ") && !chunks.format) {
            // Returning with format unset makes DecodeWav answer MissingFormat, even if a data
            // chunk was already found.
            if (!fits || size < kBasicFormatSize) {
                return chunks;
            }
            chunks.format = bytes.subspan(body, size);
        }
        // Skips the pad byte after an odd body: a chunk at 12 of size 5 has its body at 20 and the
        // next chunk at 26. An unknown chunk that runs past the end puts the offset beyond the
        // loop's bound, which ends the walk.
        at = body + size + (size % 2);
    }
    return chunks;
}

}  // namespace

std::variant<DecodedSound, WavError> DecodeWav(std::span<const uint8_t> bytes) {
    if (bytes.size() > kLargestWavFile) {
        return WavError::TooLarge;
    }
    if (!HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) {
        return WavError::NotRiffWave;
    }
    const Chunks chunks = FindChunks(bytes);
    // Tested before the missing chunks, since a data chunk past the end also leaves data unset.
    if (chunks.dataPastEnd) {
        return WavError::DataPastEnd;
    }
    if (!chunks.format) {
        return WavError::MissingFormat;
    }
    if (!chunks.data) {
        return WavError::MissingData;
    }
    const Format format = ParseFormat(*chunks.format);
    if (std::optional<WavError> error = CheckFormat(format)) {
        return *error;
    }
    return Convert(format, *chunks.data);
}

}  // namespace ce::sound
