// SPDX-License-Identifier: MIT
// The font rasterizer let go of and loaded again: glyphs rendered after FreeType was unloaded
// are the ones it rendered before, the printable ASCII characters need no new load, and a face
// that is not one of the device's own is found through fontconfig.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/fontconfig_match.h"
#include "gdi/fonts.h"
#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

// Compares the placement, the ink bounds, the edge shifts and the coverage of two glyphs with
// EXPECT, so one differing glyph reports all its mismatches. The code point goes into the trace as
// a number, such as 65 for 'A'.
void ExpectSameGlyph(const ce::gdi::Glyph& a, const ce::gdi::Glyph& b, char32_t character) {
    SCOPED_TRACE(static_cast<uint32_t>(character));
    EXPECT_EQ(a.advance, b.advance);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.inkLeft, b.inkLeft);
    EXPECT_EQ(a.inkRight, b.inkRight);
    EXPECT_EQ(a.leftEdgeShift, b.leftEdgeShift);
    EXPECT_EQ(a.rightEdgeShift, b.rightEdgeShift);
    EXPECT_EQ(a.coverage, b.coverage);
}

// Gives an empty string when fontconfig has no match, so a caller has to check the path before it
// opens a font with it.
std::string DeviceFaceFile() {
    std::optional<ce::gdi::FontFile> file =
        ce::gdi::MatchThroughFontconfig("Liberation Sans", false, false);
    return file ? file->path : "";
}

TEST(FontUnloadTest, FontconfigFindsTheFilesOfFacesNotLookedUpByPath) {
    std::optional<ce::gdi::FontFile> file =
        ce::gdi::MatchThroughFontconfig("Liberation Serif", true, false);
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(file->path.ends_with("LiberationSerif-Bold.ttf")) << file->path;
}

TEST(FontUnloadTest, GlyphsRenderedAfterFreeTypeWasUnloadedAreTheOnesRenderedBefore) {
    std::string path = DeviceFaceFile();
    ASSERT_FALSE(path.empty());
    const std::u32string characters = U"Ag0\u00e9\u03a9\u20ac";
    ce::gdi::FontInstance before(path, 0, 12);
    // Opened from the same file and size as `before`, but asked for no glyph until the rasterizer
    // is gone.
    ce::gdi::FontInstance after(path, 0, 12);
    ASSERT_TRUE(before.Loaded());
    ASSERT_TRUE(after.Loaded());
    std::vector<ce::gdi::Glyph> rendered;
    for (char32_t character : characters) {
        rendered.push_back(before.GlyphFor(character));
    }
    // Both instances close their faces before the unload; the assertion after it needs the
    // rasterizer really gone, or the comparison below would prove nothing.
    before.CloseFace();
    after.CloseFace();
    ce::gdi::UnloadFontRasterizer();
    ASSERT_FALSE(ce::gdi::FontRasterizerLoaded());

    for (size_t i = 0; i < characters.size(); ++i) {
        ExpectSameGlyph(after.GlyphFor(characters[i]), rendered[i], characters[i]);
    }
    // No explicit load is made here: asking `after` for glyphs was enough to bring the rasterizer
    // back.
    EXPECT_TRUE(ce::gdi::FontRasterizerLoaded());
    const TEXTMETRICW& a = before.Metrics();
    const TEXTMETRICW& b = after.Metrics();
    EXPECT_EQ(a.tmHeight, b.tmHeight);
    EXPECT_EQ(a.tmAscent, b.tmAscent);
    EXPECT_EQ(a.tmAveCharWidth, b.tmAveCharWidth);
    EXPECT_EQ(before.FamilyName(), after.FamilyName());
}

class FontUnloadDrawTest : public SurfaceTest {
protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        // The zeroed structure also ends the face name, because the copy below writes only the six
        // characters of "Tahoma" and no terminator.
        LOGFONTW logFont{};
        logFont.lfHeight = -11;
        std::u16string_view face = u"Tahoma";
        std::copy(face.begin(), face.end(), logFont.lfFaceName);
        font_ = CreateFontIndirectW(&logFont);
        ASSERT_NE(font_, nullptr);
        SelectObject(dc_, font_);
    }
    void TearDown() override {
        // The font must be out of the DC before it is deleted, and the DC exists only until the
        // base class's TearDown.
        SelectObject(dc_, GetStockObject(SYSTEM_FONT));
        DeleteObject(font_);
        SurfaceTest::TearDown();
    }
    std::vector<uint32_t> Drawn(std::u16string_view text) {
        // Starts each drawing from an all-white surface, so two results differ only through the
        // text drawn. The pixels are returned as a copy that later drawings leave alone.
        surface_.pixels.assign(surface_.pixels.size(), kWhite);
        ExtTextOutW(dc_, 2, 2, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
        return surface_.pixels;
    }

    HFONT font_ = nullptr;
};

TEST_F(FontUnloadDrawTest, PrintableAsciiIsRenderedBeforeTheUnloadAndDrawsTheSameAfterIt) {
    std::vector<uint32_t> game = Drawn(u"Game");
    EXPECT_TRUE(ce::gdi::UnloadFontRasterizer());
    // The second call has nothing left to unload and says so with false.
    EXPECT_FALSE(ce::gdi::UnloadFontRasterizer());

    EXPECT_EQ(Drawn(u"Game"), game);
    // Most of these characters were not drawn before the unload, so their glyphs must have been
    // made ready without being asked for. The é below is outside that range and forces a load.
    Drawn(u"0123456789 ~Hint, Undo!");
    EXPECT_FALSE(ce::gdi::FontRasterizerLoaded());
    Drawn(u"\u00e9");
    EXPECT_TRUE(ce::gdi::FontRasterizerLoaded());
}

}  // namespace
