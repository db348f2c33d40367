// SPDX-License-Identifier: MIT
// The window manager's scroll bars: SetScrollInfo shows and hides them and takes the client
// area they need, and the pen on a bar reaches the window as WM_VSCROLL and WM_HSCROLL.
#include "tests/user/wm_test.h"

namespace {

using namespace wmtest;

constexpr RECT kListRect{20, 20, 120, 140};  // in the frame's client area, 100x120

class ScrollBarTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        frame_ = TopLevel(u"frame");
        MoveWindow(frame_, 0, 26, 240, 268, FALSE);
        list_ = Child(frame_, u"list", 7, kListRect, WS_VISIBLE | WS_BORDER);
        RunUntilIdle();
        ClearLog();
    }
    static void SetBar(HWND window, int bar, int max, UINT page, int pos, UINT extra = 0) {
        SCROLLINFO info{
            sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | extra, 0, max, page, pos, 0};
        SetScrollInfo(window, bar, &info, TRUE);
    }
    static SCROLLINFO GetBar(HWND window, int bar) {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        EXPECT_TRUE(GetScrollInfo(window, bar, &info));
        return info;
    }
    // What reached the list, without the frame's messages.
    std::vector<Logged> ListLog() {
        std::vector<Logged> list;
        for (const Logged& logged : Log()) {
            if (logged.window == "list") {
                list.push_back(logged);
            }
        }
        return list;
    }
    HWND frame_{};
    HWND list_{};
    StepBackend backend_;
};

// A bar shows while its range is larger than its page (or when asked to stay), takes its
// width from the client area and, with WS_BORDER, sits inside a frame of one pixel that is
// not client area either.
TEST_F(ScrollBarTest, ABarShowsWhileItsRangeIsLargerThanItsPage) {
    struct BarCase {
        const char* name;
        int bar;
        int max;
        UINT page;
        UINT extra;
        bool shown;
        SIZE client;
        POINT clientOrigin;  // on the screen
    };
    const LONG left = kListRect.left;
    const LONG top = 26 + kListRect.top;
    const BarCase cases[] = {
        {"DownWithRoom", SB_VERT, 99, 10, 0, true, {100 - 2 - 13, 118}, {left + 1, top + 1}},
        {"DownOneBeyondThePage", SB_VERT, 10, 10, 0, true, {85, 118}, {left + 1, top + 1}},
        {"DownFitsThePage", SB_VERT, 9, 10, 0, false, {100, 120}, {left, top}},
        {"DownKeptWithoutRoom",
         SB_VERT,
         9,
         10,
         SIF_DISABLENOSCROLL,
         true,
         {85, 118},
         {left + 1, top + 1}},
        {"AcrossWithRoom", SB_HORZ, 300, 98, 0, true, {98, 120 - 2 - 13}, {left + 1, top + 1}},
        {"AcrossFitsThePage", SB_HORZ, 50, 98, 0, false, {100, 120}, {left, top}},
    };
    for (const BarCase& barCase : cases) {
        SCOPED_TRACE(barCase.name);
        SetBar(list_, SB_VERT, 0, 1, 0);
        SetBar(list_, SB_HORZ, 0, 1, 0);
        SetBar(list_, barCase.bar, barCase.max, barCase.page, 0, barCase.extra);
        DWORD style = static_cast<DWORD>(GetWindowLongW(list_, GWL_STYLE));
        EXPECT_EQ((style & (barCase.bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0, barCase.shown);
        RECT client{};
        GetClientRect(list_, &client);
        EXPECT_EQ(client.right, barCase.client.cx);
        EXPECT_EQ(client.bottom, barCase.client.cy);
        POINT origin{0, 0};
        ClientToScreen(list_, &origin);
        EXPECT_EQ(origin.x, barCase.clientOrigin.x);
        EXPECT_EQ(origin.y, barCase.clientOrigin.y);
        RECT window{};
        GetWindowRect(list_, &window);
        EXPECT_EQ(window.right - window.left, 100) << "the window itself keeps its size";
    }
}

TEST_F(ScrollBarTest, ThePositionStaysWithinTheRangeLessThePage) {
    SetBar(list_, SB_VERT, 99, 10, 95);
    SCROLLINFO info = GetBar(list_, SB_VERT);
    EXPECT_EQ(info.nPos, 90);
    EXPECT_EQ(info.nTrackPos, 90) << "no thumb is being dragged";
    EXPECT_EQ(info.nPage, 10u);
    SetBar(list_, SB_VERT, 99, 10, -4);
    EXPECT_EQ(GetBar(list_, SB_VERT).nPos, 0);
    SCROLLINFO bad{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_FALSE(GetScrollInfo(list_, 5, &bad));
    EXPECT_EQ(SetScrollInfo(list_, SB_VERT, nullptr, TRUE), 0);
    EXPECT_EQ(GetBar(list_, SB_VERT).nPos, 0) << "a bad call changes nothing";
}

// The arrow boxes ask for a line, the track beside the thumb for a page, the dragged thumb
// for the position it is at; lifting the pen ends the scroll. The window set nothing back,
// so every request starts from position 0.
TEST_F(ScrollBarTest, ThePenOnTheBarAsksTheWindowToScroll) {
    SetBar(list_, SB_VERT, 99, 10, 0);
    RunUntilIdle();
    // The bar: x 106 to 118 inside the border, y 47 to 164; its arrow boxes are 13 high and
    // the thumb (9 of the 92-pixel track) starts the track at y 60.
    const int x = 112;
    const int top = 26 + kListRect.top + 1;
    const int bottom = 26 + kListRect.bottom - 1;
    int trackedAt = -1;
    Handlers()["list"] = [&](HWND window, UINT message, WPARAM wParam,
                             LPARAM) -> std::optional<LRESULT> {
        if (message == WM_VSCROLL && LOWORD(wParam) == SB_THUMBTRACK) {
            trackedAt = GetBar(window, SB_VERT).nTrackPos;
        }
        return std::nullopt;
    };
    backend_.Tap(x, top + 5);
    backend_.Tap(x, bottom - 5);
    backend_.Tap(x, top + 13 + 50);
    backend_.Then([&] { ce::user::DeliverPen(ce::user::PenAction::Down, x, top + 17); });
    backend_.Then([&] { ce::user::DeliverPen(ce::user::PenAction::Move, 5, top + 17 + 41); });
    backend_.Then([&] { ce::user::DeliverPen(ce::user::PenAction::Up, 5, top + 17 + 41); });
    RunSteps(backend_);
    const WPARAM bar = HTVSCROLL;
    const int dragged = 41 * 90 / (92 - 9);  // the travel of the thumb is 83 pixels
    const Msg on_pen[] = {
        {"list", WM_NCLBUTTONDOWN, bar, MAKELPARAM(x, top + 5), kDefault},
        {"list", WM_VSCROLL, SB_LINEUP, 0, kDefault},
        {"list", WM_VSCROLL, SB_ENDSCROLL, 0, kDefault},
        {"list", WM_NCLBUTTONDOWN, bar, MAKELPARAM(x, bottom - 5), kDefault},
        {"list", WM_VSCROLL, SB_LINEDOWN, 0, kDefault},
        {"list", WM_VSCROLL, SB_ENDSCROLL, 0, kDefault},
        {"list", WM_NCLBUTTONDOWN, bar, std::nullopt, kDefault},
        {"list", WM_VSCROLL, SB_PAGEDOWN, 0, kDefault},
        {"list", WM_VSCROLL, SB_ENDSCROLL, 0, kDefault},
        {"list", WM_NCLBUTTONDOWN, bar, std::nullopt, kDefault},
        {"list", WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, dragged), 0, kDefault},
        {"list", WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, dragged), 0, kDefault},
        {"list", WM_VSCROLL, SB_ENDSCROLL, 0, kDefault},
    };
    ExpectSequence(ListLog(), on_pen, "arrow up, arrow down, the track, the thumb dragged");
    EXPECT_EQ(trackedAt, dragged);
    EXPECT_EQ(GetBar(list_, SB_VERT).nPos, 0) << "the position is the window's to set";
}

TEST_F(ScrollBarTest, ThePenBesideTheBarStaysInTheClientArea) {
    SetBar(list_, SB_HORZ, 300, 98, 0);
    RunUntilIdle();
    backend_.Tap(kListRect.left + 30, 26 + kListRect.top + 30);
    RunSteps(backend_);
    const Msg on_client_tap[] = {
        {"list", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(29, 29)},
        {"list", WM_LBUTTONUP, 0, MAKELPARAM(29, 29)},
    };
    ExpectSequence(ListLog(), on_client_tap, "a tap above the bar across");
}

}  // namespace
