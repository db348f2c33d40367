// SPDX-License-Identifier: MIT
// wavsynth OUTPUT_FOLDER SOURCE_FILE: synthesises the device's five default sounds, writes
// each as a WAV file into OUTPUT_FOLDER and a C++ source embedding them as SOURCE_FILE.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "embedded_source.h"
#include "recipes.h"
#include "synth.h"
#include "wav_file.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const void* bytes, size_t size) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    // Closed before the test because buffered bytes may reach the disk only now. A failed open or
    // write also leaves the stream in a failed state, so the one check covers all three.
    file.close();
    if (!file) {
        std::fprintf(stderr, "wavsynth: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wavsynth OUTPUT_FOLDER SOURCE_FILE\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // The overload with an error code does not throw. If the folder cannot be made, the first
    // WriteFile into it fails and reports that.
    std::filesystem::create_directories(folder, error);
    std::vector<wavsynth::EmbeddedFile> files;
    for (const wavsynth::SoundRecipe& recipe : wavsynth::DefaultSounds()) {
        const std::vector<int16_t> samples = recipe.make();
        files.push_back({recipe.fileName, wavsynth::EncodeWav(samples, 1, wavsynth::kRate)});
        // Stays valid for this pass, as files grows again only in the next one.
        const std::vector<uint8_t>& bytes = files.back().bytes;
        if (!WriteFile(folder / recipe.fileName, bytes.data(), bytes.size())) {
            // Stops at the first failure, before the source file is touched, so it is written only
            // once all the sounds are on disk.
            return 1;
        }
    }
    const std::string source = wavsynth::EmbeddedSource(files);
    return WriteFile(argv[2], source.data(), source.size()) ? 0 : 1;
}
