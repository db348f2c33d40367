// A FreeType face at one pixel size: Windows-style text metrics and the rendered-glyph cache.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "gdi/fonts.h"

namespace ce::gdi {

struct FaceRecord {
    explicit FaceRecord(FT_Face opened) : face(opened) {}
    ~FaceRecord() { FT_Done_Face(face); }
    FaceRecord(const FaceRecord&) = delete;
    FaceRecord& operator=(const FaceRecord&) = delete;
    FT_Face face;
};

namespace {

// The FreeType library, opened on first use and closed at exit.
class FreeTypeLibrary {
public:
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
        }
    }
    ~FreeTypeLibrary() {
        if (library_ != nullptr) {
            FT_Done_FreeType(library_);
        }
    }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
    FT_Library Get() const { return library_; }

private:
    FT_Library library_ = nullptr;
};

FT_Library Library() {
    static FreeTypeLibrary library;
    return library.Get();
}

// Font units to whole pixels, rounded up as the cell must hold every glyph.
LONG UnitsToPixelsUp(long units, int pixelsPerEm, int unitsPerEm) {
    return static_cast<LONG>(std::ceil(static_cast<double>(units) * pixelsPerEm / unitsPerEm));
}

// The face's cell in font units: the Windows ascent and descent when the face has them.
struct CellUnits {
    long ascent;
    long descent;
    long averageWidth;  // 0 when unknown
};
CellUnits CellUnitsOf(FT_Face face) {
    CellUnits cell{face->ascender, -face->descender, 0};
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            cell.ascent = os2->usWinAscent;
            cell.descent = os2->usWinDescent;
        }
        cell.averageWidth = os2->xAvgCharWidth;
    }
    return cell;
}

LONG UnitsToPixels(long units, int pixelsPerEm, int unitsPerEm) {
    return static_cast<LONG>(std::lround(static_cast<double>(units) * pixelsPerEm / unitsPerEm));
}

}  // namespace

// Experiment switch while choosing the rendering (removed once chosen).
struct RenderChoice {
    FT_Int32 loadFlags;
    FT_Render_Mode renderMode;
};
RenderChoice ChosenRendering() {
    const char* mode = std::getenv("CE_GLYPH_MODE");
    std::string name = mode ? mode : "mono";
    if (name == "light") return {FT_LOAD_TARGET_LIGHT, FT_RENDER_MODE_LIGHT};
    if (name == "normal") return {FT_LOAD_TARGET_NORMAL, FT_RENDER_MODE_NORMAL};
    if (name == "autolight") return {FT_LOAD_TARGET_LIGHT | FT_LOAD_FORCE_AUTOHINT, FT_RENDER_MODE_LIGHT};
    if (name == "autonormal") return {FT_LOAD_TARGET_NORMAL | FT_LOAD_FORCE_AUTOHINT, FT_RENDER_MODE_NORMAL};
    if (name == "automono") return {FT_LOAD_TARGET_MONO | FT_LOAD_FORCE_AUTOHINT, FT_RENDER_MODE_MONO};
    if (name == "nohint") return {FT_LOAD_NO_HINTING, FT_RENDER_MODE_NORMAL};
    return {FT_LOAD_TARGET_MONO, FT_RENDER_MODE_MONO};
}

FontInstance::FontInstance(const std::string& file, int faceIndex, int pixelsPerEm) {
    FT_Face face = nullptr;
    if (Library() == nullptr || FT_New_Face(Library(), file.c_str(), faceIndex, &face) != 0) {
        return;
    }
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelsPerEm)) != 0) {
        FT_Done_Face(face);
        return;
    }
    face_ = std::make_unique<FaceRecord>(face);
    ComputeMetrics(pixelsPerEm);
}

FontInstance::~FontInstance() = default;

// The cell is the font's Windows ascent and descent (OS/2 usWinAscent and usWinDescent), as
// the metric-compatible fonts promise, so that text lines up as the dialogs were laid out.
void FontInstance::ComputeMetrics(int pixelsPerEm) {
    FT_Face face = face_->face;
    int unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    CellUnits cell = CellUnitsOf(face);
    metrics_.tmAscent = UnitsToPixelsUp(cell.ascent, pixelsPerEm, unitsPerEm);
    metrics_.tmDescent = UnitsToPixelsUp(cell.descent, pixelsPerEm, unitsPerEm);
    metrics_.tmHeight = metrics_.tmAscent + metrics_.tmDescent;
    metrics_.tmInternalLeading = std::max<LONG>(0, metrics_.tmHeight - pixelsPerEm);
    metrics_.tmExternalLeading = 0;
    metrics_.tmMaxCharWidth = UnitsToPixels(face->max_advance_width, pixelsPerEm, unitsPerEm);
    metrics_.tmAveCharWidth = cell.averageWidth > 0
                                  ? UnitsToPixels(cell.averageWidth, pixelsPerEm, unitsPerEm)
                                  : GlyphFor(U'x').advance;
}

int PixelsPerEmForCellHeight(const std::string& file, int faceIndex, int cellHeight) {
    FT_Face face = nullptr;
    if (Library() == nullptr || FT_New_Face(Library(), file.c_str(), faceIndex, &face) != 0) {
        return cellHeight;
    }
    FaceRecord record(face);
    CellUnits cell = CellUnitsOf(face);
    long cellUnits = cell.ascent + cell.descent;
    int unitsPerEm = face->units_per_EM;
    if (cellUnits <= 0 || unitsPerEm <= 0) {
        return cellHeight;
    }
    return static_cast<int>(std::lround(static_cast<double>(cellHeight) * unitsPerEm / cellUnits));
}

const Glyph& FontInstance::GlyphFor(char32_t character) {
    auto found = glyphs_.find(character);
    if (found == glyphs_.end()) {
        found = glyphs_.emplace(character, Render(character)).first;
    }
    return found->second;
}

Glyph FontInstance::Render(char32_t character) {
    Glyph glyph;
    if (face_ == nullptr) {
        return glyph;
    }
    FT_Face face = face_->face;
    FT_UInt index = FT_Get_Char_Index(face, character);
    static RenderChoice choice = ChosenRendering();
    if (FT_Load_Glyph(face, index, choice.loadFlags) != 0 ||
        FT_Render_Glyph(face->glyph, choice.renderMode) != 0) {
        return glyph;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
    for (int row = 0; row < glyph.height; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        uint8_t* target = &glyph.coverage[static_cast<size_t>(row) * glyph.width];
        for (int column = 0; column < glyph.width; ++column) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                target[column] = (source[column >> 3] & (0x80 >> (column & 7))) ? 255 : 0;
            } else {
                target[column] = source[column];
            }
        }
    }
    return glyph;
}

}  // namespace ce::gdi
