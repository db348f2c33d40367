// A FreeType face at one pixel size: Windows-style text metrics and the rendered-glyph cache.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_MODULE_H
#include FT_DRIVER_H

#include <algorithm>
#include <cmath>
#include <memory>

#include "gdi/fonts.h"

namespace ce::gdi {

// The FreeType library, opened on first use with the classic TrueType interpreter (see the
// rendering choice below). Every face holds a share of it, so that faces
// kept in caches until exit are closed before the library.
class FreeTypeLibrary {
public:
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
        }
        if (library_ != nullptr) {
            FT_UInt version = TT_INTERPRETER_VERSION_35;
            FT_Property_Set(library_, "truetype", "interpreter-version", &version);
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

std::shared_ptr<FreeTypeLibrary> SharedLibrary() {
    static auto library = std::make_shared<FreeTypeLibrary>();
    return library;
}

// An open face and the library it came from.
struct FaceRecord {
    FaceRecord(std::shared_ptr<FreeTypeLibrary> owner, FT_Face opened)
        : library(std::move(owner)), face(opened) {}
    ~FaceRecord() { FT_Done_Face(face); }
    FaceRecord(const FaceRecord&) = delete;
    FaceRecord& operator=(const FaceRecord&) = delete;
    std::shared_ptr<FreeTypeLibrary> library;
    FT_Face face;
};

// Opens face `faceIndex` of `file`, or gives null.
std::unique_ptr<FaceRecord> OpenFace(const std::string& file, int faceIndex) {
    std::shared_ptr<FreeTypeLibrary> library = SharedLibrary();
    FT_Face face = nullptr;
    if (library->Get() == nullptr ||
        FT_New_Face(library->Get(), file.c_str(), faceIndex, &face) != 0) {
        return nullptr;
    }
    return std::make_unique<FaceRecord>(std::move(library), face);
}

namespace {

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

// How glyphs are rendered, chosen by looking at the three dialog faces at 9 to 11 pixels on
// white and on light grey, at 1x and scaled 3x as the desktop window shows them:
// - bi-level (mono) hinting is the crispest, but Liberation Serif's hints at 11 pixels turn
//   "S" into a "5" and notch the "0";
// - light hinting keeps the outlines' horizontal positions, so vertical stems straddle two
//   pixel columns and the text looks soft;
// - full hinting with the classic (v35) bytecode interpreter and grey anti-aliasing snaps
//   stems to whole pixels in both directions, keeping them sharp and black, with grey only on
//   curves and diagonals. That reads best and is what the device uses.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_NORMAL;
constexpr FT_Render_Mode kRenderMode = FT_RENDER_MODE_NORMAL;

}  // namespace

FontInstance::FontInstance(const std::string& file, int faceIndex, int pixelsPerEm) {
    std::unique_ptr<FaceRecord> face = OpenFace(file, faceIndex);
    if (face == nullptr ||
        FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixelsPerEm)) != 0) {
        return;
    }
    face_ = std::move(face);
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
    std::unique_ptr<FaceRecord> record = OpenFace(file, faceIndex);
    if (record == nullptr) {
        return cellHeight;
    }
    FT_Face face = record->face;
    CellUnits cell = CellUnitsOf(face);
    long cellUnits = cell.ascent + cell.descent;
    int unitsPerEm = face->units_per_EM;
    if (cellUnits <= 0 || unitsPerEm <= 0) {
        return cellHeight;
    }
    return static_cast<int>(std::lround(static_cast<double>(cellHeight) * unitsPerEm / cellUnits));
}

std::string FontInstance::FamilyName() const {
    return face_ != nullptr && face_->face->family_name != nullptr ? face_->face->family_name : "";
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
    if (FT_Load_Glyph(face, index, kLoadFlags) != 0 ||
        FT_Render_Glyph(face->glyph, kRenderMode) != 0) {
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
