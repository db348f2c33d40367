// SPDX-License-Identifier: MIT
// The library's numbers: the ids of its resources (pictures, menus, the menu bar, strings,
// dialog templates), the control ids of its dialogs, and the commands its menus carry and its
// dialogs send. The program finds the library's resources by these ids.
#pragma once

// ---- Pictures ------------------------------------------------------------------------------
#define IDB_FIRSTFACE 106  // 106 to 141: the 36 tile faces; face f is IDB_FIRSTFACE + f
#define IDB_FIRSTEDGE 144  // 144 to 151: the cell pictures of the board's border, by edge flags
#define IDB_HIGHLIGHT 226  // a highlighted cell of the About example
#define IDB_BROWSEIMAGES 103
#define IDB_HELPBOOK 212
#define IDB_CLOCK 215
#define IDB_ONEDOTTILE 217  // 217 to 219: the tiles box, one to three dots by skill
#define IDB_TWODOTTILE 218
#define IDB_THREEDOTTILE 219
#define IDB_ONEPIP 221  // 221 to 223: the skill pictures of the Game Options dialog
#define IDB_TWOPIPS 222
#define IDB_THREEPIPS 223

// ---- Menus and the menu bar ----------------------------------------------------------------
#define IDM_GAMEMENU 102  // the Game menu, and the menu bar definition that shows it
#define IDM_POPUPMENU 158
#define IDS_GAMEMENU 40044  // the caption of the menu bar's Game button

// Commands of the Game menu and the tile popup menu, sent to the main window.
#define IDM_ABOUT 40045
#define IDM_NEWGAME 40046  // also sent by the Game Options dialog
#define IDM_UNDO 40054
#define IDM_HINT 40055
#define IDM_POPUPHINT 40060
#define IDM_POPUPUNDO 40061
#define IDM_EXIT 40068
#define IDM_HIGHSCORES 40070
#define IDM_OPTIONS 40078
#define IDM_DESELECT 40080

// ---- About pages ---------------------------------------------------------------------------
#define IDD_ABOUTEXAMPLE 225
#define IDD_ABOUTTIPS 170
#define IDC_NEXTPAGE 1060  // the example page's "Next >>" button

// ---- Best time entry dialog ----------------------------------------------------------------
#define IDD_BESTTIME 103
#define IDC_NAMEEDIT 1037
#define IDC_PLACETEXT 1039

// ---- High Scores dialog --------------------------------------------------------------------
#define IDD_HIGHSCORES 165
#define IDC_SMALLNAME1 1024  // 1024 to 1026: names of places 1 to 3
#define IDC_SMALLTIME1 1027  // 1027 to 1029: times
#define IDC_LARGENAME1 1030  // 1030 to 1032
#define IDC_LARGETIME1 1033  // 1033 to 1035
#define IDC_RESETLARGE 1017
#define IDC_RESETLOWER 1018
#define IDC_RESETALL 1021
#define IDC_TABS 1023
#define IDC_SMALLBOX 1042
#define IDC_SMALLPLACE1 1043  // 1043 to 1045: place labels of the Small box
#define IDC_LARGEBOX 1090
#define IDC_STATSBOX 1066
#define IDC_STATSEASY 1067
#define IDC_STATSNORMAL 1068
#define IDC_STATSHARD 1069
#define IDC_STATSSMALLLABEL 1070
#define IDC_STATSLARGELABEL 1071
#define IDC_STATSSMALLROW 1072
#define IDC_STATSLARGEROW 1073

// ---- Game Options dialog -------------------------------------------------------------------
#define IDD_OPTIONS 208
#define IDC_EASY 1079
#define IDC_NORMAL 1080
#define IDC_HARD 1081
#define IDC_SMALL 1082
#define IDC_LARGE 1083
#define IDC_SOUNDCHECK 1036  // 1036 + SoundEvent
#define IDC_MUTE 1041
#define IDC_ADVANCED 1055

// ---- Advanced Sound Options dialog ---------------------------------------------------------
#define IDD_ADVANCED 220
#define IDC_SOUNDPATH 1062    // 1062 + SoundEvent
#define IDC_SOUNDBROWSE 1094  // 1094 + SoundEvent; its edit box is 32 below
#define IDC_DEFAULTS 1092
#define IDC_CANCELSOUNDS 1099

// ---- Sound file browser --------------------------------------------------------------------
#define IDD_BROWSE 102
#define IDC_BROWSETREE 1002
