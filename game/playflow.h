// SPDX-License-Identifier: MIT
// The play flow as a state machine: a tapped tile or a command (Hint, Deselect, Undo) goes in,
// what happened comes out, with the marks and cells that changed, so that the caller can draw
// them, sound them and end the game.
#pragma once

#include <cstdint>

#include "game/board.h"
#include "game/removal.h"

// The clock stops here, and a hint's penalty never takes it further.
constexpr int32_t CLOCK_LIMIT = 9999;
// Seconds a shown hint adds to the clock.
constexpr int32_t HINT_PENALTY = 60;

enum class PlayEvent {
    Nothing,         // the tap named no tile, or the command had nothing to act on
    Selected,        // a tile became the selection
    Moved,           // the selection moved to another tile
    OnSelectedTile,  // the selected tile was tapped again (the caller offers its popup)
    Paired,          // a pair went and the board still holds a pair
    Won,             // the last pair went
    Lost,            // a pair went and tiles are left, but no pair
    HintShown,       // a pair is marked as the hint
    Deselected,      // the selection went
    Undone,          // the last removed pair is back
};

// What a tap or a command did. Marks are inverted pictures of tiles; the caller takes the
// hint's marks down first, then the unmarked tile's, then sets the new marks, then redraws the
// touched cells.
struct sPlayResult {
    PlayEvent Event = PlayEvent::Nothing;
    // The marks of a shown hint went (HintTile and HintPartner), before anything else.
    bool HintTakenDown = false;
    // The tile whose selection mark went, or NO_POS.
    sBoardPos Unmarked = NO_POS;
    // The tile that got the selection mark, or NO_POS.
    sBoardPos Marked = NO_POS;
    // The hint's pair: whose marks went (HintTakenDown) or came (HintShown).
    sBoardPos HintTile = NO_POS;
    sBoardPos HintPartner = NO_POS;
    // After Paired, Won, Lost and Undone: the cells that a removal or a restore changed.
    sTouchedCells Touched;
};

// A tap on the board: `tile` is the tapped tile, or NO_POS for a tap that names none. A shown
// hint goes with every tap.
sPlayResult TapTile(sBoard& board, sBoardPos tile);
// The Hint command: marks a pair, from the selected tile if it has a partner, and adds the
// penalty to `clockSeconds`. Nothing while a hint is shown.
sPlayResult ShowHint(sBoard& board, int32_t& clockSeconds);
// The Deselect command.
sPlayResult Deselect(sBoard& board);
// The Undo command: takes down a shown hint and the selection and puts the last removed pair
// back. Nothing while no removal can be undone.
sPlayResult UndoMove(sBoard& board);
