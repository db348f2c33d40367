// SPDX-License-Identifier: MIT
// Reads the game board off a screenshot by matching every cell against the library's pictures.
#include "support/board_screen.h"

#include <algorithm>

#include "ce/windows.h"
#include "kernel/modules.h"

namespace ce::test {

// Turns the library's palette bitmaps into vectors of 0x00RRGGBB pixels once, when a BoardReader
// is built, and names a cell of a screenshot by comparing its 17 by 22 pixels with them. Read cuts
// the cell out and tries plain and inverted faces, then edges, then faces under the cursor's
// frame; Faces runs Read over the playable cells and keeps the face numbers. Cut cells and
// pictures must share row-by-row order and colour layout, as nearly every match is plain vector
// equality.
static std::vector<uint32_t> Expand(const CeBitmapData& data) {
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(data.width) * data.height);
    for (int i = 0; i < data.width * data.height; ++i) {
        uint32_t pixel = 0;
        // The palette is searched by key, not indexed; a pixel whose key has no entry stays 0,
        // which is black.
        for (int p = 0; p < data.paletteSize; ++p) {
            if (data.palette[p].key == data.pixels[i]) {
                const CePaletteEntry& entry = data.palette[p];
                // Red 0xFF, green 0x80 and blue 0 become 0xFF8000.
                pixel = (uint32_t{entry.red} << 16) | (uint32_t{entry.green} << 8) | entry.blue;
            }
        }
        pixels.push_back(pixel);
    }
    return pixels;
}

static std::vector<uint32_t> LoadPicture(HINSTANCE module, int id) {
    const void* data = ce::kernel::FindResourceData(module, RT_BITMAP, id);
    return data ? Expand(*static_cast<const CeBitmapData*>(data)) : std::vector<uint32_t>();
}

BoardReader::BoardReader() {
    HINSTANCE library = LoadLibraryW(u"quenzolar.dll");
    for (int face = 0; face < 36; ++face) {
        // The place in the vector is the face number, so face 35 comes from resource 141; a
        // picture that is not found still takes its place.
        faces_.push_back(LoadPicture(library, 106 + face));
    }
    for (int edge = 0; edge < 8; ++edge) {
        edges_.push_back(LoadPicture(library, 144 + edge));
    }
}

static std::vector<uint32_t> CutCell(const Image& shot, int x0, int y0) {
    std::vector<uint32_t> cell;
    cell.reserve(17 * 22);
    for (int y = y0; y < y0 + 22; ++y) {
        for (int x = x0; x < x0 + 17; ++x) {
            bool inside = x >= 0 && y >= 0 && x < shot.width && y < shot.height;
            // The filler has its top byte set, which no expanded picture pixel has, so a cell
            // reaching outside the screenshot cannot equal a picture directly.
            cell.push_back(inside ? shot.At(x, y) : 0xFFFFFFFF);
        }
    }
    return cell;
}

static std::vector<uint32_t> Inverted(const std::vector<uint32_t>& pixels) {
    std::vector<uint32_t> inverted(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        // The mask clears the top byte that ~ sets: 0xFF8000 becomes 0x007FFF.
        inverted[i] = ~pixels[i] & 0x00FFFFFF;
    }
    return inverted;
}

// The keyboard cursor's frame: a band of two orange pixels along the cell's edge and a black
// line inside it. 0 and 1 are the band's rings, 2 the line's, 3 and more inside the frame.
constexpr uint32_t kCursorBand = 0xFF8000;
constexpr uint32_t kCursorLine = 0x000000;

static int RingOf(size_t index) {
    const int x = static_cast<int>(index % 17);
    const int y = static_cast<int>(index / 17);
    // The distance to the nearest edge: index 37 is x 3, y 2, so ring 2, the black line.
    return std::min({x, y, 16 - x, 21 - y});
}

// Whether `cell` shows the frame over `face` or its inverted picture.
static bool FramedOver(const std::vector<uint32_t>& cell, const std::vector<uint32_t>& face,
                       bool inverted) {
    for (size_t i = 0; i < cell.size(); ++i) {
        const int ring = RingOf(i);
        const uint32_t expected = ring < 2    ? kCursorBand
                                  : ring == 2 ? kCursorLine
                                  : inverted  ? ~face[i] & 0x00FFFFFF
                                              : face[i];
        if (cell[i] != expected) {
            return false;
        }
    }
    return true;
}

CellPicture BoardReader::Read(const Image& shot, const BoardGeometry& geometry, int col,
                              int row) const {
    std::vector<uint32_t> cell = CutCell(shot, geometry.CellX(col), geometry.CellY(row));
    // Inverting the cell once saves inverting every face.
    const std::vector<uint32_t> inverted = Inverted(cell);
    for (int face = 0; face < static_cast<int>(faces_.size()); ++face) {
        if (cell == faces_[face]) {
            return {CellPicture::Kind::Face, face};
        }
        if (inverted == faces_[face]) {
            return {CellPicture::Kind::InvertedFace, face};
        }
    }
    for (int edge = 0; edge < static_cast<int>(edges_.size()); ++edge) {
        if (cell == edges_[edge]) {
            return {CellPicture::Kind::Edge, edge};
        }
    }
    // Tried last, because the three outer rings of the face are hidden and cannot tell faces
    // apart; the lowest matching number wins. Edge pieces are not tried under a frame.
    for (int face = 0; face < static_cast<int>(faces_.size()); ++face) {
        if (FramedOver(cell, faces_[face], false)) {
            return {CellPicture::Kind::Face, face, true};
        }
        if (FramedOver(cell, faces_[face], true)) {
            return {CellPicture::Kind::InvertedFace, face, true};
        }
    }
    return {};
}

std::vector<int> BoardReader::Faces(const Image& shot, const BoardGeometry& geometry) const {
    std::vector<int> faces;
    for (int col = 1; col <= geometry.cols; ++col) {
        for (int row = 1; row <= geometry.rows; ++row) {
            CellPicture picture = Read(shot, geometry, col, row);
            bool isFace = picture.kind == CellPicture::Kind::Face ||
                          picture.kind == CellPicture::Kind::InvertedFace;
            // The kind decides, since an edge piece has an index too. With 8 rows, cell (2, 3)
            // lands at place 10.
            faces.push_back(isFace ? picture.index : -1);
        }
    }
    return faces;
}

}  // namespace ce::test
