// SPDX-License-Identifier: MIT
// The desktop window at sizes that are not its own and in full screen: the device screen at
// the largest whole scale that fits, centred on a dark background, and clicks through the same
// placement at every size: on a tile, on the time box, and beside the screen; the size and
// full screen kept for the next run.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "desktop/desktop_fixture.h"
#include "support/solver.h"

namespace ce::test {
namespace {

namespace fs = std::filesystem;

namespace fs = std::filesystem;

constexpr uint32_t kBackground = 0x202020;
// The X server's screen, which full screen fills.
constexpr int kDesktopWidth = 1280;
constexpr int kDesktopHeight = 1024;
// The time box on the menu bar, which opens High Scores, and the title bar that then says so.
constexpr int kTimeBoxX = 124;
constexpr int kTimeBoxY = 307;
constexpr int kTitleBarHeight = 26;

struct Placement {
    int scale;
    int left;
    int top;
};

// Where the screen must be in a window of this size: the largest whole scale, centred.
Placement ExpectedPlacement(int width, int height) {
    int scale = std::max(1, std::min(width / 240, height / 320));
    return {scale, (width - 240 * scale) / 2, (height - 320 * scale) / 2};
}

Image Crop(const Image& image, int left, int top, int width, int height) {
    Image part{width, height, {}};
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            part.pixels.push_back(image.At(x, y));
        }
    }
    return part;
}

std::vector<uint32_t> CellPixels(const Image& screen, int col, int row) {
    BoardGeometry large = BoardGeometry::Large();
    Image cell = Crop(screen, large.CellX(col), large.CellY(row), 17, 22);
    return cell.pixels;
}

struct SizeCase {
    const char* name;
    int width;  // 0: full screen by the keys
    int height;
    std::vector<std::string> fullScreenKeys = {};
};

void PrintTo(const SizeCase& sizeCase, std::ostream* out) {
    *out << sizeCase.name;
}

class DesktopResize : public DesktopTest, public testing::WithParamInterface<SizeCase> {
protected:
    // The device screen in the window once the window has `width` x `height` and `ready`
    // holds; checks the placement's background and whole-pixel scaling on the way.
    std::optional<Image> WaitForPlacedScreen(XWindowId window, int width, int height,
                                             const std::function<bool(const Image&)>& ready) {
        Placement placement = ExpectedPlacement(width, height);
        std::optional<Image> screen;
        WaitUntil([&] {
            Image capture = x_->Capture(window);
            if (capture.width != width || capture.height != height) {
                return false;
            }
            bool room = placement.left > 0 || placement.top > 0;
            if (room && (capture.At(0, 0) != kBackground ||
                         capture.At(width - 1, height - 1) != kBackground)) {
                return false;
            }
            Image part = Crop(capture, placement.left, placement.top, 240 * placement.scale,
                              320 * placement.scale);
            if (!BlocksAreUniform(part, placement.scale)) {
                return false;
            }
            Image shown = DeviceScreen(part, placement.scale);
            if (!ready(shown)) {
                return false;
            }
            screen = std::move(shown);
            return true;
        });
        return screen;
    }
    void ClickDevicePoint(XWindowId window, const Placement& placement, int x, int y) {
        std::optional<WindowPlace> place = x_->Place(window);
        ASSERT_TRUE(place);
        x_->Click(place->x + placement.left + x * placement.scale + placement.scale / 2,
                  place->y + placement.top + y * placement.scale + placement.scale / 2);
    }
};

TEST_P(DesktopResize, TheScreenIsCentredAtAWholeScaleAndClicksHitWhatIsDrawn) {
    // The title bar High Scores shows, from the same deal run headless.
    RunResult reference = headless_.Run("press High Scores...\nwait 500\nshot scores.png\n");
    ASSERT_EQ(reference.exitCode, 0);
    Image scoresTitle =
        Crop(ReadPng(headless_.Folder() / "scores.png"), 0, 0, 240, kTitleBarHeight);

    std::unique_ptr<PellisanProcess> program = Start({"--scale", "2"});
    std::optional<XWindowId> window = WaitForWindow(*program);
    ASSERT_TRUE(window) << program->StandardError();
    ASSERT_TRUE(WaitForBoard(*window, 2));
    int width = GetParam().width;
    int height = GetParam().height;
    if (width == 0) {
        x_->WatchStateRequests();
        PressKeysIn(*window, GetParam().fullScreenKeys);
        ASSERT_TRUE(x_->GrantFullScreen(*window, kPatience)) << "the keys asked for no full screen";
        width = kDesktopWidth;
        height = kDesktopHeight;
    } else {
        x_->Resize(*window, width, height);
    }
    Placement placement = ExpectedPlacement(width, height);
    BoardGeometry large = BoardGeometry::Large();
    std::optional<Image> dealt = WaitForPlacedScreen(*window, width, height, [&](const Image& s) {
        std::vector<int> faces = reader_.Faces(s, large);
        return std::find(faces.begin(), faces.end(), -1) == faces.end();
    });
    ASSERT_TRUE(dealt) << "no board at the largest whole scale, centred";
    PaperBoard board{large.cols, large.rows, reader_.Faces(*dealt, large)};
    std::vector<Move> moves = board.ValidMoves();
    ASSERT_FALSE(moves.empty());
    const Move move = moves.front();

    // Beside the screen, a click does nothing (were it taken to the nearest screen pixel it
    // would open the start menu of the title bar).
    if (placement.left > 0 || placement.top > 0) {
        std::optional<WindowPlace> place = x_->Place(*window);
        ASSERT_TRUE(place);
        x_->Click(place->x + 1, place->y + 1);
    }
    ClickDevicePoint(*window, placement, large.CenterX(move.firstCol),
                     large.CenterY(move.firstRow));
    std::vector<uint32_t> inverted = CellPixels(*dealt, move.firstCol, move.firstRow);
    for (uint32_t& pixel : inverted) {
        pixel = ~pixel & 0x00FFFFFF;
    }
    std::optional<Image> selected = WaitForPlacedScreen(
        *window, width, height,
        [&](const Image& s) { return CellPixels(s, move.firstCol, move.firstRow) == inverted; });
    ASSERT_TRUE(selected) << "the clicked tile was not inverted";
    EXPECT_EQ(reader_.Faces(*selected, large), board.faces) << "other tiles changed";
    for (int y = 0; y < kTitleBarHeight; ++y) {
        for (int x = 0; x < 240; ++x) {
            ASSERT_EQ(selected->At(x, y), dealt->At(x, y))
                << "the title bar changed at " << x << "," << y;
        }
    }

    ClickDevicePoint(*window, placement, kTimeBoxX, kTimeBoxY);
    std::optional<Image> scores = WaitForPlacedScreen(*window, width, height, [&](const Image& s) {
        return Crop(s, 0, 0, 240, kTitleBarHeight).pixels == scoresTitle.pixels;
    });
    EXPECT_TRUE(scores) << "a click on the time box did not open High Scores";
    EXPECT_TRUE(program->Running());
}

class DesktopWindowSettings : public DesktopResize {
protected:
    fs::path SettingsFile() const { return Folder() / "config" / "pellisan-zidide" / "window"; }
    std::string SettingsText() const {
        std::ifstream file(SettingsFile());
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
};

TEST_F(DesktopWindowSettings, TheSizeAndFullScreenAreKeptBetweenRuns) {
    {
        std::unique_ptr<PellisanProcess> program = Start();
        std::optional<XWindowId> window = WaitForWindow(*program);
        ASSERT_TRUE(window) << program->StandardError();
        x_->Resize(*window, 555, 777);
        ASSERT_TRUE(WaitUntil([&] { return x_->Capture(*window).width == 555; }));
        PressKeysIn(*window, {"Control_L", "q"});
        ASSERT_EQ(program->WaitForExit(), 0) << program->StandardError();
        EXPECT_EQ(SettingsText(), "width 555\nheight 777\nfullscreen 0\n");
    }
    {
        std::unique_ptr<PellisanProcess> program = Start();
        std::optional<XWindowId> window = WaitForWindow(*program);
        ASSERT_TRUE(window) << program->StandardError();
        std::optional<WindowPlace> place = x_->Place(*window);
        ASSERT_TRUE(place);
        EXPECT_EQ(place->width, 555);
        EXPECT_EQ(place->height, 777);
        x_->WatchStateRequests();
        PressKeysIn(*window, {"F11"});
        ASSERT_TRUE(x_->GrantFullScreen(*window, kPatience));
        ASSERT_TRUE(WaitUntil([&] { return x_->Capture(*window).width == kDesktopWidth; }));
        x_->SendDeleteWindow(*window);
        ASSERT_EQ(program->WaitForExit(), 0) << program->StandardError();
        // The size to come back to when full screen ends is the window's own.
        EXPECT_EQ(SettingsText(), "width 555\nheight 777\nfullscreen 1\n");
    }
    {
        // --scale sets the size whatever was kept.
        std::unique_ptr<PellisanProcess> program = Start({"--scale", "1"});
        std::optional<XWindowId> window = WaitForWindow(*program);
        ASSERT_TRUE(window) << program->StandardError();
        std::optional<WindowPlace> place = x_->Place(*window);
        ASSERT_TRUE(place);
        EXPECT_EQ(place->width, 240);
        EXPECT_EQ(program->StandardError(), "");
    }
}

TEST_F(DesktopWindowSettings, ADamagedFileIsIgnoredWithOneLine) {
    fs::create_directories(SettingsFile().parent_path());
    std::ofstream(SettingsFile()) << "width 555\nheight";
    std::unique_ptr<PellisanProcess> program = Start();
    std::optional<XWindowId> window = WaitForWindow(*program);
    ASSERT_TRUE(window) << program->StandardError();
    std::optional<WindowPlace> place = x_->Place(*window);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->width, 240 * 3) << "not the default size";
    EXPECT_EQ(program->StandardError(),
              "pellisan: " + SettingsFile().string() + " is damaged; it is ignored\n");
    PressKeysIn(*window, {"Control_L", "q"});
    ASSERT_EQ(program->WaitForExit(), 0);
    EXPECT_EQ(SettingsText(), "width 720\nheight 960\nfullscreen 0\n");
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DesktopResize,
    testing::Values(SizeCase{"NotAMultiple", 300, 500}, SizeCase{"JustShortOfTwice", 479, 639},
                    SizeCase{"TwiceWithRoomAround", 1000, 700},
                    SizeCase{"ThreeTimesAndMore", 800, 1000},
                    SizeCase{"FullScreenByF11", 0, 0, {"F11"}},
                    SizeCase{"FullScreenByAltEnter", 0, 0, {"Alt_L", "Return"}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace ce::test
