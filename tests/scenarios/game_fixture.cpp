// SPDX-License-Identifier: MIT
// Shared pieces of the scenarios that play the game.
#include "scenarios/game_fixture.h"

#include <cstring>

namespace ce::test {

// The same seed always gives the same values, which keeps a known deal repeatable; a larger count
// only extends the list. The state wraps at 64 bits by design.
std::vector<uint32_t> KnownRandomValues(uint32_t seed, int count) {
    std::vector<uint32_t> values;
    uint64_t state = seed * 2654435761u + 1;
    for (int i = 0; i < count; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Keeps the top 31 bits, since the low bits of such a generator repeat quickly; every
        // value is below 2^31.
        values.push_back(static_cast<uint32_t>(state >> 33));
    }
    return values;
}

sHSTable SettingsRecord(int layout, int skill) {
    sHSTable record;
    // Clears padding as well as fields, because SettingsBytes copies the raw memory. The game
    // counts and times start at zero.
    std::memset(&record, 0, sizeof(record));
    record.Layout = layout;
    record.Skill = skill;
    for (int event = 0; event < SOUND_EVENT_COUNT; ++event) {
        record.Sounds[event].Enabled = 1;
        // The 128 includes the terminator, so a longer path is cut to 127 characters.
        lstrcpynW(record.Sounds[event].Path, DefaultSoundArray[event], 128);
    }
    return record;
}

std::vector<uint8_t> SettingsBytes(const sHSTable& record) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    return std::vector<uint8_t>(bytes, bytes + sizeof(record));
}

std::string TapCell(const BoardGeometry& geometry, int col, int row) {
    return "tap " + std::to_string(geometry.CenterX(col)) + " " +
           std::to_string(geometry.CenterY(row)) + "\n";
}

// Each move becomes two taps in order, and each ends its line, so callers can append further
// script commands directly.
std::string PlayMoves(const BoardGeometry& geometry, const std::vector<Move>& moves) {
    std::string script;
    for (const Move& move : moves) {
        script += TapCell(geometry, move.firstCol, move.firstRow);
        script += TapCell(geometry, move.secondCol, move.secondRow);
    }
    return script;
}

std::string EntryLine(const std::vector<std::string>& dump, const std::string& className, int id) {
    // The trailing space keeps id=4 from matching id=40.
    std::string wanted = className + " id=" + std::to_string(id) + " ";
    for (const std::string& line : dump) {
        // A blank line must be ruled out first, as substr would throw on npos. Skipping the indent
        // finds entries at any depth; the first match wins.
        if (line.find_first_not_of(' ') != std::string::npos &&
            line.substr(line.find_first_not_of(' ')).rfind(wanted, 0) == 0) {
            return line;
        }
    }
    return "";
}

std::string ButtonText(const std::vector<std::string>& dump, int command) {
    std::string line = EntryLine(dump, "ToolbarButton", command);
    size_t open = line.find('"');
    size_t close = line.find('"', open + 1);
    if (open == std::string::npos || close == std::string::npos) {
        return "?";
    }
    // Padding is kept, so a clock reads "0003  " with its two trailing spaces.
    return line.substr(open + 1, close - open - 1);
}

PaperBoard BoardFromShot(const BoardReader& reader, const Image& shot,
                         const BoardGeometry& geometry) {
    return {geometry.cols, geometry.rows, reader.Faces(shot, geometry)};
}

}  // namespace ce::test
