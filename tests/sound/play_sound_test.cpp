// SPDX-License-Identifier: MIT
// PlaySoundW: the trace line of every call, and what the audio backend receives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "ce/sound.h"
#include "host/backend.h"
#include "kernel/device.h"
#include "sound/wav_builder.h"
#include "sound/wav_decoder.h"
#include "support/device_root.h"

namespace ce::test {
namespace {

// Records what it is asked to play. Before taking a new sound it reads the previous one's
// samples again: the device promised to keep them alive until this call.
class RecordingBackend : public ce::host::Backend {
public:
    void Present(std::span<const uint32_t>, std::span<const RECT>) override {}
    void WaitWhileIdle(std::optional<uint64_t>) override {}
    // The check has to come first, because it compares against played.back(), which must still be
    // the previous sound when it runs.
    void PlaySound(const ce::sound::SoundSamples& sound) override {
        CheckPrevious();
        played.emplace_back(sound.samples.begin(), sound.samples.end());
        // Kept only to compare addresses between calls; the pointer is not read through, as the
        // samples may be gone by then.
        sampleData.push_back(sound.samples.data());
        channels = sound.channels;
        rate = sound.rate;
        previous_ = sound.samples;
    }
    // Clearing previous_ ends the promise: after a stop the next call no longer reads the old
    // samples, which the device may then release.
    void StopSound() override {
        CheckPrevious();
        ++stops;
        previous_ = {};
    }
    void Raise() override {}

    std::vector<std::vector<int16_t>> played;
    std::vector<const int16_t*> sampleData;  // where each sound's samples were
    int channels = 0;
    int rate = 0;
    int stops = 0;

private:
    // Compares the device's live memory with the copy made when the sound arrived, so samples
    // freed or overwritten too early show up as a mismatch. Both have the same length, since
    // PlaySound sets them from the same span. Nothing is checked before the first sound, after a
    // stop or after a sound without samples.
    void CheckPrevious() {
        if (!played.empty() && !previous_.empty()) {
            EXPECT_TRUE(std::equal(previous_.begin(), previous_.end(), played.back().begin()));
        }
    }
    // A view into the device's own samples, not a copy; a copy would make CheckPrevious compare
    // the test's data with itself.
    std::span<const int16_t> previous_;
};

class PlaySoundTest : public DeviceRootTest {
protected:
    void SetUp() override {
        // The trace lies beside the device root, not in it, so the device's file tree holds only
        // what the tests put there. The process id keeps test processes running at the same time
        // from sharing one trace.
        tracePath_ =
            root_.Path().parent_path() / ("ce-sound-trace-" + std::to_string(::getpid()) + ".txt");
        ce::device::SetTimeMode(ce::device::TimeMode::Virtual);
        ASSERT_TRUE(ce::device::OpenTrace(tracePath_.string()));
        ce::host::SetBackend(&backend_);
        root_.WriteFile("Windows/chime.wav",
                        WavBuilder().Pcm16(2, 44100).Samples16({10, -10, 20, -20}).Text());
        // The data chunk claims 400 bytes but holds 2, so the file is recognisable as a WAV yet
        // cannot be decoded.
        root_.WriteFile("Windows/broken.wav",
                        WavBuilder().Pcm16(1, 22050).ChunkClaiming("data", 400, {1, 2}).Text());
        root_.WriteFile("Windows/notes.txt", "not a sound");
    }

    void TearDown() override {
        PlaySoundW(nullptr, nullptr, 0);  // lets the last sound go before the backend does
        // The backend is a member of the fixture and is destroyed with it, so the device must not
        // keep its address beyond this point.
        ce::host::SetBackend(nullptr);
        ce::device::CloseTrace();
        std::filesystem::remove(tracePath_);
    }

    // The events traced so far, without their time stamps.
    std::vector<std::string> Events() {
        // Reads the file from the start while the trace is still open, so each call returns the
        // whole test's events, not just the new ones. Each line is cut after its first space; a
        // line without one would be kept whole, as npos + 1 is 0.
        std::vector<std::string> events;
        std::ifstream trace(tracePath_);
        for (std::string line; std::getline(trace, line);) {
            events.push_back(line.substr(line.find(' ') + 1));
        }
        return events;
    }

    RecordingBackend backend_;
    std::filesystem::path tracePath_;
};

TEST_F(PlaySoundTest, EveryCallIsTracedWithItsOutcome) {
    // A folder with a sound's name: the path exists but is no file, which must count as missing
    // rather than invalid.
    std::filesystem::create_directories(root_.HostPath("Windows/Folder.wav"));
    // The paths are ordinary literals, where two backslashes mean one; the events are raw
    // literals, where both are real. The trace thus doubles each backslash, and it keeps the
    // path's letter case as the caller wrote it.
    const struct {
        const char16_t* path;
        BOOL result;
        const char* event;
    } kCases[] = {
        {u"\\Windows\\chime.wav", TRUE, R"(sound "\\Windows\\chime.wav" played)"},
        {u"\\WINDOWS\\CHIME.WAV", TRUE, R"(sound "\\WINDOWS\\CHIME.WAV" played)"},
        {u"\\Windows\\none.wav", FALSE, R"(sound "\\Windows\\none.wav" missing)"},
        {u"\\Nowhere\\none.wav", FALSE, R"(sound "\\Nowhere\\none.wav" missing)"},
        {u"\\Windows\\Folder.wav", FALSE, R"(sound "\\Windows\\Folder.wav" missing)"},
        {u"\\Windows", FALSE, R"(sound "\\Windows" missing)"},
        {u"", FALSE, R"(sound "" missing)"},
        {u"\\bad/name.wav", FALSE, R"(sound "\\bad/name.wav" missing)"},
        {u"\\Windows\\broken.wav", FALSE, R"(sound "\\Windows\\broken.wav" invalid)"},
        {u"\\Windows\\notes.txt", FALSE, R"(sound "\\Windows\\notes.txt" invalid)"},
    };
    std::vector<std::string> expected;
    for (const auto& test : kCases) {
        EXPECT_EQ(PlaySoundW(test.path, nullptr, SND_ASYNC | SND_NODEFAULT), test.result);
        expected.push_back(test.event);
    }
    // Comparing the whole list also catches a call that is traced twice, not at all or out of
    // order.
    EXPECT_EQ(Events(), expected);
}

TEST_F(PlaySoundTest, ThePlayedSoundReachesTheBackend) {
    EXPECT_TRUE(PlaySoundW(u"\\Windows\\chime.wav", nullptr, SND_ASYNC | SND_NODEFAULT));
    ASSERT_EQ(backend_.played.size(), 1u);
    EXPECT_EQ(backend_.played[0], (std::vector<int16_t>{10, -10, 20, -20}));
    EXPECT_EQ(backend_.channels, 2);
    EXPECT_EQ(backend_.rate, 44100);
}

TEST_F(PlaySoundTest, ANewCallCutsOffTheSoundBefore) {
    root_.WriteFile("tap.wav", WavBuilder().Format(1, 1, 22050, 8).Data({200, 100}).Text());
    PlaySoundW(u"\\Windows\\chime.wav", nullptr, SND_ASYNC);
    PlaySoundW(u"\\tap.wav", nullptr, SND_ASYNC);
    EXPECT_EQ(backend_.played.size(), 2u);
    // A playable sound replaces the one before through PlaySound alone, without a separate stop.
    EXPECT_EQ(backend_.stops, 0);
    // What cannot be played is silence: the sound before stops.
    PlaySoundW(u"\\Windows\\broken.wav", nullptr, SND_ASYNC);
    // Nothing is playing any more, yet this failed call stops the backend again, which makes two
    // stops in all.
    PlaySoundW(u"\\Windows\\none.wav", nullptr, SND_ASYNC);
    EXPECT_EQ(backend_.played.size(), 2u);
    EXPECT_EQ(backend_.stops, 2);
}

TEST_F(PlaySoundTest, ASoundIsDecodedOnceUntilItsFileChanges) {
    // Another path to the same file finds the same decoded samples.
    PlaySoundW(u"\\Windows\\chime.wav", nullptr, SND_ASYNC);
    PlaySoundW(u"\\WINDOWS\\CHIME.WAV", nullptr, SND_ASYNC);
    ASSERT_EQ(backend_.sampleData.size(), 2u);
    // Equal addresses show that the second call reused the samples; equal contents alone would
    // not.
    EXPECT_EQ(backend_.sampleData[0], backend_.sampleData[1]);

    // Written anew (the same size, another time stamp): decoded anew.
    root_.WriteFile("Windows/chime.wav",
                    WavBuilder().Pcm16(2, 44100).Samples16({1, -1, 2, -2}).Text());
    std::filesystem::path host = root_.HostPath("Windows/chime.wav");
    // Setting the time back explicitly makes the stamp differ even when both writes fall within
    // one tick of the file system's clock.
    std::filesystem::last_write_time(
        host, std::filesystem::last_write_time(host) - std::chrono::seconds(5));
    PlaySoundW(u"\\Windows\\chime.wav", nullptr, SND_ASYNC);
    ASSERT_EQ(backend_.played.size(), 3u);
    EXPECT_EQ(backend_.played[2], (std::vector<int16_t>{1, -1, 2, -2}));

    // A file that became unplayable is no longer played from the cache.
    root_.WriteFile("Windows/chime.wav", "not a sound any more");
    EXPECT_FALSE(PlaySoundW(u"\\Windows\\chime.wav", nullptr, SND_ASYNC));
    EXPECT_EQ(Events().back(), R"(sound "\\Windows\\chime.wav" invalid)");
}

TEST_F(PlaySoundTest, AFileLargerThanTheLargestSoundIsInvalid) {
    // A playable sound followed by padding up to one byte past the limit.
    root_.WriteFile("large.wav", WavBuilder().Pcm16(1, 22050).Samples16({5, 6}).Text());
    // Growing the file appends zero bytes after the RIFF data and leaves the header as it was, so
    // only the file's size can make it invalid. The limit itself is still allowed, as the second
    // call shows.
    std::filesystem::resize_file(root_.HostPath("large.wav"), ce::sound::kLargestWavFile + 1);
    EXPECT_FALSE(PlaySoundW(u"\\large.wav", nullptr, SND_ASYNC));
    std::filesystem::resize_file(root_.HostPath("large.wav"), ce::sound::kLargestWavFile);
    EXPECT_TRUE(PlaySoundW(u"\\large.wav", nullptr, SND_ASYNC));
    EXPECT_EQ(Events(), (std::vector<std::string>{R"(sound "\\large.wav" invalid)",
                                                  R"(sound "\\large.wav" played)"}));
}

TEST_F(PlaySoundTest, WithoutABackendTheCallIsTracedAllTheSame) {
    ce::host::SetBackend(nullptr);
    EXPECT_TRUE(PlaySoundW(u"\\Windows\\chime.wav", nullptr, SND_ASYNC | SND_NODEFAULT));
    EXPECT_EQ(Events(), std::vector<std::string>{R"(sound "\\Windows\\chime.wav" played)"});
    // The fixture's backend still exists but is detached, so TRUE here means the file was
    // playable, not that anything was heard.
    EXPECT_TRUE(backend_.played.empty());
}

}  // namespace
}  // namespace ce::test
