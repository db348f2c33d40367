// SPDX-License-Identifier: MIT
// Reads the game board off a screenshot of the device: which face picture, inverted face or
// edge piece every cell shows, matched pixel for pixel against the library's pictures, and
// where the keyboard cursor's frame is.
#pragma once

#include <vector>

#include "support/scenario.h"

namespace ce::test {

struct BoardGeometry {
    int cols;     // playable columns
    int rows;     // playable rows
    int originX;  // top-left pixel of cell (1, 1) in the window's client area
    int originY;

    static BoardGeometry Small() { return {9, 8, 50, 35}; }
    static BoardGeometry Large() { return {12, 12, 28, 1}; }
    // Screen position of the top-left pixel of cell (col, row); the client area starts at y 26.
    int CellX(int col) const { return originX + (col - 1) * 17; }
    int CellY(int row) const { return 26 + originY + (row - 1) * 22; }
    int CenterX(int col) const { return CellX(col) + 8; }
    int CenterY(int row) const { return CellY(row) + 11; }
};

struct CellPicture {
    enum class Kind { Face, InvertedFace, Edge, Unknown };
    Kind kind = Kind::Unknown;
    int index = -1;       // face 0..35 or edge piece 0..7
    bool framed = false;  // the keyboard cursor's frame is drawn over the face

    bool operator==(const CellPicture&) const = default;
};

class BoardReader {
public:
    // Loads the 36 faces and 8 edge pieces from the library's resources.
    BoardReader();
    // What cell (col, row) shows; border cells (col or row one past the playable area) too.
    CellPicture Read(const Image& shot, const BoardGeometry& geometry, int col, int row) const;
    // The faces of the playable cells, column by column (faces[(col-1)*rows + row-1]), -1 for
    // a cell that shows no face (an edge piece); an inverted face counts as its face.
    std::vector<int> Faces(const Image& shot, const BoardGeometry& geometry) const;

private:
    std::vector<std::vector<uint32_t>> faces_;
    std::vector<std::vector<uint32_t>> edges_;
};

}  // namespace ce::test
