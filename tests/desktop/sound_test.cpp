// SPDX-License-Identifier: MIT
// The desktop host's sound output through SDL's disk audio driver, which writes what it would
// play into a file: a played WAV's samples reach it at their level, the device closes after
// the sound, and a missing or damaged WAV is silent and traced.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <variant>

#include "desktop/desktop_fixture.h"
#include "records/quenzolar.h"
#include "sound/wav_builder.h"
#include "sound/wav_decoder.h"
#include "support/solver.h"

namespace ce::test {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// What the disk driver wrote: the signed 16-bit samples the device was opened for.
std::vector<int16_t> OutputSamples(const fs::path& path) {
    std::vector<uint8_t> bytes = ReadBytes(path);
    std::vector<int16_t> samples(bytes.size() / 2);
    if (!samples.empty()) {
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    }
    return samples;
}

std::vector<int16_t> DecodedSamples(const std::vector<uint8_t>& wav) {
    auto decoded = sound::DecodeWav(wav);
    auto* sound = std::get_if<sound::DecodedSound>(&decoded);
    return sound ? sound->samples : std::vector<int16_t>();
}

// The audible part of a sound: from its first sample that is not silence to its last.
std::span<const int16_t> Audible(std::span<const int16_t> samples) {
    auto loud = [](int16_t sample) { return sample != 0; };
    auto first = std::find_if(samples.begin(), samples.end(), loud);
    auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    return first < last ? std::span<const int16_t>(first, last) : std::span<const int16_t>();
}

// Root mean square of the samples.
double Level(std::span<const int16_t> samples) {
    double sum = 0;
    for (int16_t sample : samples) {
        sum += static_cast<double>(sample) * sample;
    }
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// Whether the output is `sound`, sample for sample, with nothing but silence around it.
bool OutputIsOnly(const std::vector<int16_t>& output, const std::vector<int16_t>& sound) {
    std::span<const int16_t> heard = Audible(output);
    std::span<const int16_t> played = Audible(sound);
    return !played.empty() && std::equal(heard.begin(), heard.end(), played.begin(), played.end());
}

std::string Describe(const std::vector<int16_t>& output) {
    return std::to_string(output.size()) + " samples written, " +
           std::to_string(Audible(output).size()) + " of them from the first to the last sound";
}

// Whether SDL's audio thread runs in the process (SDL names it SDLAudioP<n>).
bool AudioThreadRuns(pid_t process) {
    std::error_code error;
    for (const auto& task :
         fs::directory_iterator("/proc/" + std::to_string(process) + "/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name.starts_with("SDLAudio")) {
            return true;
        }
    }
    return false;
}

class DesktopSound : public DesktopTest {
protected:
    fs::path OutputFile() const { return Folder() / "audio.raw"; }
    std::map<std::string, std::string> DiskAudio() const {
        return {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", OutputFile().string()}};
    }
};

TEST_F(DesktopSound, TheNewGameSoundReachesTheOutputAtItsLevelAndTheDeviceClosesAfter) {
    std::unique_ptr<PellisanProcess> program = Start({"--scale", "1"}, DiskAudio());
    ASSERT_TRUE(WaitForTraceEvent("sound \"\\\\Windows\\\\zidide_newgame.wav\" played"))
        << program->StandardError();
    std::vector<int16_t> synthesised =
        DecodedSamples(ReadBytes(DeviceRoot() / "Windows" / "zidide_newgame.wav"));
    ASSERT_FALSE(synthesised.empty());

    std::vector<int16_t> output;
    EXPECT_TRUE(WaitUntil([&] {
        output = OutputSamples(OutputFile());
        return OutputIsOnly(output, synthesised);
    })) << Describe(output);
    ASSERT_FALSE(Audible(output).empty()) << "the output is empty or silent";
    EXPECT_NEAR(Level(Audible(output)), Level(Audible(synthesised)),
                Level(Audible(synthesised)) * 0.01);

    EXPECT_TRUE(WaitUntil([&] { return !AudioThreadRuns(program->Id()); }))
        << "the audio device stayed open after the sound";
    std::optional<XWindowId> window = WaitForWindow(*program);
    ASSERT_TRUE(window);
    x_->SendDeleteWindow(*window);
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
}

// A tile tap's sound pointed at a file of the case's making, heard between the New Game sound
// and the match's, both at their default files.
struct ProbeCase {
    const char* name;
    enum class Kind { Absent, Folder, File } kind;
    std::vector<uint8_t> bytes;
    const char* outcome;  // the trace's word
};

void PrintTo(const ProbeCase& probe, std::ostream* out) {
    *out << probe.name;
}

// 0.3 s of a square wave, mono 16-bit at 22050 Hz.
std::vector<int16_t> ProbeSamples() {
    std::vector<int16_t> samples(6615);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = (i / 25) % 2 ? 6000 : -6000;
    }
    return samples;
}

std::vector<uint8_t> ProbeWav() {
    return WavBuilder().Pcm16(1, 22050).Samples16(ProbeSamples()).Bytes();
}

std::vector<uint8_t> ProbeBytesAsData() {
    std::vector<uint8_t> bytes;
    for (int16_t sample : ProbeSamples()) {
        WavBuilder::Append16(bytes, static_cast<uint16_t>(sample));
    }
    return bytes;
}

std::vector<uint8_t> FirstBytes(std::vector<uint8_t> bytes, size_t count) {
    bytes.resize(count);
    return bytes;
}

std::vector<ProbeCase> ProbeCases() {
    using Kind = ProbeCase::Kind;
    std::vector<uint8_t> data = ProbeBytesAsData();
    std::vector<uint8_t> format16 = FirstBytes(WavBuilder().Pcm16(1, 22050).Bytes(), 36);
    format16.erase(format16.begin(), format16.begin() + 20);  // the fmt chunk's body
    return {
        {"Playable", Kind::File, ProbeWav(), "played"},
        {"Missing", Kind::Absent, {}, "missing"},
        {"AFolder", Kind::Folder, {}, "missing"},
        {"Empty", Kind::File, {}, "invalid"},
        {"TruncatedHeader", Kind::File, FirstBytes(ProbeWav(), 30), "invalid"},
        {"DataPastTheEnd", Kind::File,
         WavBuilder().Pcm16(1, 22050).ChunkClaiming("data", 0x7FFFFFF0, data).Bytes(), "invalid"},
        {"AbsurdFormatSize", Kind::File,
         WavBuilder().ChunkClaiming("fmt ", 0xFFFFFFF0, format16).Data(data).Bytes(), "invalid"},
        {"NoChannels", Kind::File, WavBuilder().Format(1, 0, 22050, 16).Data(data).Bytes(),
         "invalid"},
        {"AbsurdRate", Kind::File, WavBuilder().Format(1, 1, 4000000000u, 16).Data(data).Bytes(),
         "invalid"},
    };
}

class DesktopSoundFile : public DesktopSound, public testing::WithParamInterface<ProbeCase> {
protected:
    // Settings with every sound on at its default file, but Tile Tap at \Windows\probe.wav.
    void WriteSettings() {
        sHSTable record;
        std::memset(&record, 0, sizeof(record));
        record.Layout = 1;
        record.Skill = 1;
        for (int event = 0; event < SOUND_EVENT_COUNT; ++event) {
            record.Sounds[event].Enabled = 1;
            lstrcpynW(record.Sounds[event].Path, DefaultSoundArray[event], 128);
        }
        lstrcpynW(record.Sounds[SOUND_TILE_TAP].Path, u"\\Windows\\probe.wav", 128);
        const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
        WriteBytes(DeviceRoot() / "Windows" / "pellisan.cfg",
                   std::vector<uint8_t>(bytes, bytes + sizeof(record)));
    }

    // Waits until the output is exactly the default sound `name` and the device has closed.
    void ExpectHeardAlone(const PellisanProcess& program, const std::string& name) {
        std::vector<int16_t> sound = DecodedSamples(ReadBytes(DeviceRoot() / "Windows" / name));
        ASSERT_FALSE(sound.empty()) << name;
        std::vector<int16_t> output;
        EXPECT_TRUE(WaitUntil([&] {
            output = OutputSamples(OutputFile());
            return OutputIsOnly(output, sound);
        })) << name
            << " was not heard: " << Describe(output);
        EXPECT_TRUE(WaitUntil([&] { return !AudioThreadRuns(program.Id()); }));
    }
};

std::vector<int16_t> WithoutTrailingSilence(std::vector<int16_t> samples) {
    while (!samples.empty() && samples.back() == 0) {
        samples.pop_back();
    }
    return samples;
}

TEST_P(DesktopSoundFile, TheSoundIsTracedAndOnlyAPlayableOneIsHeard) {
    const ProbeCase& probe = GetParam();
    WriteSettings();
    fs::path probeFile = DeviceRoot() / "Windows" / "probe.wav";
    if (probe.kind == ProbeCase::Kind::File) {
        WriteBytes(probeFile, probe.bytes);
    } else if (probe.kind == ProbeCase::Kind::Folder) {
        fs::create_directories(probeFile);
    }

    std::unique_ptr<PellisanProcess> program = Start({"--scale", "1"}, DiskAudio());
    std::optional<XWindowId> window = WaitForWindow(*program);
    ASSERT_TRUE(window) << program->StandardError();
    std::optional<Image> dealt = WaitForBoard(*window, 1);
    ASSERT_TRUE(dealt);
    ExpectHeardAlone(*program, "zidide_newgame.wav");
    std::vector<int16_t> before = OutputSamples(OutputFile());

    BoardGeometry large = BoardGeometry::Large();
    PaperBoard board{large.cols, large.rows, reader_.Faces(*dealt, large)};
    ASSERT_FALSE(board.ValidMoves().empty());
    const Move move = board.ValidMoves().front();
    ClickCell(*window, 1, move.firstCol, move.firstRow);
    ASSERT_TRUE(
        WaitForTraceEvent(std::string("sound \"\\\\Windows\\\\probe.wav\" ") + probe.outcome))
        << program->StandardError();
    if (std::string(probe.outcome) == "played") {
        std::vector<int16_t> output;
        EXPECT_TRUE(WaitUntil([&] {
            output = OutputSamples(OutputFile());
            return OutputIsOnly(output, DecodedSamples(probe.bytes));
        })) << Describe(output);
        EXPECT_TRUE(WaitUntil([&] { return !AudioThreadRuns(program->Id()); }));
    } else {
        // Opening the device empties the output file, and that comes before the trace line.
        // The silence the device pads the last sound with may still be arriving: only sound
        // counts.
        EXPECT_EQ(WithoutTrailingSilence(OutputSamples(OutputFile())),
                  WithoutTrailingSilence(before))
            << "something new in the output";
        EXPECT_FALSE(AudioThreadRuns(program->Id()));
    }

    // The output still works after it.
    ClickCell(*window, 1, move.secondCol, move.secondRow);
    ASSERT_TRUE(WaitForTraceEvent("sound \"\\\\Windows\\\\zidide_tilematch.wav\" played"));
    ExpectHeardAlone(*program, "zidide_tilematch.wav");

    PressKeysIn(*window, {"Control_L", "q"});
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
    std::vector<std::string> trace = Trace();
    EXPECT_EQ(
        std::count_if(trace.begin(), trace.end(),
                      [](const std::string& line) {
                          return EventOf(line).starts_with("sound \"\\\\Windows\\\\probe.wav\"");
                      }),
        1);
}

INSTANTIATE_TEST_SUITE_P(Files, DesktopSoundFile, testing::ValuesIn(ProbeCases()),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace ce::test
