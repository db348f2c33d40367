// SPDX-License-Identifier: MIT
// Shapes: FillRect with brushes, Rectangle's outline and fill, solid and dotted lines, and the
// focus rectangle that undoes itself.
#include <gtest/gtest.h>

#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

// Each shape is drawn on the fixture's white or patterned surface, and then pixels are counted
// both where it should be and where it should not. Rectangles leave out their right and bottom
// edges and lines leave out their end point, so the expected counts are exact. Tests that draw
// several times repaint the surface in between, so that old ink does not enter the next count.
class ShapesTest : public SurfaceTest {};

TEST_F(ShapesTest, FillRectPaintsTheBrushColourInsideTheRectangleOnly) {
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    RECT rect{2, 3, 12, 8};
    EXPECT_EQ(FillRect(dc_, &rect, brush), 1);
    // RGB(10, 20, 30) is 0A, 14, 1E in hex, and the surface keeps red in the high byte. The fill
    // covers columns 2 to 11 and rows 3 to 7.
    EXPECT_EQ(CountOther(rect, 0x0A141E), 0);
    EXPECT_EQ(CountOtherOutside(rect, kWhite), 0);
    // The null brush paints nothing.
    EXPECT_EQ(FillRect(dc_, &rect, GetStockObject(NULL_BRUSH)), 0);
    EXPECT_EQ(CountOther(rect, 0x0A141E), 0);
    DeleteObject(brush);
}

TEST_F(ShapesTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc_, pen);
    HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(BLACK_BRUSH));
    ASSERT_TRUE(Rectangle(dc_, 4, 4, 10, 9));
    for (int y = 4; y < 9; ++y) {
        for (int x = 4; x < 10; ++x) {
            // The right and bottom limits 10 and 9 are exclusive, so the last outline column is 9
            // and the last row 8.
            bool edge = x == 4 || x == 9 || y == 4 || y == 8;
            ASSERT_EQ(At(x, y), edge ? 0xFF0000u : kBlack) << x << "," << y;
        }
    }
    EXPECT_EQ(CountOtherOutside(RECT{4, 4, 10, 9}, kWhite), 0);
    // A hollow brush leaves the inside alone.
    surface_.pixels.assign(surface_.pixels.size(), kWhite);
    SelectObject(dc_, GetStockObject(NULL_BRUSH));
    Rectangle(dc_, 4, 4, 10, 9);
    EXPECT_EQ(CountOther(RECT{5, 5, 9, 8}, kWhite), 0);
    EXPECT_EQ(At(4, 4), 0xFF0000u);
    // The old objects go back into the DC first, so that the pen is no longer selected when it is
    // deleted.
    SelectObject(dc_, oldPen);
    SelectObject(dc_, oldBrush);
    DeleteObject(pen);
}

TEST_F(ShapesTest, LinesLeaveOutTheirEndPointAndFollowThePenPosition) {
    POINT previous{};
    MoveToEx(dc_, 2, 2, nullptr);
    ASSERT_TRUE(LineTo(dc_, 8, 2));
    ASSERT_TRUE(LineTo(dc_, 8, 6));
    EXPECT_EQ(CountOther(RECT{2, 2, 8, 3}, kBlack), 0);
    EXPECT_EQ(CountOther(RECT{8, 2, 9, 6}, kBlack), 0);
    EXPECT_EQ(At(8, 6), kWhite);
    // The first line paints x 2 to 7 and the second y 2 to 5. The corner (8, 2) belongs to the
    // second alone, so nothing is counted twice.
    EXPECT_EQ(CountOther(RECT{0, 0, kWidth, kHeight}, kWhite), 6 + 4);
    MoveToEx(dc_, 0, 0, &previous);
    EXPECT_EQ(previous.x, 8);
    EXPECT_EQ(previous.y, 6);
    // A diagonal touches one pixel a step.
    surface_.pixels.assign(surface_.pixels.size(), kWhite);
    MoveToEx(dc_, 10, 10, nullptr);
    LineTo(dc_, 15, 15);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(At(10 + i, 10 + i), kBlack);
    }
    EXPECT_EQ(CountOther(RECT{0, 0, kWidth, kHeight}, kWhite), 5);
}

TEST_F(ShapesTest, DashedPenDrawsEveryOtherPixelInOneRhythm) {
    HPEN dotted = CreatePen(PS_DASH, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc_, dotted);
    MoveToEx(dc_, 4, 10, nullptr);
    LineTo(dc_, 20, 10);
    MoveToEx(dc_, 4, 11, nullptr);
    LineTo(dc_, 4, 30);
    for (int x = 4; x < 20; ++x) {
        // The rhythm follows x + y on the surface, not the distance from the line's start: (4, 10)
        // sums to 14 and is black, while the next line starts at (4, 11), sum 15, and is white.
        EXPECT_EQ(At(x, 10), (x + 10) % 2 == 0 ? kBlack : kWhite) << x;
    }
    for (int y = 11; y < 30; ++y) {
        EXPECT_EQ(At(4, y), (4 + y) % 2 == 0 ? kBlack : kWhite) << y;
    }
    SelectObject(dc_, GetStockObject(NULL_PEN));
    surface_.pixels.assign(surface_.pixels.size(), kWhite);
    LineTo(dc_, 40, 40);
    EXPECT_EQ(CountOther(RECT{0, 0, kWidth, kHeight}, kWhite), 0);
    SelectObject(dc_, old);
    DeleteObject(dotted);
}

TEST_F(ShapesTest, FocusRectangleIsADottedInversionThatUndoesItself) {
    FillPattern();
    const std::vector<uint32_t> before = surface_.pixels;
    // Two of these are one pixel wide or high, so opposite edges coincide. Inverting the shared
    // pixels twice would cancel out and leave nothing changed.
    for (RECT rect :
         {RECT{3, 3, 20, 12}, RECT{5, 5, 6, 20}, RECT{7, 7, 30, 8}, RECT{60, 40, 70, 50}}) {
        ASSERT_TRUE(DrawFocusRect(dc_, &rect));
        int changed = 0;
        for (size_t i = 0; i < before.size(); ++i) {
            changed += surface_.pixels[i] != before[i];
        }
        EXPECT_GT(changed, 0);
        ASSERT_TRUE(DrawFocusRect(dc_, &rect));
        EXPECT_EQ(surface_.pixels, before);
    }
    RECT rect{3, 3, 20, 12};
    DrawFocusRect(dc_, &rect);
    // The sum 3 + 3 is even, so that dot is inverted; 4 + 3 is odd and stays, as does the inside.
    EXPECT_NE(At(3, 3), before[3 * kWidth + 3]);
    EXPECT_EQ(At(4, 3), before[3 * kWidth + 4]);
    EXPECT_EQ(At(10, 7), before[7 * kWidth + 10]);
}

}  // namespace
