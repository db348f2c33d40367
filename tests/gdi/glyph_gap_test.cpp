// SPDX-License-Identifier: MIT
// Glyphs of a word stay apart: for every face and size the device's texts use, the rendered
// pixels hold at least one background column between each two neighbouring glyphs.
#include <gtest/gtest.h>

#include <string>

#include "ce/windows.h"
#include "support/glyph_gaps.h"

namespace {

struct FaceCase {
    const char16_t* face;
    LONG height;
    LONG weight;
};

// The dialog faces at 8 points, the device's UI face at its menu, button, navigation bar and
// input panel sizes.
const FaceCase kFaces[] = {
    {u"MS Sans Serif", -11, FW_NORMAL}, {u"Tahoma", -11, FW_BOLD},
    {u"Tahoma", -12, FW_NORMAL},        {u"Tahoma", -12, FW_BOLD},
    {u"System", -11, FW_NORMAL},        {u"Times New Roman", -11, FW_NORMAL},
    {u"Times New Roman", -11, FW_BOLD},
};

// Words the screens show: the status boxes' digits, a saying, and words of the menus, message
// boxes, dialogs and pages, picked for the pairs that close up first (round letters, "rt",
// "ll", "rn", digits side by side).
const char16_t* const kWords[] = {
    u"0000",
    u"0144",
    u"144",
    u"9999",
    u"072",
    u"1234567890",
    u"peas",
    u"pod",
    u"happy",
    u"ponder...",
    u"Congratulations!!!!!",
    u"Fastest",
    u"Please",
    u"Enter",
    u"Options...",
    u"Advanced...",
    u"Completion",
    u"Layout",
    u"Skill",
    u"Level",
    u"Small",
    u"Large",
    u"Normal",
    u"Hard",
    u"Easy",
    u"Reset",
    u"Scores",
    u"Sounds",
    u"Board",
    u"Clear",
    u"Match",
    u"Tile",
    u"Mute",
    u"Defaults",
    u"Browse",
    u"Files",
    u"Undo",
    u"Hint",
    u"Deselect",
    u"Exit",
    u"Zidide?",
    u"Pellisan",
    u"Winner!",
    u"Cancel",
    u"Yes",
    u"No",
    u"OK",
    u"Wilhelmina",
    u"Maximilian",
    u"Bartholomew",
    u"Qu",
    u"wmw",
    u"rtrn",
    u"ffi",
    u"1st",
    u"2nd",
    u"3rd",
    u"50%",
    u"qwertyuiop",
    u"asdfghjkl",
    u"zxcvbnm",
    u"ERROR",
};

TEST(GlyphGapTest, EveryTwoGlyphsOfAWordHaveABackgroundColumnBetweenThem) {
    for (const FaceCase& face : kFaces) {
        LOGFONTW logFont{};
        logFont.lfHeight = face.height;
        logFont.lfWeight = face.weight;
        std::u16string_view name = face.face;
        std::copy(name.begin(), name.end(), logFont.lfFaceName);
        HFONT font = CreateFontIndirectW(&logFont);
        ASSERT_NE(font, nullptr);
        for (const char16_t* word : kWords) {
            std::u16string_view text = word;
            EXPECT_EQ(ce::test::FirstTouchingPair(font, text), "")
                << std::string(text.begin(), text.end()) << " in "
                << std::string(name.begin(), name.end()) << " " << -face.height << " px"
                << (face.weight >= FW_BOLD ? " bold" : "");
        }
        DeleteObject(font);
    }
}

}  // namespace
