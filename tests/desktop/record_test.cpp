// SPDX-License-Identifier: MIT
// A whole desktop game under Xvfb, played with clicks and keys to a win with a new best time
// and recorded with --record, replayed headless: the same trace byte for byte, the same last
// screen as the window's own F12 picture, the same settings file, and a copy of the recording.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "desktop/desktop_fixture.h"
#include "support/cursor_keys.h"
#include "support/solver.h"

namespace ce::test {
namespace {

namespace fs = std::filesystem;

constexpr int kScale = 2;
// A pause between two pairs, so that the game takes some seconds and the clock's ticks fall
// between the clicks, where a late timer could change their order in a replay.
constexpr auto kPauseBetweenPairs = std::chrono::milliseconds(150);

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class DesktopRecord : public DesktopTest {
protected:
    std::string StoredSettings() const {
        return ReadText(DeviceRoot() / "Windows" / "pellisan.cfg");
    }

    // Plays `moves` on `board`: the first pair by the keyboard cursor, the others by clicks,
    // with a pause after each pair.
    void PlayToTheEnd(XWindowId window, PaperBoard board, const std::vector<Move>& moves) {
        for (size_t i = 0; i < moves.size(); ++i) {
            const Move& move = moves[i];
            if (i == 0) {
                PressArrows(window, CursorKeysTo(board, move.firstCol, move.firstRow));
                PressKeysIn(window, {"Return"});
                PressArrows(window, CursorKeysTo(board, move.secondCol, move.secondRow));
                PressKeysIn(window, {"Return"});
            } else {
                ClickCell(window, kScale, move.firstCol, move.firstRow);
                ClickCell(window, kScale, move.secondCol, move.secondRow);
            }
            board = board.After(move);
            std::this_thread::sleep_for(kPauseBetweenPairs);
        }
    }
};

TEST_F(DesktopRecord, AGameWonWithABestTimeInTheWindowReplaysHeadlessExactly) {
    const fs::path recording = Folder() / "game.txt";
    const fs::path home = Folder() / "home";
    fs::create_directories(home / "Pictures");
    std::unique_ptr<PellisanProcess> program =
        Start({"--scale", std::to_string(kScale), "--record", recording.string()},
              {{"HOME", home.string()}, {"XDG_CONFIG_HOME", ""}});
    std::optional<XWindowId> window = WaitForWindow(*program);
    ASSERT_TRUE(window) << program->StandardError();
    std::optional<Image> dealt = WaitForBoard(*window, kScale);
    ASSERT_TRUE(dealt);
    const BoardGeometry large = BoardGeometry::Large();
    const PaperBoard board{large.cols, large.rows, reader_.Faces(*dealt, large)};
    std::optional<std::vector<Move>> win = FindWinningSequence(board);
    ASSERT_TRUE(win) << "no winning sequence for the known deal";

    // The menu opened and closed by keys, then the whole board.
    PressKeysIn(*window, {"F10"});
    PressKeysIn(*window, {"Escape"});
    PlayToTheEnd(*window, board, *win);
    std::optional<Image> message = WaitForOtherTitle(*window, kScale, *dealt);
    ASSERT_TRUE(message) << "no winner's message; trace: " << testing::PrintToString(Trace());
    PressKeysIn(*window, {"Return"});
    std::optional<Image> nameBox = WaitForOtherTitle(*window, kScale, *message);
    ASSERT_TRUE(nameBox) << "no best-time name dialog";
    for (const std::vector<std::string>& keys :
         std::vector<std::vector<std::string>>{{"Shift_L", "a"}, {"n"}, {"n"}, {"Return"}}) {
        PressKeysIn(*window, keys);
    }
    ASSERT_TRUE(WaitForOtherTitle(*window, kScale, *nameBox)) << "no High Scores";
    ASSERT_TRUE(WaitUntil([&] {
        return StoredSettings().find(Utf16Bytes(u"Ann")) != std::string::npos;
    })) << "the best time was not stored with the name";

    // The window's own picture of the last screen, then the end.
    PressKeysIn(*window, {"F12"});
    const std::regex said("pellisan: saved the screen to (.+)");
    std::smatch saved;
    std::string standardError;
    ASSERT_TRUE(WaitUntil([&] {
        standardError = program->StandardError();
        return std::regex_search(standardError, saved, said);
    })) << standardError;
    const fs::path picture = saved[1].str();
    PressKeysIn(*window, {"Control_L", "q"});
    ASSERT_EQ(program->WaitForExit(), 0) << program->StandardError();

    // The replay's shot goes just before the recording's Ctrl+Q.
    const std::string recorded = ReadText(recording);
    const size_t quit = recorded.rfind("\nkey ctrl+q\n");
    ASSERT_NE(quit, std::string::npos) << recorded;
    const std::string replayScript =
        recorded.substr(0, quit + 1) + "shot end.png\n" + recorded.substr(quit + 1);
    Scenario replayed;
    const fs::path again = replayed.Folder() / "again.txt";
    RunResult replay = replayed.Run(replayScript, {"--record", again.string()});
    ASSERT_EQ(replay.exitCode, 0) << replay.standardError;

    EXPECT_EQ(replay.trace, Trace());
    EXPECT_EQ(replay.Events("msgbox \"You're a Winner!\"").size(), 1u);
    const Image shown = ReadPng(picture);
    ASSERT_EQ(shown.width, 240) << picture;
    EXPECT_EQ(ReadPng(replayed.Folder() / "end.png").pixels, shown.pixels);
    EXPECT_EQ(replayed.DeviceFile("Windows/pellisan.cfg"),
              scenario_.DeviceFile("Windows/pellisan.cfg"));
    EXPECT_EQ(ReadText(again), recorded) << "recording the replay gives a copy";
}

}  // namespace
}  // namespace ce::test
