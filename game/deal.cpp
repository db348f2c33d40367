// Dealing a new board. Every "R mod n" below is a fresh value of the device's random source,
// so a replayed list of values gives a known deal.
#include "game/deal.h"

#include <array>
#include <cstdint>

#include "app/menubar.h"
#include "app/render.h"
#include "ce/windows.h"
#include "game/board.h"
#include "game/match.h"
#include "game/sounds.h"
#include "records/quenzolar.h"

namespace {

struct sLayoutInfo {
    int32_t Cols;
    int32_t Rows;
    int32_t OriginX;
    int32_t OriginY;
};

struct sSkillInfo {
    int32_t Kinds;
    int32_t Copies;
};

// Indexed by Layout: 0 Small, 1 Large. Columns and rows include the border.
constexpr sLayoutInfo Layouts[2] = {{11, 10, 50, 35}, {14, 14, 28, 1}};
// Indexed by Layout, then Skill: 0 Easy, 1 Normal, 2 Hard.
constexpr sSkillInfo Skills[2][3] = {{{12, 6}, {18, 4}, {36, 2}}, {{18, 8}, {24, 6}, {36, 4}}};

// R mod n for the small n of a deal without a division (Lemire's method: exact for every
// 32-bit R), since a deal takes several hundred of them.
__extension__ using Uint128 = unsigned __int128;
constexpr uint32_t FAST_DIVISOR_LIMIT = 64;

constexpr std::array<uint64_t, FAST_DIVISOR_LIMIT> Reciprocals = [] {
    std::array<uint64_t, FAST_DIVISOR_LIMIT> reciprocals{};
    for (uint32_t n = 1; n < FAST_DIVISOR_LIMIT; ++n) {
        reciprocals[n] = UINT64_MAX / n + 1;
    }
    return reciprocals;
}();

uint32_t RandomBelow(int32_t n) {
    const uint32_t value = Random();
    const auto divisor = static_cast<uint32_t>(n);
    if (divisor == 0 || divisor >= FAST_DIVISOR_LIMIT) {
        return value % divisor;
    }
    const uint64_t fraction = Reciprocals[divisor] * value;
    return static_cast<uint32_t>((static_cast<Uint128>(fraction) * divisor) >> 64);
}

void TakeLayoutAndSkill() {
    const int32_t layout = FileRecord.Layout;
    if (layout < 0 || layout > 1) {
        return;
    }
    BoardCols = Layouts[layout].Cols;
    BoardRows = Layouts[layout].Rows;
    OriginX = Layouts[layout].OriginX;
    OriginY = Layouts[layout].OriginY;
    const int32_t skill = FileRecord.Skill;
    if (skill < 0 || skill > 2) {
        return;
    }
    FaceKinds = Skills[layout][skill].Kinds;
    FaceCopies = Skills[layout][skill].Copies;
}

}  // namespace

// The walk works on locals, which stay in registers while cells are read, and hands its
// result out at the end.
bool PickEmptyCell(int32_t& outCol, int32_t& outRow) {
    const int32_t lastCol = BoardCols - 2;
    const int32_t lastRow = BoardRows - 2;
    int32_t col = 1 + static_cast<int32_t>(RandomBelow(lastCol));
    int32_t row = 1 + static_cast<int32_t>(RandomBelow(lastRow));
    outCol = col;
    outRow = row;
    if (CellAt(col, row).Face == EMPTY_FACE) {
        return true;
    }
    // Every other playable cell is visited once before the walk is back where it started.
    int32_t othersLeft = lastCol * lastRow - 1;
    const int32_t step = (Random() & 1) != 0 ? 1 : -1;
    const bool alongRows = (Random() & 1) != 0;
    // The walk visits the playable cells in reading order (along the rows) or in column order,
    // forwards or backwards, wrapping from the last playable cell to the first.
    for (;;) {
        if (alongRows) {
            col += step;
            if (col == 0) {
                col = lastCol;
                if (--row == 0) {
                    row = lastRow;
                }
            } else if (col == lastCol + 1) {
                col = 1;
                if (++row == lastRow + 1) {
                    row = 1;
                }
            }
        } else {
            row += step;
            if (row == 0) {
                row = lastRow;
                if (--col == 0) {
                    col = lastCol;
                }
            } else if (row == lastRow + 1) {
                row = 1;
                if (++col == lastCol + 1) {
                    col = 1;
                }
            }
        }
        if (othersLeft-- == 0) {
            return false;
        }
        if (CellAt(col, row).Face == EMPTY_FACE) {
            outCol = col;
            outRow = row;
            return true;
        }
    }
}

int32_t PickFace() {
    const int32_t first = static_cast<int32_t>(RandomBelow(FaceKinds));
    int32_t face = first;
    do {
        if (FacePool[face] > 0) {
            --FacePool[face];
            return face;
        }
        if (++face == FaceKinds) {
            face = 0;
        }
    } while (face != first);
    return 0;
}

void DealBoard() {
    TimerValue = 0;
    HintShown = false;
    UndoAvailable = false;
    SelCol = NO_CELL;
    SelRow = NO_CELL;

    TakeLayoutAndSkill();
    const int32_t lastCol = BoardCols - 2;
    const int32_t lastRow = BoardRows - 2;
    const int32_t tileCount = lastCol * lastRow;
    TilesLeft = tileCount;
    for (int32_t face = 0; face < FaceKinds; ++face) {
        FacePool[face] = FaceCopies;
    }
    for (int32_t col = 0; col < BoardCols; ++col) {
        for (int32_t row = 0; row < BoardRows; ++row) {
            CellAt(col, row) = {false, EMPTY_FACE, 0};
        }
    }

    // Each dealt cell gets the flags it has once the playable area is full, so the order in
    // which cells are dealt doesn't matter; the far border row and column get theirs from the
    // cells next to them.
    for (int32_t tile = 0; tile < tileCount; ++tile) {
        int32_t col = 0;
        int32_t row = 0;
        PickEmptyCell(col, row);
        sBoardCell& cell = CellAt(col, row);
        cell.Occupied = true;
        cell.Face = PickFace();
        if (col == 1) {
            cell.Edges = row == 1 ? 0 : EDGE_ABOVE;
        } else {
            cell.Edges = row == 1 ? EDGE_LEFT : EDGE_ABOVE | EDGE_ABOVE_LEFT | EDGE_LEFT;
        }
        if (row == lastRow) {
            CellAt(col, row + 1).Edges = col == 1 ? EDGE_ABOVE : EDGE_ABOVE | EDGE_ABOVE_LEFT;
        }
        if (col == lastCol) {
            CellAt(col + 1, row).Edges = row == 1 ? EDGE_LEFT : EDGE_LEFT | EDGE_ABOVE_LEFT;
        }
    }
    CellAt(lastCol + 1, lastRow + 1).Edges = EDGE_ABOVE_LEFT;
}

void NewGame(HDC dc) {
    DealBoard();
    DrawBoard(dc);
    EnableGameUndo(FALSE);
    int32_t tileCol = 0;
    int32_t tileRow = 0;
    int32_t partnerCol = 0;
    int32_t partnerRow = 0;
    if (!FindAnyMove(tileCol, tileRow, partnerCol, partnerRow)) {
        // The command runs at once, nested: it deals and draws over this board before the
        // window repaints, so a board without a move never reaches the player.
        SendMessageW(hGameWindow, WM_COMMAND, MAKEWPARAM(CMD_NEW_GAME, 0), 0);
        return;
    }
    PlayGameSound(SOUND_NEW_GAME);
}
