// SPDX-License-Identifier: MIT
// The program's two About pages: the About box itself (template 104) and the first page of
// rules (template 177). The example and tips pages live in the library.
#include "app/resource_ids.h"
#include "ce/windows.h"

namespace {

// Two dialog layouts are built here as constant data and handed to the resource registry during
// static initialisation, before WinMain runs. Each item array feeds a template, the templates feed
// the resource list, and the list feeds the table that is registered. The links are plain
// pointers, so everything has static storage and is defined before whatever refers to it.
constexpr DWORD PAGE_STYLE = WS_POPUP | WS_CAPTION | DS_SETFONT;
// Positions and sizes below are in dialog units, which follow the dialog's font; changing the font
// or its size rescales both pages.
constexpr DWORD TEXT_STYLE = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
constexpr DWORD BUTTON_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// An id of -1 marks items that no code needs to address; the icon is chosen by its resource
// number, so its text stays empty.
const CeDialogItem AboutItems[] = {
    {-1, u"STATIC", u"", IDI_PROGRAM, WS_CHILD | WS_VISIBLE | SS_ICON, 0, 13, 10, 20, 20},
    {-1, u"STATIC", u"Pellisan Zidide", 0, TEXT_STYLE | SS_NOPREFIX, 0, 47, 10, 70, 11},
    {-1, u"STATIC", u"Version 1.02", 0, TEXT_STYLE, 0, 54, 20, 52, 8},
    {IDC_NEXT_PAGE, u"BUTTON", u"Instructions >>", 0, BUTTON_STYLE, 0, 89, 144, 59, 14},
};

// The texts are stacked by hand: the first spans y 10 to 53 and the next starts at 54, so longer
// wording needs the later items moved, and all must end above the button at 144.
const CeDialogItem RulesItems[] = {
    {IDC_NEXT_PAGE, u"BUTTON", u"Next >>", 0, BUTTON_STYLE, 0, 89, 144, 59, 14},
    {-1, u"STATIC",
     u"The object of Pellisan Zidide is to clear all of the tiles on the board as quickly as "
     u"possible.  Tiles are cleared from the board in pairs.  Each pair must meet the following "
     u"criteria:",
     0, TEXT_STYLE, 0, 10, 10, 140, 43},
    {-1, u"STATIC", u"1.  The symbols on the face of the tiles must match.", 0, TEXT_STYLE, 0, 11,
     54, 141, 18},
    {-1, u"STATIC",
     u"2. The tiles must be in the same row, column,  or immediatly diagonal to each other. ", 0,
     TEXT_STYLE, 0, 11, 78, 134, 32},
    {-1, u"STATIC",
     u"As tiles are removed from the board, the tiles above them will fall to fill the gaps.", 0,
     TEXT_STYLE, 0, 11, 114, 139, 18},
};

// The caption's OK button closes the page, which is why no item supplies one.
const CeDialogTemplate AboutPage = {PAGE_STYLE,
                                    WS_EX_CAPTIONOKBTN,
                                    0,
                                    0,
                                    158,
                                    170,
                                    u"About",
                                    u"Times New Roman",
                                    8,
                                    AboutItems,
                                    sizeof(AboutItems) / sizeof(AboutItems[0])};
const CeDialogTemplate RulesPage = {PAGE_STYLE,
                                    WS_EX_CAPTIONOKBTN,
                                    0,
                                    0,
                                    158,
                                    170,
                                    u"About",
                                    u"Times New Roman",
                                    8,
                                    RulesItems,
                                    sizeof(RulesItems) / sizeof(RulesItems[0])};

const CeResource Resources[] = {
    {RT_DIALOG, IDD_ABOUT, &AboutPage},
    {RT_DIALOG, IDD_RULES_PAGE, &RulesPage},
};
const CeModuleResources Table = {Resources, sizeof(Resources) / sizeof(Resources[0])};
// The strings and accelerators register under this same module name from their own table.
const HINSTANCE Registered = CeRegisterModule(u"pellisan.exe", &Table, TRUE);

}  // namespace
