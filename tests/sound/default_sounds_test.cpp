// SPDX-License-Identifier: MIT
// The device's own sounds: installed into "\Windows" as its ROM would hold them, and each a
// short, quiet, click-free 16-bit mono WAV at 22050 Hz.
#include "sound/default_sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include "ce/sound.h"
#include "sound/wav_builder.h"
#include "sound/wav_decoder.h"
#include "support/device_root.h"

namespace ce::test {
namespace {

const char* const kNames[] = {"zidide_newgame.wav", "zidide_gameover.wav", "zidide_boardclear.wav",
                              "zidide_tiletap.wav", "zidide_tilematch.wav"};

using DefaultSoundsTest = DeviceRootTest;

double Dbfs(int sample) {
    return 20 * std::log10(std::abs(sample) / 32768.0);
}

TEST_F(DefaultSoundsTest, InstallsAllFiveIntoWindows) {
    std::string whyNot = "untouched";
    EXPECT_TRUE(ce::sound::InstallDefaultSounds(&whyNot));
    EXPECT_EQ(whyNot, "");
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        const std::optional<std::string> bytes = root_.ReadFile(std::string("Windows/") + name);
        ASSERT_TRUE(bytes.has_value());
        // Byte for byte the file the build wrote next to the library.
        std::ifstream built(std::filesystem::path(CE_BINARY_DIR) / "platform/sounds" / name,
                            std::ios::binary);
        std::stringstream builtBytes;
        builtBytes << built.rdbuf();
        EXPECT_EQ(*bytes, builtBytes.str());
        const std::u16string path = u"\\Windows\\" + std::u16string(name, name + strlen(name));
        EXPECT_TRUE(PlaySoundW(path.c_str(), nullptr, SND_ASYNC | SND_NODEFAULT));
    }
}

TEST_F(DefaultSoundsTest, EachIsShortQuietAndEndsInSilence) {
    ASSERT_TRUE(ce::sound::InstallDefaultSounds(nullptr));
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        const std::string bytes = *root_.ReadFile(std::string("Windows/") + name);
        EXPECT_EQ(bytes.substr(20, 2), std::string("\x01\x00", 2));  // integer PCM
        EXPECT_EQ(bytes[34], 16);                                    // bits per sample
        auto decoded = ce::sound::DecodeWav(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        const auto* sound = std::get_if<ce::sound::DecodedSound>(&decoded);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->channels, 1);
        EXPECT_EQ(sound->rate, 22050);
        const double seconds = static_cast<double>(sound->samples.size()) / sound->rate;
        EXPECT_GE(seconds, 0.05);
        EXPECT_LE(seconds, 1.2);
        int peak = 0;
        for (int16_t sample : sound->samples) {
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        EXPECT_LE(Dbfs(peak), -9.0);
        EXPECT_GE(Dbfs(peak), -20.0);  // quiet, yet heard
        // Envelopes start and end at silence: no click at either end.
        EXPECT_LE(std::abs(sound->samples.front()), 64);
        EXPECT_EQ(sound->samples.back(), 0);
    }
}

TEST_F(DefaultSoundsTest, LeavesAPlayableFileThereAlone) {
    const std::string mine = WavBuilder().Pcm16(1, 8000).Samples16({0, 500, -500, 0}).Text();
    root_.WriteFile("WINDOWS/ZIDIDE_TILETAP.WAV", mine);
    EXPECT_TRUE(ce::sound::InstallDefaultSounds(nullptr));
    EXPECT_EQ(root_.ReadFile("WINDOWS/ZIDIDE_TILETAP.WAV"), mine);
    EXPECT_FALSE(std::filesystem::exists(root_.HostPath("WINDOWS/zidide_tiletap.wav")));
    EXPECT_TRUE(std::filesystem::exists(root_.HostPath("WINDOWS/zidide_tilematch.wav")));
    EXPECT_FALSE(std::filesystem::exists(root_.HostPath("Windows")));
}

// What an interrupted first start can leave (an empty or cut-short file) is no sound: the
// next start puts the device's own file back under the name that was there.
TEST_F(DefaultSoundsTest, PutsBackAFileThatIsNoPlayableSound) {
    ASSERT_TRUE(ce::sound::InstallDefaultSounds(nullptr));
    const std::string original = *root_.ReadFile("Windows/zidide_gameover.wav");
    const std::string kDamaged[] = {"", original.substr(0, 40), "my own notes"};
    for (const std::string& damaged : kDamaged) {
        SCOPED_TRACE(damaged.size());
        root_.WriteFile("Windows/zidide_gameover.wav", damaged);
        EXPECT_TRUE(ce::sound::InstallDefaultSounds(nullptr));
        EXPECT_EQ(root_.ReadFile("Windows/zidide_gameover.wav"), original);
        EXPECT_TRUE(PlaySoundW(u"\\Windows\\zidide_gameover.wav", nullptr, SND_ASYNC));
    }
}

TEST_F(DefaultSoundsTest, SaysOnceWhatStandsInTheWay) {
    root_.WriteFile("windows", "a file, not a folder");
    std::string whyNot;
    EXPECT_FALSE(ce::sound::InstallDefaultSounds(&whyNot));
    EXPECT_NE(whyNot.find("is a file where a folder must be"), std::string::npos) << whyNot;
    EXPECT_EQ(whyNot.find(';'), std::string::npos) << whyNot;
    EXPECT_EQ(root_.ReadFile("windows"), "a file, not a folder");
}

}  // namespace
}  // namespace ce::test
