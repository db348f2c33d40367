// SPDX-License-Identifier: MIT
// Shared pieces of the scenarios that play the game: a known deal, settings files, the board
// read off a screenshot, and the status boxes read off a dump.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "records/quenzolar.h"
#include "support/board_screen.h"
#include "support/scenario.h"
#include "support/solver.h"

namespace ce::test {

// A long list of well-spread values for the random source, the same on every run.
std::vector<uint32_t> KnownRandomValues(uint32_t seed, int count = 4000);

// A settings record with the defaults and the given layout and skill.
sHSTable SettingsRecord(int layout, int skill);
std::vector<uint8_t> SettingsBytes(const sHSTable& record);

// "tap X Y" at the centre of a board cell.
std::string TapCell(const BoardGeometry& geometry, int col, int row);
// The script lines that play a sequence of moves by pen.
std::string PlayMoves(const BoardGeometry& geometry, const std::vector<Move>& moves);

// The text of the tool bar button with that command in a dump ("0000  "), or "?" if absent.
std::string ButtonText(const std::vector<std::string>& dump, int command);
// The dump line of the entry with that class and id, or "" if absent.
std::string EntryLine(const std::vector<std::string>& dump, const std::string& className, int id);

// The board as it stands in a screenshot, for the solver.
PaperBoard BoardFromShot(const BoardReader& reader, const Image& shot,
                         const BoardGeometry& geometry);

}  // namespace ce::test
