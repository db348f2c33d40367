// SPDX-License-Identifier: MIT
// The long random play test: the real pellisan binary, run after run on one device root, gets
// random taps, keys, text and waits all over the screen, now and then a whole game played to
// its end. After every run: the exit code is 0 (or a `press` found nothing, which ends a script
// early), standard error holds no sanitizer report, and the settings file is absent or a whole
// record the game could have written. After every event the board as the screen shows it keeps
// the rules (whenever nothing covers it): each column one stack of tiles, the rims of empty
// cells true to their neighbours, every face an even number of times; and every fifty events,
// after a clock tick, the tiles box equals the tiles shown.
//
// The same play also starts from a damaged settings file (cut short, grown, values out of
// range, unterminated texts, counters at their limits, flipped bytes, chosen by the seed): the
// file must then stay as it was until the game stores a record, and every record stored must
// hold terminated texts and no value out of range that the damaged file did not hold.
//
// SOAK_SEEDS (comma-separated, default 1,2,3) and SOAK_EVENTS (events per seed, default 300)
// choose the amount; `make soak` runs the full form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "records/quenzolar.h"
#include "soak/damaged_settings.h"
#include "soak/random_player.h"
#include "support/board_screen.h"
#include "support/scenario.h"
#include "support/solver.h"

namespace ce::test {
namespace {

constexpr int kEventsPerRun = 250;

std::vector<uint32_t> Seeds() {
    const char* text = std::getenv("SOAK_SEEDS");
    std::vector<uint32_t> seeds;
    std::stringstream list(text != nullptr ? text : "1,2,3");
    for (std::string item; std::getline(list, item, ',');) {
        seeds.push_back(static_cast<uint32_t>(std::strtoul(item.c_str(), nullptr, 10)));
    }
    return seeds;
}

long EventsPerSeed() {
    const char* text = std::getenv("SOAK_EVENTS");
    return text != nullptr ? std::strtol(text, nullptr, 10) : 300;
}

// ---- The settings file ---------------------------------------------------------------------
bool Terminated(const WCHAR* field, int width) {
    for (int i = 0; i < width; ++i) {
        if (field[i] == 0) {
            return true;
        }
    }
    return false;
}

// What the game's own writers store: valid choices, terminated texts, names of at most 13
// characters and times of four characters.
void ExpectWholeRecord(const std::vector<uint8_t>& bytes, const std::string& when) {
    ASSERT_EQ(bytes.size(), sizeof(sHSTable)) << when;
    sHSTable record;
    std::memcpy(&record, bytes.data(), sizeof(record));
    EXPECT_TRUE(record.Layout == 0 || record.Layout == 1) << when << ": layout " << record.Layout;
    EXPECT_TRUE(record.Skill >= 0 && record.Skill <= 2) << when << ": skill " << record.Skill;
    for (int index = 0; index < 6; ++index) {
        const sHSTuple& table = record.TableRecords[index];
        for (int place = 0; place < 3; ++place) {
            ASSERT_TRUE(Terminated(table.Name[place], 15)) << when << ": table " << index;
            ASSERT_TRUE(Terminated(table.Time[place], 5)) << when << ": table " << index;
            EXPECT_LE(lstrlenW(table.Name[place]), 13) << when << ": table " << index;
            const int timeLength = lstrlenW(table.Time[place]);
            EXPECT_TRUE(timeLength == 0 || timeLength == 4) << when << ": table " << index;
        }
        EXPECT_GE(table.GamesWon, 0) << when;
        EXPECT_GE(table.GamesLost, 0) << when;
    }
    for (const sSoundEntry& sound : record.Sounds) {
        ASSERT_TRUE(Terminated(sound.Path, 128)) << when;
    }
}

// After a start from the damaged file `damaged`: the file as it was, or a record the game
// stored from it, whose texts are terminated and whose layout and skill are valid or the
// damaged file's own.
void ExpectStoredFromDamaged(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& damaged,
                             const std::string& when) {
    if (bytes == damaged) {
        return;
    }
    ASSERT_EQ(bytes.size(), sizeof(sHSTable)) << when;
    sHSTable record;
    std::memcpy(&record, bytes.data(), sizeof(record));
    sHSTable read{};
    std::memcpy(&read, damaged.data(), std::min(damaged.size(), sizeof(read)));
    EXPECT_TRUE(record.Layout == 0 || record.Layout == 1 || record.Layout == read.Layout)
        << when << ": layout " << record.Layout;
    EXPECT_TRUE((record.Skill >= 0 && record.Skill <= 2) || record.Skill == read.Skill)
        << when << ": skill " << record.Skill;
    for (int index = 0; index < 6; ++index) {
        const sHSTuple& table = record.TableRecords[index];
        for (int place = 0; place < 3; ++place) {
            EXPECT_TRUE(Terminated(table.Name[place], 15)) << when << ": table " << index;
            EXPECT_TRUE(Terminated(table.Time[place], 5)) << when << ": table " << index;
        }
    }
    for (const sSoundEntry& sound : record.Sounds) {
        EXPECT_TRUE(Terminated(sound.Path, 128)) << when;
    }
}

// ---- The board on the screen ---------------------------------------------------------------
// The geometry whose every playable cell shows a face or an edge piece, if any.
std::optional<BoardGeometry> ShownGeometry(const BoardReader& reader, const Image& shot) {
    for (const BoardGeometry& geometry : {BoardGeometry::Large(), BoardGeometry::Small()}) {
        bool readable = true;
        for (int col = 1; col <= geometry.cols && readable; ++col) {
            for (int row = 1; row <= geometry.rows && readable; ++row) {
                readable = reader.Read(shot, geometry, col, row).kind != CellPicture::Kind::Unknown;
            }
        }
        if (readable) {
            return geometry;
        }
    }
    return std::nullopt;
}

// Checks the board in `shot`; returns the number of tiles it shows.
int CheckShownBoard(const BoardReader& reader, const Image& shot, const std::string& when) {
    std::optional<BoardGeometry> geometry = ShownGeometry(reader, shot);
    if (!geometry) {
        ADD_FAILURE() << when << ": the board cannot be read off the screen";
        return -1;
    }
    std::vector<std::vector<CellPicture>> cells(geometry->cols + 1,
                                                std::vector<CellPicture>(geometry->rows + 1));
    for (int col = 1; col <= geometry->cols; ++col) {
        for (int row = 1; row <= geometry->rows; ++row) {
            cells[col][row] = reader.Read(shot, *geometry, col, row);
        }
    }
    // Column 0 and row 0 are the border: never a tile.
    auto occupied = [&](int col, int row) {
        return col >= 1 && row >= 1 && cells[col][row].kind != CellPicture::Kind::Edge;
    };
    int tiles = 0;
    int inverted = 0;
    std::map<int, int> faceCount;
    for (int col = 1; col <= geometry->cols; ++col) {
        bool stack = false;
        for (int row = 1; row <= geometry->rows; ++row) {
            const CellPicture& cell = cells[col][row];
            const std::string where =
                when + ": cell (" + std::to_string(col) + ", " + std::to_string(row) + ")";
            if (cell.kind == CellPicture::Kind::Edge) {
                EXPECT_FALSE(stack) << where << " is empty below a tile";
                const int rim = (occupied(col, row - 1) ? 1 : 0) |
                                (occupied(col - 1, row - 1) ? 2 : 0) |
                                (occupied(col - 1, row) ? 4 : 0);
                EXPECT_EQ(cell.index, rim) << where << " shows the wrong rim";
                continue;
            }
            stack = true;
            ++tiles;
            ++faceCount[cell.index];
            inverted += cell.kind == CellPicture::Kind::InvertedFace ? 1 : 0;
        }
    }
    EXPECT_LE(inverted, 2) << when << ": more marked tiles than a selection or a hint";
    for (const auto& [face, count] : faceCount) {
        EXPECT_EQ(count % 2, 0) << when << ": face " << face << " shows " << count << " times";
    }
    return tiles;
}

std::string TextOf(const std::vector<ShownThing>& things, const std::string& className, int id) {
    for (const ShownThing& thing : things) {
        if (thing.className == className && thing.id == id) {
            return thing.text;
        }
    }
    return "?";
}

// Only the main window with its bars is up, active.
bool OnlyTheGame(const std::vector<ShownThing>& things) {
    for (const ShownThing& thing : things) {
        if (thing.depth != 0) {
            continue;
        }
        const bool game = thing.className == "NavBar" || thing.className == "MenuBar" ||
                          (thing.className == "PELLISAN" && thing.active);
        if (!game) {
            return false;
        }
    }
    return true;
}

// ---- The soak ------------------------------------------------------------------------------
struct Counts {
    long events = 0;
    int runs = 0;
    int earlyEnds = 0;
    int boardChecks = 0;
    int plannedGames = 0;
    std::set<std::string> reached;  // windows and menus seen
};

void NoteReached(const std::vector<ShownThing>& things, Counts& counts) {
    for (const ShownThing& thing : things) {
        if (thing.className == "NavBar") {
            counts.reached.insert("\"" + thing.text + "\"");
        } else if (thing.depth == 0 && thing.className != "PELLISAN" &&
                   thing.className != "MenuBar") {
            counts.reached.insert(thing.className);
        }
    }
}

// Plays the board the next run starts with (the same random source gives the same deal) to
// its end: won, and the best time entered when the time is one, or lost.
std::string PlannedGame(Scenario& scenario, RandomPlayer& player, const BoardReader& reader,
                        bool win) {
    std::filesystem::remove(scenario.Folder() / "probe.png");
    RunResult probe = scenario.Run("shot probe.png\n");
    const Image shot = ReadPng(scenario.Folder() / "probe.png");
    std::optional<BoardGeometry> geometry;
    if (probe.exitCode == 0 && shot.width == 240) {
        geometry = ShownGeometry(reader, shot);
    }
    if (!geometry) {
        return "";
    }
    const PaperBoard board{geometry->cols, geometry->rows, reader.Faces(shot, *geometry)};
    std::optional<std::vector<Move>> moves =
        win ? FindWinningSequence(board) : FindLosingSequence(board);
    if (!moves) {
        return "";
    }
    const int seconds = 1 + static_cast<int>(player.Next() % 400);
    std::string script = RandomPlayer::PlayMoves(*geometry, *moves, seconds);
    // A won game asks for a name when its time is among the three best; whether it is, the
    // stored times tell.
    if (win) {
        // The record goes where the library keeps it, so that its own lookup finds the table.
        std::optional<std::vector<uint8_t>> file = scenario.DeviceFile("windows/pellisan.cfg");
        FileRecord = sHSTable{};
        FileRecord.Layout = 1;
        FileRecord.Skill = 1;
        if (file && file->size() == sizeof(FileRecord)) {
            std::memcpy(&FileRecord, file->data(), sizeof(FileRecord));
        }
        const sHSTuple& table = *GetTableRecord(FileRecord.Skill, geometry->cols == 9 ? 0 : 1);
        bool best = false;
        for (int place = 0; place < 3 && !best; ++place) {
            const std::string time(table.Time[place],
                                   table.Time[place] + lstrlenW(table.Time[place]));
            best = time.empty() || seconds < std::atoi(time.c_str());
        }
        // The name dialog, with the input panel up: a few taps on its keys, then the name.
        if (best) {
            script += "dump\n";
            for (int taps = static_cast<int>(player.Next() % 4); taps > 0; --taps) {
                script += "tap " + std::to_string(player.Next() % 240) + " " +
                          std::to_string(200 + player.Next() % 90) + "\n";
            }
            script += "type " + player.Name() + "\npress ok\n";
        }
    }
    return script;
}

// `target` random events on the seed's player, from the settings file `damaged` when given.
void PlayRandomly(uint32_t seed, long target, const std::optional<std::vector<uint8_t>>& damaged) {
    Scenario scenario;
    RandomPlayer player(seed);
    BoardReader reader;
    Counts counts;
    if (damaged) {
        scenario.WriteDeviceFile("Windows/pellisan.cfg", *damaged);
    }

    while (counts.events < target && !::testing::Test::HasFatalFailure()) {
        const std::string run =
            "seed " + std::to_string(seed) + " run " + std::to_string(counts.runs);
        std::vector<uint32_t> randomValues;
        for (int i = 0; i < 4000; ++i) {
            randomValues.push_back(player.Next());
        }
        scenario.SetRandom(randomValues);

        std::string prefix;
        if (counts.runs % 4 == 1) {
            prefix = PlannedGame(scenario, player, reader, counts.runs % 8 == 1);
            counts.plannedGames += prefix.empty() ? 0 : 1;
        }
        const int events = static_cast<int>(std::min<long>(kEventsPerRun, target - counts.events));
        const SoakScript script = player.Script(events);
        for (const SoakScript::BoardCheck& check : script.boardChecks) {
            std::filesystem::remove(scenario.Folder() / check.shot);
        }
        const RunResult result = scenario.Run(prefix + "dump\n" + script.text);
        ++counts.runs;

        // The run's end: the script's, the program's own (Exit, Ctrl+Q), or a `press` that
        // found nothing, which ends a script by design.
        const std::vector<std::string> errors = result.Events("error");
        const bool pressMissed =
            result.exitCode == 3 && errors.size() == 1 && errors[0].rfind("error press ", 0) == 0;
        if (result.exitCode != 0 && !pressMissed) {
            std::string tail;
            for (size_t i = result.trace.size() > 30 ? result.trace.size() - 30 : 0;
                 i < result.trace.size(); ++i) {
                tail += result.trace[i] + "\n";
            }
            FAIL() << run << ": exit code " << result.exitCode << "\n"
                   << result.standardError << "\nlast trace lines:\n"
                   << tail << "\nscript:\n"
                   << prefix << script.text;
        }
        EXPECT_EQ(result.standardError.find("Sanitizer"), std::string::npos)
            << run << ":\n"
            << result.standardError;
        EXPECT_EQ(result.standardError.find("runtime error"), std::string::npos)
            << run << ":\n"
            << result.standardError;
        EXPECT_TRUE(errors.empty() || pressMissed) << run << ": " << errors[0];
        // The planned game's dumps come first, then the one before the script; dump
        // `offset` + k follows script.eventsAtDump[k] events.
        int offset = 1;
        for (size_t at = prefix.find("dump\n"); at != std::string::npos;
             at = prefix.find("dump\n", at + 1)) {
            ++offset;
        }
        int dumps = 0;
        while (!result.Dump(dumps).empty()) {
            const std::vector<ShownThing> things = ParseDump(result.Dump(dumps));
            player.Learn(things);
            NoteReached(things, counts);
            ++dumps;
        }
        const int scriptDumps = dumps - offset;
        const bool whole = scriptDumps == static_cast<int>(script.eventsAtDump.size());
        counts.earlyEnds += whole ? 0 : 1;
        counts.events += whole              ? script.events
                         : scriptDumps >= 1 ? script.eventsAtDump[scriptDumps - 1]
                                            : 0;

        for (const SoakScript::BoardCheck& check : script.boardChecks) {
            if (offset + check.dump >= dumps) {
                break;  // the run ended before this event
            }
            const std::vector<ShownThing> after = ParseDump(result.Dump(offset + check.dump));
            const Image shot = ReadPng(scenario.Folder() / check.shot);
            if (after.empty() || shot.width != 240 || !OnlyTheGame(after)) {
                continue;
            }
            const std::string when = run + " " + check.shot;
            const int tiles = CheckShownBoard(reader, shot, when);
            // A clock tick refreshes the tiles box; without one it may still show the last deal.
            if (check.afterTick) {
                const std::vector<ShownThing> before =
                    ParseDump(result.Dump(offset + check.dump - 1));
                const std::string time = TextOf(after, "ToolbarButton", 40048);
                if (time != TextOf(before, "ToolbarButton", 40048) && OnlyTheGame(before)) {
                    EXPECT_EQ(std::atoi(TextOf(after, "ToolbarButton", 1099).c_str()), tiles)
                        << when << ": the tiles box against the tiles shown";
                }
            }
            ++counts.boardChecks;
        }

        std::optional<std::vector<uint8_t>> settings = scenario.DeviceFile("windows/pellisan.cfg");
        if (damaged) {
            ASSERT_TRUE(settings) << run << ": the damaged settings file is gone";
            ExpectStoredFromDamaged(*settings, *damaged, run + ": the settings file");
        } else if (settings) {
            ExpectWholeRecord(*settings, run + ": the settings file");
        }
    }

    int bestTimes = 0;
    if (std::optional<std::vector<uint8_t>> settings = scenario.DeviceFile("windows/pellisan.cfg");
        settings && settings->size() == sizeof(sHSTable)) {
        std::memcpy(&FileRecord, settings->data(), sizeof(FileRecord));
        for (const sHSTuple& table : FileRecord.TableRecords) {
            for (int place = 0; place < 3; ++place) {
                bestTimes += table.Time[place][0] != 0 ? 1 : 0;
            }
        }
    }
    std::string reached;
    for (const std::string& name : counts.reached) {
        reached += " " + name;
    }
    std::printf(
        "random play seed %u%s: %ld events in %d runs (%d ended early), %d planned games, "
        "%d board checks, %d best times stored\n  reached:%s\n",
        seed, damaged ? " (damaged settings)" : "", counts.events, counts.runs, counts.earlyEnds,
        counts.plannedGames, counts.boardChecks, bestTimes, reached.c_str());
    ::testing::Test::RecordProperty("events", static_cast<int>(counts.events));
    EXPECT_GE(counts.events, target);
}

class RandomPlay : public ::testing::TestWithParam<uint32_t> {};

TEST_P(RandomPlay, KeepsTheGameWholeWhateverIsTapped) {
    PlayRandomly(GetParam(), EventsPerSeed(), std::nullopt);
}

// The seed chooses the damage as well as the play.
TEST_P(RandomPlay, KeepsTheGameWholeFromADamagedSettingsFile) {
    std::mt19937 random(GetParam());
    PlayRandomly(GetParam(), EventsPerSeed(), DamagedSettings(random));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, ::testing::ValuesIn(Seeds()));

}  // namespace
}  // namespace ce::test
