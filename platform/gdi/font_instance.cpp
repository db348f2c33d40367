// SPDX-License-Identifier: MIT
// A FreeType face at one pixel size: Windows-style text metrics and the rendered-glyph cache,
// which outlives the face: the face is opened again only for a glyph not rendered before.
#include <ft2build.h>
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <memory>

#include "gdi/fonts.h"
#include "gdi/freetype_library.h"

namespace ce::gdi {

// An open face and the loading of FreeType it came from.
struct FaceRecord {
    FaceRecord(std::shared_ptr<FreeType> owner, FT_Face opened)
        : freeType(std::move(owner)), face(opened) {}
    ~FaceRecord() { freeType->Calls().doneFace(face); }
    FaceRecord(const FaceRecord&) = delete;
    FaceRecord& operator=(const FaceRecord&) = delete;
    const FreeTypeCalls& Calls() const { return freeType->Calls(); }
    std::shared_ptr<FreeType> freeType;
    FT_Face face;
};

// Opens face `faceIndex` of `file`, or gives null.
std::unique_ptr<FaceRecord> OpenFace(const std::string& file, int faceIndex) {
    std::shared_ptr<FreeType> freeType = FreeType::Acquire();
    FT_Face face = nullptr;
    if (freeType == nullptr ||
        freeType->Calls().newFace(freeType->Library(), file.c_str(), faceIndex, &face) != 0) {
        return nullptr;
    }
    return std::make_unique<FaceRecord>(std::move(freeType), face);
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
CellUnits CellUnitsOf(const FaceRecord& record) {
    FT_Face face = record.face;
    CellUnits cell{face->ascender, -face->descender, 0};
    if (const auto* os2 =
            static_cast<const TT_OS2*>(record.Calls().getSfntTable(face, FT_SFNT_OS2))) {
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

// Every face is drawn the same way, chosen for 11- and 12-pixel text on the 240x320 screen
// after looking at the three dialog faces at 1x and scaled 4x:
// - bi-level, so that every pixel is the text colour or the background, the look of the
//   device's screen; grey smoothing at these sizes blurs stems over two columns and leaves
//   faint pixels in the gaps between glyphs;
// - FreeType's own hinter at the bi-level target, which snaps stems, edges and advance widths
//   to whole pixels in both directions. The fonts' own bi-level instructions leave glyphs
//   touching in most words at these sizes ("00" and "44" joined, "S" a "5" in the serif
//   face).
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_MONO | FT_LOAD_FORCE_AUTOHINT;

// The first and last columns of the glyph's bitmap with any coverage.
void MeasureInk(Glyph& glyph) {
    int first = glyph.width;
    int last = -1;
    for (int row = 0; row < glyph.height; ++row) {
        for (int column = 0; column < glyph.width; ++column) {
            if (glyph.coverage[static_cast<size_t>(row) * glyph.width + column] != 0) {
                first = std::min(first, column);
                last = std::max(last, column);
            }
        }
    }
    if (last >= first) {
        glyph.inkLeft = glyph.left + first;
        glyph.inkRight = glyph.left + last + 1;
    }
}

}  // namespace

FontInstance::FontInstance(std::string file, int faceIndex, int pixelsPerEm)
    : file_(std::move(file)), faceIndex_(faceIndex), pixelsPerEm_(pixelsPerEm) {}

FontInstance::~FontInstance() = default;

bool FontInstance::Loaded() {
    if (!opened_) {
        opened_ = true;
        if (OpenedFace() != nullptr) {
            loaded_ = true;
            familyName_ = face_->face->family_name != nullptr ? face_->face->family_name : "";
            ComputeMetrics();
        }
    }
    return loaded_;
}

FaceRecord* FontInstance::OpenedFace() {
    if (face_ == nullptr) {
        std::unique_ptr<FaceRecord> face = OpenFace(file_, faceIndex_);
        if (face != nullptr &&
            face->Calls().setPixelSizes(face->face, 0, static_cast<FT_UInt>(pixelsPerEm_)) == 0) {
            face_ = std::move(face);
        }
    }
    return face_.get();
}

void FontInstance::CloseFace() {
    face_.reset();
}

void FontInstance::RenderPrintableAscii() {
    if (loaded_) {
        for (char32_t character = U' '; character <= U'~'; ++character) {
            GlyphFor(character);
        }
    }
}

const TEXTMETRICW& FontInstance::Metrics() {
    Loaded();
    return metrics_;
}

// The cell is the font's Windows ascent and descent (OS/2 usWinAscent and usWinDescent), as
// the metric-compatible fonts promise, so that text lines up as the dialogs were laid out.
void FontInstance::ComputeMetrics() {
    FT_Face face = face_->face;
    int pixelsPerEm = pixelsPerEm_;
    int unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    CellUnits cell = CellUnitsOf(*face_);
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
    CellUnits cell = CellUnitsOf(*record);
    long cellUnits = cell.ascent + cell.descent;
    int unitsPerEm = face->units_per_EM;
    if (cellUnits <= 0 || unitsPerEm <= 0) {
        return cellHeight;
    }
    // The largest size whose cell still fits, as rounding the cell's parts up may overshoot.
    auto cellAt = [&](int pixelsPerEm) {
        return UnitsToPixelsUp(cell.ascent, pixelsPerEm, unitsPerEm) +
               UnitsToPixelsUp(cell.descent, pixelsPerEm, unitsPerEm);
    };
    int pixelsPerEm = static_cast<int>(static_cast<long>(cellHeight) * unitsPerEm / cellUnits) + 1;
    while (pixelsPerEm > 1 && cellAt(pixelsPerEm) > cellHeight) {
        --pixelsPerEm;
    }
    return pixelsPerEm;
}

std::string FontInstance::FamilyName() {
    Loaded();
    return familyName_;
}

const Glyph& FontInstance::GlyphFor(char32_t character) {
    auto found = glyphs_.find(character);
    if (found == glyphs_.end()) {
        found = glyphs_.emplace(character, Render(character)).first;
    }
    return found->second;
}

// Two corrections between neighbouring glyphs. Snapping each glyph's edges to whole pixels
// moves them by up to half a pixel; where the right edge of one and the left edge of the
// next moved apart (or together) by more than half a pixel in all, the pen takes a pixel
// back (or gives one), which keeps words at the font's own width. And the fonts' side
// bearings at 11 or 12 pixels round to nothing for some pairs ("44", "rt", "Ex"), whose ink
// would touch and read as one shape: such a pair is opened to one background column.
int FontInstance::AdvanceBefore(char32_t character, char32_t next) {
    const Glyph& glyph = GlyphFor(character);
    if (next == 0 || glyph.inkLeft == glyph.inkRight) {
        return glyph.advance;
    }
    const Glyph& following = GlyphFor(next);
    if (following.inkLeft == following.inkRight) {
        return glyph.advance;
    }
    int advance = glyph.advance;
    int edgesMoved = glyph.rightEdgeShift - following.leftEdgeShift;
    if (edgesMoved > 32) {
        --advance;
    } else if (edgesMoved < -31) {
        ++advance;
    }
    int gap = advance + following.inkLeft - glyph.inkRight;
    return advance + std::max(0, 1 - gap);
}

Glyph FontInstance::Render(char32_t character) {
    Glyph glyph;
    // Control characters (a tab DrawTextW does not expand, a stray line break) show nothing
    // rather than the font's missing-glyph box.
    FaceRecord* record = Loaded() && character >= U' ' ? OpenedFace() : nullptr;
    if (record == nullptr) {
        return glyph;
    }
    FT_Face face = record->face;
    const FreeTypeCalls& calls = record->Calls();
    FT_UInt index = calls.getCharIndex(face, character);
    if (calls.loadGlyph(face, index, kLoadFlags) != 0 ||
        calls.renderGlyph(face->glyph, FT_RENDER_MODE_MONO) != 0) {
        return glyph;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.leftEdgeShift = static_cast<int>(slot->lsb_delta);
    glyph.rightEdgeShift = static_cast<int>(slot->rsb_delta);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
    for (int row = 0; row < glyph.height; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        uint8_t* target = &glyph.coverage[static_cast<size_t>(row) * glyph.width];
        for (int column = 0; column < glyph.width; ++column) {
            target[column] = (source[column >> 3] & (0x80 >> (column & 7))) ? 255 : 0;
        }
    }
    MeasureInk(glyph);
    return glyph;
}

}  // namespace ce::gdi
