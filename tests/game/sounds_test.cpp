// SPDX-License-Identifier: MIT
// The play rule of the game sounds, observed through the device's trace of PlaySoundW calls.
#include "app/sounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_support.h"
#include "records/quenzolar.h"

using namespace engine_test;

namespace {

// Switches every sound on in the shared FileRecord, calls PlayGameSound and checks the lines that
// the trace capture collected. The paths name files that do not exist, so a sound that gets
// through leaves a "missing" line and the tests need no audio data. FileRecord lives outside the
// fixture and the tests change it, so SetUp rewrites the mute flag, the switches and the paths
// before each test.
class SoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileRecord.Mute = 0;
        for (int event = 0; event < SOUND_EVENT_COUNT; ++event) {
            FileRecord.Sounds[event].Enabled = 1;
            // Event 3 gets \nowhere\sound3, so a trace line tells which entry was read.
            const std::u16string path = u"\\nowhere\\sound" + std::u16string(1, u'0' + event);
            lstrcpynW(FileRecord.Sounds[event].Path, path.c_str(), 128);
        }
    }

    std::vector<std::string> SoundLines() { return trace_.Events("sound "); }

    TraceCapture trace_;
};

TEST_F(SoundsTest, EachEnabledEventPlaysItsOwnPath) {
    for (int event = 0; event < SOUND_EVENT_COUNT; ++event) {
        PlayGameSound(static_cast<SoundEvent>(event));
    }
    // The trace doubles each backslash, and the raw strings spell that out as it stands.
    const std::vector<std::string> expected = {
        R"(sound "\\nowhere\\sound0" missing)", R"(sound "\\nowhere\\sound1" missing)",
        R"(sound "\\nowhere\\sound2" missing)", R"(sound "\\nowhere\\sound3" missing)",
        R"(sound "\\nowhere\\sound4" missing)",
    };
    EXPECT_EQ(SoundLines(), expected);
}

TEST_F(SoundsTest, MuteSilencesEveryEventAndKeepsTheSwitches) {
    // A nonzero value other than 1 must mute as well.
    FileRecord.Mute = 7;
    for (int event = 0; event < SOUND_EVENT_COUNT; ++event) {
        PlayGameSound(static_cast<SoundEvent>(event));
    }
    EXPECT_TRUE(SoundLines().empty());
    for (int event = 0; event < SOUND_EVENT_COUNT; ++event) {
        EXPECT_EQ(FileRecord.Sounds[event].Enabled, 1);
    }
}

TEST_F(SoundsTest, ASwitchedOffEventIsTheOnlySilentOne) {
    FileRecord.Sounds[SOUND_TILE_TAP].Enabled = 0;
    for (int event = 0; event < SOUND_EVENT_COUNT; ++event) {
        PlayGameSound(static_cast<SoundEvent>(event));
    }
    const std::vector<std::string> lines = SoundLines();
    // Four lines, none naming sound3, leave only the tile tap silent.
    ASSERT_EQ(lines.size(), 4u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("sound3"), std::string::npos) << line;
    }
}

// A damaged settings file can leave a path without its terminator: the sound gets the
// field's first 127 units and nothing of the next entry, whose switch byte follows the path.
TEST_F(SoundsTest, AnUnterminatedPathIsCutAtItsField) {
    for (WCHAR& unit : FileRecord.Sounds[SOUND_NEW_GAME].Path) {
        unit = u'a';
    }
    FileRecord.Sounds[SOUND_GAME_OVER].Enabled = 'b';
    PlayGameSound(SOUND_NEW_GAME);
    const std::vector<std::string> lines = SoundLines();
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 makes rfind a prefix test. The closing quote straight
    // after 127 letters shows that the 128th was dropped.
    EXPECT_EQ(lines[0].rfind("sound \"" + std::string(127, 'a') + "\" ", 0), 0u) << lines[0];
}

}  // namespace
