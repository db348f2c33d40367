// SPDX-License-Identifier: MIT
// BitBlt and PatBlt: raster operations, clipping at the surface and the clip rectangle, window
// DC origins, overlapping copies, the viewport origin and SaveDC / RestoreDC.
#include <gtest/gtest.h>

#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

// Draws through the fixture's DC, mostly onto a 64x48 white surface, and then reads the surface's
// pixels directly, so a drawing error cannot hide behind a matching error in GetPixel. Sources are
// memory bitmaps or the surface itself. Rectangles include their left and top edges and exclude
// right and bottom, which is why many checks look at the last pixel inside and the first one
// outside. The window DC test builds its own screen, because it needs an origin and a clip that
// differ from the surface's.
class BlitTest : public SurfaceTest {};

TEST_F(BlitTest, DstInvertInvertsTheRectangleOnlyAndTwiceRestoresIt) {
    FillPattern();
    const std::vector<uint32_t> before = surface_.pixels;
    // DSTINVERT reads only the destination, so a null source DC is accepted.
    ASSERT_TRUE(BitBlt(dc_, 5, 6, 20, 10, nullptr, 0, 0, DSTINVERT));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            bool inside = x >= 5 && x < 25 && y >= 6 && y < 16;
            uint32_t original = before[static_cast<size_t>(y) * kWidth + x];
            // Pixels are 0xRRGGBB with a zero top byte; the mask keeps the inversion from setting
            // it.
            ASSERT_EQ(At(x, y), inside ? (~original & 0xFFFFFF) : original) << x << "," << y;
        }
    }
    ASSERT_TRUE(BitBlt(dc_, 5, 6, 20, 10, nullptr, 0, 0, DSTINVERT));
    EXPECT_EQ(surface_.pixels, before);
}

TEST_F(BlitTest, RasterOperationsCombineSourceAndDestination) {
    MemoryBitmap source(4, 4);
    source.surface().pixels.assign(16, 0x0F0F33);
    struct Case {
        DWORD rop;
        uint32_t expected;
    };
    const uint32_t destination = 0x3355F0;
    // For SRCPAINT, 0F|33 = 3F, 0F|55 = 5F and 33|F0 = F3 give 0x3F5FF3. Source and destination
    // differ in each channel, so the seven results are distinct and a mixed-up operation shows.
    const Case cases[] = {
        {SRCCOPY, 0x0F0F33},   {SRCPAINT, 0x3F5FF3},  {SRCAND, 0x030530},    {SRCINVERT, 0x3C5AC3},
        {DSTINVERT, 0xCCAA0F}, {BLACKNESS, 0x000000}, {WHITENESS, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        surface_.pixels.assign(surface_.pixels.size(), destination);
        ASSERT_TRUE(BitBlt(dc_, 2, 2, 4, 4, source.dc(), 0, 0, c.rop)) << std::hex << c.rop;
        EXPECT_EQ(At(3, 3), c.expected) << std::hex << c.rop;
        // The blit covers 2 to 5 on both axes, so (6, 6) is the first diagonal pixel past it.
        EXPECT_EQ(At(6, 6), destination) << std::hex << c.rop;
    }
}

TEST_F(BlitTest, PatBltFillsWithTheSelectedBrushAndTakesNegativeSizes) {
    HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    HGDIOBJ previous = SelectObject(dc_, brush);
    // Negative sizes extend left and up from the given corner: x runs from 10 - 4 = 6 to 9 and y
    // from 10 - 3 = 7 to 9, without column or row 10.
    ASSERT_TRUE(PatBlt(dc_, 10, 10, -4, -3, PATCOPY));
    EXPECT_EQ(CountOther(RECT{6, 7, 10, 10}, 0x123456), 0);
    EXPECT_EQ(CountOtherOutside(RECT{6, 7, 10, 10}, kWhite), 0);
    ASSERT_TRUE(PatBlt(dc_, 0, 0, kWidth, kHeight, BLACKNESS));
    EXPECT_EQ(CountOther(RECT{0, 0, kWidth, kHeight}, kBlack), 0);
    // PatBlt has no source, so an operation that needs one is refused.
    EXPECT_FALSE(PatBlt(dc_, 0, 0, 4, 4, SRCCOPY));
    SelectObject(dc_, previous);
    EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(BlitTest, BlitsAreCutAtTheSurfaceEdgesAndAtTheClipRectangle) {
    MemoryBitmap source(20, 20);
    source.surface().pixels.assign(400, 0x00FF00);
    // Of the 20x20 tile only 64 - 54 = 10 columns and 48 - 40 = 8 rows fit. The next blit starts
    // off the top left and keeps 20 - 15 = 5 columns and 20 - 12 = 8 rows. Both still return
    // success.
    ASSERT_TRUE(BitBlt(dc_, 54, 40, 20, 20, source.dc(), 0, 0, SRCCOPY));
    ASSERT_TRUE(BitBlt(dc_, -15, -12, 20, 20, source.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(CountOther(RECT{54, 40, 64, 48}, 0x00FF00), 0);
    EXPECT_EQ(CountOther(RECT{0, 0, 5, 8}, 0x00FF00), 0);
    EXPECT_EQ(At(53, 40), kWhite);
    EXPECT_EQ(At(5, 7), kWhite);
    EXPECT_EQ(At(4, 8), kWhite);

    surface_.pixels.assign(surface_.pixels.size(), kWhite);
    EXPECT_EQ(IntersectClipRect(dc_, 10, 10, 30, 20), SIMPLEREGION);
    ASSERT_TRUE(BitBlt(dc_, 0, 0, 64, 48, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(CountOther(RECT{10, 10, 30, 20}, kBlack), 0);
    EXPECT_EQ(CountOtherOutside(RECT{10, 10, 30, 20}, kWhite), 0);
    // Reading obeys the clip too: column 9 is on the surface but outside the clip, so there is no
    // colour to return.
    EXPECT_EQ(GetPixel(dc_, 9, 10), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc_, 10, 10), RGB(0, 0, 0));
    // The clip can only shrink here. The new rectangle does not meet the current one, so nothing
    // is left.
    EXPECT_EQ(IntersectClipRect(dc_, 40, 40, 50, 50), NULLREGION);
}

TEST_F(BlitTest, SourceOutsideItsBitmapLeavesTheDestinationAsItWas) {
    MemoryBitmap source(8, 8);
    source.surface().pixels.assign(64, 0xFF0000);
    ASSERT_TRUE(BitBlt(dc_, 0, 0, 16, 16, source.dc(), 4, -4, SRCCOPY));
    // Source x is destination x + 4 and has to stay below 8, which leaves columns 0 to 3. Source y
    // is destination y - 4 and has to lie in 0 to 7, which leaves rows 4 to 11.
    EXPECT_EQ(CountOther(RECT{0, 4, 4, 12}, 0xFF0000), 0);
    EXPECT_EQ(CountOtherOutside(RECT{0, 4, 4, 12}, kWhite), 0);
}

TEST(WindowDcTest, DrawsAtTheClientOriginAndStopsAtTheWindowClip) {
    ce::gdi::Surface screen;
    screen.Resize(240, 320, 0xFFFFFF);
    // A client area at (10, 26) of which only 100x100 pixels are visible.
    HDC window = ce::gdi::CreateSurfaceDC(&screen, POINT{10, 26}, RECT{10, 26, 110, 126});
    MemoryBitmap tile(17, 22);
    tile.surface().pixels.assign(17 * 22, 0x0000FF);
    // One red corner pixel shows where the tile's own origin lands.
    tile.surface().pixels[0] = 0xFF0000;
    ASSERT_TRUE(BitBlt(window, 0, 0, 17, 22, tile.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(screen.pixels[26 * 240 + 10], 0xFF0000u);
    // The tile's last pixel, (16, 21), lands at screen (26, 47); the check after it reads the row
    // just below the tile.
    EXPECT_EQ(screen.pixels[(26 + 21) * 240 + 10 + 16], 0x0000FFu);
    EXPECT_EQ(screen.pixels[(26 + 22) * 240 + 10], 0xFFFFFFu);
    EXPECT_EQ(GetPixel(window, 0, 0), RGB(255, 0, 0));

    // Client x 90 is screen x 100, and the clip ends before 110, so only ten of the tile's 17
    // columns appear.
    ASSERT_TRUE(BitBlt(window, 90, 0, 17, 22, tile.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(screen.pixels[30 * 240 + 109], 0x0000FFu);
    EXPECT_EQ(screen.pixels[30 * 240 + 110], 0xFFFFFFu);
    EXPECT_EQ(GetPixel(window, 100, 4), CLR_INVALID);
    ce::gdi::DestroySurfaceDC(window);
    // A destroyed DC's handle is refused and no longer reaches the screen.
    EXPECT_EQ(GetPixel(window, 0, 0), CLR_INVALID);
}

TEST_F(BlitTest, OverlappingCopiesWithinOneSurfaceReadTheWholeSourceFirst) {
    struct Case {
        int fromX, fromY, toX, toY;
    };
    // The shifts go down-right, up-left, up, down, left, right and down-left. A copy with one
    // fixed scan order would reread pixels it had already overwritten in some of them.
    const Case cases[] = {{0, 0, 3, 2}, {3, 2, 0, 0}, {0, 5, 0, 0}, {0, 0, 0, 5},
                          {5, 0, 0, 0}, {0, 0, 5, 0}, {4, 0, 0, 3}};
    for (const Case& c : cases) {
        FillPattern();
        const std::vector<uint32_t> before = surface_.pixels;
        ASSERT_TRUE(BitBlt(dc_, c.toX, c.toY, 30, 20, dc_, c.fromX, c.fromY, SRCCOPY));
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 30; ++x) {
                // Expected values come from the copy taken before the blit, since the source area
                // itself has changed by now.
                uint32_t expected = before[static_cast<size_t>(c.fromY + y) * kWidth + c.fromX + x];
                ASSERT_EQ(At(c.toX + x, c.toY + y), expected)
                    << "from " << c.fromX << "," << c.fromY << " to " << c.toX << "," << c.toY;
            }
        }
    }
}

TEST_F(BlitTest, ViewportOriginMovesDrawingButNotTheClip) {
    IntersectClipRect(dc_, 0, 0, 20, 20);
    // Preset to -1 so that the zeros below prove the old origin was written.
    POINT previous{-1, -1};
    ASSERT_TRUE(SetViewportOrgEx(dc_, 15, 15, &previous));
    EXPECT_EQ(previous.x, 0);
    EXPECT_EQ(previous.y, 0);
    // Logical 0 to 9 becomes device 15 to 24, and the clip, still at device 0 to 19, cuts that to
    // 15 to 19.
    PatBlt(dc_, 0, 0, 10, 10, BLACKNESS);
    EXPECT_EQ(CountOther(RECT{15, 15, 20, 20}, kBlack), 0);
    EXPECT_EQ(CountOtherOutside(RECT{15, 15, 20, 20}, kWhite), 0);
    // GetPixel goes through the origin as well: this reads device (15, 15).
    EXPECT_EQ(GetPixel(dc_, 0, 0), RGB(0, 0, 0));
}

TEST_F(BlitTest, RestoreDcBringsBackClipViewportAndSelection) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    int level = SaveDC(dc_);
    ASSERT_EQ(level, 1);
    SelectObject(dc_, red);
    IntersectClipRect(dc_, 0, 0, 1, 1);
    SetViewportOrgEx(dc_, 30, 30, nullptr);
    EXPECT_EQ(SaveDC(dc_), 2);
    // Only levels 1 and 2 exist, and the failed call must leave both in place.
    EXPECT_FALSE(RestoreDC(dc_, 3));
    ASSERT_TRUE(RestoreDC(dc_, level));
    // Restoring level 1 discards level 2 with it, so -1, the most recent save, finds nothing.
    EXPECT_FALSE(RestoreDC(dc_, -1));
    // The red brush is no longer selected anywhere, so it can go.
    EXPECT_TRUE(DeleteObject(red));
    // White shows that the red brush has been replaced by the initial one. The surface was white
    // already, so only the black fill after it proves that the full clip and the zero origin are
    // back.
    PatBlt(dc_, 0, 0, kWidth, kHeight, PATCOPY);
    EXPECT_EQ(CountOther(RECT{0, 0, kWidth, kHeight}, kWhite), 0);
    PatBlt(dc_, 0, 0, kWidth, kHeight, BLACKNESS);
    EXPECT_EQ(CountOther(RECT{0, 0, kWidth, kHeight}, kBlack), 0);
}

TEST_F(BlitTest, SetAndGetPixelRoundTripColours) {
    EXPECT_EQ(SetPixel(dc_, 3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
    // A COLORREF holds red in its low byte, a surface pixel in its high one: 0x030201 is stored as
    // 0x010203.
    EXPECT_EQ(At(3, 4), 0x010203u);
    EXPECT_EQ(GetPixel(dc_, 3, 4), RGB(1, 2, 3));
    EXPECT_EQ(SetPixel(dc_, kWidth, 0, RGB(1, 2, 3)), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc_, -1, 0), CLR_INVALID);
}

}  // namespace
