// SPDX-License-Identifier: MIT
// What the window manager hands the host to present with the game on screen: exactly the
// parts of the screen that changed for a clock tick, a tap on a tile and a dialog opening, and
// nothing at all when an idle point changed nothing.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/mainwnd.h"
#include "app/play.h"
#include "ce/windows.h"
#include "game/board.h"
#include "host/backend.h"
#include "host/screen_description.h"
#include "kernel/device.h"
#include "kernel/modules.h"
#include "records/quenzolar.h"
#include "support/device_root.h"
#include "user/host_input.h"

namespace {

struct Presented {
    std::vector<uint32_t> screen;
    std::vector<RECT> changed;
};

// Runs one step at each idle point and records every presented screen with its rectangles;
// with no step left it closes the main window.
class RecordingBackend final : public ce::host::Backend {
public:
    RecordingBackend() { ce::host::SetBackend(this); }
    ~RecordingBackend() override { ce::host::SetBackend(nullptr); }

    std::deque<std::function<void()>> steps;
    std::vector<Presented> presented;

    void Present(std::span<const uint32_t> screen, std::span<const RECT> changed) override {
        presented.push_back({{screen.begin(), screen.end()}, {changed.begin(), changed.end()}});
    }
    void WaitWhileIdle(std::optional<uint64_t> nextTimerDueMs) override {
        if (waitEnd_) {
            uint64_t now = ce::device::NowMs();
            uint64_t until = nextTimerDueMs ? std::min(*nextTimerDueMs, *waitEnd_) : *waitEnd_;
            ce::device::AdvanceTime(until > now ? until - now : 0);
            if (ce::device::NowMs() >= *waitEnd_) {
                waitEnd_.reset();
            }
            return;
        }
        if (steps.empty()) {
            DestroyWindow(hWnd);
            return;
        }
        auto step = std::move(steps.front());
        steps.pop_front();
        step();
    }
    void PlaySound(const ce::sound::SoundSamples&) override {}
    void StopSound() override {}
    void Raise() override {}

    void Wait(uint64_t ms) { waitEnd_ = ce::device::NowMs() + ms; }

private:
    std::optional<uint64_t> waitEnd_;
};

RECT ScreenRectOf(const std::string& className, int id) {
    for (const ce::user::DumpEntry& entry : ce::host::DescribeScreen()) {
        if (entry.className == className && entry.id == id) {
            return entry.rect;
        }
    }
    ADD_FAILURE() << "nothing on the screen is " << className << " " << id;
    return {};
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Contains(const std::vector<RECT>& rects, int x, int y) {
    for (const RECT& r : rects) {
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            return true;
        }
    }
    return false;
}

std::string Describe(const std::vector<RECT>& rects) {
    std::string text;
    for (const RECT& r : rects) {
        text += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                std::to_string(r.right) + "," + std::to_string(r.bottom) + ") ";
    }
    return text;
}

// Every pixel that differs between the two screens lies in a rectangle of `now`, and every
// rectangle is tight: its outermost rows and columns each hold a pixel that differs.
void ExpectExactlyTheChangedParts(const Presented& before, const Presented& now) {
    auto differs = [&](int x, int y) {
        size_t at = static_cast<size_t>(y) * 240 + x;
        return before.screen[at] != now.screen[at];
    };
    ASSERT_EQ(now.screen.size(), 240u * 320u);
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 240; ++x) {
            if (differs(x, y) && !Contains(now.changed, x, y)) {
                FAIL() << "pixel (" << x << "," << y << ") changed outside "
                       << Describe(now.changed);
            }
        }
    }
    for (const RECT& r : now.changed) {
        ASSERT_TRUE(Inside(r, {0, 0, 240, 320})) << Describe({r});
        ASSERT_LT(r.left, r.right);
        ASSERT_LT(r.top, r.bottom);
        bool top = false, bottom = false, left = false, right = false;
        for (int x = r.left; x < r.right; ++x) {
            top = top || differs(x, r.top);
            bottom = bottom || differs(x, r.bottom - 1);
        }
        for (int y = r.top; y < r.bottom; ++y) {
            left = left || differs(r.left, y);
            right = right || differs(r.right - 1, y);
        }
        EXPECT_TRUE(top && bottom && left && right) << "not tight: " << Describe({r});
    }
}

class PresentedRegions : public testing::Test {
protected:
    void SetUp() override {
        ce::device::SetTimeMode(ce::device::TimeMode::Virtual);
        lstrcpyW(ConfigFile, u"\\windows\\pellisan.cfg");
        dllInst = LoadLibraryW(u"quenzolar.dll");
    }

    // Starts the game, runs `before`, then `event` at the next idle point, and returns what was
    // presented for the event (the presents that come before the next idle point).
    std::vector<Presented> PresentedFor(std::vector<std::function<void()>> before,
                                        std::function<void()> event) {
        size_t mark = 0;
        for (auto& step : before) {
            backend_.steps.push_back(std::move(step));
        }
        backend_.steps.push_back([&] {
            mark = backend_.presented.size();
            event();
        });
        size_t end = 0;
        backend_.steps.push_back([&] { end = backend_.presented.size(); });
        // A last idle point for the end of a dialog opened by the event: it is closed with
        // its OK before the main window goes.
        backend_.steps.push_back([] {
            if (HWND active = GetActiveWindow(); active && active != hWnd) {
                PostMessageW(active, WM_COMMAND, IDOK, 0);
            }
        });
        EXPECT_TRUE(StartInstance(ce::kernel::ProgramModule(), SW_SHOW));
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        EXPECT_GE(mark, 1u) << "the first frame came before the event";
        first_ = backend_.presented.front();
        previous_ = mark > 0 ? backend_.presented[mark - 1] : Presented{};
        return {backend_.presented.begin() + static_cast<ptrdiff_t>(mark),
                backend_.presented.begin() + static_cast<ptrdiff_t>(end)};
    }

    ce::test::TemporaryDeviceRoot root_;
    RecordingBackend backend_;
    Presented first_;
    Presented previous_;
};

TEST_F(PresentedRegions, TheFirstFrameIsTheWholeScreen) {
    PresentedFor({}, [] {});
    ASSERT_EQ(first_.changed.size(), 1u);
    EXPECT_EQ(Describe(first_.changed), "(0,0,240,320) ");
}

TEST_F(PresentedRegions, AClockTickPresentsOnlyTheChangedDigitsOfTheTimeBox) {
    RECT timeBox{};
    std::vector<Presented> tick = PresentedFor(
        {[&] { timeBox = ScreenRectOf("ToolbarButton", 40048); }}, [&] { backend_.Wait(1000); });
    ASSERT_EQ(tick.size(), 1u);
    ExpectExactlyTheChangedParts(previous_, tick[0]);
    ASSERT_FALSE(tick[0].changed.empty());
    for (const RECT& r : tick[0].changed) {
        EXPECT_TRUE(Inside(r, timeBox)) << Describe({r}) << " lies outside the time box";
    }
}

TEST_F(PresentedRegions, ATapOnATilePresentsExactlyItsInvertedCell) {
    // Cell (1, 1) holds a tile on every fresh board; inverting it changes all of its pixels.
    int left = 0, top = 0;
    std::vector<Presented> tap = PresentedFor({}, [&] {
        left = GameBoard.OriginX;
        top = 26 + GameBoard.OriginY;
        ce::user::DeliverPen(ce::user::PenAction::Down, left + 8, top + 11);
        ce::user::DeliverPen(ce::user::PenAction::Up, left + 8, top + 11);
    });
    ASSERT_EQ(tap.size(), 1u);
    ExpectExactlyTheChangedParts(previous_, tap[0]);
    EXPECT_EQ(Describe(tap[0].changed), Describe({{left, top, left + 17, top + 22}}));
}

TEST_F(PresentedRegions, OpeningADialogPresentsItsPageAndTheNavigationBarApart) {
    std::vector<Presented> opening =
        PresentedFor({}, [] { PostMessageW(hWnd, WM_COMMAND, 40045, 0); });
    ASSERT_EQ(opening.size(), 1u);
    ExpectExactlyTheChangedParts(previous_, opening[0]);
    // The page covers the main window below the navigation bar; the bar's new title and its
    // "ok" are parts of their own, not the whole bar.
    const std::vector<RECT>& changed = opening[0].changed;
    EXPECT_TRUE(Contains(changed, 120, 200)) << Describe(changed);
    EXPECT_TRUE(Contains(changed, 219, 13)) << "the ok button: " << Describe(changed);
    EXPECT_FALSE(Contains(changed, 150, 13)) << "between title and ok: " << Describe(changed);
}

TEST_F(PresentedRegions, AnIdlePointThatChangedNothingPresentsNothing) {
    // With the About page open the clock is paused: its tick redraws nothing new.
    std::vector<Presented> tick = PresentedFor(
        {[] { PostMessageW(hWnd, WM_COMMAND, 40045, 0); }, [] {}}, [&] { backend_.Wait(3000); });
    EXPECT_TRUE(tick.empty()) << tick.size() << " screens presented, the first changing "
                              << Describe(tick.empty() ? std::vector<RECT>{} : tick[0].changed);
}

}  // namespace
