// SPDX-License-Identifier: MIT
// Fonts: face names matched to installed fonts, FreeType faces at one pixel size each, their
// metrics and a cache of rendered glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ce/gdi.h"
#include "gdi/objects.h"

namespace ce::gdi {

// One rendered character: coverage 0..255 a pixel (0 or 255, as every face is drawn
// bi-level), placed relative to the pen position on the baseline.
struct Glyph {
    int advance = 0;
    int left = 0;  // from the pen position to the first column
    int top = 0;   // from the baseline up to the first row
    int width = 0;
    int height = 0;
    // The columns that have ink, from the pen position; inkLeft == inkRight when none has.
    int inkLeft = 0;
    int inkRight = 0;
    // How far hinting moved the outline's left and right edges, in 1/64 pixel.
    int leftEdgeShift = 0;
    int rightEdgeShift = 0;
    std::vector<uint8_t> coverage;
};

struct FaceRecord;  // the FreeType face, owned

// A matched font at one pixel size. Shared by every font object that asks for the same file
// and size, and kept for the life of the process: dialogs create the same few fonts again and
// again. The file is opened when the font is first used, not when it is created: every DC
// starts with the stock font, and most never draw text. Its metrics and rendered glyphs stay
// when the face is closed (UnloadFontRasterizer); a glyph not rendered yet opens it again.
class FontInstance {
public:
    FontInstance(std::string file, int faceIndex, int pixelsPerEm);
    ~FontInstance();
    FontInstance(const FontInstance&) = delete;
    FontInstance& operator=(const FontInstance&) = delete;

    // Opens the face on first use; false when its file cannot be read as a font.
    bool Loaded();
    // Renders the printable ASCII characters not rendered yet when the font has been used, so
    // that the text to come (the digits of a clock, a typed name) seldom needs the face again.
    void RenderPrintableAscii();
    // Closes the face; the metrics and rendered glyphs stay.
    void CloseFace();
    // The metrics, all zero when the face could not be loaded.
    const TEXTMETRICW& Metrics();
    // The installed family that was matched ("Liberation Serif").
    std::string FamilyName();
    // The glyph of a character, rendered once and then kept.
    const Glyph& GlyphFor(char32_t character);
    // How far the pen moves from `character` when `next` follows it (0 at the end of a run):
    // the glyph's advance, corrected for the edges hinting moved and opened where the two
    // glyphs' ink would have no background column between them.
    int AdvanceBefore(char32_t character, char32_t next);

private:
    // The open face, opened again when it was closed; null when it cannot be.
    FaceRecord* OpenedFace();
    void ComputeMetrics();
    Glyph Render(char32_t character);

    std::string file_;
    int faceIndex_ = 0;
    int pixelsPerEm_ = 0;
    bool opened_ = false;  // whether opening the face was tried
    bool loaded_ = false;  // whether that worked
    std::unique_ptr<FaceRecord> face_;
    std::string familyName_;
    TEXTMETRICW metrics_{};
    std::unordered_map<char32_t, Glyph> glyphs_;
};

// The largest pixels per em at which the font in `file` has a cell (ascent plus descent) of
// at most `cellHeight` pixels.
int PixelsPerEmForCellHeight(const std::string& file, int faceIndex, int cellHeight);

// The font object for a logical font; its instance is null when no installed font matches.
FontObject MakeFontObject(const LOGFONTW& logFont);
// The UI font at 8 points: the stock SYSTEM_FONT and every DC's initial font.
LOGFONTW DefaultFontSpec();
// The font a DC draws text with (its selected font, else the stock one), or null.
FontInstance* DcFont(const DcObject& dc);
// Whether the DC's font draws underlined.
bool DcFontUnderlined(const DcObject& dc);
// Lets go of FreeType and every open face, after rendering the printable ASCII characters of
// each font in use: the desktop host calls it when idle, so that a window showing text holds
// no rasterizer. True when FreeType was loaded.
bool UnloadFontRasterizer();
// Whether FreeType is loaded: a glyph or font not rendered before loads it.
bool FontRasterizerLoaded();

}  // namespace ce::gdi
