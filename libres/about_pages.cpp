// SPDX-License-Identifier: MIT
// The library's two About pages: the example of valid matches, a 9 by 7 grid of tile pictures
// with the partners of the centre tile highlighted, and the tips.
#include "ce/windows.h"
#include "libres/resource_ids.h"

namespace {

// Describes the two pages as constant tables and registers them as dialog resources of
// quenzolar.dll. The tables refer to each other by address: control lists hang from the page
// templates, the templates from Resources, and that from Table, which CeRegisterModule receives
// while static objects are initialised. No code here runs the dialogs.
constexpr DWORD PAGE_STYLE = WS_POPUP | WS_CAPTION | DS_SETFONT;
constexpr DWORD TEXT = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD PICTURE = WS_CHILD | WS_VISIBLE | SS_BITMAP;

// A cell of the example shows a tile face by number or, as HL, the highlight; the centre tile
// is face 2.
constexpr int HL = -1;
// Face n has the bitmap id IDB_FIRSTFACE + n. HL needs its own branch, since -1 would otherwise
// give the id just before the first face.
constexpr int CellPicture(int face) {
    return face == HL ? IDB_HIGHLIGHT : IDB_FIRSTFACE + face;
}
// Cells are 12 units apart across and 13 down, each 11 by 13, so columns have a gap of one unit
// and rows touch. The last cell, column 8 of row 6, starts at 121, 85 and ends at 132, 98, just
// above the explanation at 102.
#define PIC(column, row, face)                                                                     \
    {                                                                                              \
        -1, u"STATIC", u"", CellPicture(face), PICTURE, 0, 25 + 12 * (column), 7 + 13 * (row), 11, \
            13                                                                                     \
    }
#define PICTURE_ROW(row, b0, b1, b2, b3, b4, b5, b6, b7, b8)                             \
    PIC(0, row, b0), PIC(1, row, b1), PIC(2, row, b2), PIC(3, row, b3), PIC(4, row, b4), \
        PIC(5, row, b5), PIC(6, row, b6), PIC(7, row, b7), PIC(8, row, b8)

// The centre tile is column 4 of row 3. The highlights cover the rest of its row and column and
// its four diagonal neighbours, 8 + 6 + 4 = 18 cells; a change to the match rule would have to be
// redrawn here by hand.
const CeDialogItem ExampleItems[] = {
    {IDC_NEXTPAGE, u"BUTTON", u"Next >>", 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0,
     89, 144, 59, 14},
    PICTURE_ROW(0, 13, 4, 15, 13, HL, 35, 24, 14, 20),
    PICTURE_ROW(1, 22, 33, 0, 6, HL, 22, 19, 1, 5),
    PICTURE_ROW(2, 10, 24, 1, HL, HL, HL, 3, 0, 16),
    PICTURE_ROW(3, HL, HL, HL, HL, 2, HL, HL, HL, HL),
    PICTURE_ROW(4, 35, 17, 20, HL, HL, HL, 28, 10, 12),
    PICTURE_ROW(5, 18, 9, 8, 14, HL, 35, 5, 6, 16),
    PICTURE_ROW(6, 30, 33, 31, 28, HL, 17, 32, 13, 26),
    {-1, u"STATIC",
     u"In the above example, a valid match for the tile in the center would be any tile falling "
     u"in the highlighted tile areas with a matching symbol.",
     0, WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 16, 102, 130, 40},
};

#undef PICTURE_ROW
#undef PIC

// The penalty of 60 seconds and the menu names are plain text, so changing either elsewhere in the
// program means changing these strings too.
const CeDialogItem TipsItems[] = {
    {-1, u"STATIC", u"Game Tips...", 0, TEXT, 0, 9, 11, 49, 11},
    {-1, u"STATIC",
     u"1. Tapping the Time or Tiles status boxes will display information on High Scores and "
     u"Game Options.",
     0, TEXT, 0, 13, 24, 123, 25},
    {-1, u"STATIC",
     u"2. The game will be paused while the About or High Scores dialogs are displayed.", 0, TEXT,
     0, 12, 53, 127, 24},
    {-1, u"STATIC", u"3. A Pop-Up menu may be called up by tapping the currently selected tile.", 0,
     TEXT, 0, 12, 81, 134, 18},
    {-1, u"STATIC", u"4. You may undo the previous move by selecting Game->Undo or Pop-Up->Undo.",
     0, TEXT, 0, 13, 102, 139, 16},
    {-1, u"STATIC",
     u"5. You may get a hint by selecting Game->Hint or Pop-Up->Hint.  There is a 60 second time "
     u"penalty for each hint.",
     0, TEXT, 0, 13, 125, 139, 28},
};

// The position and size are in dialog units, which derive from the font: another typeface or point
// size rescales the page with all its controls. The control count is computed, so added items are
// picked up.
const CeDialogTemplate ExamplePage = {
    PAGE_STYLE,
    WS_EX_CAPTIONOKBTN,
    0,
    0,
    158,
    170,
    u"About",
    u"Times New Roman",
    8,
    ExampleItems,
    sizeof(ExampleItems) / sizeof(ExampleItems[0]),
};

const CeDialogTemplate TipsPage = {
    PAGE_STYLE,
    WS_EX_CAPTIONOKBTN,
    0,
    0,
    158,
    168,
    u"About",
    u"Times New Roman",
    8,
    TipsItems,
    sizeof(TipsItems) / sizeof(TipsItems[0]),
};

const CeResource Resources[] = {
    {RT_DIALOG, IDD_ABOUTEXAMPLE, &ExamplePage},
    {RT_DIALOG, IDD_ABOUTTIPS, &TipsPage},
};
const CeModuleResources Table = {Resources, sizeof(Resources) / sizeof(Resources[0])};
// The call is what matters, not the handle, hence maybe_unused. The menus, option dialogs and edge
// pictures register tables of their own under the same module name, so the name must stay the same
// in all of them.
[[maybe_unused]] const HINSTANCE Registered = CeRegisterModule(u"quenzolar.dll", &Table, FALSE);

}  // namespace
