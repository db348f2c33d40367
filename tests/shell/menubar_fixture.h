// SPDX-License-Identifier: MIT
// A module with a menu bar definition, menu and pictures laid out as the game's, and a
// fixture that builds the game's menu bar over a main window.
#pragma once

#include "tests/user/wm_test.h"

namespace shelltest {

// Menu 102: popup "Game" with the game's items.
inline const CeMenuItem kGameItems[] = {
    {MF_STRING, 40055, u"Hint", nullptr, 0},
    {MF_STRING | MF_GRAYED, 40054, u"Undo", nullptr, 0},
    {MF_SEPARATOR, 0, nullptr, nullptr, 0},
    {MF_STRING, 40070, u"High Scores...", nullptr, 0},
    {MF_STRING, 40078, u"Options...", nullptr, 0},
    {MF_STRING, 40045, u"About...", nullptr, 0},
    {MF_SEPARATOR, 0, nullptr, nullptr, 0},
    {MF_STRING, 40046, u"New Game", nullptr, 0},
    {MF_STRING, 40068, u"Exit", nullptr, 0},
};
// The 9 counts every entry of kGameItems, the two separators included, and has to change with the
// list.
inline const CeMenuItem kMenuTop[] = {{MF_POPUP, 0, u"Game", kGameItems, 9}};
inline const CeMenuData kGameMenu = {kMenuTop, 1};

// The definition: menu 102, one drop-down auto-size button "Game" (string 40044), submenu 0.
inline const WORD kDefinitionWords[] = {
    102, 1, I_IMAGENONE, 102, TBSTATE_ENABLED, TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE, 40044, 0,
};
// The size is in bytes, not words: eight WORDs make 16.
inline const CeRawData kDefinition = {kDefinitionWords, sizeof kDefinitionWords};

// Two 16x16 pictures on the tool bar grey: a dark square and a red dot.
inline const char kSquarePixels[] =
    "ssssssssssssssss"
    "ssssssssssssssss"
    "ss############ss"
    "ss#bbbbbbbbbb#ss"
    "ss#bbbbbbbbbb#ss"
    "ss#bbbbbbbbbb#ss"
    "ss#bbbbbbbbbb#ss"
    "ss#bbbbbbbbbb#ss"
    "ss#bbbbbbbbbb#ss"
    "ss#bbbbbbbbbb#ss"
    "ss#bbbbbbbbbb#ss"
    "ss#bbbbbbbbbb#ss"
    "ss#bbbbbbbbbb#ss"
    "ss############ss"
    "ssssssssssssssss"
    "ssssssssssssssss";
// As in the square, the sixteen strings join into one run of 256 characters, one per pixel, row
// after row. A row of another length would shift all the rows after it.
inline const char kDotPixels[] =
    "ssssssssssssssss"
    "ssssssssssssssss"
    "ssssssssssssssss"
    "ssssssssssssssss"
    "ssssssRRRRssssss"
    "sssssRRRRRRsssss"
    "ssssRRRRRRRRssss"
    "ssssRRRRRRRRssss"
    "ssssRRRRRRRRssss"
    "ssssRRRRRRRRssss"
    "sssssRRRRRRsssss"
    "ssssssRRRRssssss"
    "ssssssssssssssss"
    "ssssssssssssssss"
    "ssssssssssssssss"
    "ssssssssssssssss";
inline const CeBitmapData kSquare = {16, 16, 4, CePalette16, 16, kSquarePixels};
inline const CeBitmapData kDot = {16, 16, 4, CePalette16, 16, kDotPixels};

// The menu and its definition can share number 102 because a resource is looked up by type as well
// as by number.
inline const CeResource kResources[] = {
    {RT_MENU, 102, &kGameMenu}, {RT_RCDATA, 102, &kDefinition}, {RT_STRING, 40044, u"Game"},
    {RT_BITMAP, 212, &kSquare}, {RT_BITMAP, 215, &kDot},
};
// The count has to match the entries of kResources.
inline const CeModuleResources kModule = {kResources, 5};

// The static local registers the module on the first call only, so later tests in the same process
// get the same handle.
inline HINSTANCE MenuBarModule() {
    static HINSTANCE module = CeRegisterModule(u"menubartest.dll", &kModule, FALSE);
    return module;
}

// Tips go to the buttons in order, with separators not counted. The first is null because it
// belongs to the "Game" button, which is already on the bar when the others are added.
inline LPCWSTR kTips[5] = {nullptr, u"New Game", u"Help...", u"High Scores...", u"Game Options..."};

// The first number of a button is its picture, counted over everything added to the bar: 0 and 1
// are the module's own two, and the standard strip starts at 2. So 9 is entry 7 of that strip and
// 3 is entry 1. Adding the bitmaps in another order would change the pictures shown.
inline const TBBUTTON kButtons[6] = {
    {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, 0, -1},
    {9, 40046, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, -1},
    {0, 40045, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, -1},
    {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, 0, -1},
    {1, 40048, TBSTATE_ENABLED | TBSTATE_CHECKED, TBSTYLE_BUTTON | TBSTYLE_AUTOSIZE, 0, -1},
    {3, 1099, TBSTATE_ENABLED | TBSTATE_CHECKED, TBSTYLE_BUTTON | TBSTYLE_AUTOSIZE, 0, -1},
};

// The button is found by its command, not its position. A negative image leaves TBIF_IMAGE out of
// the mask, so the button keeps the picture it has and iImage is ignored.
inline void SetBoxText(HWND bar, int command, const char16_t* text, int image) {
    TBBUTTONINFOW info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_TEXT | (image >= 0 ? TBIF_IMAGE : 0);
    info.pszText = const_cast<LPWSTR>(text);
    info.iImage = image;
    SendMessageW(bar, TB_SETBUTTONINFO, command, reinterpret_cast<LPARAM>(&info));
}

// A main window as the game makes it, with its menu bar set up as the game sets it up.
class MenuBarTest : public wmtest::WindowTest {
protected:
    // The order matters: the bar has to exist before it can be filled, and the buttons have to be
    // there before SetBoxText can find them by command. A failed creation ends the set-up at the
    // assertion, and the test body is then not run.
    void SetUp() override {
        WindowTest::SetUp();
        main_ = TopLevel(u"main");
        SHMENUBARINFO info{};
        info.cbSize = 32;
        info.hwndParent = main_;
        info.nToolBarId = 102;
        info.hInstRes = MenuBarModule();
        ASSERT_TRUE(SHCreateMenuBar(&info));
        bar_ = info.hwndMB;
        RECT rect;
        GetWindowRect(main_, &rect);
        // The main window gives up 26 pixels of height, which is the height of the bar.
        MoveWindow(main_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top - 26,
                   FALSE);
        SendMessageW(bar_, TB_SETTOOLTIPS, 5, reinterpret_cast<LPARAM>(kTips));
        // The result is the number of the first picture added. The second bitmap's result is
        // dropped, as the test of the numbering needs only the two ends.
        firstOwnPicture_ = CommandBar_AddBitmap(bar_, MenuBarModule(), 212, 1, 16, 16);
        CommandBar_AddBitmap(bar_, MenuBarModule(), 215, 1, 16, 16);
        firstStandardPicture_ =
            CommandBar_AddBitmap(bar_, HINST_COMMCTRL, IDB_STD_SMALL_COLOR, 15, 16, 16);
        SendMessageW(bar_, TB_ADDBUTTONS, 6, reinterpret_cast<LPARAM>(kButtons));
        // The score box keeps picture 1 from kButtons, while the other box names its picture 3
        // again.
        SetBoxText(bar_, 40048, u"0000  ", -1);
        SetBoxText(bar_, 1099, u"144  ", 3);
        // Messages caused by the set-up are handled and then dropped, so a test's log starts with
        // its own actions.
        RunUntilIdle();
        ClearLog();
    }

    HWND main_{};
    HWND bar_{};
    int firstOwnPicture_ = -1;
    int firstStandardPicture_ = -1;
    // Then, Tap and Key queue steps here, and nothing happens until RunSteps works through them.
    wmtest::StepBackend backend_;
};

}  // namespace shelltest
