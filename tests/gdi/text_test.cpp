// SPDX-License-Identifier: MIT
// Fonts and text: face names matched to the installed families, Windows-style metrics,
// measuring against drawing in DrawTextW (lines, wrapping, prefixes, alignment, ellipsis) and
// ExtTextOutW's background and clipping.
#include <gtest/gtest.h>

#include <string>

#include "gdi/fonts.h"
#include "gdi/objects.h"
#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

// Fonts are created from a face name and a height, selected into a DC over a plain pixel surface,
// and judged by their metrics and by the ink they leave. Much of the checking sets a measurement
// (DT_CALCRECT or a text extent) against the pixels drawn, so few results depend on exact glyph
// shapes. The fixture keeps the DC, the current font and its metrics in step through UseFont,
// which has to run again before the metrics of another font are read. Ink and Clear let one test
// draw several times on the same surface.
LOGFONTW LogFont(std::u16string_view face, LONG height, LONG weight = FW_NORMAL) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    // The copy adds no terminator; the zeroed structure supplies it, so a face must be shorter
    // than lfFaceName.
    std::copy(face.begin(), face.end(), font.lfFaceName);
    return font;
}

// Gives null for a handle that is no font object. The pointer is borrowed from that object, so it
// must not be used after the font is deleted.
ce::gdi::FontInstance* InstanceOf(HFONT font) {
    const ce::gdi::FontObject* object = ce::gdi::Find<ce::gdi::FontObject>(font);
    return object == nullptr ? nullptr : object->instance.get();
}

// A 160x120 surface with a DC whose font is the one asked for.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_.Resize(kWidth, kHeight, kWhite);
        dc_ = ce::gdi::CreateSurfaceDC(&surface_, POINT{0, 0}, RECT{0, 0, kWidth, kHeight});
        // Needs the DC made just above, because UseFont selects into it and reads metrics from it.
        UseFont(u"MS Sans Serif", -11);
    }
    void TearDown() override {
        // Takes the test's font out of the DC before deleting it. The DC goes last, while the
        // surface it draws on still exists.
        SelectObject(dc_, GetStockObject(SYSTEM_FONT));
        DeleteObject(font_);
        ce::gdi::DestroySurfaceDC(dc_);
    }
    // The new font is selected before the old one is deleted, so the DC never holds a deleted
    // font. A failed creation leaves this helper early, with the old font and metrics still in
    // place, but does not stop the calling test by itself.
    void UseFont(std::u16string_view face, LONG height, LONG weight = FW_NORMAL) {
        LOGFONTW logFont = LogFont(face, height, weight);
        HFONT font = CreateFontIndirectW(&logFont);
        ASSERT_NE(font, nullptr);
        SelectObject(dc_, font);
        if (font_ != nullptr) {
            DeleteObject(font_);
        }
        font_ = font;
        GetTextMetricsW(dc_, &metrics_);
    }
    void Clear() { surface_.pixels.assign(surface_.pixels.size(), kWhite); }
    uint32_t At(int x, int y) const { return surface_.pixels[static_cast<size_t>(y) * kWidth + x]; }
    // The smallest rectangle holding every pixel that is not white; empty when none is.
    RECT Ink() const {
        // Starts inside out so that the first inked pixel sets all four sides. On a blank surface
        // it stays that way, with right at 0, which callers can test for. Right and bottom are
        // exclusive.
        RECT ink{kWidth, kHeight, 0, 0};
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (At(x, y) != kWhite) {
                    ink = RECT{std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y),
                               std::max<LONG>(ink.right, x + 1), std::max<LONG>(ink.bottom, y + 1)};
                }
            }
        }
        return ink;
    }
    // Measures without drawing. With left at 0 the returned right edge is the width, and 1000
    // pixels leave room beyond the surface. A format passed in replaces DT_SINGLELINE, so callers
    // that need it must name it again.
    int Width(std::u16string_view text, UINT format = DT_SINGLELINE) {
        RECT rect{0, 0, 1000, 0};
        DrawTextW(dc_, text.data(), static_cast<int>(text.size()), &rect, format | DT_CALCRECT);
        return rect.right;
    }

    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    ce::gdi::Surface surface_;
    HDC dc_ = nullptr;
    HFONT font_ = nullptr;
    TEXTMETRICW metrics_{};
};

TEST(FontMatchTest, DialogFacesMapToTheMetricCompatibleFamilies) {
    struct Case {
        std::u16string_view face;
        LONG weight;
        const char* family;
    };
    const Case cases[] = {
        {u"Times New Roman", FW_NORMAL, "Liberation Serif"},
        {u"MS Sans Serif", FW_NORMAL, "Liberation Sans"},
        {u"Tahoma", FW_NORMAL, "Liberation Sans"},
        {u"tahoma", FW_BOLD, "Liberation Sans"},
        {u"System", FW_NORMAL, "Liberation Sans Narrow"},
        {u"", FW_NORMAL, "Liberation Sans"},
    };
    for (const Case& c : cases) {
        LOGFONTW logFont = LogFont(c.face, -11, c.weight);
        HFONT font = CreateFontIndirectW(&logFont);
        ASSERT_NE(InstanceOf(font), nullptr);
        EXPECT_EQ(InstanceOf(font)->FamilyName(), c.family);
        LOGFONTW back{};
        ASSERT_EQ(GetObjectW(font, sizeof back, &back), static_cast<int>(sizeof back));
        // The font reports the face that was asked for, in the same letter case, and not the
        // family that stands in for it.
        EXPECT_EQ(std::u16string_view(back.lfFaceName), c.face);
        DeleteObject(font);
    }
    EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
}

TEST_F(TextTest, EightPointFontsHaveAThirteenPixelCell) {
    // Eight points at 96 dots per inch are 10.67 pixels, rounded to 11. The minus sign asks for
    // that character height, without the internal leading.
    for (std::u16string_view face : {u"Times New Roman", u"MS Sans Serif", u"System"}) {
        UseFont(face, -11);
        // The narrow bold face of "System" is one pixel taller than the others.
        EXPECT_EQ(metrics_.tmHeight, face == u"System" ? 14 : 13)
            << std::string(face.begin(), face.end());
        EXPECT_EQ(metrics_.tmAscent + metrics_.tmDescent, metrics_.tmHeight);
        // The cell is the characters plus the leading: 13 - 11 leaves 2 pixels, and 14 - 11 leaves
        // 3 for "System".
        EXPECT_EQ(metrics_.tmInternalLeading, metrics_.tmHeight - 11);
        EXPECT_GT(metrics_.tmAveCharWidth, 3);
        EXPECT_GE(metrics_.tmMaxCharWidth, metrics_.tmAveCharWidth);
    }
    // A positive height asks for the cell instead of the characters.
    UseFont(u"MS Sans Serif", 13);
    EXPECT_EQ(metrics_.tmHeight, 13);
    UseFont(u"MS Sans Serif", -22);
    EXPECT_GT(metrics_.tmHeight, 24);
}

TEST_F(TextTest, SystemIsTheNarrowBoldFaceAndTheStockFontTheUiFont) {
    // Measured with the fixture's own font, before UseFont replaces it; the stock font must later
    // give the same width.
    int regular = Width(u"Best Times");
    UseFont(u"System", -11);
    EXPECT_NE(Width(u"Best Times"), regular);
    EXPECT_GE(metrics_.tmAveCharWidth, 3);
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(Width(u"Best Times"), regular);
    HDC memory = CreateCompatibleDC(nullptr);
    // A DC in which no font was ever selected must already have the 13 pixel one.
    TEXTMETRICW initial{};
    ASSERT_TRUE(GetTextMetricsW(memory, &initial));
    EXPECT_EQ(initial.tmHeight, 13);
    DeleteDC(memory);
}

TEST_F(TextTest, ExtentsAddUpAndStemsAreSolid) {
    SIZE ab{}, a{}, b{};
    ASSERT_TRUE(GetTextExtentPoint32W(dc_, u"ab", 2, &ab));
    GetTextExtentPoint32W(dc_, u"a", 1, &a);
    GetTextExtentPoint32W(dc_, u"b", 1, &b);
    // Widths add up without kerning; the underline and prefix tests rely on this when they
    // subtract or add single characters.
    EXPECT_EQ(ab.cx, a.cx + b.cx);
    EXPECT_EQ(ab.cy, metrics_.tmHeight);
    EXPECT_FALSE(GetTextExtentPoint32W(dc_, nullptr, 3, &ab));
    // Hinted stems land on whole pixels: an "H" has fully black pixels.
    SetBkMode(dc_, TRANSPARENT);
    ExtTextOutW(dc_, 10, 10, 0, nullptr, u"H", 1, nullptr);
    int black = 0;
    for (uint32_t pixel : surface_.pixels) {
        black += pixel == kBlack;
    }
    // An "H" has two upright stems, each about as tall as the ascent without the internal leading.
    // Blurred stems would give grey pixels and miss this count.
    EXPECT_GE(black, 2 * (metrics_.tmAscent - metrics_.tmInternalLeading));
}

TEST_F(TextTest, CalcRectHeightEqualsTheDrawnLines) {
    struct Case {
        std::u16string_view text;
        UINT format;
        int width;
        int lines;
    };
    // A count of 0 marks text whose number of lines depends on the font, so it must just exceed
    // one. A final break adds no line, an empty line in the middle does, and "\r\n" is one break.
    const Case cases[] = {
        {u"One line", DT_LEFT, 150, 1},
        {u"First\nSecond\nThird", DT_LEFT, 150, 3},
        {u"Windows\r\nline ends", DT_LEFT, 150, 2},
        {u"Trailing break\n", DT_LEFT, 150, 1},
        {u"Break\n\nafter an empty line", DT_LEFT, 150, 3},
        {u"The quick brown fox jumps over the lazy dog", DT_WORDBREAK, 60, 0},
        {u"Ignored\nbreaks", DT_SINGLELINE, 150, 1},
    };
    for (const Case& c : cases) {
        Clear();
        RECT measured{5, 7, 5 + c.width, 7};
        // The length -1 makes DrawTextW look for the terminator, which the literals behind these
        // views have. The rectangle starts with no height, so the height must come from the text.
        int height = DrawTextW(dc_, c.text.data(), -1, &measured, c.format | DT_CALCRECT);
        EXPECT_EQ(height, measured.bottom - measured.top);
        EXPECT_EQ(height % metrics_.tmHeight, 0);
        if (c.lines > 0) {
            EXPECT_EQ(height, c.lines * metrics_.tmHeight);
        } else {
            EXPECT_GT(height, metrics_.tmHeight);
        }
        // The rectangle is 100 pixels high so that clipping does not hide lines the measurement
        // missed.
        RECT drawn{5, 7, 5 + c.width, 7 + 100};
        EXPECT_EQ(DrawTextW(dc_, c.text.data(), -1, &drawn, c.format), height);
        RECT ink = Ink();
        EXPECT_GE(ink.left, measured.left);
        EXPECT_GE(ink.top, measured.top);
        EXPECT_LE(ink.right, measured.right);
        EXPECT_LE(ink.bottom, measured.bottom);
        // The last line has ink in its cell.
        EXPECT_GT(ink.bottom, measured.bottom - metrics_.tmHeight);
    }
}

TEST_F(TextTest, WordBreakWrapsAtSpacesAndBreaksWordsLongerThanTheLine) {
    struct Case {
        std::u16string_view text;
        int width;
    };
    // Ordinary words, one word wider than the line, and a long word between short ones.
    const Case cases[] = {
        {u"Sound files are kept in the Windows folder of the device", 70},
        {u"Incomprehensibilities", 30},
        {u"A verylongwordindeed here", 40},
    };
    for (const Case& c : cases) {
        Clear();
        RECT rect{10, 0, 10 + c.width, 120};
        // DT_NOCLIP lets ink that runs past the width show up, where clipping would hide a
        // wrapping mistake.
        int height = DrawTextW(dc_, c.text.data(), -1, &rect, DT_WORDBREAK | DT_NOCLIP);
        RECT ink = Ink();
        EXPECT_GE(ink.left, 10);
        EXPECT_LE(ink.right, 10 + c.width) << std::string(c.text.begin(), c.text.end());
        EXPECT_GT(height, metrics_.tmHeight);
        RECT measured{10, 0, 10 + c.width, 0};
        DrawTextW(dc_, c.text.data(), -1, &measured, DT_WORDBREAK | DT_CALCRECT);
        EXPECT_EQ(measured.bottom, height);
        EXPECT_LE(measured.right, 10 + c.width);
    }
    // Spaces at a break take no room, even when the line is full of them.
    const std::u16string spaced = u"Easy" + std::u16string(30, u' ') + u"Hard";
    RECT spacedRect{0, 0, Width(u"Easy") + 20, 0};
    DrawTextW(dc_, spaced.c_str(), -1, &spacedRect, DT_WORDBREAK | DT_CALCRECT);
    // The line has room for "Easy" and 20 pixels, far less than 30 spaces. If the spaces counted,
    // the width would exceed the wider word or a third line would appear.
    EXPECT_EQ(spacedRect.right, std::max(Width(u"Easy"), Width(u"Hard")));
    EXPECT_EQ(spacedRect.bottom, 2 * metrics_.tmHeight);
    // Words that fit stay whole: two short words in a wide line are one line.
    RECT rect{0, 0, 150, 0};
    EXPECT_EQ(DrawTextW(dc_, u"Two words", -1, &rect, DT_WORDBREAK | DT_CALCRECT),
              metrics_.tmHeight);
}

TEST_F(TextTest, PrefixCharactersUnderlineUnlessNoPrefix) {
    EXPECT_EQ(Width(u"&File"), Width(u"File"));
    // With DT_NOPREFIX the ampersand is an ordinary character and adds its own width; without it,
    // it takes none.
    EXPECT_EQ(Width(u"&File", DT_SINGLELINE | DT_NOPREFIX),
              Width(u"&File") + Width(u"&", DT_NOPREFIX));
    // A doubled ampersand shows as a single one.
    EXPECT_EQ(Width(u"A&&B"), Width(u"A&B", DT_SINGLELINE | DT_NOPREFIX));
    // The underline sits one row below the baseline, under the prefixed character only.
    RECT rect{0, 0, 150, 20};
    DrawTextW(dc_, u"F&ile", -1, &rect, DT_SINGLELINE);
    int underlineRow = metrics_.tmAscent + 1;
    // From the pen position of the "i" to that of the "l": where "Fi" and "Fil" would end
    // before their last character.
    int start = Width(u"Fi") - Width(u"i");
    for (int x = start; x < Width(u"Fil") - Width(u"l"); ++x) {
        EXPECT_EQ(At(x, underlineRow), kBlack) << x;
    }
    Clear();
    DrawTextW(dc_, u"F&ile", -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
    int inkOnRow = 0;
    for (int x = 0; x < kWidth; ++x) {
        inkOnRow += At(x, underlineRow) == kBlack;
    }
    // No letter of "File" reaches below the baseline, so ink on this row could come from an
    // underline alone.
    EXPECT_EQ(inkOnRow, 0);
}

TEST_F(TextTest, AlignmentPlacesTheLineInTheRectangle) {
    const std::u16string_view text = u"Hard";
    int width = Width(text);
    struct Case {
        UINT format;
        int left;
    };
    // The rectangle is 100 wide from x 20, so a text 24 wide would start at 20, at 58 when
    // centred, or at 96. The checks are bounds because glyphs need not fill their advance width.
    for (Case c : {Case{DT_LEFT, 20}, Case{DT_CENTER, 20 + (100 - width) / 2},
                   Case{DT_RIGHT, 120 - width}}) {
        Clear();
        RECT rect{20, 10, 120, 60};
        DrawTextW(dc_, text.data(), -1, &rect, c.format | DT_SINGLELINE | DT_VCENTER);
        RECT ink = Ink();
        EXPECT_GE(ink.left, c.left);
        EXPECT_LE(ink.right, c.left + width);
        // A 13 pixel cell in the 50 pixel height starts at 10 + 37 / 2 = 28 and ends at 41.
        EXPECT_GE(ink.top, 10 + (50 - metrics_.tmHeight) / 2);
        EXPECT_LE(ink.bottom, 10 + (50 - metrics_.tmHeight) / 2 + metrics_.tmHeight);
    }
}

TEST_F(TextTest, EndEllipsisKeepsTheLineInsideTheRectangle) {
    const std::u16string_view text = u"Advanced Sound Options and more";
    RECT rect{0, 0, 60, 20};
    // Without clipping, staying inside 60 pixels must come from shortening the text.
    DrawTextW(dc_, text.data(), -1, &rect, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    RECT ink = Ink();
    EXPECT_LE(ink.right, 60);
    // As much text as fits must be kept: the ink ends less than two average characters from the
    // edge.
    EXPECT_GT(ink.right, 60 - 2 * metrics_.tmAveCharWidth);
    // The dots: the last ink columns are on the baseline row only.
    EXPECT_NE(At(ink.right - 1, metrics_.tmAscent - 1), kWhite);
    // The last column has ink just above the baseline and none three rows higher, which fits a dot
    // and not a letter.
    EXPECT_EQ(At(ink.right - 1, metrics_.tmAscent - 4), kWhite);
}

TEST_F(TextTest, ClippingStopsAtTheRectangleUnlessNoClip) {
    // Five rows are less than one cell, so both the right and the bottom edge have something to
    // cut.
    RECT rect{10, 10, 30, 15};
    DrawTextW(dc_, u"Clipped text", -1, &rect, DT_SINGLELINE);
    RECT ink = Ink();
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 30);
    EXPECT_LE(ink.bottom, 15);
    Clear();
    DrawTextW(dc_, u"Clipped text", -1, &rect, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(Ink().right, 30);
}

TEST_F(TextTest, ExtTextOutFillsAndClipsAsAsked) {
    SetBkColor(dc_, RGB(0, 0, 255));
    RECT box{4, 4, 40, 30};
    // A null text is accepted with a count of 0 and just fills the box; at the end of the test the
    // same null with a count of 3 is refused.
    ASSERT_TRUE(ExtTextOutW(dc_, 6, 6, ETO_OPAQUE, &box, nullptr, 0, nullptr));
    EXPECT_EQ(At(4, 4), 0x0000FFu);
    EXPECT_EQ(At(39, 29), 0x0000FFu);
    EXPECT_EQ(At(40, 30), kWhite);

    // OPAQUE mode fills the text's own cell; TRANSPARENT leaves the background.
    Clear();
    SIZE size{};
    GetTextExtentPoint32W(dc_, u"Easy", 4, &size);
    ExtTextOutW(dc_, 50, 50, 0, nullptr, u"Easy", 4, nullptr);
    // The background mode has not been set yet in this test, so this also checks that a new DC
    // starts out opaque.
    EXPECT_EQ(At(50, 50), 0x0000FFu);
    EXPECT_EQ(At(50 + size.cx - 1, 50 + size.cy - 1), 0x0000FFu);
    EXPECT_EQ(At(50 + size.cx, 50), kWhite);
    Clear();
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, RGB(255, 0, 0));
    ExtTextOutW(dc_, 50, 50, 0, nullptr, u"Easy", 4, nullptr);
    EXPECT_EQ(At(50, 50), kWhite);
    bool red = false;
    for (uint32_t pixel : surface_.pixels) {
        red |= pixel == 0xFF0000;
    }
    EXPECT_TRUE(red);

    Clear();
    // The bottom lies below the surface on purpose harmlessly, so the right edge at 55, five
    // pixels into the text, does the cutting.
    RECT clip{0, 0, 55, 200};
    ExtTextOutW(dc_, 50, 50, ETO_CLIPPED, &clip, u"Easy", 4, nullptr);
    EXPECT_LE(Ink().right, 55);
    EXPECT_FALSE(ExtTextOutW(dc_, 0, 0, 0, nullptr, nullptr, 3, nullptr));
}

TEST_F(TextTest, TabsExpandToEightAverageCharactersOnlyWhenAsked) {
    // The "a" ends before the first tab stop, so "b" starts at eight average widths, however wide
    // "a" is.
    EXPECT_EQ(Width(u"a\tb", DT_SINGLELINE | DT_EXPANDTABS),
              8 * metrics_.tmAveCharWidth + Width(u"b"));
    // Unexpanded, a tab is a control character and shows nothing.
    EXPECT_EQ(Width(u"a\tb"), Width(u"ab"));
    RECT rect{0, 0, 150, 20};
    DrawTextW(dc_, u"\t\r", -1, &rect, DT_SINGLELINE);
    // A right side of 0 is the mark of a blank surface: neither control character may draw a box.
    EXPECT_EQ(Ink().right, 0);
}

TEST_F(TextTest, ExtTextOutPlacesCharactersByTheAdvancesGiven) {
    SetBkMode(dc_, TRANSPARENT);
    // The first advance puts the second "i" at x 40, whatever the glyph's own width, and leaves
    // the middle near x 20 blank.
    const int advances[] = {40, 0};
    ExtTextOutW(dc_, 0, 0, 0, nullptr, u"ii", 2, advances);
    RECT ink = Ink();
    EXPECT_LT(ink.left, 5);
    EXPECT_GE(ink.right, 40);
    EXPECT_EQ(At(20, metrics_.tmAscent - 2), kWhite);
}

TEST_F(TextTest, BadArgumentsGetZero) {
    RECT rect{0, 0, 10, 10};
    EXPECT_EQ(DrawTextW(dc_, u"x", -1, nullptr, 0), 0);
    EXPECT_EQ(DrawTextW(dc_, nullptr, 3, &rect, 0), 0);
    // A pen handle passed as a DC must be refused by its kind.
    EXPECT_EQ(DrawTextW(reinterpret_cast<HDC>(GetStockObject(BLACK_PEN)), u"x", -1, &rect, 0), 0);
    EXPECT_EQ(DrawTextW(dc_, u"", -1, &rect, DT_CALCRECT), 0);
    // Measuring an empty text pulls the bottom up from 10 to the top at 0.
    EXPECT_EQ(rect.bottom, 0);
    EXPECT_FALSE(GetTextMetricsW(dc_, nullptr));
}

}  // namespace
