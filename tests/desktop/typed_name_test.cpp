// SPDX-License-Identifier: MIT
// A name typed on the desktop keyboard, dead keys included, reaches the best-time name box
// after a game won with keys alone, and the stored table holds exactly its characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "desktop/desktop_fixture.h"
#include "support/cursor_keys.h"
#include "support/solver.h"

namespace ce::test {
namespace {

// Must agree with the literal "--scale" "2" given to Start, because the board and title waits use
// it to interpret the window's pixels.
constexpr int kScale = 2;

class DesktopTypedName : public DesktopTest {
protected:
    // The test sets the server's keyboard layout.
    bool NeedsOwnServer() const override { return true; }
    // Reads the whole file afresh on each call, so it can be polled while the program runs. A file
    // that cannot be opened gives an empty string, in which no name is found.
    std::string StoredBytes() const {
        std::ifstream file(DeviceRoot() / "Windows" / "pellisan.cfg", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
};

TEST_F(DesktopTypedName, ANameWithDeadKeysTypedAfterAWinIsStoredAsTyped) {
    // The US international layout: the accent keys are dead keys.
    std::string layout =
        "setxkbmap -display " + server_->DisplayName() + " -layout us -variant intl";
    // The layout is set before the program starts. A non-zero status, which a shell also gives
    // when setxkbmap is not installed, skips the test instead of failing it.
    if (std::system((layout + " 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "setxkbmap cannot set the US international layout here";
    }
    std::unique_ptr<PellisanProcess> program = Start({"--scale", "2"});
    std::optional<XWindowId> window = WaitForWindow(*program);
    ASSERT_TRUE(window) << program->StandardError();
    std::optional<Image> dealt = WaitForBoard(*window, kScale);
    ASSERT_TRUE(dealt);
    const BoardGeometry large = BoardGeometry::Large();
    PaperBoard board{large.cols, large.rows, reader_.Faces(*dealt, large)};
    std::optional<std::vector<Move>> win = FindWinningSequence(board);
    ASSERT_TRUE(win) << "no winning sequence for the known deal";

    // Each pair takes two rounds of arrows and Return, one per tile. The key paths are worked out
    // from the board as it stands, so the board must follow each removal before the next move.
    for (const Move& move : *win) {
        PressArrows(*window, CursorKeysTo(board, move.firstCol, move.firstRow));
        PressKeysIn(*window, {"Return"});
        PressArrows(*window, CursorKeysTo(board, move.secondCol, move.secondRow));
        PressKeysIn(*window, {"Return"});
        board = board.After(move);
    }
    // The winner's message, then the name box with the focus: each says so in the title bar.
    std::optional<Image> message = WaitForOtherTitle(*window, kScale, *dealt);
    ASSERT_TRUE(message) << "no winner's message";
    PressKeysIn(*window, {"Return"});
    // Compared with the message's screen, not the dealt one: the message's title already differs
    // from the deal's, so that wait could end before the name box opens.
    ASSERT_TRUE(WaitForOtherTitle(*window, kScale, *message)) << "no name dialog";
    // Each inner list is one key press with its modifier. A dead key writes nothing until the next
    // key completes it: diaeresis then e gives ë, acute then space gives an apostrophe, so 14
    // presses make 12 characters.
    const std::vector<std::vector<std::string>> name = {{"Shift_L", "z"},
                                                        {"o"},
                                                        {"Shift_L", "dead_diaeresis"},
                                                        {"e"},
                                                        {"space"},
                                                        {"Shift_L", "o"},
                                                        {"dead_acute"},
                                                        {"space"},
                                                        {"Shift_L", "n"},
                                                        {"e"},
                                                        {"i"},
                                                        {"l"},
                                                        {"minus"},
                                                        {"2"}};
    for (const std::vector<std::string>& keys : name) {
        PressKeysIn(*window, keys);
    }
    PressKeysIn(*window, {"Return"});
    const std::string typed = Utf16Bytes(u"Zo\u00EB O'Neil-2");
    // Polled while the program is still running, so the name has to reach the file before the quit
    // below.
    EXPECT_TRUE(WaitUntil([&] { return StoredBytes().find(typed) != std::string::npos; }))
        << "the stored table lacks the typed name; trace: " << testing::PrintToString(Trace());
    PressKeysIn(*window, {"Control_L", "q"});
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
}

}  // namespace
}  // namespace ce::test
