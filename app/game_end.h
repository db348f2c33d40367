// SPDX-License-Identifier: MIT
// The end of a game, won or lost: the clock stopped, the counters and the best times of the
// record, the winner's saying, the boxes and dialogs, and the next deal.
#pragma once

#include <cstdint>

#include "records/quenzolar.h"

// The last pair is gone.
void GameWon();
// Tiles are left but no pair. The raised count is stored at once.
void GameLost();
// The place (0 to 2) that finishing in `seconds` takes among the three stored times of
// `table` (an empty one marks a free place), or 3 when it makes no best time. A time equal to
// a stored one ranks below it.
int32_t BestTimePlace(const sHSTuple& table, int32_t seconds);
// The value of a stored time: its digits after the leading spaces, 0 when it holds none. Reads
// no further than the field's 5 units.
int32_t StoredTimeValue(const WCHAR* time);
