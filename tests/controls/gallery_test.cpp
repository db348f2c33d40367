// SPDX-License-Identifier: MIT
// A full-screen dialog with every control, composed on the device screen with and without
// the input panel: the pictures are written next to the build for a look, and a few of their
// pixels are checked.
#include <functional>

#include "controls_fixture.h"
#include "gdi/image_file.h"
#include "gdi/surface.h"
#include "host/compositor.h"

namespace controls_test {
namespace {

// Runs a modal dialog from an in-memory template, fills its controls on WM_INITDIALOG and takes
// two copies of the composed screen from queued steps, one before the input panel is asked for and
// one after. The dialog procedure is a plain function that cannot capture, so this global carries
// the test's lambda to it and has to be set before the dialog is created. The second step ends the
// dialog, and the pictures are written and checked after that.
std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> galleryHandler;

// Calling an empty std::function would throw, so without a handler the answer is FALSE, which
// leaves the message to the default handling.
INT_PTR CALLBACK GalleryProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return galleryHandler ? galleryHandler(dialog, message, wParam, lParam) : FALSE;
}

// FillGallery and the test look up 1002, 1023, 1036, 1079 and 1080 with GetDlgItem or
// CheckDlgButton, so those ids must stay in step with them.
const CeDialogItem kGalleryItems[] = {
    {1079, u"BUTTON", u"Easy", 0, 0x50000009, 0, 12, 14, 40, 10},
    {1080, u"BUTTON", u"Normal", 0, 0x50000009, 0, 12, 26, 40, 10},
    {1036, u"BUTTON", u"Tile Tap", 0, 0x50010003, 0, 82, 14, 60, 10},
    {1037, u"BUTTON", u"Mute", 0, 0x58010003, 0, 82, 26, 60, 10},
    {-1, u"BUTTON", u"Skill Level", 0, 0x50000007, 0, 6, 3, 64, 38},
    {1062, u"EDIT", u"\\Windows\\zidide_tiletap.wav", 0, 0x50810080, 0, 6, 46, 113, 14},
    {1094, u"BUTTON", u"...", 0, 0x50010000, 0, 124, 46, 18, 14},
    {-1, u"STATIC", u"In the above example, a valid match would be any tile in the row.", 0,
     0x50020001, 0, 6, 64, 140, 18},
    {1092, u"BUTTON", u"Defaults", 0, 0x50010000, 0, 6, 84, 50, 14},
    {1099, u"BUTTON", u"Cancel", 0, 0x58010000, 0, 62, 84, 50, 14},
    {1002, u"SysTreeView32", u"", 0, 0x50810003, 0, 6, 101, 146, 48},
    {1023, u"SysTabControl32", u"Tab2", 0, 0x5000000A, 0, 0, 0, 158, 181},
};
// The closing 12 is the number of entries in kGalleryItems and must change with the array.
const CeDialogTemplate kGallery{0x80C00040,    0, 0, 0, 158, 181, u"Gallery", u"Times New Roman", 8,
                                kGalleryItems, 12};

// 16x15 pictures: a folder and a page; 'G' is the transparent green.
const char kPictures[] =
    "GGGGGGGGGGGGGGGG"
    "GGGGGGGGGGGGGGGG"
    "GGGGGGGGGGGGGGGG"
    "GG#########GGGGG"
    "GG#####GGGGGGGGG"
    "GG#.......##GGGG"
    "G#YYYYY#GGGGGGGG"
    "GG#.......#.#GGG"
    "G#YYYYYY######GG"
    "GG#.......####GG"
    "G#YYYYYYYYYYYY#G"
    "GG#..........#GG"
    "G#YYYYYYYYYYYY#G"
    "GG#..BBBB....#GG"
    "G#YYYYYYYYYYYY#G"
    "GG#..........#GG"
    "G#YYYYYYYYYYYY#G"
    "GG#..BBBBBB..#GG"
    "G#YYYYYYYYYYYY#G"
    "GG#..........#GG"
    "G#YYYYYYYYYYYY#G"
    "GG#..BBBBB...#GG"
    "G#YYYYYYYYYYYY#G"
    "GG#..........#GG"
    "G##############G"
    "GG############GG"
    "GGGGGGGGGGGGGGGG"
    "GGGGGGGGGGGGGGGG"
    "GGGGGGGGGGGGGGGG"
    "GGGGGGGGGGGGGGGG";

void FillGallery(HWND dialog) {
    CheckDlgButton(dialog, 1080, BST_CHECKED);
    CheckDlgButton(dialog, 1036, BST_CHECKED);
    HWND tabs = GetDlgItem(dialog, 1023);
    for (const char16_t* text : {u"     Easy     ", u"    Normal    ", u"     Hard     "}) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPWSTR>(text);
        // Index 9 lies past the last tab, so a new tab goes to the end and the order of the list
        // is kept.
        SendMessageW(tabs, TCM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(tabs, TCM_SETCURSEL, 1, 0);
    HWND tree = GetDlgItem(dialog, 1002);
    // The bitmap is two 16-pixel pictures side by side: kPictures has 30 strings of 16 characters,
    // 480 = 32 x 15, so its strings alternate between a folder row and a page row.
    static const CeBitmapData data{32, 15, 4, CePalette16, 16, kPictures};
    HIMAGELIST images = ImageList_Create(16, 15, ILC_MASK, 3, 0);
    HGDIOBJ bitmap = ce::gdi::CreateBitmapFromData(data);
    // The result is the index of the first picture added, and the count comes from the width: 32 /
    // 16 = 2.
    EXPECT_EQ(ImageList_AddMasked(images, bitmap, RGB(0, 255, 0)), 0);
    EXPECT_EQ(ImageList_GetImageCount(images), 2);
    // The image list keeps its own copy of the pixels, so the bitmap can go now.
    DeleteObject(bitmap);
    SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    auto insert = [tree](HTREEITEM parent, const char16_t* text, int image) {
        TVINSERTSTRUCTW entry{};
        entry.hParent = parent;
        // Siblings are sorted by text whatever the order of insertion: under Windows, alarm5 comes
        // first, then tilematch, then tiletap.
        entry.hInsertAfter = TVI_SORT;
        entry.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
        entry.item.pszText = const_cast<LPWSTR>(text);
        entry.item.iImage = entry.item.iSelectedImage = image;
        // Picture 0, the folder, also marks an item as having children, so My Documents counts as
        // a parent though nothing is inserted under it.
        entry.item.cChildren = image == 0;
        return reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&entry)));
    };
    HTREEITEM root = insert(TVI_ROOT, u"\\", 0);
    HTREEITEM windows = insert(root, u"Windows", 0);
    insert(root, u"My Documents", 0);
    insert(windows, u"zidide_tiletap.wav", 1);
    HTREEITEM match = insert(windows, u"zidide_tilematch.wav", 1);
    insert(windows, u"alarm5.wav", 1);
    // Expanding waits until the children are in, since an item without any has nothing to expand.
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(windows));
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(match));
}

class GalleryTest : public ControlsTest {
protected:
    void TearDown() override {
        // The handler refers to locals of the finished test body, so it is dropped before the base
        // teardown can cause further messages.
        galleryHandler = nullptr;
        ControlsTest::TearDown();
    }
};

TEST_F(GalleryTest, EveryControlOnOneScreen) {
    std::vector<uint32_t> pixels;
    std::vector<uint32_t> withPanel;
    RECT easy{};
    RECT normal{};
    galleryHandler = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            SHINITDLGINFO info{SHIDIM_FLAGS, dialog, 13};
            SHInitDialog(&info);
            FillGallery(dialog);
            // The dialog handle is captured by value because it is a parameter of a handler call
            // that has returned when the step runs. The rectangles are read here, while the
            // controls still exist, and the pixels are copied before the panel is asked for.
            backend_.steps.push_back([&, dialog] {
                easy = ScreenRectOf(GetDlgItem(dialog, 1079));
                normal = ScreenRectOf(GetDlgItem(dialog, 1080));
                std::span<const uint32_t> screen = ce::host::ComposeScreen().pixels;
                pixels.assign(screen.begin(), screen.end());
                SHSipPreference(dialog, SIP_UP);
            });
            backend_.steps.push_back([&, dialog] {
                std::span<const uint32_t> screen = ce::host::ComposeScreen().pixels;
                withPanel.assign(screen.begin(), screen.end());
                SHSipPreference(dialog, SIP_DOWN);
                EndDialog(dialog, 1);
            });
            return TRUE;
        }
        return FALSE;
    };
    DialogBoxIndirectParamW(nullptr, &kGallery, parent_, GalleryProc, 0);
    // Stops here if the steps did not fill the picture, as the pixel reads below do not check
    // their index.
    ASSERT_EQ(pixels.size(), 240u * 320u);
    ce::gdi::WritePng(std::string(CE_BINARY_DIR) + "/controls_gallery.png", pixels, 240, 320);
    ASSERT_EQ(withPanel.size(), 240u * 320u);
    ce::gdi::WritePng(std::string(CE_BINARY_DIR) + "/controls_gallery_panel.png", withPanel, 240,
                      320);
    // Column 1 of row 250 is element 250 * 240 + 1 = 60001; the mask drops the top byte so that
    // the colour alone is compared.
    EXPECT_NE(withPanel[static_cast<size_t>(250) * 240 + 1] & 0xFFFFFF, 0xFFFFFFu)
        << "the input panel covers the bottom of the page";
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 240 + x] & 0xFFFFFF; };
    int normalMiddle = (normal.top + normal.bottom) / 2;
    int easyMiddle = (easy.top + easy.bottom) / 2;
    EXPECT_EQ(at(normal.left + 5, normalMiddle), 0x000000u) << "the checked radio's dot";
    EXPECT_EQ(at(easy.left + 5, easyMiddle), 0xFFFFFFu) << "an unchecked radio is empty";
}

}  // namespace
}  // namespace controls_test
