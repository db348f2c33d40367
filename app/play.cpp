// SPDX-License-Identifier: MIT
// The game on the main window. The play flow decides; this draws its marks and touched cells
// on the window (and through the renderer on the board surface), plays the tap and match
// sounds, opens the tile popup and hands the end of a game on.
#include "app/play.h"

#include "app/game_end.h"
#include "app/keyboard_cursor.h"
#include "app/mainwnd.h"
#include "app/menubar.h"
#include "app/render.h"
#include "app/sounds.h"
#include "game/playflow.h"
#include "records/quenzolar.h"

sBoard GameBoard;

namespace {

void InvertTile(HDC dc, sBoardPos tile) {
    if (tile != NO_POS) {
        InvertCell(dc, GameBoard, tile.Col, tile.Row);
    }
}

// Marks are inverted pictures, so each one that goes is inverted again; the touched cells are
// drawn afresh, which also takes the mark off a removed tile. The keyboard cursor's frame
// stays on top of it all.
void DrawResult(const sPlayResult& result) {
    const HDC dc = GetDC(hGameWindow);
    LiftCursorFrame(dc);
    if (result.HintTakenDown) {
        InvertTile(dc, result.HintTile);
        InvertTile(dc, result.HintPartner);
    }
    InvertTile(dc, result.Unmarked);
    InvertTile(dc, result.Marked);
    if (result.Event == PlayEvent::HintShown) {
        InvertTile(dc, result.HintTile);
        InvertTile(dc, result.HintPartner);
    }
    DrawTouchedCells(dc, GameBoard, result.Touched);
    SettleCursorFrame(dc);
    ReleaseDC(hGameWindow, dc);
}

}  // namespace

void BoardTap(LPARAM lParam) {
    HideKeyCursor();
    TapBoardPoint(lParam);
}

void TapBoardPoint(LPARAM lParam) {
    TimerPaused = false;
    if (SkipNextTap != 0) {
        SkipNextTap = 0;
        return;
    }
    sBoardPos tile = NO_POS;
    CellAtPoint(GameBoard, LOWORD(lParam), HIWORD(lParam), tile.Col, tile.Row);
    const sPlayResult result = TapTile(GameBoard, tile);
    DrawResult(result);
    switch (result.Event) {
        case PlayEvent::Selected:
        case PlayEvent::Moved:
            PlayGameSound(SOUND_TILE_TAP);
            break;
        case PlayEvent::OnSelectedTile:
            ShowTilePopup(hGameWindow, static_cast<short>(LOWORD(lParam)),
                          static_cast<short>(HIWORD(lParam)));
            break;
        case PlayEvent::Paired:
        case PlayEvent::Won:
        case PlayEvent::Lost:
            EnableGameUndo(TRUE);
            UpdateStatusBoxes();
            if (result.Event == PlayEvent::Won) {
                GameWon();
            } else if (result.Event == PlayEvent::Lost) {
                GameLost();
            } else {
                PlayGameSound(SOUND_TILE_MATCH);
            }
            break;
        default:
            break;
    }
}

void HintCommand() {
    DrawResult(ShowHint(GameBoard, TimerValue));
}

void DeselectCommand() {
    DrawResult(Deselect(GameBoard));
}

void UndoCommand() {
    UpdateWindow(hGameWindow);
    const sPlayResult result = UndoMove(GameBoard);
    if (result.Event != PlayEvent::Undone) {
        return;
    }
    DrawResult(result);
    UpdateStatusBoxes();
    EnableGameUndo(FALSE);
}
