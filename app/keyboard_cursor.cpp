// SPDX-License-Identifier: MIT
// The keyboard cursor: its state beside the board's selection, its frame on the window, and
// the keys that move it and tap with it. The movement rules are the game's (game/cursor.h).
#include "app/keyboard_cursor.h"

#include "app/mainwnd.h"
#include "app/play.h"
#include "app/render.h"
#include "game/cursor.h"

sBoardPos KeyCursorCell = NO_POS;
bool KeyCursorShown;

namespace {

// Whether the window shows the frame now, so that it is taken off before the next drawing.
bool FrameDrawn;

bool CursorOnTile() {
    return KeyCursorShown && KeyCursorCell != NO_POS &&
           GameBoard.At(KeyCursorCell.Col, KeyCursorCell.Row).Occupied;
}

void DrawFrame(HDC dc) {
    FrameDrawn = CursorOnTile();
    if (FrameDrawn) {
        DrawCursorFrame(dc, GameBoard, KeyCursorCell);
    }
}

void ShowAt(sBoardPos cell) {
    const HDC dc = GetDC(hGameWindow);
    LiftCursorFrame(dc);
    KeyCursorCell = cell;
    KeyCursorShown = true;
    DrawFrame(dc);
    ReleaseDC(hGameWindow, dc);
}

// Where the cursor shows first: on the selected tile, else where it was last, else on the
// first tile.
sBoardPos FirstCell() {
    if (GameBoard.HasSelection()) {
        return {GameBoard.SelCol, GameBoard.SelRow};
    }
    return NearestTile(GameBoard, KeyCursorCell != NO_POS ? KeyCursorCell : sBoardPos{1, 1});
}

bool DirectionOf(WPARAM key, CursorDirection& direction) {
    switch (key) {
        case VK_LEFT:
            direction = CursorDirection::Left;
            return true;
        case VK_RIGHT:
            direction = CursorDirection::Right;
            return true;
        case VK_UP:
            direction = CursorDirection::Up;
            return true;
        case VK_DOWN:
            direction = CursorDirection::Down;
            return true;
        default:
            return false;
    }
}

}  // namespace

bool BoardKey(WPARAM key) {
    CursorDirection direction = CursorDirection::Left;
    const bool isPad = DirectionOf(key, direction);
    if (!isPad && key != VK_RETURN && key != VK_SPACE) {
        return false;
    }
    if (!CursorOnTile()) {
        const sBoardPos first = FirstCell();
        if (first != NO_POS) {
            ShowAt(first);
        }
    } else if (isPad) {
        ShowAt(NextTileInDirection(GameBoard, KeyCursorCell, direction));
    } else {
        const POINT centre = CellCentre(GameBoard, KeyCursorCell);
        TapBoardPoint(MAKELPARAM(centre.x, centre.y));
    }
    return true;
}

void HideKeyCursor() {
    if (FrameDrawn) {
        const HDC dc = GetDC(hGameWindow);
        LiftCursorFrame(dc);
        ReleaseDC(hGameWindow, dc);
    }
    KeyCursorShown = false;
}

void LiftCursorFrame(HDC dc) {
    if (FrameDrawn) {
        EraseCursorFrame(dc, GameBoard, KeyCursorCell);
        FrameDrawn = false;
    }
}

void SettleCursorFrame(HDC dc) {
    SettleKeyCursor();
    DrawFrame(dc);
}

void SettleKeyCursor() {
    if (!KeyCursorShown) {
        return;
    }
    const sBoardPos settled = NearestTile(GameBoard, KeyCursorCell);
    if (settled != NO_POS) {
        KeyCursorCell = settled;
    }
}

sBoardPos CursorCellToPaint() {
    FrameDrawn = CursorOnTile();
    return FrameDrawn ? KeyCursorCell : NO_POS;
}
