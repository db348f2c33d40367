// SPDX-License-Identifier: MIT
// Builds WAV files chunk by chunk for the sound tests, well-formed or damaged on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ce::test {

class WavBuilder {
public:
    // The RIFF header; the chunks follow in the order they are added.
    explicit WavBuilder(const char* form = "WAVE") {
        Tag("RIFF");
        Put32(0);  // the RIFF size, filled in by Bytes()
        Tag(form);
    }

    WavBuilder& Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
        std::vector<uint8_t> body;
        Append16(body, tag);
        Append16(body, channels);
        Append32(body, rate);
        Append32(body, rate * channels * bits / 8);
        Append16(body, static_cast<uint16_t>(channels * bits / 8));
        Append16(body, bits);
        return Chunk("fmt ", body);
    }

    WavBuilder& Pcm16(uint16_t channels, uint32_t rate) { return Format(1, channels, rate, 16); }

    WavBuilder& Data(const std::vector<uint8_t>& bytes) { return Chunk("data", bytes); }

    WavBuilder& Samples16(const std::vector<int16_t>& samples) {
        std::vector<uint8_t> bytes;
        for (int16_t sample : samples) {
            Append16(bytes, static_cast<uint16_t>(sample));
        }
        return Data(bytes);
    }

    // A chunk with its real size, padded to an even length.
    WavBuilder& Chunk(const char* tag, const std::vector<uint8_t>& body) {
        return ChunkClaiming(tag, static_cast<uint32_t>(body.size()), body);
    }

    // A chunk whose size field says `claimedSize`, whatever the body holds.
    WavBuilder& ChunkClaiming(const char* tag, uint32_t claimedSize,
                              const std::vector<uint8_t>& body) {
        Tag(tag);
        Put32(claimedSize);
        bytes_.insert(bytes_.end(), body.begin(), body.end());
        if (body.size() % 2 == 1) {
            bytes_.push_back(0);
        }
        return *this;
    }

    WavBuilder& Raw(const std::vector<uint8_t>& bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }

    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> bytes = bytes_;
        const auto size = static_cast<uint32_t>(bytes.size() - 8);
        for (int i = 0; i < 4; ++i) {
            bytes[4 + i] = static_cast<uint8_t>(size >> (8 * i));
        }
        return bytes;
    }

    std::string Text() const {
        const std::vector<uint8_t> bytes = Bytes();
        return std::string(bytes.begin(), bytes.end());
    }

    static void Append16(std::vector<uint8_t>& out, uint16_t value) {
        out.push_back(static_cast<uint8_t>(value));
        out.push_back(static_cast<uint8_t>(value >> 8));
    }

    static void Append32(std::vector<uint8_t>& out, uint32_t value) {
        Append16(out, static_cast<uint16_t>(value));
        Append16(out, static_cast<uint16_t>(value >> 16));
    }

private:
    void Tag(const char* tag) { bytes_.insert(bytes_.end(), tag, tag + 4); }
    void Put32(uint32_t value) { Append32(bytes_, value); }

    std::vector<uint8_t> bytes_;
};

}  // namespace ce::test
