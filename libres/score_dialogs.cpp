// SPDX-License-Identifier: MIT
// The library's templates of the best time entry dialog and the High Scores dialog.
#include "ce/windows.h"
#include "libres/resource_ids.h"

namespace {

// Describes two dialogs as constant tables and hands them to the resource registry under the
// library's module name. The style constants feed the item arrays, each dialog template points at
// its item array, and the resource list pairs each template with its dialog id. Registration runs
// while the program's static objects are initialised, so nothing here has to be called.
constexpr DWORD CENTRED_TEXT = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER;
constexpr DWORD TEXT = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
// A name of the best-times tables: one line, cut off at the box's edge, never wrapped.
constexpr DWORD NAME = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFTNOWORDWRAP;
// BS_AUTOCHECKBOX flips the mark on each tap by itself, so the dialog procedure needs no code for
// that.
constexpr DWORD CHECK = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD BOX = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;

// The name box comes first and is the only tab stop here. The texts numbered -1 are fixed; a
// control that must be found at run time needs its own id.
const CeDialogItem BestTimeItems[] = {
    {IDC_NAMEEDIT, u"EDIT", u"", 0, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
     0, 30, 74, 95, 14},
    {IDC_PLACETEXT, u"STATIC", u"1345 is the 2nd Fastest Time!", 0, CENTRED_TEXT, 0, 7, 40, 138, 8},
    {-1, u"STATIC", u"Please Enter Your Name Below.", 0, CENTRED_TEXT, 0, 7, 60, 138, 9},
    {-1, u"STATIC", u"Congratulations!!!!!", 0, CENTRED_TEXT, 0, 7, 21, 138, 11},
};

// DS_CENTER places the window, so the zero position is not used. Sizes are dialog units, which
// scale with the font: texts at 7 with width 138 end at 145, leaving 7 of the 152 units free on
// the right.
const CeDialogTemplate BestTimeDialog = {
    WS_POPUP | WS_CAPTION | DS_SETFONT | DS_CENTER,
    0,
    0,
    0,
    152,
    109,
    u"High Score",
    u"MS Sans Serif",
    8,
    BestTimeItems,
    sizeof(BestTimeItems) / sizeof(BestTimeItems[0]),
};

// The Small box and the Board Completion % box share one rectangle (7, 66, 123 by 59), and their
// contents overlap, so only one set can be readable at a time. Rows use consecutive ids: place 2
// of the Large names is IDC_LARGENAME1 + 1, or 1031.
const CeDialogItem HighScoreItems[] = {
    {-1, u"STATIC", u"1.", 0, TEXT, 0, 14, 15, 10, 8},
    {IDC_LARGENAME1, u"STATIC", u"IDC_LARGENAME1", 0, NAME, 0, 26, 15, 58, 8},
    {IDC_LARGETIME1, u"STATIC", u"IDC_LARGETIME1", 0, TEXT, 0, 89, 15, 22, 8},
    {-1, u"STATIC", u"2.", 0, TEXT, 0, 14, 27, 10, 8},
    {IDC_LARGENAME1 + 1, u"STATIC", u"IDC_LARGENAME2", 0, NAME, 0, 26, 27, 59, 8},
    {IDC_LARGETIME1 + 1, u"STATIC", u"IDC_LARGETIME2", 0, TEXT, 0, 89, 27, 22, 8},
    {-1, u"STATIC", u"3.", 0, TEXT, 0, 14, 38, 10, 8},
    {IDC_LARGENAME1 + 2, u"STATIC", u"IDC_LARGENAME3", 0, NAME, 0, 26, 38, 60, 8},
    {IDC_LARGETIME1 + 2, u"STATIC", u"IDC_LARGETIME3", 0, TEXT, 0, 89, 38, 22, 8},
    {IDC_SMALLPLACE1, u"STATIC", u"1.", 0, TEXT, 0, 14, 77, 10, 8},
    {IDC_SMALLNAME1, u"STATIC", u"", 0, NAME, 0, 26, 77, 57, 8},
    {IDC_SMALLTIME1, u"STATIC", u"", 0, TEXT, 0, 87, 77, 21, 8},
    {IDC_SMALLPLACE1 + 1, u"STATIC", u"2.", 0, TEXT, 0, 14, 88, 10, 8},
    {IDC_SMALLNAME1 + 1, u"STATIC", u"", 0, NAME, 0, 26, 88, 42, 8},
    {IDC_SMALLTIME1 + 1, u"STATIC", u"", 0, TEXT, 0, 87, 88, 22, 8},
    {IDC_SMALLPLACE1 + 2, u"STATIC", u"3.", 0, TEXT, 0, 14, 100, 10, 8},
    {IDC_SMALLNAME1 + 2, u"STATIC", u"", 0, NAME, 0, 26, 100, 40, 8},
    {IDC_SMALLTIME1 + 2, u"STATIC", u"", 0, TEXT, 0, 87, 100, 22, 8},
    {IDC_RESETLARGE, u"BUTTON", u"Reset", 0, CHECK | WS_GROUP, 0, 95, 50, 31, 10},
    {IDC_RESETLOWER, u"BUTTON", u"Reset", 0, CHECK, 0, 94, 111, 31, 10},
    {IDC_SMALLBOX, u"BUTTON", u"Small", 0, BOX | WS_GROUP, 0, 7, 66, 123, 59},
    {IDC_LARGEBOX, u"BUTTON", u"Large", 0, BOX, 0, 7, 4, 123, 59},
    {IDC_RESETALL, u"BUTTON", u"Reset All High Scores", 0, CHECK, 0, 30, 126, 83, 10},
    {IDC_STATSEASY, u"STATIC", u"Easy", 0, TEXT, 0, 41, 77, 21, 8},
    {IDC_STATSNORMAL, u"STATIC", u"Normal", 0, TEXT, 0, 69, 77, 27, 8},
    {IDC_STATSHARD, u"STATIC", u"Hard", 0, TEXT, 0, 102, 77, 19, 8},
    {IDC_STATSSMALLLABEL, u"STATIC", u"Small", 0, TEXT, 0, 14, 100, 19, 8},
    {IDC_STATSSMALLROW, u"STATIC", u"", 0, TEXT, 0, 38, 100, 83, 8},
    {IDC_STATSLARGELABEL, u"STATIC", u"Large", 0, TEXT, 0, 14, 88, 20, 8},
    {IDC_STATSLARGEROW, u"STATIC", u"", 0, TEXT, 0, 38, 88, 90, 8},
    {IDC_STATSBOX, u"BUTTON", u"Board Completion %", 0, BOX | WS_GROUP, 0, 7, 66, 123, 59},
    // Tabs along the bottom edge that never take the focus.
    {IDC_TABS, u"SysTabControl32", u"Tab2", 0, WS_CHILD | WS_VISIBLE | TCS_BOTTOM | TCS_FOCUSNEVER,
     0, 0, 1, 155, 153},
};

// DS_SETFONT is what makes the font name and size count.
const CeDialogTemplate HighScoreDialog = {
    WS_POPUP | WS_CAPTION | DS_SETFONT,
    0,
    0,
    0,
    155,
    159,
    u"Best Times",
    u"System",
    8,
    HighScoreItems,
    sizeof(HighScoreItems) / sizeof(HighScoreItems[0]),
};

// Type and id together identify an entry: IDD_BESTTIME is 103, and so is the bitmap
// IDB_BROWSEIMAGES.
const CeResource Resources[] = {
    {RT_DIALOG, IDD_BESTTIME, &BestTimeDialog},
    {RT_DIALOG, IDD_HIGHSCORES, &HighScoreDialog},
};
const CeModuleResources Table = {Resources, sizeof(Resources) / sizeof(Resources[0])};
[[maybe_unused]] const HINSTANCE Registered = CeRegisterModule(u"quenzolar.dll", &Table, FALSE);

}  // namespace
