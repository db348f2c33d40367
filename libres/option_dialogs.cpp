// SPDX-License-Identifier: MIT
// The library's templates of the Game Options dialog, the Advanced Sound Options dialog and
// the sound file browser.
#include "ce/windows.h"
#include "libres/resource_ids.h"

namespace {

// Full-screen pages with the shell's OK button in the caption.
constexpr DWORD PAGE_STYLE = WS_POPUP | WS_CAPTION | DS_SETFONT;
constexpr DWORD TEXT = WS_CHILD | WS_VISIBLE | SS_LEFT;
// With SS_BITMAP the static control shows a picture; the item's fourth field carries the bitmap
// id, as in the three pip rows of OptionsItems.
constexpr DWORD PICTURE = WS_CHILD | WS_VISIBLE | SS_BITMAP;
// A group box only draws a frame and a caption. It does not tie the radio buttons inside it
// together; that is decided by WS_GROUP and the order of the controls.
constexpr DWORD BOX = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD RADIO = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
// The auto style lets the control switch its own tick when tapped, without help from the dialog's
// code.
constexpr DWORD CHECK = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD BUTTON = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// ES_AUTOHSCROLL lets the text scroll sideways; without it, input would stop at the width of the
// box, which a file path easily exceeds.
constexpr DWORD PATH_EDIT = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

// No control starts a new group, so the five radio buttons form one automatic group.
const CeDialogItem OptionsItems[] = {
    {IDC_EASY, u"BUTTON", u"Easy", 0, RADIO, 0, 26, 18, 31, 10},
    {IDC_NORMAL, u"BUTTON", u"Normal", 0, RADIO, 0, 26, 31, 39, 10},
    {IDC_HARD, u"BUTTON", u"Hard", 0, RADIO, 0, 26, 44, 31, 10},
    {IDC_SMALL, u"BUTTON", u"Small", 0, RADIO, 0, 94, 19, 33, 10},
    {IDC_LARGE, u"BUTTON", u"Large", 0, RADIO, 0, 94, 33, 33, 10},
    {-1, u"BUTTON", u"Board Layout", 0, BOX, 0, 88, 9, 53, 40},
    {IDC_SOUNDCHECK + 0, u"BUTTON", u"New Game", 0, CHECK, 0, 19, 75, 49, 10},
    {IDC_SOUNDCHECK + 3, u"BUTTON", u"Tile Tap", 0, CHECK, 0, 82, 75, 43, 10},
    {IDC_SOUNDCHECK + 4, u"BUTTON", u"Tile Match", 0, CHECK, 0, 82, 89, 51, 10},
    {IDC_SOUNDCHECK + 2, u"BUTTON", u"Board Clear", 0, CHECK, 0, 19, 103, 52, 10},
    {IDC_SOUNDCHECK + 1, u"BUTTON", u"Game Over", 0, CHECK, 0, 19, 89, 51, 10},
    {IDC_ADVANCED, u"BUTTON", u"Advanced...", 0, BUTTON, 0, 82, 103, 50, 14},
    {IDC_MUTE, u"BUTTON", u"Mute", 0, CHECK, 0, 60, 125, 33, 10},
    {-1, u"STATIC", u"", IDB_ONEPIP, PICTURE, 0, 15, 20, 6, 6},
    {-1, u"STATIC", u"", IDB_TWOPIPS, PICTURE, 0, 15, 32, 6, 6},
    {-1, u"STATIC", u"", IDB_THREEPIPS, PICTURE, 0, 15, 45, 6, 6},
    {-1, u"BUTTON", u"Game Sounds", 0, BOX, 0, 10, 64, 132, 80},
    {-1, u"BUTTON", u"Skill Level", 0, BOX, 0, 9, 8, 64, 50},
};

// The template points to the item array instead of holding the controls, and takes its count from
// sizeof, so a control added to OptionsItems needs no change here.
const CeDialogTemplate OptionsDialog = {
    PAGE_STYLE,
    WS_EX_CAPTIONOKBTN,
    0,
    0,
    158,
    170,
    u"Game Options",
    u"Times New Roman",
    8,
    OptionsItems,
    sizeof(OptionsItems) / sizeof(OptionsItems[0]),
};

// The number added to an id is the sound: 0 New Game, 1 Game Over, 2 Board Clear, 3 Tile Tap, 4
// Tile Match, the same numbering as the check boxes of OptionsItems. A path and its browse button
// share number and height: for sound 3 both stand at 87. IDC_SOUNDPATH and IDC_SOUNDBROWSE
// therefore each need five consecutive ids that nothing else uses.
const CeDialogItem AdvancedItems[] = {
    {IDC_SOUNDPATH + 0, u"EDIT", u"", 0, PATH_EDIT, 0, 12, 12, 113, 14},
    {-1, u"STATIC", u"New Game:", 0, TEXT, 0, 13, 3, 66, 8},
    {IDC_SOUNDPATH + 1, u"EDIT", u"", 0, PATH_EDIT, 0, 11, 37, 114, 14},
    {-1, u"STATIC", u"Game Over:", 0, TEXT, 0, 13, 28, 62, 8},
    {IDC_SOUNDPATH + 2, u"EDIT", u"", 0, PATH_EDIT, 0, 11, 62, 114, 14},
    {-1, u"STATIC", u"Board Clear", 0, TEXT, 0, 13, 53, 65, 8},
    {IDC_SOUNDPATH + 3, u"EDIT", u"", 0, PATH_EDIT, 0, 11, 87, 114, 14},
    {-1, u"STATIC", u"Tile Tap:", 0, TEXT, 0, 13, 78, 62, 8},
    {IDC_SOUNDPATH + 4, u"EDIT", u"", 0, PATH_EDIT, 0, 11, 112, 114, 14},
    {-1, u"STATIC", u"Tile Match", 0, TEXT, 0, 13, 103, 55, 8},
    {IDC_DEFAULTS, u"BUTTON", u"Defaults", 0, BUTTON, 0, 18, 135, 50, 14},
    {IDC_SOUNDBROWSE + 0, u"BUTTON", u"...", 0, BUTTON, 0, 130, 12, 18, 14},
    {IDC_SOUNDBROWSE + 1, u"BUTTON", u"...", 0, BUTTON, 0, 130, 37, 18, 14},
    {IDC_SOUNDBROWSE + 2, u"BUTTON", u"...", 0, BUTTON, 0, 130, 62, 18, 14},
    {IDC_SOUNDBROWSE + 3, u"BUTTON", u"...", 0, BUTTON, 0, 130, 87, 18, 14},
    {IDC_SOUNDBROWSE + 4, u"BUTTON", u"...", 0, BUTTON, 0, 130, 112, 18, 14},
    {IDC_CANCELSOUNDS, u"BUTTON", u"Cancel", 0, BUTTON, 0, 84, 135, 50, 14},
};

const CeDialogTemplate AdvancedDialog = {
    PAGE_STYLE,
    WS_EX_CAPTIONOKBTN,
    0,
    0,
    158,
    168,
    u"Advanced Sound Options",
    u"Times New Roman",
    8,
    AdvancedItems,
    sizeof(AdvancedItems) / sizeof(AdvancedItems[0]),
};

// The tree view is the page's only control and nearly fills it, 160 by 165 of 163 by 172 units.
// SysTreeView32 comes from the common controls, unlike the built-in BUTTON, STATIC and EDIT
// classes. Without TVS_LINESATROOT, the lines and expand buttons appear only below the root items.
const CeDialogItem BrowseItems[] = {
    {IDC_BROWSETREE, u"SysTreeView32", u"", 0,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES, 0, 0, 0, 160,
     165},
};

const CeDialogTemplate BrowseDialog = {
    PAGE_STYLE,
    WS_EX_CAPTIONOKBTN,
    0,
    0,
    163,
    172,
    u"Browse Sound Files",
    u"Times New Roman",
    8,
    BrowseItems,
    sizeof(BrowseItems) / sizeof(BrowseItems[0]),
};

// Each entry pairs a resource type and id with the address of its template, so the templates must
// outlive the registration; as namespace-scope constants they do.
const CeResource Resources[] = {
    {RT_DIALOG, IDD_OPTIONS, &OptionsDialog},
    {RT_DIALOG, IDD_ADVANCED, &AdvancedDialog},
    {RT_DIALOG, IDD_BROWSE, &BrowseDialog},
};
const CeModuleResources Table = {Resources, sizeof(Resources) / sizeof(Resources[0])};
// Runs during static initialisation. C++ leaves the order between source files open, so this
// registration must not depend on the tables of another file being registered already.
[[maybe_unused]] const HINSTANCE Registered = CeRegisterModule(u"quenzolar.dll", &Table, FALSE);

}  // namespace
