// SPDX-License-Identifier: MIT
// The menu bar with the Game menu, the New Game and About buttons and the two status boxes;
// the one-second clock that feeds the time box; the Undo item; the tile popup menu.
#include "app/menubar.h"

#include <cstdio>

#include "app/play.h"
#include "app/resource_ids.h"
#include "game/playflow.h"
#include "records/quenzolar.h"

HWND hMenuBar;

// One tooltip per button in bar order, separators not counted; the Game button has none. The
// bar keeps the pointers for its lifetime.
static LPCWSTR MenuBarTips[5] = {nullptr, u"New Game", u"Help...", u"High Scores...",
                                 u"Game Options..."};

static const TBBUTTON MenuBarButtons[6] = {
    {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, 0, -1},
    {9, CMD_NEW_GAME, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, -1},
    {0, CMD_ABOUT, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, -1},
    {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, 0, -1},
    {1, CMD_HIGH_SCORES_BOX, TBSTATE_ENABLED | TBSTATE_CHECKED, TBSTYLE_BUTTON | TBSTYLE_AUTOSIZE,
     0, -1},
    {3, CMD_OPTIONS_BOX, TBSTATE_ENABLED | TBSTATE_CHECKED, TBSTYLE_BUTTON | TBSTYLE_AUTOSIZE, 0,
     -1},
};

HWND CreateMenuBar(HWND window) {
    SHMENUBARINFO info = {};
    info.cbSize = 32;
    info.hwndParent = window;
    info.nToolBarId = CMD_GAME_MENU;
    info.hInstRes = dllInst;
    if (!SHCreateMenuBar(&info)) {
        return nullptr;
    }
    return info.hwndMB;
}

void SetUpMenuBar(void) {
    SendMessageW(hMenuBar, TB_SETTOOLTIPS, 5, reinterpret_cast<LPARAM>(MenuBarTips));
    for (int bitmap : IDB_MENU_BAR_IMAGES) {
        CommandBar_AddBitmap(hMenuBar, dllInst, bitmap, 1, 16, 16);
    }
    CommandBar_AddBitmap(hMenuBar, HINST_COMMCTRL, IDB_STD_SMALL_COLOR, 15, 16, 16);
    SendMessageW(hMenuBar, TB_ADDBUTTONS, 6, reinterpret_cast<LPARAM>(MenuBarButtons));
}

static void SetBoxText(int command, const char* text, int image) {
    WCHAR wide[32];
    WidenText(wide, text, 32);
    TBBUTTONINFOW info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_TEXT;
    info.pszText = wide;
    if (image >= 0) {
        info.dwMask |= TBIF_IMAGE;
        info.iImage = image;
    }
    SendMessageW(hMenuBar, TB_SETBUTTONINFO, command, reinterpret_cast<LPARAM>(&info));
}

void UpdateStatusBoxes(void) {
    char text[32];
    std::snprintf(text, sizeof(text), "%04d  ", TimerValue);
    SetBoxText(CMD_HIGH_SCORES_BOX, text, -1);
    std::snprintf(text, sizeof(text), "%03d  ", GameBoard.TilesLeft);
    // A skill outside the three levels (only a damaged file holds one) keeps the image shown.
    int skill = FileRecord.Skill;
    SetBoxText(CMD_OPTIONS_BOX, text, skill >= 0 && skill <= 2 ? 2 + skill : -1);
}

void CALLBACK ClockTick(HWND, UINT, UINT_PTR, DWORD) {
    if (TimerPaused) {
        return;
    }
    if (TimerValue < CLOCK_LIMIT) {
        TimerValue = TimerValue + 1;
        UpdateStatusBoxes();
    }
}

void EnableGameUndo(BOOL enable) {
    HMENU gameMenu =
        reinterpret_cast<HMENU>(SendMessageW(hMenuBar, SHCMBM_GETSUBMENU, 0, CMD_GAME_MENU));
    EnableMenuItem(gameMenu, CMD_UNDO, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

void ShowTilePopup(HWND window, int x, int y) {
    HMENU menu = LoadMenuW(dllInst, MAKEINTRESOURCEW(IDM_TILE_POPUP));
    if (!menu) {
        return;
    }
    if (!GameBoard.UndoAvailable) {
        EnableMenuItem(menu, CMD_POPUP_UNDO, MF_BYCOMMAND | MF_GRAYED);
    }
    HMENU popup = GetSubMenu(menu, 0);
    POINT point = {x, y};
    ClientToScreen(window, &point);
    TrackPopupMenuEx(popup, 0, point.x, point.y, window, nullptr);
    DestroyMenu(menu);
}
