// SPDX-License-Identifier: MIT
// The script language of the headless device: a pure parser from the script's text to
// commands. A line that cannot be understood becomes an Invalid command at its place, so that
// the commands before it still run and the run ends there with a clear error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ce::host::script {

// One key of `key K ...`: a virtual key of ce/user.h with the modifiers held.
struct KeyStroke {
    int virtualKey = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;

    bool operator==(const KeyStroke&) const = default;
};

struct Tap {
    int x = 0;
    int y = 0;
    bool operator==(const Tap&) const = default;
};
struct PenDown {
    int x = 0;
    int y = 0;
    bool operator==(const PenDown&) const = default;
};
struct PenUp {
    int x = 0;
    int y = 0;
    bool operator==(const PenUp&) const = default;
};
struct Press {
    std::u16string text;  // trimmed; "#N" names a control id
    bool operator==(const Press&) const = default;
};
struct Keys {
    std::vector<KeyStroke> strokes;
    bool operator==(const Keys&) const = default;
};
struct Type {
    std::u16string text;
    bool operator==(const Type&) const = default;
};
struct Wait {
    uint64_t milliseconds = 0;
    bool operator==(const Wait&) const = default;
};
struct Shot {
    std::string file;  // as written; relative to the host's current folder
    bool operator==(const Shot&) const = default;
};
struct Dump {
    bool operator==(const Dump&) const = default;
};
// Values for the random source, replayed in order in place of the operating system's.
struct Random {
    std::vector<uint32_t> values;
    bool operator==(const Random&) const = default;
};
// A line that is not a valid command; `reason` says why, in words for the trace.
struct Invalid {
    std::string reason;
    bool operator==(const Invalid&) const = default;
};

using Command =
    std::variant<Tap, PenDown, PenUp, Press, Keys, Type, Wait, Shot, Dump, Random, Invalid>;

struct Line {
    int number = 0;        // 1-based line of the script
    std::string word;      // the command word as written ("tap")
    std::string argument;  // the rest of the line as written, for error messages
    Command command;
};

// Every command of the script in order; blank lines and lines starting with '#' are skipped,
// and so is a UTF-8 byte-order mark at the start.
std::vector<Line> Parse(std::string_view text);

// A key name of `key`: a-z, 0-9, enter, tab, escape, backspace, delete, space, left, right,
// up, down, each with optional "ctrl+" and "shift+" in front (in either order).
std::optional<KeyStroke> ParseKeyName(std::string_view name);

// The name ParseKeyName reads back as `stroke`, modifiers in front; nullopt for a virtual key
// that has no name.
std::optional<std::string> KeyNameOf(const KeyStroke& stroke);

// The values of every `random` line of the script, in order.
std::vector<uint32_t> RandomValuesOf(const std::vector<Line>& lines);

}  // namespace ce::host::script
