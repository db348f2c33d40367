// SPDX-License-Identifier: MIT
// The Static control's text: wrapped at word breaks within its width, or with
// SS_LEFTNOWORDWRAP kept on one line and cut off at the control's right edge.
#include <algorithm>

#include "controls_fixture.h"

namespace controls_test {
namespace {

class StaticTest : public ControlsTest {
protected:
    // Whether any pixel of the rows [top, bottom) of the control's client area isn't the
    // window colour, and the last column holding one.
    struct Ink {
        bool any = false;
        int lastColumn = -1;
    };
    Ink InkOf(HWND control, int top, int bottom) {
        std::vector<uint32_t> screen = Screen();
        RECT rect = ScreenRectOf(control);
        Ink ink;
        for (int y = rect.top + top; y < rect.top + bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                if ((screen[static_cast<size_t>(y) * 240 + x] & 0xFFFFFF) != 0xFFFFFF) {
                    ink.any = true;
                    ink.lastColumn = std::max(ink.lastColumn, x - static_cast<int>(rect.left));
                }
            }
        }
        return ink;
    }
};

TEST_F(StaticTest, LeftTextWrapsAndNoWordWrapTextStaysOnOneLineClippedAtTheEdge) {
    const struct {
        DWORD style;
        bool secondLine;  // the second word goes onto a line of its own
    } cases[] = {{SS_LEFT, true}, {SS_LEFTNOWORDWRAP, false}};
    constexpr int kWidth = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        HWND label = CreateControl(CE_STATIC_CLASS, u"Zaphod Beeble", WS_VISIBLE | c.style, 10, 40,
                                   kWidth, 40, 100 + static_cast<int>(c.style));
        ASSERT_NE(label, nullptr);
        Ink first = InkOf(label, 0, 16);
        Ink second = InkOf(label, 16, 40);
        EXPECT_TRUE(first.any);
        EXPECT_EQ(second.any, c.secondLine);
        if (!c.secondLine) {
            // "Zaphod Beeble" is wider than the label: its ink runs to the right edge.
            EXPECT_GE(first.lastColumn, kWidth - 3);
        }
        DestroyWindow(label);
    }
}

}  // namespace
}  // namespace controls_test
