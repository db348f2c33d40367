// SPDX-License-Identifier: MIT
// The WAV decoder: the formats it plays, the damaged and impossible files it refuses, and
// that no damage at all makes it read outside the bytes it was given.
#include "sound/wav_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "sound/wav_builder.h"

namespace ce::test {
namespace {

using ce::sound::DecodedSound;
using ce::sound::DecodeWav;
using ce::sound::WavError;

// One file that must decode, and what must come out: the samples as 16-bit values, with channels
// interleaved.
struct Playable {
    const char* name;
    std::vector<uint8_t> file;
    int channels;
    int rate;
    std::vector<int16_t> samples;
};

// The body of an extensible "fmt " chunk, 40 bytes long, for 16-bit mono at 22050 Hz. Tag 0xFFFE
// says that the real format code is in the first two bytes of the GUID, which is where `subFormat`
// goes: 1 for integer PCM, 3 for float.
std::vector<uint8_t> ExtensibleFormat(uint16_t subFormat) {
    std::vector<uint8_t> body;
    WavBuilder::Append16(body, 0xFFFE);
    WavBuilder::Append16(body, 1);
    WavBuilder::Append32(body, 22050);
    // Bytes per second: 22050 frames of 2 bytes each.
    WavBuilder::Append32(body, 44100);
    WavBuilder::Append16(body, 2);
    WavBuilder::Append16(body, 16);
    // Counts what follows this field: 2 bytes of valid bits, 4 of channel mask and 16 of GUID.
    WavBuilder::Append16(body, 22);  // the extension's size
    WavBuilder::Append16(body, 16);  // valid bits
    WavBuilder::Append32(body, 4);   // channel mask
    WavBuilder::Append16(body, subFormat);
    // The fields so far take 26 bytes, so 14 are filled in. They are not the usual tail of the PCM
    // GUID, and the file must still play, so the decoder has to go by the format code alone.
    body.resize(40, 0x11);  // the rest of the GUID
    return body;
}

const std::vector<Playable>& PlayableFiles() {
    // Samples of 8 bits are unsigned around 128 and become (value - 128) * 256: 0 gives -32768,
    // 129 gives 256 and 255 gives 32512. Samples of 24 bits are little-endian and lose their
    // lowest byte: AA 34 12 gives 0x1234, and FF FF 80 gives 0x80FF, which is -32513. The odd LIST
    // and junk chunks carry a pad byte that the decoder must step over, or it would miss the next
    // tag.
    static const std::vector<Playable> files = {
        {"16-bit mono",
         WavBuilder().Pcm16(1, 22050).Samples16({-32768, 0, 32767}).Bytes(),
         1,
         22050,
         {-32768, 0, 32767}},
        {"8-bit mono is unsigned",
         WavBuilder().Format(1, 1, 11025, 8).Data({0, 128, 255, 129}).Bytes(),
         1,
         11025,
         {-32768, 0, 32512, 256}},
        {"16-bit stereo",
         WavBuilder().Pcm16(2, 44100).Samples16({1, -1, 300, -300}).Bytes(),
         2,
         44100,
         {1, -1, 300, -300}},
        {"8-bit stereo",
         WavBuilder().Format(1, 2, 8000, 8).Data({128, 0, 255, 128}).Bytes(),
         2,
         8000,
         {0, -32768, 32512, 0}},
        {"24-bit keeps the top 16 bits",
         WavBuilder().Format(1, 1, 48000, 24).Data({0xAA, 0x34, 0x12, 0xFF, 0xFF, 0x80}).Bytes(),
         1,
         48000,
         {0x1234, -32513}},
        {"data before fmt, odd chunk padded",
         WavBuilder()
             .Chunk("LIST", {'a', 'b', 'c'})
             .Samples16({5, 6})
             .Chunk("junk", {1})
             .Pcm16(1, 16000)
             .Bytes(),
         1,
         16000,
         {5, 6}},
        {"odd data at the very end without its pad byte",
         [] {
             std::vector<uint8_t> file =
                 WavBuilder().Format(1, 1, 22050, 8).Data({128, 129, 130}).Bytes();
             // Takes off the pad byte that Chunk() added after the three samples. The data chunk
             // still claims 3 bytes and has them all, so nothing is lost.
             file.pop_back();
             return file;
         }(),
         1,
         22050,
         {0, 256, 512}},
        {"partial last frame dropped",
         WavBuilder().Pcm16(2, 22050).Data({1, 0, 2, 0, 3, 0}).Bytes(),
         2,
         22050,
         {1, 2}},
        {"empty data", WavBuilder().Pcm16(1, 22050).Data({}).Bytes(), 1, 22050, {}},
        {"extensible PCM",
         WavBuilder().Chunk("fmt ", ExtensibleFormat(1)).Samples16({7}).Bytes(),
         1,
         22050,
         {7}},
        {"second data chunk ignored",
         WavBuilder().Pcm16(1, 22050).Samples16({1}).Samples16({2, 3}).Bytes(),
         1,
         22050,
         {1}},
    };
    return files;
}

TEST(WavDecoderTest, PlaysPcmOfEveryUsualShape) {
    for (const Playable& test : PlayableFiles()) {
        SCOPED_TRACE(test.name);
        auto decoded = DecodeWav(test.file);
        const auto* sound = std::get_if<DecodedSound>(&decoded);
        // The message is evaluated when the assertion fails, and then `decoded` does hold a
        // WavError, so std::get does not throw.
        ASSERT_NE(sound, nullptr) << static_cast<int>(std::get<WavError>(decoded));
        EXPECT_EQ(sound->channels, test.channels);
        EXPECT_EQ(sound->rate, test.rate);
        EXPECT_EQ(sound->samples, test.samples);
    }
}

// One file that must be refused, and the exact reason the decoder has to give.
struct Refused {
    const char* name;
    std::vector<uint8_t> file;
    WavError error;
};

// `size` must not be larger than bytes.size(). The result is a separate vector, so its end really
// is the end of the memory given to the decoder.
std::vector<uint8_t> Prefix(const std::vector<uint8_t>& bytes, size_t size) {
    return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size));
}

const std::vector<Refused>& RefusedFiles() {
    // 50 bytes: the RIFF header takes 12, the fmt chunk 24, the data header 8 and the samples 6.
    // So the cuts below fall after the form (12), after the "fmt " tag (16), inside the format
    // body (30) and one byte before the end of the last sample (49).
    const std::vector<uint8_t> good = WavBuilder().Pcm16(1, 22050).Samples16({1, 2, 3}).Bytes();
    // The huge sizes are there to catch arithmetic that wraps. The LIST body starts at offset 20,
    // and 20 + 0xFFFFFFF0 is 4 in 32 bits, which would send the decoder back to the start of the
    // file. Values that make no sense, such as zero channels or a zero rate, are ImpossibleFormat;
    // bit depths, codings and channel counts that are not handled are UnsupportedFormat, zero bits
    // among them.
    static const std::vector<Refused> files = {
        {"empty", {}, WavError::NotRiffWave},
        {"RIFF only", Prefix(good, 4), WavError::NotRiffWave},
        {"other RIFF form", WavBuilder("AVI ").Pcm16(1, 22050).Samples16({1}).Bytes(),
         WavError::NotRiffWave},
        {"text",
         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'},
         WavError::NotRiffWave},
        {"header only", Prefix(good, 12), WavError::MissingFormat},
        {"fmt header cut", Prefix(good, 16), WavError::MissingFormat},
        {"fmt body cut", Prefix(good, 30), WavError::MissingFormat},
        {"fmt too small", WavBuilder().Chunk("fmt ", {1, 0, 1, 0}).Samples16({1}).Bytes(),
         WavError::MissingFormat},
        {"no data", WavBuilder().Pcm16(1, 22050).Bytes(), WavError::MissingData},
        {"data cut short", Prefix(good, good.size() - 1), WavError::DataPastEnd},
        {"data claims 4 GB",
         WavBuilder().Pcm16(1, 22050).ChunkClaiming("data", 0xFFFFFFFFu, {1, 2}).Bytes(),
         WavError::DataPastEnd},
        {"huge chunk before fmt",
         WavBuilder().ChunkClaiming("LIST", 0xFFFFFFF0u, {}).Pcm16(1, 22050).Bytes(),
         WavError::MissingFormat},
        {"zero channels", WavBuilder().Format(1, 0, 22050, 16).Samples16({1}).Bytes(),
         WavError::ImpossibleFormat},
        {"zero rate", WavBuilder().Format(1, 1, 0, 16).Samples16({1}).Bytes(),
         WavError::ImpossibleFormat},
        {"absurd rate", WavBuilder().Format(1, 1, 0xFFFFFFFFu, 16).Samples16({1}).Bytes(),
         WavError::ImpossibleFormat},
        {"zero bits", WavBuilder().Format(1, 1, 22050, 0).Samples16({1}).Bytes(),
         WavError::UnsupportedFormat},
        {"12 bits", WavBuilder().Format(1, 1, 22050, 12).Samples16({1}).Bytes(),
         WavError::UnsupportedFormat},
        {"float", WavBuilder().Format(3, 1, 22050, 32).Samples16({1, 2}).Bytes(),
         WavError::UnsupportedFormat},
        {"compressed", WavBuilder().Format(0x55, 2, 44100, 0).Data({1, 2, 3, 4}).Bytes(),
         WavError::UnsupportedFormat},
        {"six channels", WavBuilder().Format(1, 6, 48000, 16).Samples16({1}).Bytes(),
         WavError::UnsupportedFormat},
        {"extensible float", WavBuilder().Chunk("fmt ", ExtensibleFormat(3)).Samples16({7}).Bytes(),
         WavError::UnsupportedFormat},
    };
    return files;
}

TEST(WavDecoderTest, RefusesDamagedAndImpossibleFiles) {
    for (const Refused& test : RefusedFiles()) {
        SCOPED_TRACE(test.name);
        auto decoded = DecodeWav(test.file);
        ASSERT_TRUE(std::holds_alternative<WavError>(decoded));
        // Compared as integers, so that a failure prints the two codes.
        EXPECT_EQ(static_cast<int>(std::get<WavError>(decoded)), static_cast<int>(test.error));
    }
}

TEST(WavDecoderTest, TheLargestFileIsPlayedAndALargerOneRefused) {
    // Measured on a file with empty data: 12 bytes of RIFF header, 24 of fmt chunk and 8 of data
    // header, 44 in all.
    const size_t header = WavBuilder().Format(1, 1, 8000, 8).Data({}).Bytes().size();
    std::vector<uint8_t> samples(ce::sound::kLargestWavFile - header, 0x80);
    const std::vector<uint8_t> largest = WavBuilder().Format(1, 1, 8000, 8).Data(samples).Bytes();
    // Makes sure that the test stands exactly on the limit. With an odd number of samples the
    // builder would add a pad byte and the file would be one byte too long.
    ASSERT_EQ(largest.size(), ce::sound::kLargestWavFile);
    auto decoded = DecodeWav(largest);
    ASSERT_TRUE(std::holds_alternative<DecodedSound>(decoded));
    EXPECT_EQ(std::get<DecodedSound>(decoded).samples.size(), samples.size());

    // Two more samples keep the data even, so no pad byte comes in and the file is exactly two
    // bytes over the limit.
    samples.resize(samples.size() + 2, 0x80);
    auto refused = DecodeWav(WavBuilder().Format(1, 1, 8000, 8).Data(samples).Bytes());
    ASSERT_TRUE(std::holds_alternative<WavError>(refused));
    EXPECT_EQ(static_cast<int>(std::get<WavError>(refused)), static_cast<int>(WavError::TooLarge));
}

// Every prefix and many single-byte changes of a valid file decode or fail cleanly; under the
// sanitizer build any read outside the given bytes stops the test.
TEST(WavDecoderTest, NoDamageReadsOutsideTheFile) {
    // 66 bytes. The odd LIST chunk in front brings a pad byte, so damage also hits the code that
    // skips chunks.
    const std::vector<uint8_t> good = WavBuilder()
                                          .Chunk("LIST", {'x'})
                                          .Format(1, 2, 22050, 16)
                                          .Samples16({1, 2, 3, 4, 5, 6})
                                          .Bytes();
    // Tries the lengths 0 to 65. Either outcome will do; what counts is that the decoder stays
    // inside the prefix.
    for (size_t size = 0; size < good.size(); ++size) {
        const std::vector<uint8_t> prefix = Prefix(good, size);
        auto decoded = DecodeWav(prefix);
        if (const auto* sound = std::get_if<DecodedSound>(&decoded)) {
            // A 16-bit sample needs two bytes of the file, so more samples than this would have
            // come from somewhere else.
            EXPECT_LE(sound->samples.size() * 2, size);
        }
    }
    for (size_t at = 0; at < good.size(); ++at) {
        // The smallest and largest byte values and those on both sides of the sign bit, put at
        // each of the 66 positions: 330 files. Some equal the original, where the byte already had
        // that value.
        for (uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            std::vector<uint8_t> damaged = good;
            damaged[at] = value;
            auto decoded = DecodeWav(damaged);
            if (const auto* sound = std::get_if<DecodedSound>(&decoded)) {
                EXPECT_LE(sound->samples.size() * 2, damaged.size());
                // Damage can hit the channel count itself. Whatever is written there, a decoded
                // sound must be mono or stereo.
                EXPECT_TRUE(sound->channels == 1 || sound->channels == 2);
            }
        }
    }
}

}  // namespace
}  // namespace ce::test
