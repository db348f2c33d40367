// SPDX-License-Identifier: MIT
// Benchmarks of playing a sound: decoding the largest WAV file the device takes, and playing
// such a file again, which comes from the cache of decoded sounds (no audio output: the
// device's own work only).
#include "ce/sound.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "kernel/device.h"
#include "sound/wav_decoder.h"

namespace {

// A 16-bit stereo WAV file of exactly the largest size, about 24 s at 44.1 kHz.
std::vector<uint8_t> LargestWav() {
    std::vector<uint8_t> bytes;
    auto put = [&](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        }
    };
    auto tag = [&](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
    const uint32_t dataSize = ce::sound::kLargestWavFile - 44;
    tag("RIFF");
    put(36 + dataSize, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(2, 2);
    put(44100, 4);
    put(44100 * 4, 4);
    put(4, 2);
    put(16, 2);
    tag("data");
    put(dataSize, 4);
    for (uint32_t i = 0; i < dataSize; ++i) {
        bytes.push_back(static_cast<uint8_t>(i * 7));
    }
    return bytes;
}

void DecodeLargestWav(benchmark::State& state) {
    const std::vector<uint8_t> file = LargestWav();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ce::sound::DecodeWav(file));
    }
}
BENCHMARK(DecodeLargestWav)->Unit(benchmark::kMillisecond);

void PlayLargestSoundAgain(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-sound-XXXXXX").string();
    std::filesystem::path root = mkdtemp(pattern.data());
    ce::device::SetRoot(root);
    const std::vector<uint8_t> file = LargestWav();
    std::ofstream(root / "large.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    PlaySoundW(u"\\large.wav", nullptr, SND_ASYNC);  // the first play decodes it
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlaySoundW(u"\\large.wav", nullptr, SND_ASYNC));
    }
    PlaySoundW(nullptr, nullptr, 0);
    std::filesystem::remove_all(root);
}
BENCHMARK(PlayLargestSoundAgain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
