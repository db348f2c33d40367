// Glyphs of a word stay apart: for every face and size the device's texts use, the rendered
// pixels hold at least one background column between each two neighbouring glyphs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi_fixture.h"

using namespace gdi_test;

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

// A strip wide enough for the longest word, drawn on in black without a background.
class GlyphGapTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_.Resize(kWidth, kHeight, kWhite);
        dc_ = ce::gdi::CreateSurfaceDC(&surface_, POINT{0, 0}, RECT{0, 0, kWidth, kHeight});
        SetBkMode(dc_, TRANSPARENT);
    }
    void TearDown() override { ce::gdi::DestroySurfaceDC(dc_); }

    // The picture of `text` drawn at the strip's left.
    std::vector<uint32_t> Drawn(std::u16string_view text) {
        surface_.pixels.assign(surface_.pixels.size(), kWhite);
        ExtTextOutW(dc_, kLeft, 2, 0, nullptr, text.data(), static_cast<UINT>(text.size()),
                    nullptr);
        return surface_.pixels;
    }
    static int LastInkColumn(const std::vector<uint32_t>& picture) {
        int column = kWidth - 1;
        while (column >= 0 && ColumnBlank(picture, column)) {
            --column;
        }
        return column;
    }
    static bool ColumnBlank(const std::vector<uint32_t>& picture, int column) {
        for (int y = 0; y < kHeight; ++y) {
            if (picture[static_cast<size_t>(y) * kWidth + column] != kWhite) {
                return false;
            }
        }
        return true;
    }
    static int FirstDifferentColumn(const std::vector<uint32_t>& a,
                                    const std::vector<uint32_t>& b) {
        for (int column = 0; column < kWidth; ++column) {
            for (int y = 0; y < kHeight; ++y) {
                size_t at = static_cast<size_t>(y) * kWidth + column;
                if (a[at] != b[at]) {
                    return column;
                }
            }
        }
        return -1;
    }
    // The first pair of glyphs of `word` with no background column between them, as
    // "left|right", or "" when every pair is apart. A glyph's first column is where the word
    // cut after it first differs from the word cut before it; the columns before it must hold
    // a blank one after the last ink of the shorter cut.
    std::string FirstTouchingPair(std::u16string_view word) {
        std::vector<uint32_t> whole = Drawn(word);
        std::vector<uint32_t> before = Drawn(word.substr(0, 1));
        for (size_t index = 1; index < word.size(); ++index) {
            std::vector<uint32_t> after = Drawn(word.substr(0, index + 1));
            int first = FirstDifferentColumn(before, after);
            int lastInk = LastInkColumn(before);
            bool apart = first < 0 || lastInk < 0;
            for (int column = lastInk + 1; column < first && !apart; ++column) {
                apart = ColumnBlank(whole, column);
            }
            if (!apart) {
                return std::string(1, static_cast<char>(word[index - 1])) + "|" +
                       static_cast<char>(word[index]);
            }
            before = std::move(after);
        }
        return "";
    }

    static constexpr int kLeft = 4;
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 24;
    ce::gdi::Surface surface_;
    HDC dc_ = nullptr;
};

TEST_F(GlyphGapTest, EveryTwoGlyphsOfAWordHaveABackgroundColumnBetweenThem) {
    for (const FaceCase& face : kFaces) {
        LOGFONTW logFont{};
        logFont.lfHeight = face.height;
        logFont.lfWeight = face.weight;
        std::u16string_view name = face.face;
        std::copy(name.begin(), name.end(), logFont.lfFaceName);
        HFONT font = CreateFontIndirectW(&logFont);
        ASSERT_NE(font, nullptr);
        HGDIOBJ previous = SelectObject(dc_, font);
        for (const char16_t* word : kWords) {
            std::u16string_view text = word;
            EXPECT_EQ(FirstTouchingPair(text), "")
                << std::string(text.begin(), text.end()) << " in "
                << std::string(name.begin(), name.end()) << " " << -face.height << " px"
                << (face.weight >= FW_BOLD ? " bold" : "");
        }
        SelectObject(dc_, previous);
        DeleteObject(font);
    }
}

}  // namespace
