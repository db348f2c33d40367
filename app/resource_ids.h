// SPDX-License-Identifier: MIT
// The numbers the program goes by: the main window's commands, the program's own resources,
// and the library's resources that the program opens by number. The numbers the library
// defines (its menus' commands, its dialogs and pictures) are taken from its header.
#pragma once

#include "libres/resource_ids.h"

// ---- Commands of the main window (WM_COMMAND) --------------------------------------------
constexpr int CMD_QUIT = 1;                      // Ctrl+Q
constexpr int CMD_GAME_MENU = IDM_GAMEMENU;      // the menu bar's Game menu, also the bar's id
constexpr int CMD_OPTIONS_BOX = 1099;            // the tiles box of the menu bar
constexpr int CMD_ABOUT = IDM_ABOUT;             // the Help button and About... in the Game menu
constexpr int CMD_NEW_GAME = IDM_NEWGAME;        // the New Game button and menu item
constexpr int CMD_HIGH_SCORES_BOX = 40048;       // the time box of the menu bar
constexpr int CMD_UNDO = IDM_UNDO;               // Game menu
constexpr int CMD_HINT = IDM_HINT;               // Game menu
constexpr int CMD_POPUP_HINT = IDM_POPUPHINT;    // the tile popup
constexpr int CMD_POPUP_UNDO = IDM_POPUPUNDO;    // the tile popup
constexpr int CMD_EXIT = IDM_EXIT;               // Game menu
constexpr int CMD_HIGH_SCORES = IDM_HIGHSCORES;  // Game menu
constexpr int CMD_OPTIONS = IDM_OPTIONS;         // Game menu
constexpr int CMD_DESELECT = IDM_DESELECT;       // the tile popup

// ---- The program's resources ---------------------------------------------------------------
constexpr int IDS_TITLE = 1;                 // the window title
constexpr int IDS_CLASS_NAME = 3;            // the main window's class
constexpr int IDA_ACCELERATORS = 3;          // Ctrl+Q, Ctrl+N, Ctrl+Z, Ctrl+H
constexpr int IDI_PROGRAM = 101;             // the program icon
constexpr int IDD_ABOUT = 104;               // the About box
constexpr int IDD_RULES_PAGE = 177;          // the first instruction page
constexpr int IDB_TITLE_STRIP = 169;         // the title glyphs beside the board
constexpr int IDC_NEXT_PAGE = IDC_NEXTPAGE;  // the button of an About page that opens the next one

// ---- The library's resources ---------------------------------------------------------------
constexpr int IDD_BEST_TIME = IDD_BESTTIME;  // the name dialog of a new best time
constexpr int IDD_HIGH_SCORES = IDD_HIGHSCORES;
constexpr int IDD_GAME_OPTIONS = IDD_OPTIONS;       // Game Options
constexpr int IDD_EXAMPLE_PAGE = IDD_ABOUTEXAMPLE;  // the second instruction page
constexpr int IDD_TIPS_PAGE = IDD_ABOUTTIPS;        // the third instruction page
constexpr int IDM_TILE_POPUP = IDM_POPUPMENU;
constexpr int IDB_FIRST_FACE = IDB_FIRSTFACE;  // face f is bitmap 106 + f
constexpr int IDB_FIRST_EDGE = IDB_FIRSTEDGE;  // edge piece e is bitmap 144 + e
// The menu bar's images in the order they are added: the book, the clock, and the one-, two-
// and three-dot tiles of Easy, Normal and Hard.
constexpr int IDB_MENU_BAR_IMAGES[] = {IDB_HELPBOOK, IDB_CLOCK, IDB_ONEDOTTILE, IDB_TWODOTTILE,
                                       IDB_THREEDOTTILE};

// ---- Other numbers of the main window ------------------------------------------------------
constexpr int CLOCK_TIMER_ID = 1;
constexpr int MENU_BAR_HEIGHT = 26;
