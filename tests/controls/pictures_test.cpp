// SPDX-License-Identifier: MIT
// Pictures: a picture list cut from a bitmap with a transparent colour, and a dialog's static
// picture that shows (at its own size) a bitmap of the dialog's module.
#include <functional>

#include "controls_fixture.h"
#include "gdi/surface.h"

namespace controls_test {
namespace {

// Three 4x2 pictures side by side; 'G' is the transparent green.
const CeBitmapData kStrip{12,
                          2,
                          4,
                          CePalette16,
                          16,
                          "RRGGBBBB#..G"
                          "RRRRBBBB#..G"};

// The dialog item further down asks for number 226 and must use the same one. The entry points at
// kStrip and holds no copy.
const CeResource kResources[] = {{RT_BITMAP, 226, &kStrip}};
const CeModuleResources kModule{kResources, 1};

// Needs no window or dialog, so it does without the fixture. The strip is 12 pixels wide and the
// list's pictures are 4, so one add gives three pictures with the indexes 0 to 2. The second add
// returns 3, its own first index, and brings the count to 6 although the list was created for
// three.
TEST(PictureListTest, CutsTheBitmapAndDrawsOnlyOpaquePixels) {
    HIMAGELIST list = ImageList_Create(4, 2, ILC_MASK, 3, 0);
    ASSERT_NE(list, nullptr);
    HGDIOBJ bitmap = ce::gdi::CreateBitmapFromData(kStrip);
    EXPECT_EQ(ImageList_AddMasked(list, bitmap, RGB(0, 255, 0)), 0);
    EXPECT_EQ(ImageList_AddMasked(list, bitmap, RGB(0, 255, 0)), 3) << "a second add appends";
    EXPECT_EQ(ImageList_GetImageCount(list), 6);
    int width = 0;
    int height = 0;
    EXPECT_TRUE(ImageList_GetIconSize(list, &width, &height));
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 2);

    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ target = CreateCompatibleBitmap(dc, 4, 2);
    HGDIOBJ previous = SelectObject(dc, target);
    // White occurs nowhere in picture 0, so a pixel that is still white afterwards was not drawn.
    // Its rows are RRGG and RRRR: at (2, 0) the green is left out, while (2, 1) right below is
    // red.
    PatBlt(dc, 0, 0, 4, 2, WHITENESS);
    EXPECT_TRUE(ImageList_Draw(list, 0, dc, 0, 0, ILD_TRANSPARENT));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(255, 255, 255)) << "transparent: the white stays";
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(255, 0, 0));
    // Six pictures have the indexes 0 to 5, so 6 is the first that must be refused.
    EXPECT_FALSE(ImageList_Draw(list, 6, dc, 0, 0, ILD_NORMAL));
    SelectObject(dc, previous);
    DeleteObject(target);
    DeleteDC(dc);
    DeleteObject(bitmap);

    EXPECT_TRUE(ImageList_Destroy(list));
    // A destroyed list is known as such: destroying it again fails, and it counts as having no
    // pictures.
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(ImageList_AddMasked(nullptr, bitmap, 0), -1);
    EXPECT_EQ(ImageList_Create(0, 15, ILC_MASK, 3, 0), nullptr);
}

std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> pictureHandler;

INT_PTR CALLBACK PictureProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return pictureHandler ? pictureHandler(dialog, message, wParam, lParam) : FALSE;
}

class StaticPictureTest : public ControlsTest {
protected:
    // Empties the handler before the base class cleans up, as it refers to local variables of a
    // test that has ended.
    void TearDown() override {
        pictureHandler = nullptr;
        ControlsTest::TearDown();
    }
};

TEST_F(StaticPictureTest, BitmapOfTheDialogsModuleAtItsOwnSize) {
    HINSTANCE module = CeRegisterModule(u"controls_pictures.dll", &kModule, FALSE);
    ASSERT_NE(module, nullptr);
    // The item asks for a size of 11 by 13, which differs from the bitmap's 12 by 2, so the check
    // at the end can tell which of the two the control took.
    const CeDialogItem items[] = {{-1, u"STATIC", u"", 226, 0x5000000E, 0, 25, 7, 11, 13}};
    const CeDialogTemplate page{0x80C00040,         0, 0,     0, 158, 170, u"About",
                                u"Times New Roman", 8, items, 1};
    RECT rect{};
    HGDIOBJ image = nullptr;
    pictureHandler = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            // The picture is the dialog's one item, so the first child is the right window.
            HWND picture = GetWindow(dialog, GW_CHILD);
            rect = ScreenRectOf(picture);
            image = reinterpret_cast<HGDIOBJ>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
            EndDialog(dialog, 1);
            return TRUE;
        }
        return FALSE;
    };
    // The module passed here is where number 226 is looked up. The call returns after the handler
    // has ended the dialog, so items and page live long enough as local variables.
    DialogBoxIndirectParamW(module, &page, parent_, PictureProc, 0);
    EXPECT_NE(image, nullptr);
    EXPECT_EQ(rect.right - rect.left, 12);
    EXPECT_EQ(rect.bottom - rect.top, 2);
}

}  // namespace
}  // namespace controls_test
