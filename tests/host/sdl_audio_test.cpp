// SPDX-License-Identifier: MIT
// The desktop's sound output on SDL's dummy audio driver: the device is open only while a
// sound plays, and a missing audio device makes sounds silent with one notice and nothing
// else on standard error.
#include "host/sdl/sdl_audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace ce::host {
namespace {

// 50 ms of a quiet square wave, mono, 8 kHz.
std::vector<int16_t> ShortSound() {
    // 400 samples at 8000 a second last 50 ms.
    std::vector<int16_t> samples(400);
    for (size_t i = 0; i < samples.size(); ++i) {
        // The sign changes every 20 samples: 0 to 19 are -2000, 20 to 39 are 2000. A full wave is
        // 40 samples, which is 200 Hz.
        samples[i] = (i / 20) % 2 ? 2000 : -2000;
    }
    return samples;
}

// SDL takes its driver from the environment when its audio starts, so UseDriver must come before
// the first Play. TearDown unsets the variable so that no later test inherits the driver.
class SdlAudioTest : public testing::Test {
protected:
    void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SdlAudioTest, TheDeviceIsOpenOnlyWhileASoundPlays) {
    UseDriver("dummy");
    std::vector<int16_t> samples = ShortSound();
    SdlAudio audio;
    EXPECT_FALSE(audio.EndDueMs());
    // Constructing SdlAudio must not even start SDL's audio subsystem.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    audio.Play({samples, 1, 8000});
    ASSERT_TRUE(audio.EndDueMs());
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    // The limit is far above the 50 ms of the sound, so a slow machine passes and a device that
    // never closes fails instead of hanging.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio.EndDueMs() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        audio.CloseIfPlayed();
    }
    EXPECT_FALSE(audio.EndDueMs()) << "the device stayed open after the sound";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "an audio thread is left running";
}

TEST_F(SdlAudioTest, StopClosesTheDeviceAtOnce) {
    UseDriver("dummy");
    std::vector<int16_t> samples = ShortSound();
    SdlAudio audio;
    audio.Play({samples, 1, 8000});
    ASSERT_TRUE(audio.EndDueMs());
    // CloseIfPlayed is not called in this test, so the closing has to come from Stop.
    audio.Stop();
    EXPECT_FALSE(audio.EndDueMs());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// Ways of having no audio output: a driver SDL does not know, and ALSA with no device in its
// configuration, whose library reports each failed probe on standard error itself.
struct NoOutput {
    const char* name;
    const char* driver;
    bool emptyAlsaConfiguration;
};

class NoAudioOutputTest : public SdlAudioTest, public testing::WithParamInterface<NoOutput> {
protected:
    void SetUp() override {
        UseDriver(GetParam().driver);
        if (GetParam().emptyAlsaConfiguration) {
            char pattern[] = "/tmp/pellisan-alsa-XXXXXX";
            int file = mkstemp(pattern);
            ASSERT_GE(file, 0);
            close(file);
            configuration_ = pattern;
            setenv("ALSA_CONFIG_PATH", configuration_.c_str(), 1);
        }
    }
    void TearDown() override {
        SdlAudioTest::TearDown();
        unsetenv("ALSA_CONFIG_PATH");
        if (!configuration_.empty()) {
            unlink(configuration_.c_str());
        }
    }

private:
    std::string configuration_;
};

TEST_P(NoAudioOutputTest, SoundsAreSilentAndSaidOnceInOneLine) {
    std::vector<int16_t> samples = ShortSound();
    SdlAudio audio;
    testing::internal::CaptureStderr();
    audio.Play({samples, 1, 8000});
    audio.Play({samples, 1, 8000});
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio.EndDueMs());
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("sounds play silently"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Drivers, NoAudioOutputTest,
                         testing::Values(NoOutput{"UnknownDriver", "no-such-driver", false},
                                         NoOutput{"AlsaWithoutDevices", "alsa", true}),
                         [](const testing::TestParamInfo<NoOutput>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(SdlAudioTest, ASoundWithoutSamplesOrFormatPlaysNothing) {
    UseDriver("dummy");
    std::vector<int16_t> samples = ShortSound();
    SdlAudio audio;
    // One case each for no samples, no channels and no sample rate.
    audio.Play({{}, 1, 8000});
    audio.Play({samples, 0, 8000});
    audio.Play({samples, 1, 0});
    EXPECT_FALSE(audio.EndDueMs());
}

}  // namespace
}  // namespace ce::host
