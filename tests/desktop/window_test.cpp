// SPDX-License-Identifier: MIT
// The desktop window under Xvfb, driven as a player would: it opens titled and scaled and
// shows the device screen, clicks select and remove tiles, Ctrl+Q and the close button end the
// program, F12 saves the screen, and a second start brings the first window forward.
#include <gtest/gtest.h>

#include <regex>

#include "desktop/desktop_fixture.h"
#include "host/version.h"
#include "support/solver.h"

namespace ce::test {
namespace {

namespace fs = std::filesystem;

constexpr int kCellWidth = 17;
constexpr int kCellHeight = 22;

// The pixels of one cell of the Large layout, row by row.
std::vector<uint32_t> CellPixels(const Image& screen, int col, int row) {
    BoardGeometry large = BoardGeometry::Large();
    std::vector<uint32_t> pixels;
    for (int y = large.CellY(row); y < large.CellY(row) + kCellHeight; ++y) {
        for (int x = large.CellX(col); x < large.CellX(col) + kCellWidth; ++x) {
            pixels.push_back(screen.At(x, y));
        }
    }
    return pixels;
}

std::vector<uint32_t> Inverted(std::vector<uint32_t> pixels) {
    for (uint32_t& pixel : pixels) {
        pixel = ~pixel & 0x00FFFFFF;
    }
    return pixels;
}

struct ScaleCase {
    const char* name;
    std::vector<std::string> options;
    int scale;
};

void PrintTo(const ScaleCase& scaleCase, std::ostream* out) {
    *out << scaleCase.name;
}

class DesktopScale : public DesktopTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(DesktopScale, TheWindowOpensTitledAtItsScaleAndShowsTheDeviceScreen) {
    const int scale = GetParam().scale;
    std::unique_ptr<PellisanProcess> program = Start(GetParam().options);
    std::optional<XWindowId> window = WaitForWindow(*program);
    ASSERT_TRUE(window) << program->StandardError();
    EXPECT_EQ(x_->Title(*window), kTitle);
    // The class pairs the window with its desktop entry; the icon comes in several sizes.
    EXPECT_EQ(x_->ClassOf(*window), host::kApplicationId);
    EXPECT_EQ(x_->IconSizes(*window),
              (std::vector<std::pair<int, int>>{{32, 32}, {16, 16}, {64, 64}, {128, 128}}));
    std::optional<WindowPlace> place = x_->Place(*window);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->width, 240 * scale);
    EXPECT_EQ(place->height, 320 * scale);

    std::optional<Image> screen = WaitForBoard(*window, scale);
    ASSERT_TRUE(screen) << "no board on screen";
    EXPECT_TRUE(BlocksAreUniform(x_->Capture(*window), scale))
        << "the screen is not scaled by whole pixels";
    // The device screen, pixel for pixel.
    EXPECT_TRUE(ShowsTheUntouchedGame(*screen));
    EXPECT_TRUE(program->Running());
}

INSTANTIATE_TEST_SUITE_P(Scales, DesktopScale,
                         testing::Values(ScaleCase{"Two", {"--scale", "2"}, 2},
                                         // A bare 1280x1024 desktop fits 3 times 240x320.
                                         ScaleCase{"Default", {}, 3}),
                         [](const auto& param) { return std::string(param.param.name); });

class DesktopWindow : public DesktopTest {};

TEST_F(DesktopWindow, AClickSelectsATileItsPartnerRemovesThePairAndCtrlQQuitsWithZero) {
    const int scale = 3;
    std::unique_ptr<PellisanProcess> program = Start();
    std::optional<XWindowId> window = WaitForWindow(*program);
    ASSERT_TRUE(window) << program->StandardError();
    std::optional<Image> dealt = WaitForBoard(*window, scale);
    ASSERT_TRUE(dealt);
    BoardGeometry large = BoardGeometry::Large();
    PaperBoard board{large.cols, large.rows, reader_.Faces(*dealt, large)};
    std::vector<Move> moves = board.ValidMoves();
    ASSERT_FALSE(moves.empty());
    const Move move = moves.front();

    ClickCell(*window, scale, move.firstCol, move.firstRow);
    std::vector<uint32_t> inverted = Inverted(CellPixels(*dealt, move.firstCol, move.firstRow));
    std::optional<Image> selected = WaitForScreen(*window, scale, [&](const Image& screen) {
        return CellPixels(screen, move.firstCol, move.firstRow) == inverted;
    });
    ASSERT_TRUE(selected) << "the tapped tile was not inverted";
    EXPECT_EQ(reader_.Faces(*selected, large), board.faces) << "other tiles changed";

    ClickCell(*window, scale, move.secondCol, move.secondRow);
    std::vector<int> after = board.After(move).faces;
    std::optional<Image> removed = WaitForScreen(
        *window, scale, [&](const Image& screen) { return reader_.Faces(screen, large) == after; });
    ASSERT_TRUE(removed) << "the pair was not removed";
    EXPECT_TRUE(WaitForTraceEvent("sound \"\\\\Windows\\\\zidide_tilematch.wav\" played"));

    PressKeysIn(*window, {"Control_L", "q"});
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
    std::vector<std::string> trace = Trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(EventOf(trace.back()), "exit 0");
}

TEST_F(DesktopWindow, TheClickThatBringsTheFocusBackSelectsATile) {
    const int scale = 2;
    std::unique_ptr<PellisanProcess> program = Start({"--scale", "2"});
    std::optional<XWindowId> window = WaitForWindow(*program);
    ASSERT_TRUE(window) << program->StandardError();
    std::optional<Image> dealt = WaitForBoard(*window, scale);
    ASSERT_TRUE(dealt);

    // The player works in another program, then clicks a tile: a window manager gives the
    // window the focus on the click and passes the click on just after the focus.
    XWindowId other = x_->CreateCover(0, 0, 100, 100, 0x993366);
    x_->Focus(*window);
    x_->Focus(other);
    x_->Focus(*window);
    ClickCell(*window, scale, 1, 1);
    std::vector<uint32_t> inverted = Inverted(CellPixels(*dealt, 1, 1));
    EXPECT_TRUE(WaitForScreen(
        *window, scale, [&](const Image& screen) { return CellPixels(screen, 1, 1) == inverted; }))
        << "the click was lost; trace: " << testing::PrintToString(Trace());
    x_->DestroyWindow(other);
}

TEST_F(DesktopWindow, ClosingTheWindowEndsTheProgramWithZero) {
    std::unique_ptr<PellisanProcess> program = Start({"--scale", "1"});
    std::optional<XWindowId> window = WaitForWindow(*program);
    ASSERT_TRUE(window) << program->StandardError();
    ASSERT_TRUE(WaitForBoard(*window, 1));
    ASSERT_TRUE(x_->TakesDeleteWindow(*window));

    x_->SendDeleteWindow(*window);
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
    std::vector<std::string> trace = Trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(EventOf(trace.back()), "exit 0");
    EXPECT_TRUE(x_->TopLevelWindows(kTitle).empty());
}

// Started from a menu, nobody sees standard output: F12 says where the file went on standard
// error and in the window title, which turns back to the game's name a few seconds later.
TEST_F(DesktopWindow, F12SavesTheDeviceScreenIntoThePicturesFolderAndSaysWhere) {
    const int scale = 2;
    fs::path pictures = Folder() / "home" / "Pictures";
    fs::create_directories(pictures);
    std::unique_ptr<PellisanProcess> program =
        Start({"--scale", "2"}, {{"HOME", (Folder() / "home").string()}, {"XDG_CONFIG_HOME", ""}});
    std::optional<XWindowId> window = WaitForWindow(*program);
    ASSERT_TRUE(window) << program->StandardError();
    std::optional<Image> screen = WaitForBoard(*window, scale);
    ASSERT_TRUE(screen);

    // Two saves in the same second go to two files.
    std::vector<fs::path> saved;
    const std::regex said("pellisan: saved the screen to (.+)");
    for (int press = 1; press <= 2; ++press) {
        PressKeysIn(*window, {"F12"});
        ASSERT_TRUE(WaitUntil([&] {
            std::string output = program->StandardError();
            saved.clear();
            for (std::sregex_iterator line(output.begin(), output.end(), said), end; line != end;
                 ++line) {
                saved.emplace_back((*line)[1].str());
            }
            return static_cast<int>(saved.size()) == press;
        })) << program->StandardError();
        EXPECT_TRUE(WaitUntil([&] {
            return x_->Title(*window) == kTitle + ": saved the screen to " + saved.back().string();
        })) << x_->Title(*window);
    }
    EXPECT_EQ(program->StandardOutput(), "");
    EXPECT_NE(saved[0], saved[1]);
    for (const fs::path& path : saved) {
        EXPECT_EQ(path.parent_path(), pictures);
        EXPECT_EQ(path.extension(), ".png");
        Image file = ReadPng(path);
        ASSERT_EQ(file.width, 240) << path;
        EXPECT_TRUE(ShowsTheUntouchedGame(file)) << path;
    }
    EXPECT_TRUE(WaitUntil([&] { return x_->Title(*window) == kTitle; })) << x_->Title(*window);
    EXPECT_TRUE(program->Running());
}

TEST_F(DesktopWindow, ASecondStartRaisesTheFirstWindowAndExitsWithZero) {
    const int scale = 2;
    std::unique_ptr<PellisanProcess> first = Start({"--scale", "2"});
    std::optional<XWindowId> window = WaitForWindow(*first);
    ASSERT_TRUE(window) << first->StandardError();
    std::optional<Image> screen = WaitForBoard(*window, scale);
    ASSERT_TRUE(screen);

    // Another window over the game's, as if the player had gone to another program.
    std::optional<WindowPlace> place = x_->Place(*window);
    ASSERT_TRUE(place);
    XWindowId cover = x_->CreateCover(place->x, place->y, place->width, place->height, 0x336699);
    auto above = [&](XWindowId upper, XWindowId lower) {
        std::vector<XWindowId> stack = x_->TopLevelWindows();
        auto at = [&](XWindowId id) { return std::find(stack.begin(), stack.end(), id); };
        return at(upper) != stack.end() && at(lower) != stack.end() && at(upper) > at(lower);
    };
    ASSERT_TRUE(above(cover, *window));

    std::unique_ptr<PellisanProcess> second = Start({"--scale", "2"}, {}, "second");
    EXPECT_EQ(second->WaitForExit(), 0) << second->StandardError();
    EXPECT_TRUE(WaitUntil([&] { return above(*window, cover); }))
        << "the first window was not raised";
    // What the screen shows there is the game again, drawn anew.
    Image shown;
    WaitUntil([&] {
        shown =
            DeviceScreen(x_->CaptureScreen(place->x, place->y, place->width, place->height), scale);
        return static_cast<bool>(ShowsTheUntouchedGame(shown));
    });
    EXPECT_TRUE(ShowsTheUntouchedGame(shown)) << "where the raised window is";

    EXPECT_EQ(x_->TopLevelWindows(kTitle), std::vector<XWindowId>{*window});
    EXPECT_TRUE(first->Running());
    x_->DestroyWindow(cover);
}

}  // namespace
}  // namespace ce::test
