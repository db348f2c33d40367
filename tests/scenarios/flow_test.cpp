// SPDX-License-Identifier: MIT
// The play flow on the real program: a game won and a game lost to the end, the lost game
// stored at once, the clock, the exit confirmation and Ctrl+Q.
#include <gtest/gtest.h>

#include <cstring>

#include "scenarios/game_fixture.h"

namespace ce::test {
namespace {

class FlowScenario : public ::testing::Test {
protected:
    void SetUp() override {
        scenario_.WriteDeviceFile("Windows/pellisan.cfg", SettingsBytes(SettingsRecord(0, 1)));
    }
    // Small Normal with three stored times of one second, so that no finishing time is a best
    // time and no name dialog opens.
    void WriteSettingsWithoutFreePlaces() {
        sHSTable record = SettingsRecord(0, 1);
        sHSTuple& table = record.TableRecords[3];
        for (int place = 0; place < 3; ++place) {
            lstrcpyW(table.Time[place], u"   1");
            lstrcpyW(table.Name[place], u"Quick");
        }
        scenario_.WriteDeviceFile("Windows/pellisan.cfg", SettingsBytes(record));
    }
    PaperBoard FirstBoard() {
        scenario_.SetRandom(KnownRandomValues(11));
        RunResult run = scenario_.Run("shot start.png\n");
        EXPECT_EQ(run.exitCode, 0) << run.standardError;
        return BoardFromShot(reader_, ReadPng(scenario_.Folder() / "start.png"), geometry_);
    }

    Scenario scenario_;
    BoardReader reader_;
    BoardGeometry geometry_ = BoardGeometry::Small();
};

TEST_F(FlowScenario, AWonGameShowsASayingAndDealsAgain) {
    WriteSettingsWithoutFreePlaces();
    std::optional<std::vector<Move>> win = FindWinningSequence(FirstBoard());
    ASSERT_TRUE(win) << "no winning sequence found for the known deal";
    RunResult run =
        scenario_.Run("wait 5000\n" + PlayMoves(geometry_, *win) + "press OK\nshot next.png\n");
    ASSERT_EQ(run.exitCode, 0);
    std::vector<std::string> boxes = run.Events("msgbox ");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("msgbox \"You're a Winner!\" \"Something to ponder...\\n\\n", 0), 0u)
        << boxes[0];
    EXPECT_EQ(run.Events("sound \"\\\\Windows\\\\zidide_boardclear.wav\"").size(), 1u);
    EXPECT_EQ(run.Events("sound \"\\\\Windows\\\\zidide_tilematch.wav\"").size(), win->size() - 1);
    // The next board is dealt in full, and its New Game sound played after the first one.
    EXPECT_EQ(run.Events("sound \"\\\\Windows\\\\zidide_newgame.wav\"").size(), 2u);
    PaperBoard next = BoardFromShot(reader_, ReadPng(scenario_.Folder() / "next.png"), geometry_);
    EXPECT_EQ(next.TilesLeft(), 72);
}

TEST_F(FlowScenario, ALostGameSaysSoAndDealsAgain) {
    std::optional<std::vector<Move>> loss = FindLosingSequence(FirstBoard());
    ASSERT_TRUE(loss) << "no losing sequence found for the known deal";
    RunResult run = scenario_.Run(PlayMoves(geometry_, *loss) + "press OK\nshot next.png\n");
    ASSERT_EQ(run.exitCode, 0);
    std::vector<std::string> boxes = run.Events("msgbox ");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              "msgbox \"Sorry, you're finished!\" \"No more valid matches available.\" 0x0");
    EXPECT_EQ(run.Events("sound \"\\\\Windows\\\\zidide_gameover.wav\"").size(), 1u);
    PaperBoard next = BoardFromShot(reader_, ReadPng(scenario_.Folder() / "next.png"), geometry_);
    EXPECT_EQ(next.TilesLeft(), 72);
}

// The lost game is in the settings file however the program ends afterwards, also while its
// box is still open.
TEST_F(FlowScenario, ALostGameIsStoredAtOnce) {
    struct QuitCase {
        const char* name;
        const char* script;
    };
    const QuitCase cases[] = {
        {"Ctrl+Q", "press OK\nkey ctrl+q\n"},
        {"Exit", "press OK\npress Game\npress Exit\npress Yes\n"},
        {"the run ends with the box open", ""},
    };
    std::optional<std::vector<Move>> loss = FindLosingSequence(FirstBoard());
    ASSERT_TRUE(loss);
    for (const QuitCase& c : cases) {
        SetUp();
        RunResult run = scenario_.Run(PlayMoves(geometry_, *loss) + c.script);
        ASSERT_EQ(run.exitCode, 0) << c.name << ": " << run.standardError;
        ASSERT_EQ(run.Events("msgbox \"Sorry").size(), 1u) << c.name;
        std::optional<std::vector<uint8_t>> file = scenario_.DeviceFile("Windows/pellisan.cfg");
        ASSERT_TRUE(file && file->size() == sizeof(sHSTable)) << c.name;
        sHSTable stored;
        std::memcpy(&stored, file->data(), sizeof(stored));
        // Normal, Small; every other table untouched.
        for (int table = 0; table < 6; ++table) {
            EXPECT_EQ(stored.TableRecords[table].GamesLost, table == 3 ? 1 : 0)
                << c.name << ", table " << table;
            EXPECT_EQ(stored.TableRecords[table].GamesWon, 0) << c.name << ", table " << table;
        }
    }
}

TEST_F(FlowScenario, TheClockCountsDeviceSecondsAndPausesForTheGameEnd) {
    std::optional<std::vector<Move>> loss = FindLosingSequence(FirstBoard());
    ASSERT_TRUE(loss);
    RunResult run = scenario_.Run("wait 3000\ndump\n" + PlayMoves(geometry_, *loss) +
                                  "wait 5000\npress OK\ndump\nwait 2000\ndump\n");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(ButtonText(run.Dump(0), 40048), "0003  ");
    // The lost game's box stood for five seconds; the new deal starts from zero.
    EXPECT_EQ(ButtonText(run.Dump(1), 40048), "0003  ");
    EXPECT_EQ(ButtonText(run.Dump(2), 40048), "0002  ");
}

TEST_F(FlowScenario, ExitAsksFirstAndTheClockRunsMeanwhile) {
    FirstBoard();
    RunResult run = scenario_.Run(
        "press Game\npress Exit\nwait 2000\npress No\nwait 1000\ndump\n"
        "press Game\npress Exit\npress Yes\n");
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> boxes = run.Events("msgbox ");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "msgbox \"Confirm\" \"Exit Pellisan Zidide?\" 0x24");
    EXPECT_EQ(run.Events("msgbox-result 7").size(), 1u);
    EXPECT_EQ(ButtonText(run.Dump(0), 40048), "0003  ");
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.Events("exit 0").size(), 1u);
}

TEST_F(FlowScenario, CtrlQEndsAtOnce) {
    FirstBoard();
    RunResult run = scenario_.Run("wait 1000\nkey ctrl+q\nwait 1000\ndump\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Events("msgbox ").empty());
    EXPECT_TRUE(run.Events("dump").empty()) << "the script went on after the program ended";
}

}  // namespace
}  // namespace ce::test
