// SPDX-License-Identifier: MIT
// Pictures from a module's resources: LoadBitmapW, and icons (LoadIconW picks 32x32 by
// default, DrawIconEx the image nearest the size asked for, spaces are transparent).
#include <gtest/gtest.h>

#include "ce/kernel.h"
#include "ce/user.h"
#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

// Small pixel-art pictures, one character per pixel, are registered as the resources of one
// module, and the tests load them back by number. A load must yield a handle that works, or null
// when the entry has the wrong type, holds bad art, has no images or does not exist. Icons are
// then drawn on the fixture's surface and compared pixel by pixel. The picture data has static
// storage, because the resource tables hold plain pointers into it.
const char kTile[] =
    "RG"
    "BY";
const CeBitmapData kTileData{2, 2, 4, CePalette16, 16, kTile};

// A 48x48 green image, a 32x32 black one with a transparent left half, a 16x16 red one.
std::string BigIconPixels() {
    std::string pixels;
    for (int y = 0; y < 32; ++y) {
        // Rows run top to bottom: 16 spaces, then 16 black pixels, so columns 0 to 15 are
        // transparent.
        pixels += std::string(16, ' ') + std::string(16, '#');
    }
    return pixels;
}
const std::string kHugeIcon(48 * 48, 'G');
const std::string kBigIcon = BigIconPixels();
const std::string kSmallIcon(16 * 16, 'R');
// The c_str() pointers need the three strings built first. Initialisation follows the order of
// definition within a file, so these strings must stay above this table.
const CeBitmapData kIconImages[] = {
    {48, 48, 4, CePalette16, 16, kHugeIcon.c_str()},
    {32, 32, 4, CePalette16, 16, kBigIcon.c_str()},
    {16, 16, 4, CePalette16, 16, kSmallIcon.c_str()},
};
const CeIconData kIcon{kIconImages, 3};
const char kBroken[] =
    "RZ"
    "BY";
const CeBitmapData kBrokenData{2, 2, 4, CePalette16, 16, kBroken};
const CeBitmapData kBrokenImages[] = {kBrokenData};
const CeIconData kBrokenIcon{kBrokenImages, 1};
const CeIconData kEmptyIcon{nullptr, 0};

// Numbers 1 to 5 are taken and the tests use 99 as the missing one. The count in kResources must
// follow the length of this table.
const CeResource kEntries[] = {
    {RT_BITMAP, 1, &kTileData},       {RT_GROUP_ICON, 2, &kIcon},      {RT_BITMAP, 3, &kBrokenData},
    {RT_GROUP_ICON, 4, &kBrokenIcon}, {RT_GROUP_ICON, 5, &kEmptyIcon},
};
const CeModuleResources kResources{kEntries, 5};

HINSTANCE TestModule() {
    // The static local registers the module once, on the first call, and later calls share the
    // handle.
    static HINSTANCE module = CeRegisterModule(u"gdi_pictures.dll", &kResources, FALSE);
    return module;
}

TEST(LoadBitmapTest, LoadsPixelArtOfTheModule) {
    ASSERT_NE(TestModule(), nullptr);
    HGDIOBJ bitmap = LoadBitmapW(TestModule(), MAKEINTRESOURCEW(1));
    ASSERT_NE(bitmap, nullptr);
    // The art reads row by row: R and G on top, B and Y below, stored as 0xRRGGBB.
    EXPECT_EQ(ce::gdi::BitmapSurface(bitmap)->pixels,
              (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00}));
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 4);
    // Every load is a bitmap of its own.
    HGDIOBJ again = LoadBitmapW(TestModule(), MAKEINTRESOURCEW(1));
    EXPECT_NE(again, bitmap);
    EXPECT_TRUE(DeleteObject(again));
    EXPECT_TRUE(DeleteObject(bitmap));

    EXPECT_EQ(LoadBitmapW(TestModule(), MAKEINTRESOURCEW(2)), nullptr);  // an icon
    EXPECT_EQ(LoadBitmapW(TestModule(), MAKEINTRESOURCEW(3)), nullptr);  // bad pixel art
    EXPECT_EQ(LoadBitmapW(TestModule(), MAKEINTRESOURCEW(99)), nullptr);
    EXPECT_EQ(LoadBitmapW(TestModule(), u"NAMED"), nullptr);
}

class IconTest : public SurfaceTest {};

TEST_F(IconTest, DrawsTheDefaultImageWithItsTransparency) {
    HICON icon = LoadIconW(TestModule(), MAKEINTRESOURCEW(2));
    ASSERT_NE(icon, nullptr);
    FillPattern();
    const std::vector<uint32_t> before = surface_.pixels;
    ASSERT_TRUE(DrawIconEx(dc_, 4, 2, icon, 0, 0, 0, nullptr, DI_NORMAL));
    for (int y = 2; y < 34; ++y) {
        for (int x = 4; x < 36; ++x) {
            // The 32x32 image drawn at (4, 2) covers columns 4 to 35. Its transparent half ends at
            // 4 + 16 = 20, and up to there the old pattern must show.
            uint32_t expected = x < 20 ? before[static_cast<size_t>(y) * kWidth + x] : kBlack;
            ASSERT_EQ(At(x, y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(At(36, 2), before[2 * kWidth + 36]);
    EXPECT_TRUE(DestroyIcon(icon));
    // The first call ended the handle, so destroying or drawing it again must fail.
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIconEx(dc_, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
}

TEST_F(IconTest, PicksTheImageNearestTheSizeAskedFor) {
    HICON icon = LoadIconW(TestModule(), MAKEINTRESOURCEW(2));
    struct Case {
        int size;
        uint32_t colour;
    };
    // Size 20 is 4 away from 16 but 12 from 32, so red wins; 44 is 4 away from 48 and 12 from 32,
    // so green wins. The chosen image is stretched to fill the whole square.
    for (Case c : {Case{16, 0xFF0000}, Case{20, 0xFF0000}, Case{44, 0x00FF00}}) {
        surface_.pixels.assign(surface_.pixels.size(), kWhite);
        ASSERT_TRUE(DrawIconEx(dc_, 0, 0, icon, c.size, c.size, 0, nullptr, DI_NORMAL));
        EXPECT_EQ(CountOther(RECT{0, 0, c.size, c.size}, c.colour), 0) << c.size;
        EXPECT_EQ(CountOtherOutside(RECT{0, 0, c.size, c.size}, kWhite), 0) << c.size;
    }
    // A flicker brush fills the area first, so transparent pixels show the brush.
    ASSERT_TRUE(DrawIconEx(dc_, 0, 0, icon, 32, 32, 0, GetStockObject(GRAY_BRUSH), DI_NORMAL));
    // The corner (0, 0) lies in the transparent half and (31, 31) in the black one.
    EXPECT_EQ(At(0, 0), 0x808080u);
    EXPECT_EQ(At(31, 31), kBlack);
    DestroyIcon(icon);
}

TEST(LoadIconTest, RefusesWhatIsNotAGoodIcon) {
    EXPECT_EQ(LoadIconW(TestModule(), MAKEINTRESOURCEW(1)), nullptr);  // a bitmap
    EXPECT_EQ(LoadIconW(TestModule(), MAKEINTRESOURCEW(4)), nullptr);
    EXPECT_EQ(LoadIconW(TestModule(), MAKEINTRESOURCEW(5)), nullptr);
    EXPECT_EQ(LoadIconW(TestModule(), MAKEINTRESOURCEW(99)), nullptr);
    EXPECT_EQ(LoadIconW(TestModule(), u"NAMED"), nullptr);
    EXPECT_FALSE(DestroyIcon(nullptr));
    // An icon is not a GDI object, and a brush is not an icon.
    HICON icon = LoadIconW(TestModule(), MAKEINTRESOURCEW(2));
    // The refused DeleteObject must leave the icon alive, which the successful DestroyIcon at the
    // end proves.
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(icon)));
    EXPECT_FALSE(DestroyIcon(reinterpret_cast<HICON>(GetStockObject(WHITE_BRUSH))));
    EXPECT_TRUE(DestroyIcon(icon));
}

}  // namespace
