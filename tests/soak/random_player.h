// SPDX-License-Identifier: MIT
// The random player of the soak test: writes scripts of random pen taps, keys, text and waits
// all over the screen, biased towards what the last runs showed (menu bars, menu items, dialog
// controls, tabs, tree items, message box buttons), with a dump every few events.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/board_screen.h"
#include "support/solver.h"

namespace ce::test {

// One entry of a dump block: its class, text and rectangle.
struct ShownThing {
    std::string className;
    int id = 0;
    std::string text;
    int x = 0, y = 0, width = 0, height = 0;
    int depth = 0;
    bool hidden = false;
    bool active = false;
};

// Parses the lines of a dump block; lines that are not entries are skipped.
std::vector<ShownThing> ParseDump(const std::vector<std::string>& lines);

// A script and where its observations are: how many events come before each dump, and the
// board checks (a dump and a shot after every event; now and then one second of waiting
// first, so that a clock tick refreshes the tiles box, and a dump before it).
struct SoakScript {
    std::string text;
    int events = 0;
    std::vector<int> eventsAtDump;
    struct BoardCheck {
        int dump;  // index of the dump that goes with the shot
        std::string shot;
        bool afterTick;  // the dump before `dump` was taken before the second of waiting
    };
    std::vector<BoardCheck> boardChecks;
};

class RandomPlayer {
public:
    static constexpr int kTickEvery = 50;

    explicit RandomPlayer(uint32_t seed) : random_(seed) {}

    // `events` random events, each followed by a board check, with the second of waiting
    // every kTickEvery events. Most scripts open a menu or a dialog first, by name, from the
    // main window that every run starts with.
    SoakScript Script(int events);
    // The script lines that play `moves` by pen on a board of `geometry`, after `seconds` of
    // device time, and dismiss the end-of-game message.
    static std::string PlayMoves(const BoardGeometry& geometry, const std::vector<Move>& moves,
                                 int seconds);
    // Remembers what a run showed, so that later taps and presses aim at it.
    void Learn(const std::vector<ShownThing>& things);
    // A name for the best time dialog.
    std::string Name();
    uint32_t Next() { return random_(); }

private:
    int Below(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
    std::string Event();
    std::string Opening();
    std::string TapAt(int x, int y);
    std::string RandomText(int maxLength);

    std::mt19937 random_;
    std::vector<ShownThing> targets_;  // things seen in dumps, newest last
    std::vector<std::string> labels_;  // texts seen on buttons, items and tabs
};

}  // namespace ce::test
