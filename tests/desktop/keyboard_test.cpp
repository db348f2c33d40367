// SPDX-License-Identifier: MIT
// The desktop keyboard under Xvfb, pressed as a player would: the arrows and Enter or Space
// play the board with a visible cursor, F10 and Alt open the Game menu and Escape closes it,
// Ctrl+H shows a hint, Escape leaves a full-screen dialog, and Ctrl+Q ends the program from a
// dialog with exit code 0.
#include <gtest/gtest.h>

#include "desktop/desktop_fixture.h"
#include "support/cursor_keys.h"
#include "support/solver.h"

namespace ce::test {
namespace {

constexpr int kScale = 2;

// The time box of the menu bar, in device pixels.
constexpr int kTimeBoxX = 124;
constexpr int kMenuBarY = 307;

class DesktopKeys : public DesktopTest {
protected:
    void ClickDevicePoint(XWindowId window, int x, int y) {
        std::optional<WindowPlace> place = x_->Place(window);
        ASSERT_TRUE(place);
        x_->Click(place->x + x * kScale + kScale / 2, place->y + y * kScale + kScale / 2);
    }
    int Count(const Image& screen, CellPicture::Kind kind, bool framed) {
        int count = 0;
        const BoardGeometry large = BoardGeometry::Large();
        for (int col = 1; col <= large.cols; ++col) {
            for (int row = 1; row <= large.rows; ++row) {
                const CellPicture cell = reader_.Read(screen, large, col, row);
                count += cell.kind == kind && cell.framed == framed;
            }
        }
        return count;
    }
    bool BoardShows(const Image& screen, const PaperBoard& board) {
        return reader_.Faces(screen, BoardGeometry::Large()) == board.faces;
    }
};

TEST_F(DesktopKeys, TheKeyboardPlaysTheBoardOpensTheMenuAndLeavesDialogs) {
    std::unique_ptr<PellisanProcess> program = Start({"--scale", "2"});
    std::optional<XWindowId> window = WaitForWindow(*program);
    ASSERT_TRUE(window) << program->StandardError();
    std::optional<Image> dealt = WaitForBoard(*window, kScale);
    ASSERT_TRUE(dealt);
    const BoardGeometry large = BoardGeometry::Large();
    const PaperBoard board{large.cols, large.rows, reader_.Faces(*dealt, large)};
    std::vector<Move> moves = board.ValidMoves();
    ASSERT_FALSE(moves.empty());
    const Move move = moves.front();

    // To the first tile and Enter, to the second and Space: the pair goes, the frame stays.
    PressArrows(*window, CursorKeysTo(board, move.firstCol, move.firstRow));
    PressKeysIn(*window, {"Return"});
    PressArrows(*window, CursorKeysTo(board, move.secondCol, move.secondRow));
    PressKeysIn(*window, {"space"});
    const PaperBoard after = board.After(move);
    std::optional<Image> removed = WaitForScreen(*window, kScale, [&](const Image& screen) {
        return BoardShows(screen, after) && Count(screen, CellPicture::Kind::Face, true) == 1;
    });
    ASSERT_TRUE(removed) << "the pair was not removed by keys; trace: "
                         << testing::PrintToString(Trace());
    EXPECT_TRUE(WaitForTraceEvent("sound \"\\\\Windows\\\\zidide_tilematch.wav\" played"));

    // F10 and Alt alone open the Game menu over the board; Escape closes it again.
    for (const std::vector<std::string>& opener :
         {std::vector<std::string>{"F10"}, std::vector<std::string>{"Alt_L"}}) {
        SCOPED_TRACE(opener.front());
        PressKeysIn(*window, opener);
        EXPECT_TRUE(WaitForScreen(*window, kScale, [&](const Image& screen) {
            return !BoardShows(screen, after);
        })) << "no menu opened";
        PressKeysIn(*window, {"Escape"});
        EXPECT_TRUE(WaitForScreen(*window, kScale, [&](const Image& screen) {
            return BoardShows(screen, after);
        })) << "the menu stayed open";
    }

    PressKeysIn(*window, {"Control_L", "h"});
    EXPECT_TRUE(WaitForScreen(*window, kScale, [&](const Image& screen) {
        return Count(screen, CellPicture::Kind::InvertedFace, false) +
                   Count(screen, CellPicture::Kind::InvertedFace, true) ==
               2;
    })) << "Ctrl+H showed no hint";

    // High Scores covers the board; Escape is its "ok".
    ClickDevicePoint(*window, kTimeBoxX, kMenuBarY);
    EXPECT_TRUE(WaitForScreen(*window, kScale,
                              [&](const Image& screen) { return !BoardShows(screen, after); }));
    PressKeysIn(*window, {"Escape"});
    EXPECT_TRUE(WaitForScreen(*window, kScale, [&](const Image& screen) {
        return BoardShows(screen, after);
    })) << "Escape did not leave High Scores";

    ClickDevicePoint(*window, kTimeBoxX, kMenuBarY);
    EXPECT_TRUE(WaitForScreen(*window, kScale,
                              [&](const Image& screen) { return !BoardShows(screen, after); }));
    PressKeysIn(*window, {"Control_L", "q"});
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
    std::vector<std::string> trace = Trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(EventOf(trace.back()), "exit 0");
}

}  // namespace
}  // namespace ce::test
