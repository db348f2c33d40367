// The game as the player meets it: taps on the board, the Hint and Deselect commands, and the
// end of a game, won or lost, with the counters, the winner's saying and a new best time.
#pragma once

#include <cstdint>

#include "ce/types.h"
#include "records/quenzolar.h"

// A tap on the board: lParam of WM_LBUTTONDOWN, client x in the low and y in the high word.
void BoardTap(LPARAM lParam);
// The Hint command: marks a pair (from the selected tile if it has a partner) for 60 seconds.
void ShowHint();
// The Deselect command.
void Deselect();
// The last pair is gone.
void GameWon();
// Tiles are left but no pair.
void GameLost();
// The place (0 to 2) that finishing in `seconds` takes among the three stored times of
// `table` (an empty one marks a free place), or 3 when it makes no best time. A time equal to
// a stored one ranks below it.
int32_t BestTimePlace(const sHSTuple& table, int32_t seconds);
// The value of a stored time: its digits after the leading spaces, 0 when it holds none. Reads
// no further than the field's 5 units.
int32_t StoredTimeValue(const WCHAR* time);
