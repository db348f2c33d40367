// SPDX-License-Identifier: MIT
// Helpers for the engine tests.
#include "engine_support.h"

#include <unistd.h>

#include <fstream>
#include <string>

#include "app/play.h"
#include "app/render.h"
#include "game/deal.h"
#include "kernel/device.h"
#include "records/quenzolar.h"

namespace engine_test {

void UseSettings(int32_t layout, int32_t skill) {
    // Neither value is checked, so a test can set a skill outside the tables, such as 1000 or -1.
    FileRecord.Layout = layout;
    FileRecord.Skill = skill;
}

namespace {

// The initial single zero lets ReplayedRandom be called before ReplayRandom has supplied a list.
std::vector<uint32_t> replayedValues = {0};
size_t nextReplayed = 0;

}  // namespace

void ReplayRandom(std::vector<uint32_t> values) {
    // The copy has to come before the move below, which gives the list to the device. The two
    // sources then advance separately, each through its own list. An empty list is not allowed,
    // since ReplayedRandom indexes it and divides by its size.
    replayedValues = values;
    nextReplayed = 0;
    ce::device::SetRandomReplay(std::move(values));
}

uint32_t ReplayedRandom() {
    const uint32_t value = replayedValues[nextReplayed];
    nextReplayed = (nextReplayed + 1) % replayedValues.size();
    return value;
}

std::vector<uint32_t> MixedValues(uint32_t seed, size_t count) {
    std::vector<uint32_t> values;
    values.reserve(count);
    uint64_t state = 0x9E3779B97F4A7C15ull ^ seed;
    for (size_t i = 0; i < count; ++i) {
        // The unsigned arithmetic wraps modulo 2^64. The low bits of such a generator repeat after
        // short periods, so only the top 31 bits are kept and each value is below 2^31.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        values.push_back(static_cast<uint32_t>(state >> 33));
    }
    return values;
}

void DealWith(sBoard& board, int32_t layout, int32_t skill, uint32_t seed) {
    // Restarting the replay makes the board depend on the arguments alone, not on how many values
    // earlier deals drew.
    ReplayRandom(MixedValues(seed));
    DealBoard(board, layout, skill, ReplayedRandom);
}

void ClearBoard(sBoard& board, int32_t cols, int32_t rows) {
    board.Cols = cols;
    board.Rows = rows;
    // Every stored cell is reset, not just cols by rows, so nothing survives from a larger board.
    for (sBoardCell& cell : board.Cells) {
        cell = {false, EMPTY_FACE, 0};
    }
}

void PlaceTile(sBoard& board, int32_t col, int32_t row, int32_t face) {
    board.At(col, row).Occupied = true;
    board.At(col, row).Face = face;
    // A tile at (3, 4) marks (4, 4) as having a left neighbour, (4, 5) one above left and (3, 5)
    // one above. Bits are only added, so emptying a cell by hand leaves its neighbours' bits set.
    board.At(col + 1, row).Edges |= EDGE_LEFT;
    board.At(col + 1, row + 1).Edges |= EDGE_ABOVE_LEFT;
    board.At(col, row + 1).Edges |= EDGE_ABOVE;
}

// Works from the Occupied flags alone, which makes it an independent check on the stored bits.
// Column and row must be at least 1, because it looks one cell up and left.
uint32_t EdgesFromNeighbours(const sBoard& board, int32_t col, int32_t row) {
    uint32_t edges = 0;
    if (board.At(col, row - 1).Occupied) {
        edges |= EDGE_ABOVE;
    }
    if (board.At(col - 1, row - 1).Occupied) {
        edges |= EDGE_ABOVE_LEFT;
    }
    if (board.At(col - 1, row).Occupied) {
        edges |= EDGE_LEFT;
    }
    return edges;
}

void ExpectBoardInvariants(const sBoard& board) {
    for (int32_t col = 0; col < board.Cols; ++col) {
        for (int32_t row = 0; row < board.Rows; ++row) {
            const sBoardCell& cell = board.At(col, row);
            const std::string where =
                "cell (" + std::to_string(col) + ", " + std::to_string(row) + ")";
            // The right and bottom borders are not exempt: a tile in the last playable column sets
            // a bit in the border cell beside it.
            if (col == 0 || row == 0) {
                EXPECT_EQ(cell.Edges, 0u) << where;
            } else {
                EXPECT_EQ(cell.Edges, EdgesFromNeighbours(board, col, row)) << where;
            }
            const bool border =
                col == 0 || row == 0 || col == board.Cols - 1 || row == board.Rows - 1;
            if (border) {
                EXPECT_FALSE(cell.Occupied) << where;
            }
            if (!cell.Occupied) {
                EXPECT_EQ(cell.Face, EMPTY_FACE) << where;
            }
        }
    }
    for (int32_t col = 1; col <= board.Cols - 2; ++col) {
        // Skips the empty cells on top; from the first tile down, every playable cell must be
        // filled. With 10 rows, tiles at 5, 6 and 8 fail at row 7, while an empty column leaves
        // row at 9 and passes.
        int32_t row = 1;
        while (row <= board.Rows - 2 && !board.At(col, row).Occupied) {
            ++row;
        }
        for (; row <= board.Rows - 2; ++row) {
            EXPECT_TRUE(board.At(col, row).Occupied)
                << "column " << col << " has a gap at row " << row;
        }
    }
}

BoardSnapshot TakeSnapshot(const sBoard& board) {
    BoardSnapshot snapshot;
    for (size_t i = 0; i < snapshot.size(); ++i) {
        snapshot[i] = board.Cells[i];
    }
    return snapshot;
}

void ExpectBoardEquals(const sBoard& board, const BoardSnapshot& expected) {
    for (int32_t col = 0; col < board.Cols; ++col) {
        for (int32_t row = 0; row < board.Rows; ++row) {
            // The snapshot is a flat copy of Cells, so this column-first index must agree with the
            // one At uses.
            const sBoardCell& want = expected[col * BOARD_STRIDE + row];
            const sBoardCell& got = board.At(col, row);
            if (want.Occupied != got.Occupied || want.Face != got.Face || want.Edges != got.Edges) {
                ADD_FAILURE() << "cell (" << col << ", " << row << "): expected occupied "
                              << want.Occupied << " face " << want.Face << " edges " << want.Edges
                              << ", got occupied " << got.Occupied << " face " << got.Face
                              << " edges " << got.Edges;
                return;
            }
        }
    }
}

TraceCapture::TraceCapture()
    : path_(std::filesystem::temp_directory_path() /
            ("engine_test_" + std::to_string(::getpid()) + ".trace")) {
    // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failed open is
    // recorded and the test runs on.
    EXPECT_TRUE(ce::device::OpenTrace(path_.string()));
}

TraceCapture::~TraceCapture() {
    ce::device::CloseTrace();
    std::filesystem::remove(path_);
}

std::vector<std::string> TraceCapture::Events(const std::string& prefix) {
    // Closing first makes sure the whole trace is in the file before it is read. Later events are
    // not recorded, but a second call can read the same file again with another prefix.
    ce::device::CloseTrace();
    std::vector<std::string> events;
    std::ifstream trace(path_);
    std::string line;
    while (std::getline(trace, line)) {
        const size_t space = line.find(' ');
        // The text up to the first space is the time stamp. An empty prefix matches every line
        // that has a space.
        if (space != std::string::npos && line.compare(space + 1, prefix.size(), prefix) == 0) {
            events.push_back(line.substr(space + 1));
        }
    }
    return events;
}

Picture ReadPicture(HBITMAP bitmap) {
    Picture picture;
    BITMAP info = {};
    if (GetObjectW(bitmap, sizeof(info), &info) == 0) {
        return picture;
    }
    picture.width = info.bmWidth;
    picture.height = info.bmHeight;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            picture.pixels.push_back(GetPixel(dc, x, y));
        }
    }
    // The bitmap must be out of the context before that is deleted, so that it can be selected or
    // deleted elsewhere.
    SelectObject(dc, previous);
    DeleteDC(dc);
    return picture;
}

void BoardSurfaceTest::SetUp() {
    dllInst = LoadLibraryW(u"quenzolar.dll");
    hInst = GetModuleHandleW(nullptr);
    LoadBoardBitmaps();
    for (int face = 0; face < FACE_COUNT; ++face) {
        ASSERT_NE(FaceBitmaps[face], nullptr) << "face " << face;
        faces_[face] = ReadPicture(FaceBitmaps[face]);
        // CellOnSurface and TapPoint use the same 17 by 22 cell size. A failure here skips the
        // test body, but TearDown still runs.
        ASSERT_EQ(faces_[face].width, 17);
        ASSERT_EQ(faces_[face].height, 22);
    }
    for (int edges = 0; edges < 8; ++edges) {
        ASSERT_NE(EdgeBitmaps[edges], nullptr) << "edge piece " << edges;
        edgePieces_[edges] = ReadPicture(EdgeBitmaps[edges]);
    }
    ASSERT_NE(hTitleStrip, nullptr);
    titleStrip_ = ReadPicture(hTitleStrip);

    hBoardDC = CreateCompatibleDC(nullptr);
    hBoardBitmap = CreateCompatibleBitmap(hBoardDC, BOARD_SURFACE_WIDTH, BOARD_SURFACE_HEIGHT);
    SelectObject(hBoardDC, hBoardBitmap);
    windowDC_ = CreateCompatibleDC(nullptr);
    windowBitmap_ = CreateCompatibleBitmap(windowDC_, BOARD_SURFACE_WIDTH, BOARD_SURFACE_HEIGHT);
    SelectObject(windowDC_, windowBitmap_);
}

void BoardSurfaceTest::TearDown() {
    FreeBoardBitmaps();
    // The context goes first, because a bitmap still selected into one cannot be deleted.
    DeleteDC(windowDC_);
    DeleteObject(windowBitmap_);
}

BoardSurfaceTest::CellLooks BoardSurfaceTest::CellOnSurface(int32_t col, int32_t row) const {
    const sBoard& board = GameBoard;
    const sBoardCell& cell = board.At(col, row);
    const Picture& picture = cell.Occupied ? faces_[cell.Face] : edgePieces_[cell.Edges];
    // Playable cells start at 1, so (1, 1) lies at the origin and (3, 2) lies 34 pixels right and
    // 22 down.
    const int left = board.OriginX + (col - 1) * 17;
    const int top = board.OriginY + (row - 1) * 22;
    bool plain = true;
    bool inverted = true;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const COLORREF want = picture.pixels[y * picture.width + x];
            const COLORREF got = GetPixel(hBoardDC, left + x, top + y);
            plain = plain && got == want;
            // The mask flips all three colour bytes, so black is expected as white. No colour
            // equals its own inverse, so one pixel is enough to rule out at least one of the two
            // looks.
            inverted = inverted && got == (want ^ 0xFFFFFF);
        }
    }
    return plain ? CellLooks::Plain : inverted ? CellLooks::Inverted : CellLooks::Other;
}

LPARAM BoardSurfaceTest::TapPoint(int32_t col, int32_t row) {
    const sBoard& board = GameBoard;
    // Half a cell is added to its top left corner: (2, 1) gives 25 across and 11 down from the
    // origin.
    return MAKELPARAM(board.OriginX + (col - 1) * 17 + 8, board.OriginY + (row - 1) * 22 + 11);
}

}  // namespace engine_test
