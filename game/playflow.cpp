// SPDX-License-Identifier: MIT
// The play flow: the tap states (nothing selected, a tile selected, a hint shown), the Hint,
// Deselect and Undo commands, and the end of a game in either direction.
#include "game/playflow.h"

#include "game/match.h"

namespace {

// Copies the hint's positions into the result while they still describe the marks on screen. Only
// HintShown is reset; the board's old positions stay until ShowHint overwrites them.
void TakeHintDown(sBoard& board, sPlayResult& result) {
    result.HintTakenDown = true;
    result.HintTile = board.HintTile;
    result.HintPartner = board.HintPartner;
    board.HintShown = false;
}

// Takes the selection away from the board into result.Unmarked.
void TakeSelectionDown(sBoard& board, sPlayResult& result) {
    result.Unmarked = {board.SelCol, board.SelRow};
    board.SelCol = NO_CELL;
    board.SelRow = NO_CELL;
}

void Select(sBoard& board, sBoardPos tile, sPlayResult& result) {
    result.Marked = tile;
    board.SelCol = tile.Col;
    board.SelRow = tile.Row;
}

// The selected tile's mark goes with the redrawing of its column; the tile tapped second was
// never marked.
void RemoveTappedPair(sBoard& board, sBoardPos tile, sPlayResult& result) {
    // Must run before the selection is cleared, since the selected position is passed from it. It
    // also fills the undo record, but TilesLeft is left to this function.
    result.Touched = RemovePairTiles(board, tile.Col, tile.Row, board.SelCol, board.SelRow);
    board.TilesLeft -= 2;
    board.SelCol = NO_CELL;
    board.SelRow = NO_CELL;
    // An empty board has no move either, so testing for zero first keeps a win from being reported
    // as Lost.
    if (board.TilesLeft == 0) {
        result.Event = PlayEvent::Won;
    } else if (HasAnyMove(board)) {
        result.Event = PlayEvent::Paired;
    } else {
        result.Event = PlayEvent::Lost;
    }
}

}  // namespace

sPlayResult TapTile(sBoard& board, sBoardPos tile) {
    sPlayResult result;
    if (board.HintShown) {
        TakeHintDown(board, result);
    }
    // A tap on no tile still takes a hint down but keeps the selection; Event stays Nothing, so
    // HintTakenDown alone reports the change.
    if (tile.Col == NO_CELL) {
        return result;
    }
    if (!board.HasSelection()) {
        result.Event = PlayEvent::Selected;
        Select(board, tile, result);
        return result;
    }
    // A tile is never its own partner, so without this test a second tap would end up as Moved.
    if (tile.Col == board.SelCol && tile.Row == board.SelRow) {
        result.Event = PlayEvent::OnSelectedTile;
        return result;
    }
    // IsMatch compares faces too; testing them here first spares the scan for unequal tiles.
    if (board.At(tile.Col, tile.Row).Face == board.At(board.SelCol, board.SelRow).Face &&
        IsMatch(board, tile.Col, tile.Row, board.SelCol, board.SelRow)) {
        RemoveTappedPair(board, tile, result);
        return result;
    }
    result.Event = PlayEvent::Moved;
    TakeSelectionDown(board, result);
    Select(board, tile, result);
    return result;
}

sPlayResult ShowHint(sBoard& board, int32_t& clockSeconds) {
    sPlayResult result;
    if (board.HintShown) {
        return result;
    }
    sBoardPos tile = NO_POS;
    sBoardPos partner = NO_POS;
    bool found = false;
    if (board.HasSelection()) {
        tile = {board.SelCol, board.SelRow};
        // The selection goes even if no pair is found, so a result of Nothing can still carry
        // Unmarked. With TapTile dropping hints, a hint and a selection are never up together.
        TakeSelectionDown(board, result);
        found = FirstMatch(board, tile.Col, tile.Row, partner.Col, partner.Row);
    }
    if (!found) {
        found = FindAnyMove(board, tile.Col, tile.Row, partner.Col, partner.Row);
    }
    if (!found) {
        return result;
    }
    result.Event = PlayEvent::HintShown;
    result.HintTile = tile;
    result.HintPartner = partner;
    board.HintTile = tile;
    board.HintPartner = partner;
    board.HintShown = true;
    // Comparing before adding keeps the sum within the limit: 9939 becomes 9999, and 9940 is
    // capped there too.
    clockSeconds =
        clockSeconds > CLOCK_LIMIT - HINT_PENALTY ? CLOCK_LIMIT : clockSeconds + HINT_PENALTY;
    return result;
}

sPlayResult Deselect(sBoard& board) {
    sPlayResult result;
    if (board.HasSelection()) {
        result.Event = PlayEvent::Deselected;
        TakeSelectionDown(board, result);
    }
    return result;
}

sPlayResult UndoMove(sBoard& board) {
    sPlayResult result;
    if (!board.UndoAvailable) {
        return result;
    }
    if (board.HintShown) {
        TakeHintDown(board, result);
    }
    if (board.HasSelection()) {
        TakeSelectionDown(board, result);
    }
    // Marks come down first because restoring lifts tiles, which would leave their recorded
    // positions stale.
    result.Touched = RestorePairTiles(board);
    board.TilesLeft += 2;
    // The record holds one pair, and restoring it twice would insert its tiles again.
    board.UndoAvailable = false;
    result.Event = PlayEvent::Undone;
    return result;
}
