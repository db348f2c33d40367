// SPDX-License-Identifier: MIT
// The random player of the soak test: random scripts biased towards what the screen showed.
#include "soak/random_player.h"

#include <algorithm>
#include <array>

#include "kernel/text.h"

namespace ce::test {

namespace {

// Reads a quoted trace string at `at` (just past the opening quote); leaves `at` past the
// closing one.
std::string ReadQuoted(const std::string& line, size_t& at) {
    std::string text;
    while (at < line.size() && line[at] != '"') {
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string. An escaped n becomes a newline and other escaped characters stand for
        // themselves. A backslash that ends the line is kept as it is.
        if (line[at] == '\\' && at + 1 < line.size()) {
            ++at;
            text += line[at] == 'n' ? '\n' : line[at];
        } else {
            text += line[at];
        }
        ++at;
    }
    ++at;
    return text;
}

// Menu bar buttons, the Game menu's items while it is open, and the navigation bar's "ok".
constexpr std::array<std::array<int, 2>, 13> kHotSpots = {{
    {18, 307},
    {52, 307},
    {76, 307},
    {122, 307},
    {180, 307},  // menu bar
    {50, 161},
    {50, 179},
    {50, 204},
    {50, 222},
    {50, 240},
    {50, 265},
    {50, 283},  // Game menu
    {225, 13},  // ok
}};

// Enter, tab, escape and space are listed twice, which doubles their odds to 2 in 28.
constexpr std::array<const char*, 28> kKeys = {
    "enter",  "escape", "tab",       "shift+tab", "space", "left",   "right",
    "up",     "down",   "backspace", "delete",    "a",     "z",      "5",
    "ctrl+a", "ctrl+z", "shift+x",   "enter",     "tab",   "escape", "space",
    "ctrl+c", "ctrl+h", "ctrl+n",    "f10",       "alt",   "home",   "alt+x",
};

// Always worth a try: the Game menu and what it holds, and the usual buttons.
constexpr std::array<const char*, 16> kNames = {
    "Game", "Hint", "Undo", "High Scores...", "Options...", "About...", "New Game", "ok",
    "OK",   "Yes",  "No",   "Cancel",         "Easy",       "Normal",   "Hard",     "Advanced...",
};

}  // namespace

// Walks each line from left to right with `at` as the cursor: indentation, class name, id, quoted
// text, rectangle, flags. A line that fails at one of these steps is dropped whole, so no
// half-filled entry gets out. For example, two spaces and then `Button id=5 "OK" 10,20,30,40
// active` give depth 1, id 5, a 30 by 40 rectangle at 10,20 and the active flag.
std::vector<ShownThing> ParseDump(const std::vector<std::string>& lines) {
    std::vector<ShownThing> things;
    for (const std::string& line : lines) {
        ShownThing thing;
        size_t at = line.find_first_not_of(' ');
        if (at == std::string::npos) {
            continue;
        }
        // Two spaces of indentation make one level of depth.
        thing.depth = static_cast<int>(at / 2);
        size_t space = line.find(' ', at);
        if (space == std::string::npos || line.compare(space + 1, 3, "id=") != 0) {
            continue;
        }
        thing.className = line.substr(at, space - at);
        // Skips the space and the three characters of "id=", which the comparison above has just
        // confirmed.
        at = space + 4;
        thing.id = std::atoi(line.c_str() + at);
        at = line.find('"', at);
        if (at == std::string::npos) {
            continue;
        }
        ++at;
        thing.text = ReadQuoted(line, at);
        // The blank at the start of the format skips the space after the closing quote. Fewer than
        // four numbers means there is no usable rectangle.
        if (std::sscanf(line.c_str() + at, " %d,%d,%d,%d", &thing.x, &thing.y, &thing.width,
                        &thing.height) != 4) {
            continue;
        }
        // The flags are looked for after the quoted text and the rectangle, so a label that
        // contains the word " hidden" cannot hide its own entry.
        const std::string flags = line.substr(at);
        thing.hidden = flags.find(" hidden") != std::string::npos;
        thing.active = flags.find(" active") != std::string::npos;
        things.push_back(thing);
    }
    return things;
}

// Adds to what earlier calls left, so knowledge builds up over several runs until the limits below
// cut off the oldest.
void RandomPlayer::Learn(const std::vector<ShownThing>& things) {
    for (const ShownThing& thing : things) {
        // Event() calls Below() with the width and height, and Below(0) would divide by zero, so
        // things without an area must not get into targets_. Entries without indentation are left
        // out too.
        if (thing.hidden || thing.depth == 0 || thing.width <= 0 || thing.height <= 0) {
            continue;
        }
        targets_.push_back(thing);
        const bool labelled = thing.className == "Button" || thing.className == "MenuItem" ||
                              thing.className == "TabItem" || thing.className == "TreeItem";
        // A label becomes one "press" line of a script, so a line break in it would split the
        // command. A label already known keeps its old place, so seeing it again does not make it
        // newer.
        if (labelled && !thing.text.empty() && thing.text.find('\n') == std::string::npos &&
            std::find(labels_.begin(), labels_.end(), thing.text) == labels_.end()) {
            labels_.push_back(thing.text);
        }
    }
    constexpr size_t kKeepTargets = 300;
    constexpr size_t kKeepLabels = 120;
    // Drops from the front, where the oldest are: with 340 targets the first 40 go and the newest
    // 300 stay in order.
    if (targets_.size() > kKeepTargets) {
        targets_.erase(targets_.begin(), targets_.end() - kKeepTargets);
    }
    if (labels_.size() > kKeepLabels) {
        labels_.erase(labels_.begin(), labels_.end() - kKeepLabels);
    }
}

std::string RandomPlayer::TapAt(int x, int y) {
    // Learned rectangles may reach past the edge of the 240 by 320 screen, so a point picked
    // inside one is pulled back to the nearest pixel on it.
    x = std::clamp(x, 0, 239);
    y = std::clamp(y, 0, 319);
    return "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

std::string RandomPlayer::RandomText(int maxLength) {
    static const char16_t kOthers[] = u"\u00e9\u00df\u20ac\u00c5\u4e2d";
    std::u16string text;
    const int length = 1 + Below(maxLength);
    for (int i = 0; i < length; ++i) {
        // One character in twenty is on average one of the five non-ASCII ones. The others run
        // from 0x20 to 0x7E, so no control character or line break can cut the "type" line in two.
        const int roll = Below(20);
        text += roll == 0 ? kOthers[Below(5)] : static_cast<char16_t>(0x20 + Below(0x5F));
    }
    return ce::text::ToUtf8(text);
}

std::string RandomPlayer::Name() {
    std::string name;
    const int length = 1 + Below(13);
    for (int i = 0; i < length; ++i) {
        name += static_cast<char>(i == 0 ? 'A' + Below(26) : 'a' + Below(26));
    }
    return name;
}

// One roll from 0 to 999 picks the kind of event. The branches test upper bounds alone, so they
// must stay in ascending order: 280 to 359 is a tap anywhere, for instance, 80 in 1000. While
// targets_ is empty, rolls 460 to 626 fall through to the press branch and 940 to 969 to the pen
// stroke at the end.
std::string RandomPlayer::Event() {
    const int roll = Below(1000);
    if (roll < 280) {
        // A coin toss picks the board size, whichever one is on the screen. Columns and rows count
        // from 1.
        const BoardGeometry geometry = Below(2) ? BoardGeometry::Large() : BoardGeometry::Small();
        return TapAt(geometry.CenterX(1 + Below(geometry.cols)),
                     geometry.CenterY(1 + Below(geometry.rows)));
    }
    if (roll < 360) {
        return TapAt(Below(240), Below(320));
    }
    if (roll < 460) {
        const auto& spot = kHotSpots[Below(static_cast<int>(kHotSpots.size()))];
        return TapAt(spot[0], spot[1]);
    }
    if (roll < 627 && !targets_.empty()) {
        // Recent things first: half of the picks come from the newest quarter.
        const int count = static_cast<int>(targets_.size());
        // With 300 targets the newest quarter is index 225 to 299. The max keeps Below() from
        // getting 0 when there are fewer than four targets.
        const int index = Below(2) ? count - 1 - Below(std::max(1, count / 4)) : Below(count);
        const ShownThing& thing = targets_[index];
        return TapAt(thing.x + Below(thing.width), thing.y + Below(thing.height));
    }
    // A press that finds nothing ends the script, so presses in the middle of play are rare.
    if (roll < 630) {
        const bool learned = !labels_.empty() && Below(2);
        return "press " +
               (learned ? labels_[Below(static_cast<int>(labels_.size()))]
                        : std::string(kNames[Below(static_cast<int>(kNames.size()))])) +
               "\n";
    }
    if (roll < 770) {
        // Ctrl+Q quits at once; now and then it ends a run early on purpose.
        if (Below(300) == 0) {
            return "key ctrl+q\n";
        }
        std::string line = "key";
        // One to three keys share one line; the count is drawn once, when the loop starts.
        for (int keys = 1 + Below(3); keys > 0; --keys) {
            line += std::string(" ") + kKeys[Below(static_cast<int>(kKeys.size()))];
        }
        return line + "\n";
    }
    if (roll < 830) {
        return "type " + RandomText(20) + "\n";
    }
    if (roll < 940) {
        // One wait in twenty lasts 60 to 65 seconds, the others less than 2.5.
        const int ms = Below(20) == 0 ? 60000 + Below(5000) : Below(2500);
        return "wait " + std::to_string(ms) + "\n";
    }
    if (roll < 970 && !targets_.empty()) {
        const ShownThing& thing = targets_[Below(static_cast<int>(targets_.size()))];
        const std::string tap = TapAt(thing.x + thing.width / 2, thing.y + thing.height / 2);
        // The same line twice gives two taps on exactly the same point, with no wait between them.
        return tap + tap;
    }
    // Pen down at one point and up at another: two script lines that count as one event.
    return "down " + std::to_string(Below(240)) + " " + std::to_string(Below(320)) + "\nup " +
           std::to_string(Below(240)) + " " + std::to_string(Below(320)) + "\n";
}

std::string RandomPlayer::Opening() {
    static constexpr std::array<const char*, 12> kOpenings = {
        "",
        "press Game\n",
        "press Game\npress Hint\n",
        "press Game\npress High Scores...\n",
        "press High Scores...\n",
        "press Game Options...\n",
        "press Game\npress Options...\npress #1055\n",
        "press Game Options...\npress #1055\npress #1094\n",
        "press Game Options...\npress #1055\npress #1097\n",
        "press Help...\n",
        "press Game\npress Exit\n",
        "press New Game\n",
    };
    return kOpenings[Below(static_cast<int>(kOpenings.size()))];
}

SoakScript RandomPlayer::Script(int events) {
    SoakScript script;
    script.events = events;
    script.text = Opening();
    // eventsAtDump gets one entry for each "dump" written, in the same order, so an index into it
    // is also the number of the dump in the run's output. A new dump line needs its own push_back.
    for (int event = 1; event <= events; ++event) {
        script.text += Event();
        const bool tick = event % kTickEvery == 0;
        if (tick) {
            script.eventsAtDump.push_back(event);
            script.text += "dump\nwait 1100\n";
        }
        const std::string shot = "board" + std::to_string(script.boardChecks.size()) + ".png";
        // The index is taken before the push below, so it names the dump about to be written. At
        // event 50 there are 49 dumps so far: the one before the wait gets index 49, the check's
        // own gets 50, and the shot is board49.png.
        script.boardChecks.push_back({static_cast<int>(script.eventsAtDump.size()), shot, tick});
        script.eventsAtDump.push_back(event);
        script.text += "dump\nshot " + shot + "\n";
    }
    return script;
}

// A move is two taps, on its first tile and then on its second. The moves have to end the game: a
// press that finds nothing ends the script, and the last line presses the message's OK.
std::string RandomPlayer::PlayMoves(const BoardGeometry& geometry, const std::vector<Move>& moves,
                                    int seconds) {
    std::string script = "wait " + std::to_string(seconds * 1000) + "\n";
    for (const Move& move : moves) {
        script += "tap " + std::to_string(geometry.CenterX(move.firstCol)) + " " +
                  std::to_string(geometry.CenterY(move.firstRow)) + "\n";
        script += "tap " + std::to_string(geometry.CenterX(move.secondCol)) + " " +
                  std::to_string(geometry.CenterY(move.secondRow)) + "\n";
    }
    return script + "press OK\n";
}

}  // namespace ce::test
