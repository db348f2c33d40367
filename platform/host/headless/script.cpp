// SPDX-License-Identifier: MIT
// The script parser: text in, commands out, nothing else touched (a fuzzer can drive it).
#include "host/headless/script.h"

#include <array>
#include <charconv>
#include <limits>

#include "ce/user.h"
#include "host/backend.h"
#include "kernel/device.h"
#include "kernel/text.h"

namespace ce::host::script {

namespace {

// Turns the text of a script into a list of commands, and translates key names to virtual keys and
// back. Parse cuts the text into lines and splits each into a command word and its argument;
// ParseCommand then hands the argument to the parser for that word. Bad input does not stop the
// parse: it becomes an Invalid value with the reason, in the line's own place in the list.
// ParseKeyName strips modifiers and looks up what is left, and KeyNameOf goes the other way over
// the same table. No state is kept between calls.
constexpr std::string_view kBlanks = " \t";

std::string_view TrimBlanks(std::string_view text) {
    size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Runs of blanks count as one separator and blanks at either end give no empty word, so "  10   20
// " yields "10" and "20". The words are views into `text` and must not outlive its buffer.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t position = 0;
    while (true) {
        size_t start = text.find_first_not_of(kBlanks, position);
        if (start == std::string_view::npos) {
            return words;
        }
        size_t end = text.find_first_of(kBlanks, start);
        words.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return words;
        }
        position = end;
    }
}

// A whole decimal number in [0, limit]; no sign, no other characters.
std::optional<uint64_t> ParseNumber(std::string_view word, uint64_t limit) {
    // from_chars stops at the first character it cannot use, so the end pointer must be compared
    // with the word's end: "12px" parses as 12 but is refused. An unsigned target rejects a minus
    // sign, and a value beyond 64 bits comes back as an error instead of wrapping.
    uint64_t value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size() || value > limit) {
        return std::nullopt;
    }
    return value;
}

// Shared by `tap`, `down` and `up`: PenCommand is the type to build and needs x and y as its first
// two members, in that order. X is checked before Y, so when both are bad the message names X.
template <typename PenCommand>
Command ParsePoint(std::string_view argument) {
    std::vector<std::string_view> words = SplitWords(argument);
    if (words.size() != 2) {
        return Invalid{"expects X Y"};
    }
    std::optional<uint64_t> x = ParseNumber(words[0], kScreenWidth - 1);
    if (!x) {
        return Invalid{"X must be a whole number from 0 to 239"};
    }
    std::optional<uint64_t> y = ParseNumber(words[1], kScreenHeight - 1);
    if (!y) {
        return Invalid{"Y must be a whole number from 0 to 319"};
    }
    return PenCommand{static_cast<int>(*x), static_cast<int>(*y)};
}

// One unknown key makes the whole line Invalid, so the strokes before it on that line are dropped
// too and no half-read Keys command comes out.
Command ParseKeys(std::string_view argument) {
    std::vector<std::string_view> words = SplitWords(argument);
    if (words.empty()) {
        return Invalid{"expects one or more keys"};
    }
    Keys keys;
    for (std::string_view word : words) {
        std::optional<KeyStroke> stroke = ParseKeyName(word);
        if (!stroke) {
            return Invalid{"unknown key " + device::TraceEscape(word)};
        }
        keys.strokes.push_back(*stroke);
    }
    return keys;
}

// The 32-bit limit leaves ample room in the 64-bit field when the wait is later added to a clock
// value. Zero is accepted.
Command ParseWait(std::string_view argument) {
    std::vector<std::string_view> words = SplitWords(argument);
    if (words.size() != 1) {
        return Invalid{"expects MS"};
    }
    std::optional<uint64_t> ms = ParseNumber(words[0], std::numeric_limits<uint32_t>::max());
    if (!ms) {
        return Invalid{"MS must be a whole number of milliseconds from 0 to 4294967295"};
    }
    return Wait{*ms};
}

// The text of `press` and `type`: UTF-8 without NUL characters.
std::optional<std::u16string> DecodeText(std::string_view text, std::string& reason) {
    // On failure the result is empty and `reason` is set; on success `reason` is left untouched,
    // so callers read it only when there is no text.
    std::optional<std::u16string> decoded = ce::text::FromUtf8(text);
    if (!decoded) {
        reason = "TEXT is not valid UTF-8";
    } else if (decoded->find(u'\0') != std::u16string::npos) {
        reason = "TEXT holds a NUL character";
        decoded.reset();
    }
    return decoded;
}

Command ParsePress(std::string_view argument) {
    std::string_view trimmed = TrimBlanks(argument);
    if (trimmed.empty()) {
        return Invalid{"expects TEXT"};
    }
    std::string reason;
    std::optional<std::u16string> text = DecodeText(trimmed, reason);
    // Both branches are spelled as Command because the conditional operator needs one common type,
    // and Press and Invalid do not convert to each other.
    return text ? Command{Press{*text}} : Command{Invalid{reason}};
}

// `type` keeps its text as written, spaces included: they are characters to type.
Command ParseType(std::string_view argument) {
    // Only a truly empty argument is refused: `type` followed by two spaces leaves one space as
    // the argument, and that space is typed.
    if (argument.empty()) {
        return Invalid{"expects TEXT"};
    }
    std::string reason;
    std::optional<std::u16string> text = DecodeText(argument, reason);
    return text ? Command{Type{*text}} : Command{Invalid{reason}};
}

// The argument is not split into words, so a file name may hold spaces inside; only the blanks
// around it are dropped.
Command ParseShot(std::string_view argument) {
    std::string_view file = TrimBlanks(argument);
    if (file.empty()) {
        return Invalid{"expects FILE"};
    }
    // A path handed to the system as a C string would end at the NUL and name a different file.
    if (file.find('\0') != std::string_view::npos) {
        return Invalid{"FILE holds a NUL character"};
    }
    return Shot{std::string(file)};
}

// As with keys, one bad number rejects the whole line, so a replayed sequence cannot silently lack
// a value in the middle.
Command ParseRandom(std::string_view argument) {
    std::vector<std::string_view> words = SplitWords(argument);
    if (words.empty()) {
        return Invalid{"expects N ..."};
    }
    Random random;
    for (std::string_view word : words) {
        std::optional<uint64_t> value = ParseNumber(word, std::numeric_limits<uint32_t>::max());
        if (!value) {
            return Invalid{"N must be a whole number from 0 to 4294967295, not " +
                           device::TraceEscape(word)};
        }
        random.values.push_back(static_cast<uint32_t>(*value));
    }
    return random;
}

// Words are matched exactly and in lower case, so "Tap" is an unknown command. A new command needs
// a branch here as well as an alternative in the Command variant.
Command ParseCommand(std::string_view word, std::string_view argument) {
    if (word == "tap") {
        return ParsePoint<Tap>(argument);
    }
    if (word == "down") {
        return ParsePoint<PenDown>(argument);
    }
    if (word == "up") {
        return ParsePoint<PenUp>(argument);
    }
    if (word == "press") {
        return ParsePress(argument);
    }
    if (word == "key") {
        return ParseKeys(argument);
    }
    if (word == "type") {
        return ParseType(argument);
    }
    if (word == "wait") {
        return ParseWait(argument);
    }
    if (word == "shot") {
        return ParseShot(argument);
    }
    if (word == "random") {
        return ParseRandom(argument);
    }
    if (word == "dump") {
        return TrimBlanks(argument).empty() ? Command{Dump{}}
                                            : Command{Invalid{"takes no arguments"}};
    }
    return Invalid{"unknown command"};
}

struct NamedKey {
    std::string_view name;
    int virtualKey;
};

// Read in both directions: by name in VirtualKeyOf and by virtual key in BaseKeyNameOf. Names and
// keys must both stay unique, since each search takes the first match and a second entry for a key
// would not survive the round trip.
constexpr std::array<NamedKey, 13> kNamedKeys = {{
    {"enter", VK_RETURN},
    {"tab", VK_TAB},
    {"escape", VK_ESCAPE},
    {"backspace", VK_BACK},
    {"delete", VK_DELETE},
    {"space", VK_SPACE},
    {"left", VK_LEFT},
    {"right", VK_RIGHT},
    {"up", VK_UP},
    {"down", VK_DOWN},
    {"home", VK_HOME},
    {"end", VK_END},
    {"alt", VK_MENU},
}};

// f1 to f12.
std::optional<int> FunctionKeyOf(std::string_view name) {
    // The length check bounds the number to two digits, so the sum below cannot overflow.
    if (name.size() < 2 || name.size() > 3 || name[0] != 'f') {
        return std::nullopt;
    }
    int number = 0;
    for (char digit : name.substr(1)) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        number = number * 10 + (digit - '0');
    }
    // The test of the first digit refuses leading zeros, so each key has a single spelling: "f1"
    // is read and "f01" is not.
    if (name[1] == '0' || number < 1 || number > 12) {
        return std::nullopt;
    }
    // The function keys are consecutive from VK_F1, so "f12" gives VK_F1 + 11.
    return VK_F1 + number - 1;
}

// Virtual keys of letters are the upper-case ASCII codes and those of digits are the digit
// characters, so "a" becomes 'A' and "7" stays '7'. A lone "f" is caught here as the letter;
// longer names go to the table and then to FunctionKeyOf.
std::optional<int> VirtualKeyOf(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        return name[0] - 'a' + 'A';
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        return static_cast<int>(name[0]);
    }
    for (const NamedKey& key : kNamedKeys) {
        if (key.name == name) {
            return key.virtualKey;
        }
    }
    return FunctionKeyOf(name);
}

// The inverse of VirtualKeyOf, and it must change together with it. Digits sort below 'A' in
// ASCII, so one comparison tells whether the character needs lowering.
std::optional<std::string> BaseKeyNameOf(int virtualKey) {
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
        return std::string(
            1, static_cast<char>(virtualKey >= 'A' ? virtualKey - 'A' + 'a' : virtualKey));
    }
    if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 12) {
        return "f" + std::to_string(virtualKey - VK_F1 + 1);
    }
    for (const NamedKey& key : kNamedKeys) {
        if (key.virtualKey == virtualKey) {
            return std::string(key.name);
        }
    }
    return std::nullopt;
}

}  // namespace

// Modifiers come out in one fixed order while ParseKeyName takes them in any, so "shift+ctrl+a"
// comes back as "ctrl+shift+a": the same stroke, not always the same text.
std::optional<std::string> KeyNameOf(const KeyStroke& stroke) {
    std::optional<std::string> name = BaseKeyNameOf(stroke.virtualKey);
    if (!name) {
        return std::nullopt;
    }
    return std::string(stroke.control ? "ctrl+" : "") + (stroke.shift ? "shift+" : "") +
           (stroke.alt ? "alt+" : "") + *name;
}

// Joins the values into one sequence, wherever the lines stand between other commands. A `random`
// line that failed to parse is an Invalid command and adds nothing.
std::vector<uint32_t> RandomValuesOf(const std::vector<Line>& lines) {
    std::vector<uint32_t> values;
    for (const Line& line : lines) {
        if (const Random* random = std::get_if<Random>(&line.command)) {
            values.insert(values.end(), random->values.begin(), random->values.end());
        }
    }
    return values;
}

// Each pass strips one modifier that has not been seen yet. A repeated one stays in the name and
// then fails the lookup, so "ctrl+ctrl+a" is refused, and so is "ctrl+" with no key after it.
std::optional<KeyStroke> ParseKeyName(std::string_view name) {
    KeyStroke stroke;
    while (true) {
        if (name.starts_with("ctrl+") && !stroke.control) {
            stroke.control = true;
            name.remove_prefix(5);
        } else if (name.starts_with("shift+") && !stroke.shift) {
            stroke.shift = true;
            name.remove_prefix(6);
        } else if (name.starts_with("alt+") && !stroke.alt) {
            stroke.alt = true;
            name.remove_prefix(4);
        } else {
            break;
        }
    }
    std::optional<int> virtualKey = VirtualKeyOf(name);
    if (!virtualKey) {
        return std::nullopt;
    }
    stroke.virtualKey = *virtualKey;
    return stroke;
}

std::vector<Line> Parse(std::string_view text) {
    // Editors that save UTF-8 with a byte-order mark put it before the first command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<Line> lines;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        // Without a final newline `end` is npos, and substr then takes all that is left, so the
        // last line is still parsed.
        std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++number;
        // Removes the carriage return of a CRLF ending, which would otherwise become part of the
        // last word or of the text to type.
        if (raw.ends_with('\r')) {
            raw.remove_suffix(1);
        }
        // On a line of blanks the search gives npos, the largest size_t; min turns that into the
        // line's length, and `content` is empty instead of substr throwing.
        std::string_view content = raw.substr(std::min(raw.size(), raw.find_first_not_of(kBlanks)));
        if (content.empty() || content.front() == '#') {
            continue;
        }
        size_t wordEnd = std::min(content.size(), content.find_first_of(kBlanks));
        std::string_view word = content.substr(0, wordEnd);
        // Skips exactly one blank after the word and leaves further ones to the argument, which
        // matters to `type`. For a bare "dump" wordEnd + 1 lies past the end, and min brings it
        // back to give an empty argument.
        std::string_view argument = content.substr(std::min(content.size(), wordEnd + 1));
        lines.push_back(
            Line{number, std::string(word), std::string(argument), ParseCommand(word, argument)});
    }
    return lines;
}

}  // namespace ce::host::script
