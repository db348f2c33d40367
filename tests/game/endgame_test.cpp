// SPDX-License-Identifier: MIT
// The end of a game: the counters of the current table, the winner's saying, the messages and
// sounds, the store of a game without a best time, and a Skill outside the tables, which has no
// table to count in. Without a host the device answers a message box at once, as if it were
// dismissed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_end.h"
#include "app/mainwnd.h"
#include "engine_support.h"
#include "game/board.h"
#include "kernel/device.h"
#include "records/quenzolar.h"

using namespace engine_test;

namespace {

class EndGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "endgame-test-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        std::filesystem::create_directory(root_ / "Windows");
        ce::device::SetRoot(root_);
        lstrcpyW(ConfigFile, u"\\Windows\\pellisan.cfg");
        hGameWindow = nullptr;
        std::memset(FileRecord.TableRecords, 0, sizeof(FileRecord.TableRecords));
        FileRecord.Mute = 0;
        for (int event = 0; event < SOUND_EVENT_COUNT; ++event) {
            FileRecord.Sounds[event].Enabled = 1;
            const std::u16string path = u"\\nowhere\\sound" + std::u16string(1, u'0' + event);
            lstrcpynW(FileRecord.Sounds[event].Path, path.c_str(), 128);
        }
        TimerPaused = false;
        TimerValue = 50;
        HSPlace = 0;
    }

    void TearDown() override { std::filesystem::remove_all(root_); }

    // The record in the settings file, or one of zeros when there is none.
    sHSTable StoredRecord() const {
        sHSTable record = {};
        std::ifstream(root_ / "Windows" / "pellisan.cfg", std::ios::binary)
            .read(reinterpret_cast<char*>(&record), sizeof(record));
        return record;
    }

    // Three stored times that any finishing time of 50 seconds misses.
    static void FillBestTimes(sHSTuple& table) {
        lstrcpynW(table.Time[0], u"   1", 5);
        lstrcpynW(table.Time[1], u"   2", 5);
        lstrcpynW(table.Time[2], u"   3", 5);
    }

    std::filesystem::path root_;
    TraceCapture trace_;
};

TEST_F(EndGameTest, AWonGameShowsASayingAndCountsAndStoresInTheCurrentTable) {
    UseSettings(0, 1);
    FillBestTimes(*GetTableRecord(1, 0));
    ReplayRandom({72 * 5 + 3});

    GameWon();

    EXPECT_TRUE(TimerPaused);
    EXPECT_EQ(GetTableRecord(1, 0)->GamesWon, 1);
    EXPECT_EQ(GetTableRecord(1, 1)->GamesWon, 0);
    EXPECT_EQ(StoredRecord().TableRecords[2 * 1 + 1].GamesWon, 1) << "Normal, Small in the file";
    EXPECT_EQ(HSPlace, 0) << "no best time, no name dialog";
    const std::string text = std::string("Something to ponder...\n\n") + WisdomTable[3];
    const std::vector<std::string> events = trace_.Events("");
    const std::vector<std::string> expected = {
        R"(sound "\\nowhere\\sound2" missing)",
        "msgbox \"You're a Winner!\" " + ce::device::TraceQuote(text) + " 0x0",
    };
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 2), expected);
    EXPECT_EQ(trace_.Events("msgbox \"").size(), 1u);
}

TEST_F(EndGameTest, ALostGameSaysSoAndIsCountedAndStoredInTheCurrentTable) {
    UseSettings(1, 2);
    GameLost();
    EXPECT_TRUE(TimerPaused);
    EXPECT_EQ(GetTableRecord(2, 1)->GamesLost, 1);
    EXPECT_EQ(GetTableRecord(2, 0)->GamesLost, 0);
    EXPECT_EQ(StoredRecord().TableRecords[2 * 2].GamesLost, 1) << "Hard, Large in the file";
    const std::vector<std::string> expected = {
        R"(sound "\\nowhere\\sound1" missing)",
        R"(msgbox "Sorry, you're finished!" "No more valid matches available." 0x0)",
    };
    const std::vector<std::string> events = trace_.Events("");
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 2), expected);
}

// The store of a lost game is the library's: a settings file that cannot be written gives
// its error box, and the game still ends as it does otherwise.
TEST_F(EndGameTest, ALostGameWhoseStoreFailsShowsTheStoresErrorAndEndsAllTheSame) {
    lstrcpyW(ConfigFile, u"\\nowhere\\pellisan.cfg");
    UseSettings(0, 1);
    GameLost();
    EXPECT_EQ(GetTableRecord(1, 0)->GamesLost, 1);
    const std::vector<std::string> expected = {
        R"(msgbox "ERROR" "FileCreateError" 0x10)",
        R"(msgbox "Sorry, you're finished!" "No more valid matches available." 0x0)",
    };
    EXPECT_EQ(trace_.Events("msgbox \""), expected);
}

// A damaged settings file can hold any Skill: the game still ends with its message and sound,
// but no table is looked up or changed, and no best time is taken even with free places.
TEST_F(EndGameTest, ASkillOutsideTheTablesCountsNowhere) {
    for (const int32_t skill : {3, -1, 1000}) {
        UseSettings(0, skill);
        sHSTuple before[6];
        std::memcpy(before, FileRecord.TableRecords, sizeof(before));
        GameWon();
        GameLost();
        EXPECT_EQ(std::memcmp(before, FileRecord.TableRecords, sizeof(before)), 0)
            << "skill " << skill;
        EXPECT_FALSE(std::filesystem::exists(root_ / "Windows" / "pellisan.cfg"))
            << "a game counted nowhere is not stored";
        EXPECT_EQ(HSPlace, 0);
    }
    const std::vector<std::string> boxes = trace_.Events("msgbox \"");
    ASSERT_EQ(boxes.size(), 6u) << "only the winner's and the loser's messages";
    for (size_t i = 0; i < boxes.size(); i += 2) {
        EXPECT_EQ(boxes[i].rfind("msgbox \"You're a Winner!\"", 0), 0u) << boxes[i];
        EXPECT_EQ(boxes[i + 1].rfind("msgbox \"Sorry, you're finished!\"", 0), 0u) << boxes[i + 1];
    }
}

}  // namespace
