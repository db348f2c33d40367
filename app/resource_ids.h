// The numbers the program goes by: the main window's commands, the program's own resources,
// and the library's resources that the program opens by number.
#pragma once

// ---- Commands of the main window (WM_COMMAND) --------------------------------------------
constexpr int CMD_QUIT = 1;                 // Ctrl+Q
constexpr int CMD_GAME_MENU = 102;          // the menu bar's Game menu, also the bar's id
constexpr int CMD_OPTIONS_BOX = 1099;       // the tiles box of the menu bar
constexpr int CMD_ABOUT = 40045;            // the Help button and About... in the Game menu
constexpr int CMD_NEW_GAME = 40046;         // the New Game button and menu item
constexpr int CMD_HIGH_SCORES_BOX = 40048;  // the time box of the menu bar
constexpr int CMD_UNDO = 40054;             // Game menu
constexpr int CMD_HINT = 40055;             // Game menu
constexpr int CMD_POPUP_HINT = 40060;       // the tile popup
constexpr int CMD_POPUP_UNDO = 40061;       // the tile popup
constexpr int CMD_EXIT = 40068;             // Game menu
constexpr int CMD_HIGH_SCORES = 40070;      // Game menu
constexpr int CMD_OPTIONS = 40078;          // Game menu
constexpr int CMD_DESELECT = 40080;         // the tile popup

// ---- The program's resources ---------------------------------------------------------------
constexpr int IDS_TITLE = 1;          // the window title
constexpr int IDS_CLASS_NAME = 3;     // the main window's class
constexpr int IDA_ACCELERATORS = 3;   // Ctrl+Q, Ctrl+N, Ctrl+Z, Ctrl+H
constexpr int IDI_PROGRAM = 101;      // the program icon
constexpr int IDD_ABOUT = 104;        // the About box
constexpr int IDD_RULES_PAGE = 177;   // the first instruction page
constexpr int IDB_TITLE_STRIP = 169;  // the title glyphs beside the board
constexpr int IDC_NEXT_PAGE = 1060;   // the button of an About page that opens the next one

// ---- The library's resources ---------------------------------------------------------------
constexpr int IDD_BEST_TIME = 103;  // the name dialog of a new best time
constexpr int IDD_HIGH_SCORES = 165;
constexpr int IDD_GAME_OPTIONS = 208;  // Game Options
constexpr int IDD_EXAMPLE_PAGE = 225;  // the second instruction page
constexpr int IDD_TIPS_PAGE = 170;     // the third instruction page
constexpr int IDM_TILE_POPUP = 158;
constexpr int IDB_FIRST_FACE = 106;  // face f is bitmap 106 + f
constexpr int IDB_FIRST_EDGE = 144;  // edge piece e is bitmap 144 + e
// The menu bar's images in the order they are added: the book, the clock, and the one-, two-
// and three-dot tiles of Easy, Normal and Hard.
constexpr int IDB_MENU_BAR_IMAGES[] = {212, 215, 217, 218, 219};

// ---- Other numbers of the main window ------------------------------------------------------
constexpr int CLOCK_TIMER_ID = 1;
constexpr int MENU_BAR_HEIGHT = 26;
