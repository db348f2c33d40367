// SPDX-License-Identifier: MIT
// The library's menus: the Game menu with the menu bar definition that shows it, its caption
// string, and the tile popup menu.
#include "ce/windows.h"
#include "libres/resource_ids.h"

namespace {

const CeMenuItem GameItems[] = {
    {MF_STRING, IDM_HINT, u"Hint", nullptr, 0},
    {MF_STRING, IDM_UNDO, u"Undo", nullptr, 0},
    {MF_SEPARATOR, 0, nullptr, nullptr, 0},
    {MF_STRING, IDM_HIGHSCORES, u"High Scores...", nullptr, 0},
    {MF_STRING, IDM_OPTIONS, u"Options...", nullptr, 0},
    {MF_STRING, IDM_ABOUT, u"About...", nullptr, 0},
    {MF_SEPARATOR, 0, nullptr, nullptr, 0},
    {MF_STRING, IDM_NEWGAME, u"New Game", nullptr, 0},
    {MF_STRING, IDM_EXIT, u"Exit", nullptr, 0},
};
const CeMenuItem GameMenuItems[] = {
    {MF_POPUP, 0, u"Game", GameItems, sizeof(GameItems) / sizeof(GameItems[0])},
};
const CeMenuData GameMenu = {GameMenuItems, 1};

const CeMenuItem PopupItems[] = {
    {MF_STRING, IDM_DESELECT, u"Deselect", nullptr, 0},
    {MF_SEPARATOR, 0, nullptr, nullptr, 0},
    {MF_STRING, IDM_POPUPUNDO, u"Undo", nullptr, 0},
    {MF_STRING, IDM_POPUPHINT, u"Hint", nullptr, 0},
};
const CeMenuItem PopupMenuItems[] = {
    {MF_POPUP, 0, u"Popup Menu", PopupItems, sizeof(PopupItems) / sizeof(PopupItems[0])},
};
const CeMenuData PopupMenu = {PopupMenuItems, 1};

// The menu bar: the Game menu and one button, "Game", that drops down its first submenu.
const WORD MenuBarWords[] = {
    IDM_GAMEMENU,  // menu
    1,             // buttons
    I_IMAGENONE,
    IDM_GAMEMENU,
    TBSTATE_ENABLED,
    TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE,
    IDS_GAMEMENU,
    0,
};
const CeRawData MenuBar = {MenuBarWords, sizeof(MenuBarWords)};

const CeResource Resources[] = {
    {RT_MENU, IDM_GAMEMENU, &GameMenu},
    {RT_MENU, IDM_POPUPMENU, &PopupMenu},
    {RT_RCDATA, IDM_GAMEMENU, &MenuBar},
    {RT_STRING, IDS_GAMEMENU, u"Game"},
};
const CeModuleResources Table = {Resources, sizeof(Resources) / sizeof(Resources[0])};
[[maybe_unused]] const HINSTANCE Registered = CeRegisterModule(u"quenzolar.dll", &Table, FALSE);

}  // namespace
