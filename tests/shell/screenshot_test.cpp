// SPDX-License-Identifier: MIT
// Screenshots of the menu bar, the open Game menu and message boxes with each icon, written to
// the build folder for looking at, with the pixels that show their structure checked.
#include "host/compositor.h"
#include "host/screen_description.h"
#include "tests/shell/menubar_fixture.h"

namespace {

using namespace wmtest;
using shelltest::MenuBarTest;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kFace = 0xC6C6C6;
constexpr uint32_t kShadow = 0x848484;
constexpr uint32_t kNavy = 0x000084;

uint32_t PixelAt(const std::vector<uint32_t>& screen, int x, int y) {
    return screen[static_cast<size_t>(y) * 240 + x];
}

std::vector<uint32_t> Screen() {
    std::span<const uint32_t> pixels = ce::host::ComposeScreen().pixels;
    return {pixels.begin(), pixels.end()};
}

ce::user::DumpEntry EntryOf(const std::string& className, int id) {
    for (const ce::user::DumpEntry& entry : ce::host::DescribeScreen()) {
        if (entry.className == className && entry.id == id) {
            return entry;
        }
    }
    ADD_FAILURE() << "no " << className << " " << id;
    return {};
}

TEST_F(MenuBarTest, ScreenshotOfTheMenuBar) {
    Screenshot("wm_menubar");
    std::vector<uint32_t> screen = Screen();
    EXPECT_EQ(PixelAt(screen, 0, 5), kNavy);        // the navigation bar
    EXPECT_EQ(PixelAt(screen, 120, 294), kShadow);  // the bar's top line
    EXPECT_EQ(PixelAt(screen, 239, 310), kFace);
    ce::user::DumpEntry timeBox = EntryOf("ToolbarButton", 40048);
    // A checked box is sunken: shadow along its top, light along its bottom.
    EXPECT_EQ(PixelAt(screen, timeBox.rect.left + 5, timeBox.rect.top + 2), kShadow);
    EXPECT_EQ(PixelAt(screen, timeBox.rect.left + 5, timeBox.rect.bottom - 3), kWhite);
    // The New Game button shows the standard set's picture 9, a plain button has no frame.
    ce::user::DumpEntry newGame = EntryOf("ToolbarButton", 40046);
    EXPECT_EQ(PixelAt(screen, newGame.rect.left + 2, newGame.rect.top + 2), kFace);
    int inked = 0;
    for (int y = newGame.rect.top + 5; y < newGame.rect.top + 21; ++y) {
        for (int x = newGame.rect.left + 4; x < newGame.rect.left + 20; ++x) {
            inked += PixelAt(screen, x, y) != kFace ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 10);
}

TEST_F(MenuBarTest, ScreenshotOfTheOpenGameMenu) {
    std::vector<uint32_t> screen;
    RECT menu{};
    backend_.Then([] {
        std::optional<POINT> game = ce::host::FindPressTarget(u"Game");
        ce::user::DeliverPen(ce::user::PenAction::Down, game->x, game->y);
        ce::user::DeliverPen(ce::user::PenAction::Up, game->x, game->y);
    });
    backend_.Then([&] {
        Screenshot("wm_menu");
        screen = Screen();
        GetWindowRect(FindWindowW(u"Menu", nullptr), &menu);
        ce::user::DeliverKey(VK_ESCAPE, true, false, false);
    });
    RunSteps(backend_);
    ASSERT_EQ(screen.size(), 240u * 320u);
    EXPECT_EQ(PixelAt(screen, menu.left, menu.top), kBlack);
    EXPECT_EQ(PixelAt(screen, menu.right - 1, menu.bottom - 1), kBlack);
    EXPECT_EQ(PixelAt(screen, menu.left + 3, menu.top + 3), kWhite);
}

struct IconCase {
    UINT style;
    const char* name;
    uint32_t discColour;
};

class MessageBoxScreenshotTest : public MenuBarTest,
                                 public ::testing::WithParamInterface<IconCase> {};

TEST_P(MessageBoxScreenshotTest, ScreenshotOfAMessageBox) {
    const IconCase& icon = GetParam();
    std::vector<uint32_t> screen;
    RECT box{};
    backend_.Then([&] {
        Screenshot(std::string("wm_msgbox_") + icon.name);
        screen = Screen();
        GetWindowRect(GetActiveWindow(), &box);
        ce::user::DeliverKey(VK_RETURN, true, false, false);
    });
    MessageBoxW(main_,
                u"Something to ponder...\n\nA long saying that wraps over more than one line of "
                u"the box.",
                u"You're a Winner!", icon.style);
    ASSERT_EQ(screen.size(), 240u * 320u);
    EXPECT_EQ(PixelAt(screen, box.left, box.top), kBlack);
    EXPECT_EQ(PixelAt(screen, box.left + 4, box.top + 4), kNavy);  // the title strip
    // Inside the icon (at 8, 28 in the box) below and right of its glyph.
    EXPECT_EQ(PixelAt(screen, box.left + 8 + 21, box.top + 28 + 27), icon.discColour);
}

INSTANTIATE_TEST_SUITE_P(
    Icons, MessageBoxScreenshotTest,
    ::testing::Values(IconCase{MB_OK | MB_ICONERROR, "error", 0xFF0000},
                      IconCase{MB_YESNO | MB_ICONQUESTION, "question", 0x0000FF},
                      IconCase{MB_OKCANCEL | MB_ICONEXCLAMATION, "exclamation", 0xFFFF00},
                      IconCase{MB_OK | MB_ICONINFORMATION, "information", 0x0000FF}));

}  // namespace
