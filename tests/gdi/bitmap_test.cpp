// SPDX-License-Identifier: MIT
// Bitmaps from pixel-art resource data: the palette's colours, the recorded depth, and
// malformed data refused.
#include <gtest/gtest.h>

#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

// 3x2 in the device's 16 colours: white, black, red / light grey, teal, dark blue.
const char kPixels[] =
    ".#R"
    "scb";

// Depth 4 and 16 palette entries go with the 3x2 size, so a test that passes other pixels changes
// only the key string and must supply six keys for valid data.
CeBitmapData Picture16(const char* pixels = kPixels) {
    return CeBitmapData{3, 2, 4, CePalette16, 16, pixels};
}

TEST(PixelArtTest, PaletteKeysBecomeTheirColours) {
    HGDIOBJ bitmap = ce::gdi::CreateBitmapFromData(Picture16());
    ASSERT_NE(bitmap, nullptr);
    const ce::gdi::Surface* surface = ce::gdi::BitmapSurface(bitmap);
    ASSERT_NE(surface, nullptr);
    // Keys are read row by row from the top: the fourth, s, starts the second row.
    EXPECT_EQ(surface->pixels,
              (std::vector<uint32_t>{0xFFFFFF, 0x000000, 0xFF0000, 0xC6C6C6, 0x008484, 0x000084}));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    // Pixel (1, 1) is index 1 * 3 + 1 = 4, the c key: 0x84 is 132.
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 132, 132));
    // The bitmap has to leave the DC first, as DeleteObject refuses a selected one.
    SelectObject(dc, previous);
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(PixelArtTest, GetObjectReportsSizeAndTheDataDepth) {
    const CePaletteEntry palette[] = {{'a', 10, 20, 30}, {'b', 40, 50, 60}};
    const char pixels[] =
        "ab"
        "ba"
        "aa";
    struct Case {
        int bitsPerPixel;
        LONG widthBytes;
    };
    // Rows are padded to whole 16-bit words: two pixels at 4 bits fill one byte and take 2, at 8
    // bits they take 2, at 24 bits 6.
    for (Case c : {Case{4, 2}, Case{8, 2}, Case{24, 6}}) {
        HGDIOBJ bitmap =
            ce::gdi::CreateBitmapFromData(CeBitmapData{2, 3, c.bitsPerPixel, palette, 2, pixels});
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        // Without a buffer the call returns the size it needs; with one a byte too short it
        // returns 0.
        EXPECT_EQ(GetObjectW(bitmap, 0, nullptr), static_cast<int>(sizeof info));
        EXPECT_EQ(GetObjectW(bitmap, sizeof info - 1, &info), 0);
        ASSERT_EQ(GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
        EXPECT_EQ(info.bmWidth, 2);
        EXPECT_EQ(info.bmHeight, 3);
        EXPECT_EQ(info.bmBitsPixel, c.bitsPerPixel);
        EXPECT_EQ(info.bmWidthBytes, c.widthBytes);
        EXPECT_EQ(info.bmPlanes, 1);
        // The second key is b, so 40, 50, 60 becomes 0x28323C. The stored pixel is the same at
        // each depth; only the reported format differs.
        EXPECT_EQ(ce::gdi::BitmapSurface(bitmap)->pixels[1], 0x28323Cu);
        DeleteObject(bitmap);
    }
}

TEST(PixelArtTest, MalformedDataIsRefused) {
    const char shortPixels[] =
        ".#R"
        "sc";
    const char unknownKey[] =
        ".#R"
        "scZ";
    // One defect per entry, in this order: five keys for six pixels, a key outside the palette, no
    // pixels, zero width, negative height, no palette, an empty palette, and a depth of 3 bits.
    CeBitmapData cases[] = {
        Picture16(shortPixels),
        Picture16(unknownKey),
        Picture16(nullptr),
        CeBitmapData{0, 2, 4, CePalette16, 16, kPixels},
        CeBitmapData{3, -2, 4, CePalette16, 16, kPixels},
        CeBitmapData{3, 2, 4, nullptr, 16, kPixels},
        CeBitmapData{3, 2, 4, CePalette16, 0, kPixels},
        CeBitmapData{3, 2, 3, CePalette16, 16, kPixels},
    };
    for (const CeBitmapData& data : cases) {
        EXPECT_EQ(ce::gdi::CreateBitmapFromData(data), nullptr);
    }
}

}  // namespace
