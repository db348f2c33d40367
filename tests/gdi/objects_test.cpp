// SPDX-License-Identifier: MIT
// The handle table: selection returns the previous object, stock and selected objects survive
// DeleteObject, and stale, made-up or wrong-kind handles are refused without harm.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

// Puts GDI handles through creation, selection and deletion and checks what each call returns. The
// order matters throughout: an object can be deleted only once no DC has it selected, so the tests
// put the earlier object back or delete the DC first. Bad handles come from three sources: numbers
// that were never issued, handles whose object is gone, and live handles of another kind. The last
// two tests leave handles aside and check the surface's resizing and colour conversion.
HGDIOBJ MadeUpObject() {
    return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(0x7FFFFFF0));
}
// Differs from the made-up object's value, and is likewise only passed on, never dereferenced
// here.
HDC MadeUpDc() {
    return reinterpret_cast<HDC>(static_cast<uintptr_t>(0x7FFFFFF1));
}

TEST(ObjectsTest, SelectObjectReturnsThePreviousObjectOfTheSameKind) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
    // A new DC starts with the white brush and the black pen. Brush and pen have separate places,
    // so selecting one must not return or displace the other.
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    // Putting the stock objects back frees the brush and the pen for the deletions below.
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), brush);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(ObjectsTest, MemoryDcStartsWithAOnePixelBitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 5, 7);
    HGDIOBJ initial = SelectObject(dc, bitmap);
    BITMAP info{};
    // The DC's initial bitmap is reachable only as the return value of the first selection.
    ASSERT_EQ(GetObjectW(initial, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmHeight, 1);
    ASSERT_EQ(GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 5);
    EXPECT_EQ(info.bmHeight, 7);
    EXPECT_EQ(info.bmBitsPixel, 24);
    // New bitmaps start black.
    EXPECT_EQ(GetPixel(dc, 4, 6), RGB(0, 0, 0));
    SelectObject(dc, initial);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST(ObjectsTest, SelectedAndStockObjectsSurviveDeleteObject) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    HGDIOBJ initialBitmap = SelectObject(dc, bitmap);
    HGDIOBJ initialBrush = SelectObject(dc, brush);
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteObject(brush));
    // The refused deletions must leave both objects usable: the brush still paints and the bitmap
    // still takes the pixels.
    EXPECT_TRUE(PatBlt(dc, 0, 0, 4, 4, PATCOPY));
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(9, 9, 9));
    // A bitmap goes into one DC at a time.
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(other, bitmap), nullptr);
    SelectObject(dc, initialBitmap);
    SelectObject(dc, initialBrush);
    // The same selection succeeds once the first DC has let the bitmap go.
    EXPECT_NE(SelectObject(other, bitmap), nullptr);
    // The bitmap is still selected here; deleting its DC releases it, so the next line can
    // succeed.
    DeleteDC(other);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(brush));
    for (int stock : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                      WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT}) {
        ASSERT_NE(GetStockObject(stock), nullptr) << stock;
        EXPECT_FALSE(DeleteObject(GetStockObject(stock))) << stock;
    }
    // Indexes without a stock object give null, 12 as well as a negative one.
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetStockObject(12), nullptr);
    DeleteDC(dc);
}

TEST(ObjectsTest, DeletingTwiceAndStaleHandlesAreRefused) {
    HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(dc, brush), nullptr);
    EXPECT_TRUE(DeleteDC(dc));
    // From here on the DC's handle is stale, and drawing, selecting and creating from it must
    // fail. Null would be accepted by CreateCompatibleDC, but a dead handle is not treated as
    // null.
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_FALSE(PatBlt(dc, 0, 0, 1, 1, WHITENESS));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), nullptr);
    EXPECT_EQ(CreateCompatibleDC(dc), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(dc, 4, 4), nullptr);
}

// Freed table places are used again; the handles that named their earlier objects must not
// reach the new ones.
TEST(ObjectsTest, AStaleHandleNeverNamesTheObjectMadeAfterIt) {
    std::vector<HBRUSH> stale;
    std::vector<HBRUSH> fresh;
    for (int i = 0; i < 8; ++i) {
        stale.push_back(CreateSolidBrush(RGB(i, 0, 0)));
    }
    for (HBRUSH brush : stale) {
        ASSERT_TRUE(DeleteObject(brush));
    }
    for (int i = 0; i < 8; ++i) {
        fresh.push_back(CreateSolidBrush(RGB(0, i, 0)));
    }
    HDC dc = CreateCompatibleDC(nullptr);
    for (HBRUSH brush : stale) {
        EXPECT_EQ(std::count(fresh.begin(), fresh.end(), brush), 0);
        EXPECT_EQ(SelectObject(dc, brush), nullptr);
        // If this reached a new brush, the selection loop below would find it gone.
        EXPECT_FALSE(DeleteObject(brush));
    }
    for (HBRUSH brush : fresh) {
        // Each selection releases the brush before it, so only the last is still held when the DC
        // is deleted.
        EXPECT_NE(SelectObject(dc, brush), nullptr);
    }
    DeleteDC(dc);
    for (HBRUSH brush : fresh) {
        EXPECT_TRUE(DeleteObject(brush));
    }
}

// The refusals differ by function: false or null for most, 0 for FillRect, GetObjectW, SetBkMode
// and SaveDC, and CLR_INVALID for SetTextColor, where 0 would be a valid colour, black.
TEST(ObjectsTest, MadeUpAndWrongKindHandlesAreRefused) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_FALSE(DeleteObject(nullptr));
    EXPECT_FALSE(DeleteObject(MadeUpObject()));
    EXPECT_EQ(SelectObject(dc, MadeUpObject()), nullptr);
    EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
    EXPECT_EQ(SelectObject(MadeUpDc(), GetStockObject(WHITE_BRUSH)), nullptr);
    // A DC is not an object to select or to delete with DeleteObject.
    EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(dc)), nullptr);
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(dc)));
    // A brush handle is not a DC.
    EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(GetStockObject(WHITE_BRUSH))));
    EXPECT_EQ(FillRect(dc, nullptr, GetStockObject(BLACK_BRUSH)), 0);
    RECT rect{0, 0, 1, 1};
    EXPECT_EQ(FillRect(dc, &rect, MadeUpObject()), 0);
    EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, MadeUpDc(), 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(MadeUpDc(), 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
    // Both DCs are valid here, so only the unknown raster operation can cause the refusal.
    EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, dc, 0, 0, 0x12345678));
    // The rectangle merely serves as a non-null buffer. It is smaller than a BITMAP, so the call
    // has to refuse the handle before it writes.
    EXPECT_EQ(GetObjectW(MadeUpObject(), sizeof(BITMAP), &rect), 0);
    EXPECT_EQ(GetObjectW(GetStockObject(WHITE_BRUSH), sizeof(BITMAP), &rect), 0);
    EXPECT_EQ(ce::gdi::BitmapSurface(GetStockObject(WHITE_BRUSH)), nullptr);
    EXPECT_EQ(CreatePen(42, 1, 0), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(dc, 0, 5), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(dc, -3, 5), nullptr);
    // 100000 * 100000 is ten thousand million pixels, more than a 32-bit count can hold.
    EXPECT_EQ(CreateCompatibleBitmap(dc, 100000, 100000), nullptr);
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    EXPECT_EQ(SetTextColor(MadeUpDc(), 0), CLR_INVALID);
    EXPECT_EQ(SaveDC(MadeUpDc()), 0);
    // Saved levels count from 1, so 0 names none.
    EXPECT_FALSE(RestoreDC(dc, 0));
    DeleteDC(dc);
}

TEST(ObjectsTest, WindowDcsBelongToTheirWindowAndTakeNoBitmap) {
    ce::gdi::Surface surface;
    surface.Resize(8, 8);
    HDC window = ce::gdi::CreateSurfaceDC(&surface, POINT{0, 0}, RECT{0, 0, 8, 8});
    HBITMAP bitmap = CreateCompatibleBitmap(window, 2, 2);
    // A window DC draws on the surface it was made for, so it cannot be pointed at a bitmap.
    EXPECT_EQ(SelectObject(window, bitmap), nullptr);
    // Only DestroySurfaceDC ends a window DC; a second call with the same handle does nothing.
    EXPECT_FALSE(DeleteDC(window));
    EXPECT_EQ(ce::gdi::CreateSurfaceDC(nullptr, POINT{0, 0}, RECT{0, 0, 1, 1}), nullptr);
    ce::gdi::DestroySurfaceDC(window);
    ce::gdi::DestroySurfaceDC(window);
    // The refused selection must not have marked the bitmap as in use.
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(SurfacePixelsTest, ResizeKeepsWhatStillFitsAndFillsTheRest) {
    ce::gdi::Surface surface;
    surface.Resize(2, 2, 0x111111);
    surface.pixels[1] = 0x222222;
    // Going from 2x2 to 3x1 keeps the first row's two pixels at their coordinates, drops the
    // second row and gives the new third column the fill colour.
    surface.Resize(3, 1, 0x333333);
    EXPECT_EQ(surface.pixels, (std::vector<uint32_t>{0x111111, 0x222222, 0x333333}));
    // A negative size counts as empty and also resets the width to 0.
    surface.Resize(-1, 4);
    EXPECT_EQ(surface.width, 0);
    EXPECT_TRUE(surface.pixels.empty());
}

TEST(SurfacePixelsTest, ColourConversionsSwapRedAndBlue) {
    EXPECT_EQ(ce::gdi::PixelFromColorRef(RGB(0x12, 0x34, 0x56)), 0x123456u);
    EXPECT_EQ(ce::gdi::ColorRefFromPixel(0x123456), RGB(0x12, 0x34, 0x56));
    // The top byte of a COLORREF is dropped, so it never gets into a pixel, where comparisons
    // would fail on it.
    EXPECT_EQ(ce::gdi::PixelFromColorRef(0xFF000000u | RGB(1, 2, 3)), 0x010203u);
}

}  // namespace
