// SPDX-License-Identifier: MIT
// The library's dialog templates, menus, menu bar definition and strings as the device finds
// them through the library's module: every template present and sound, the styles the game
// relies on, and the menus in their order.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "records/quenzolar.h"

namespace {

HINSTANCE Library() {
    // Resources are looked up under this module name, so it must be the one they are registered
    // with.
    return LoadLibraryW(u"quenzolar.dll");
}

const CeDialogTemplate* FindTemplate(int id) {
    HRSRC resource = FindResourceW(Library(), MAKEINTRESOURCEW(id), RT_DIALOG);
    // A missing template gives null, so a caller checks the result before reading it. A found one
    // belongs to the module and is not freed here.
    if (resource == nullptr) {
        return nullptr;
    }
    return static_cast<const CeDialogTemplate*>(LoadResource(Library(), resource));
}

// The expected values that differ between templates; the point size is 8 for all of them and is
// checked in the test itself.
struct TemplateCase {
    int id;
    const char16_t* caption;
    const char16_t* font;
    int cx;
    int cy;
    int itemCount;
};

const TemplateCase Templates[] = {
    {103, u"High Score", u"MS Sans Serif", 152, 109, 4},
    {165, u"Best Times", u"System", 155, 159, 32},
    {208, u"Game Options", u"Times New Roman", 158, 170, 18},
    {220, u"Advanced Sound Options", u"Times New Roman", 158, 168, 17},
    {102, u"Browse Sound Files", u"Times New Roman", 163, 172, 1},
    {225, u"About", u"Times New Roman", 158, 170, 65},
    {170, u"About", u"Times New Roman", 158, 168, 6},
};

// Every template is found under the library's one module name, whichever file registered it,
// and its controls lie inside it with distinct ids.
TEST(Resources, DialogTemplatesAreSound) {
    for (const TemplateCase& c : Templates) {
        SCOPED_TRACE(c.id);
        const CeDialogTemplate* dialog = FindTemplate(c.id);
        // Nothing below can be read without the template, so a missing one ends the test and the
        // templates after it go unchecked.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(std::u16string(dialog->caption), c.caption);
        EXPECT_EQ(std::u16string(dialog->fontFace), c.font);
        EXPECT_EQ(dialog->fontPointSize, 8);
        EXPECT_EQ(dialog->cx, c.cx);
        EXPECT_EQ(dialog->cy, c.cy);
        EXPECT_EQ(dialog->itemCount, c.itemCount);
        // Single flags are tested because the rest of the style may differ between dialogs.
        // DS_SETFONT goes with the font checks above: without it a dialog does not use the font
        // named in its template.
        EXPECT_TRUE(dialog->style & WS_POPUP);
        EXPECT_TRUE(dialog->style & WS_CAPTION);
        EXPECT_TRUE(dialog->style & DS_SETFONT);
        std::set<int> ids;
        for (int i = 0; i < dialog->itemCount; i++) {
            const CeDialogItem& item = dialog->items[i];
            SCOPED_TRACE(i);
            EXPECT_TRUE(item.style & WS_CHILD);
            EXPECT_TRUE(item.style & WS_VISIBLE);
            // A control may have an empty text, but not a null one.
            EXPECT_NE(item.text, nullptr);
            EXPECT_GE(item.x, 0);
            EXPECT_GE(item.y, 0);
            // A control may touch the right and bottom edges but not cross them.
            EXPECT_LE(item.x + item.cx, dialog->cx);
            EXPECT_LE(item.y + item.cy, dialog->cy);
            // The id -1 may repeat. Each other id must occur once in its dialog, or a lookup by id
            // could reach the wrong control.
            if (item.id != -1) {
                EXPECT_TRUE(ids.insert(item.id).second) << "id " << item.id << " twice";
            }
        }
    }
}

// Pictures on the pages name bitmaps that the library holds.
TEST(Resources, StaticPicturesNameLibraryBitmaps) {
    for (int id : {208, 225}) {
        const CeDialogTemplate* dialog = FindTemplate(id);
        ASSERT_NE(dialog, nullptr);
        int pictures = 0;
        for (int i = 0; i < dialog->itemCount; i++) {
            const CeDialogItem& item = dialog->items[i];
            // The low style bits mean something different for each window class, so the bitmap
            // type counts only on a STATIC control.
            if ((item.style & SS_TYPEMASK) != SS_BITMAP ||
                std::u16string(item.className) != u"STATIC") {
                continue;
            }
            pictures++;
            EXPECT_NE(FindResourceW(Library(), MAKEINTRESOURCEW(item.resourceId), RT_BITMAP),
                      nullptr)
                << "template " << id << " bitmap " << item.resourceId;
        }
        // The count keeps the loop from passing with nothing found: 63 of the 65 controls of
        // template 225 are pictures, and 3 of the 18 of template 208.
        EXPECT_EQ(pictures, id == 225 ? 63 : 3);
    }
}

// The styles given as numbers for the two score dialogs, and the grouping of the options page.
TEST(Resources, ControlStylesAsTheDialogsNeedThem) {
    // The index is the control's place in the template, not its id, so a control inserted before
    // it shifts the number.
    struct StyleCase {
        int templateId;
        int itemIndex;
        DWORD style;
    };
    const StyleCase cases[] = {
        {103, 0, 0x50810080},  {103, 1, 0x50020001},  {103, 2, 0x50020001},  {103, 3, 0x50020001},
        {165, 0, 0x50020000},  {165, 18, 0x50030003}, {165, 19, 0x50010003}, {165, 20, 0x50020007},
        {165, 21, 0x50000007}, {165, 22, 0x50010003}, {165, 30, 0x50020007}, {165, 31, 0x5000000A},
    };
    for (const StyleCase& c : cases) {
        const CeDialogTemplate* dialog = FindTemplate(c.templateId);
        ASSERT_NE(dialog, nullptr);
        // The whole word is compared, so an extra flag fails just as a missing one does.
        EXPECT_EQ(dialog->items[c.itemIndex].style, c.style)
            << "template " << c.templateId << " item " << c.itemIndex;
    }
    // No null check is needed here, because the loop above has already found both templates.
    EXPECT_EQ(FindTemplate(103)->style, 0x80C00840u);
    EXPECT_EQ(FindTemplate(165)->style, 0x80C00040u);

    // The five radio buttons of Game Options form one group: no control starts another.
    const CeDialogTemplate* options = FindTemplate(208);
    ASSERT_NE(options, nullptr);
    // A group lasts until the next control with WS_GROUP, so the whole page is checked and not
    // only the radio buttons.
    for (int i = 0; i < options->itemCount; i++) {
        EXPECT_FALSE(options->items[i].style & WS_GROUP) << "item " << i;
    }
}

struct MenuLine {
    UINT flags;
    UINT id;
    std::u16string text;
};

// The title is written only when the menu has the expected shape, a single top item that is a
// popup. Otherwise it keeps its old text and the list comes back empty.
std::vector<MenuLine> PopupLines(int menuId, std::u16string& title) {
    std::vector<MenuLine> lines;
    HRSRC resource = FindResourceW(Library(), MAKEINTRESOURCEW(menuId), RT_MENU);
    if (resource == nullptr) {
        return lines;
    }
    auto menu = static_cast<const CeMenuData*>(LoadResource(Library(), resource));
    if (menu == nullptr || menu->itemCount != 1 || !(menu->items[0].flags & MF_POPUP)) {
        return lines;
    }
    title = menu->items[0].text;
    for (int i = 0; i < menu->items[0].childCount; i++) {
        const CeMenuItem& item = menu->items[0].children[i];
        // A separator may have a null text, from which no string can be built, so it becomes an
        // empty one.
        lines.push_back({item.flags, item.id, item.text ? item.text : u""});
    }
    return lines;
}

// This lets std::vector compare two lists line by line, order included. It is found through the
// namespace of MenuLine, so the two have to stay together.
bool operator==(const MenuLine& a, const MenuLine& b) {
    return a.flags == b.flags && a.id == b.id && a.text == b.text;
}

TEST(Resources, MenusInTheirOrder) {
    // Both menus use this variable. If the second were not found, "Game" would still stand here
    // and the check for "Popup Menu" would fail.
    std::u16string title;
    std::vector<MenuLine> game = PopupLines(102, title);
    EXPECT_EQ(title, u"Game");
    // 40046, New Game, is also the command that the options dialog sends after a confirmed change
    // of skill or layout.
    const std::vector<MenuLine> expectedGame = {
        {MF_STRING, 40055, u"Hint"},
        {MF_STRING, 40054, u"Undo"},
        {MF_SEPARATOR, 0, u""},
        {MF_STRING, 40070, u"High Scores..."},
        {MF_STRING, 40078, u"Options..."},
        {MF_STRING, 40045, u"About..."},
        {MF_SEPARATOR, 0, u""},
        {MF_STRING, 40046, u"New Game"},
        {MF_STRING, 40068, u"Exit"},
    };
    EXPECT_TRUE(game == expectedGame);

    std::vector<MenuLine> popup = PopupLines(158, title);
    EXPECT_EQ(title, u"Popup Menu");
    // Undo and Hint have their own ids here, 40061 and 40060, and not the 40054 and 40055 of the
    // Game menu.
    const std::vector<MenuLine> expectedPopup = {
        {MF_STRING, 40080, u"Deselect"},
        {MF_SEPARATOR, 0, u""},
        {MF_STRING, 40061, u"Undo"},
        {MF_STRING, 40060, u"Hint"},
    };
    EXPECT_TRUE(popup == expectedPopup);

    EXPECT_NE(LoadMenuW(Library(), MAKEINTRESOURCEW(102)), nullptr);
    EXPECT_NE(LoadMenuW(Library(), MAKEINTRESOURCEW(158)), nullptr);
}

// The shell reads the menu bar definition as little-endian 16-bit words.
TEST(Resources, MenuBarDefinitionAndCaption) {
    // The number 102 also names a menu and a dialog; the resource type tells the three apart.
    HRSRC resource = FindResourceW(Library(), MAKEINTRESOURCEW(102), RT_RCDATA);
    ASSERT_NE(resource, nullptr);
    // Eight words of two bytes each. The size must be right before the comparison below reads all
    // eight.
    ASSERT_EQ(SizeofResource(Library(), resource), 16u);
    auto words = static_cast<const WORD*>(LoadResource(Library(), resource));
    ASSERT_NE(words, nullptr);
    // The seventh word, 40044, is the id of the caption string that is loaded below.
    const std::vector<WORD> expected = {
        102, 1, I_IMAGENONE, 102, TBSTATE_ENABLED, TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE, 40044, 0,
    };
    EXPECT_EQ(std::vector<WORD>(words, words + 8), expected);

    WCHAR caption[16] = {};
    // The returned length does not count the closing zero, so "Game" gives 4.
    EXPECT_EQ(LoadStringW(Library(), 40044, caption, 16), 4);
    EXPECT_EQ(std::u16string(caption), u"Game");
}

}  // namespace
