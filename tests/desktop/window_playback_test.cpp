// SPDX-License-Identifier: MIT
// --script FILE --window under Xvfb: a recorded game plays in the window at its pace, to the
// screen and trace of its headless replay, while the player's clicks are left out; then the
// game is the player's. Ctrl+Q and a bad line end the playback as they end a headless run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "desktop/desktop_fixture.h"
#include "support/solver.h"

namespace ce::test {
namespace {

namespace fs = std::filesystem;

constexpr int kScale = 2;
const std::string kTileTap = "sound \"\\\\Windows\\\\zidide_tiletap.wav\" played";

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The milliseconds of every `wait` line of a script.
uint64_t TotalWait(const std::string& script) {
    std::istringstream lines(script);
    uint64_t total = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("wait ")) {
            total += std::stoull(line.substr(5));
        }
    }
    return total;
}

size_t CountEvents(const std::vector<std::string>& trace, const std::string& event) {
    return std::count_if(trace.begin(), trace.end(),
                         [&](const std::string& line) { return EventOf(line) == event; });
}

class DesktopPlayback : public DesktopTest {
protected:
    // Writes `script` into the test's folder and plays it in the window.
    std::unique_ptr<PellisanProcess> Play(const std::string& script) {
        const fs::path file = Folder() / "play.txt";
        std::ofstream(file, std::ios::binary) << script;
        return Start({"--scale", std::to_string(kScale), "--script", file.string(), "--window"});
    }
};

TEST_F(DesktopPlayback, ARecordedGamePlaysAtItsPaceToTheReplaysScreenAndLeavesClicksOut) {
    // A short game recorded headless on the known deal: one pair, with pauses around it.
    const BoardGeometry large = BoardGeometry::Large();
    ASSERT_EQ(headless_.Run("shot start.png\n").exitCode, 0);
    const PaperBoard board{large.cols, large.rows,
                           reader_.Faces(ReadPng(headless_.Folder() / "start.png"), large)};
    ASSERT_FALSE(board.ValidMoves().empty());
    const Move move = board.ValidMoves().front();
    auto tap = [&](int col, int row) {
        return "tap " + std::to_string(large.CenterX(col)) + " " +
               std::to_string(large.CenterY(row)) + "\n";
    };
    const fs::path recording = headless_.Folder() / "game.txt";
    ASSERT_EQ(headless_
                  .Run("wait 3000\n" + tap(move.firstCol, move.firstRow) + "wait 500\n" +
                           tap(move.secondCol, move.secondRow) + "wait 1500\n",
                       {"--record", recording.string()})
                  .exitCode,
              0);
    const std::string script = ReadText(recording) + "shot end.png\n";
    Scenario reference;
    RunResult replay = reference.Run(script);
    ASSERT_EQ(replay.exitCode, 0) << replay.standardError;

    // A bottom tile of a column the pair leaves alone: it stays where it is.
    int col = 1;
    while (col == move.firstCol || col == move.secondCol) {
        ++col;
    }
    const auto started = std::chrono::steady_clock::now();
    std::unique_ptr<PellisanProcess> program = Play(script);
    std::optional<XWindowId> window = WaitForWindow(*program);
    ASSERT_TRUE(window) << program->StandardError();
    ClickCell(*window, kScale, col, large.rows);
    ASSERT_FALSE(fs::exists(Folder() / "end.png")) << "the click came after the playback";
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(Folder() / "end.png"); }))
        << program->StandardError();
    const auto played = std::chrono::steady_clock::now() - started;
    EXPECT_GE(played, std::chrono::milliseconds(TotalWait(script)));
    ASSERT_TRUE(WaitUntil([&] { return ReadPng(Folder() / "end.png").width == 240; }));
    EXPECT_EQ(ReadPng(Folder() / "end.png").pixels, ReadPng(reference.Folder() / "end.png").pixels);
    std::vector<std::string> untilEnd(replay.trace.begin(), replay.trace.end() - 1);
    EXPECT_EQ(Trace(), untilEnd);

    // The script has ended: the same click now selects the tile, and Ctrl+Q ends the run.
    ClickCell(*window, kScale, col, large.rows);
    EXPECT_TRUE(WaitUntil([&] {
        return CountEvents(Trace(), kTileTap) == CountEvents(untilEnd, kTileTap) + 1;
    })) << testing::PrintToString(Trace());
    PressKeysIn(*window, {"Control_L", "q"});
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
    ASSERT_FALSE(Trace().empty());
    EXPECT_EQ(EventOf(Trace().back()), "exit 0");
}

// Ctrl+Q ends the run in the middle of a wait; a line that cannot run ends it with its code,
// as headless.
TEST_F(DesktopPlayback, CtrlQOrABadLineEndsThePlayback) {
    struct Case {
        std::string script;
        bool pressQuit;
        int exitCode;
        std::string lastEvent;
    };
    for (const Case& c : {Case{"wait 600000\ntap 10 10\n", true, 0, "exit 0"},
                          Case{"wait 200\nbogus\n", false, 2, "exit 2"}}) {
        std::unique_ptr<PellisanProcess> program = Play(c.script);
        std::optional<XWindowId> window = WaitForWindow(*program);
        ASSERT_TRUE(window) << c.script << program->StandardError();
        if (c.pressQuit) {
            PressKeysIn(*window, {"Control_L", "q"});
        }
        EXPECT_EQ(program->WaitForExit(), c.exitCode) << c.script << program->StandardError();
        std::vector<std::string> trace = Trace();
        ASSERT_FALSE(trace.empty()) << c.script;
        EXPECT_EQ(EventOf(trace.back()), c.lastEvent) << c.script;
    }
}

}  // namespace
}  // namespace ce::test
