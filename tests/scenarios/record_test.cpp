// SPDX-License-Identifier: MIT
// A game recorded with --record and replayed with --script: the replay ends on the same
// screen, with the same trace and the same settings file, and its own recording is a copy.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "scenarios/game_fixture.h"

namespace ce::test {
namespace {

constexpr uint32_t kSeed = 11;  // the first Small deal of this seed is cleared quickly

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<Move> WinningMoves() {
    Scenario probe;
    probe.SetRandom(KnownRandomValues(kSeed));
    probe.WriteDeviceFile("Windows/pellisan.cfg", SettingsBytes(SettingsRecord(0, 1)));
    RunResult run = probe.Run("shot start.png\n");
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    BoardReader reader;
    return FindWinningSequence(
               BoardFromShot(reader, ReadPng(probe.Folder() / "start.png"), BoardGeometry::Small()))
        .value_or(std::vector<Move>{});
}

// A won game with a best time: the moves, a pause before the last pair, the name typed and
// both dialogs closed, then the clock left to run a little.
std::string WinningGame(const std::vector<Move>& moves) {
    std::vector<Move> allButLast(moves.begin(), moves.end() - 1);
    return "wait 1500\n" + PlayMoves(BoardGeometry::Small(), allButLast) + "wait 41700\n" +
           PlayMoves(BoardGeometry::Small(), {moves.back()}) +
           "wait 2000\npress OK\ntype Ann\nkey backspace\ntype e\nwait 1000\npress ok\n"
           "wait 3000\npress ok\nkey ctrl+n\nwait 2500\n";
}

TEST(RecordedGame, ReplaysToTheSameScreenTraceAndSettings) {
    const std::vector<Move> moves = WinningMoves();
    ASSERT_FALSE(moves.empty()) << "no winning sequence found for the known deal";

    Scenario played;
    played.SetRandom(KnownRandomValues(kSeed));
    played.WriteDeviceFile("Windows/pellisan.cfg", SettingsBytes(SettingsRecord(0, 1)));
    const std::filesystem::path recording = played.Folder() / "game.txt";
    RunResult original =
        played.Run(WinningGame(moves) + "shot end.png\n", {"--record", recording.string()});
    ASSERT_EQ(original.exitCode, 0) << original.standardError;
    ASSERT_EQ(original.Events("msgbox ").size(), 1u) << "the game was won";
    const std::string recorded = ReadText(recording);
    EXPECT_EQ(recorded.find("press"), std::string::npos) << "a press is written as its tap";

    // No random file: the recording brings its values along.
    Scenario replayed;
    replayed.WriteDeviceFile("Windows/pellisan.cfg", SettingsBytes(SettingsRecord(0, 1)));
    const std::filesystem::path again = replayed.Folder() / "again.txt";
    RunResult replay = replayed.Run(recorded + "shot end.png\n", {"--record", again.string()});
    ASSERT_EQ(replay.exitCode, 0) << replay.standardError;

    EXPECT_EQ(replay.trace, original.trace);
    Image originalEnd = ReadPng(played.Folder() / "end.png");
    ASSERT_GT(originalEnd.width, 0);
    EXPECT_EQ(ReadPng(replayed.Folder() / "end.png").pixels, originalEnd.pixels);
    EXPECT_EQ(replayed.DeviceFile("Windows/pellisan.cfg"),
              played.DeviceFile("Windows/pellisan.cfg"));
    EXPECT_NE(played.DeviceFile("Windows/pellisan.cfg"),
              std::optional(SettingsBytes(SettingsRecord(0, 1))))
        << "the best time and the won game were stored";
    EXPECT_EQ(ReadText(again), recorded) << "recording a replay gives a copy";
}

TEST(RecordedGame, ARecordFileThatCannotBeWrittenEndsTheStart) {
    Scenario scenario;
    RunResult run =
        scenario.Run("dump\n", {"--record", (scenario.Folder() / "no/such/x").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.standardError.find("cannot write the record file"), std::string::npos)
        << run.standardError;
}

}  // namespace
}  // namespace ce::test
