// Resource and control ids of the Game Options, Advanced Sound Options and sound file browser
// dialogs, shared by their dialog procedures and their templates.
#pragma once

// Game Options.
#define IDD_OPTIONS 208
#define IDC_EASY 1079
#define IDC_NORMAL 1080
#define IDC_HARD 1081
#define IDC_SMALL 1082
#define IDC_LARGE 1083
#define IDC_SOUNDCHECK 1036  // 1036 + SoundEvent
#define IDC_MUTE 1041
#define IDC_ADVANCED 1055
#define IDB_ONEPIP 221
#define IDB_TWOPIPS 222
#define IDB_THREEPIPS 223

// Advanced Sound Options.
#define IDD_ADVANCED 220
#define IDC_SOUNDPATH 1062    // 1062 + SoundEvent
#define IDC_SOUNDBROWSE 1094  // 1094 + SoundEvent; its edit box is 32 below
#define IDC_DEFAULTS 1092
#define IDC_CANCELSOUNDS 1099

// Sound file browser.
#define IDD_BROWSE 102
#define IDC_BROWSETREE 1002
#define IDB_BROWSEIMAGES 103

// The main window's New Game command.
#define IDM_NEWGAME 40046
