// The library's menus: the Game menu (102) with the menu bar definition that shows it, its
// caption string, and the tile popup menu (158).
#include "ce/windows.h"

namespace {

const CeMenuItem GameItems[] = {
    {MF_STRING, 40055, u"Hint", nullptr, 0},
    {MF_STRING, 40054, u"Undo", nullptr, 0},
    {MF_SEPARATOR, 0, nullptr, nullptr, 0},
    {MF_STRING, 40070, u"High Scores...", nullptr, 0},
    {MF_STRING, 40078, u"Options...", nullptr, 0},
    {MF_STRING, 40045, u"About...", nullptr, 0},
    {MF_SEPARATOR, 0, nullptr, nullptr, 0},
    {MF_STRING, 40046, u"New Game", nullptr, 0},
    {MF_STRING, 40068, u"Exit", nullptr, 0},
};
const CeMenuItem GameMenuItems[] = {
    {MF_POPUP, 0, u"Game", GameItems, sizeof(GameItems) / sizeof(GameItems[0])},
};
const CeMenuData GameMenu = {GameMenuItems, 1};

const CeMenuItem PopupItems[] = {
    {MF_STRING, 40080, u"Deselect", nullptr, 0},
    {MF_SEPARATOR, 0, nullptr, nullptr, 0},
    {MF_STRING, 40061, u"Undo", nullptr, 0},
    {MF_STRING, 40060, u"Hint", nullptr, 0},
};
const CeMenuItem PopupMenuItems[] = {
    {MF_POPUP, 0, u"Popup Menu", PopupItems, sizeof(PopupItems) / sizeof(PopupItems[0])},
};
const CeMenuData PopupMenu = {PopupMenuItems, 1};

// The menu bar: menu 102 and one button, "Game", that drops down its first submenu.
const WORD MenuBarWords[] = {
    102,  // menu
    1,    // buttons
    I_IMAGENONE, 102, TBSTATE_ENABLED, TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE, 40044, 0,
};
const CeRawData MenuBar = {MenuBarWords, sizeof(MenuBarWords)};

const CeResource Resources[] = {
    {RT_MENU, 102, &GameMenu},
    {RT_MENU, 158, &PopupMenu},
    {RT_RCDATA, 102, &MenuBar},
    {RT_STRING, 40044, u"Game"},
};
const CeModuleResources Table = {Resources, sizeof(Resources) / sizeof(Resources[0])};
[[maybe_unused]] const HINSTANCE Registered = CeRegisterModule(u"quenzolar.dll", &Table, FALSE);

}  // namespace
