// SPDX-License-Identifier: MIT
// A desktop game under Xvfb, played with clicks and keys and recorded with --record, replayed
// headless: the same trace events, the same board on the last screen and a copy of the recording.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "desktop/desktop_fixture.h"
#include "support/solver.h"

namespace ce::test {
namespace {

constexpr int kScale = 2;
// The rows above the menu bar: the clock there may tick between the capture and the end.
constexpr int kAboveMenuBar = 294;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool SameAboveMenuBar(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height || a.height < kAboveMenuBar) {
        return false;
    }
    return std::equal(a.pixels.begin(), a.pixels.begin() + a.width * kAboveMenuBar,
                      b.pixels.begin());
}

class DesktopRecord : public DesktopTest {};

TEST_F(DesktopRecord, AGamePlayedInTheWindowReplaysHeadless) {
    const std::filesystem::path recording = Folder() / "game.txt";
    std::unique_ptr<PellisanProcess> program =
        Start({"--scale", std::to_string(kScale), "--record", recording.string()});
    std::optional<XWindowId> window = WaitForWindow(*program);
    ASSERT_TRUE(window) << program->StandardError();
    std::optional<Image> dealt = WaitForBoard(*window, kScale);
    ASSERT_TRUE(dealt);
    BoardReader reader;
    const BoardGeometry large = BoardGeometry::Large();
    const PaperBoard board{large.cols, large.rows, reader.Faces(*dealt, large)};
    std::vector<Move> moves = board.ValidMoves();
    ASSERT_FALSE(moves.empty());

    // The menu opened and closed by keys, then a pair taken by clicks.
    PressKeysIn(*window, {"F10"});
    PressKeysIn(*window, {"Escape"});
    ClickCell(*window, kScale, moves.front().firstCol, moves.front().firstRow);
    ClickCell(*window, kScale, moves.front().secondCol, moves.front().secondRow);
    const PaperBoard after = board.After(moves.front());
    std::optional<Image> last = WaitForScreen(*window, kScale, [&](const Image& screen) {
        return reader.Faces(screen, large) == after.faces;
    });
    ASSERT_TRUE(last) << "the pair was not removed";
    EXPECT_TRUE(WaitForTraceEvent("sound \"\\\\Windows\\\\zidide_tilematch.wav\" played"));
    PressKeysIn(*window, {"Control_L", "q"});
    ASSERT_EQ(program->WaitForExit(), 0) << program->StandardError();

    // The recording ends with Ctrl+Q and the time the program took to close after it; the
    // replay's shot goes just before Ctrl+Q.
    const std::string recorded = ReadText(recording);
    const size_t quit = recorded.rfind("\nkey ctrl+q\n");
    ASSERT_NE(quit, std::string::npos) << recorded;
    const std::string untilQuit = recorded.substr(0, quit + 12);
    const std::string replayScript =
        recorded.substr(0, quit + 1) + "shot end.png\n" + recorded.substr(quit + 1);
    Scenario replayed;
    const std::filesystem::path again = replayed.Folder() / "again.txt";
    RunResult replay = replayed.Run(replayScript, {"--record", again.string()});
    ASSERT_EQ(replay.exitCode, 0) << replay.standardError;

    // The desktop's device time runs on while the program works (a sound is played a
    // millisecond or two after the tap that caused it, the exit after Ctrl+Q), which the
    // replay does not spend: the events are the same, each at most that much earlier.
    std::vector<std::string> desktopTrace = Trace();
    ASSERT_EQ(replay.trace.size(), desktopTrace.size()) << testing::PrintToString(replay.trace);
    for (size_t i = 0; i < desktopTrace.size(); ++i) {
        EXPECT_EQ(EventOf(replay.trace[i]), EventOf(desktopTrace[i]));
        const long replayTime = std::stol(replay.trace[i]);
        const long desktopTime = std::stol(desktopTrace[i]);
        EXPECT_TRUE(replayTime <= desktopTime && desktopTime - replayTime < 5000)
            << replay.trace[i] << " against " << desktopTrace[i];
    }
    EXPECT_TRUE(SameAboveMenuBar(ReadPng(replayed.Folder() / "end.png"), *last));
    EXPECT_EQ(ReadText(again).substr(0, untilQuit.size()), untilQuit);
    EXPECT_EQ(replayed.DeviceFile("Windows/pellisan.cfg"),
              scenario_.DeviceFile("Windows/pellisan.cfg"));
}

}  // namespace
}  // namespace ce::test
