// SPDX-License-Identifier: MIT
// Fuzzes the headless device's script parser with any text: besides crashes and undefined
// behaviour, line numbers must rise within the text, the reason of an invalid line must hold
// nothing of the input raw (it reaches the trace and the terminal), and every valid command
// written back in the script language must parse to the same command.
#include "host/headless/script.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "kernel/text.h"

namespace script = ce::host::script;

namespace {

// True when `text` is printable UTF-8 (tab allowed), as the trace escapes everything else.
bool IsPrintable(std::string_view text) {
    // Bytes of 0x80 and up pass this loop and are judged by the UTF-8 conversion at the end.
    for (char unit : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would compare as -61, below 0x20, and
        // count as a control character without this cast.
        const auto byte = static_cast<unsigned char>(unit);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
            return false;
        }
    }
    return ce::text::FromUtf8(text).has_value();
}

// The abort is what makes the fuzzer keep the input as a failing one. The line passed in tells
// which command of the input broke the rule.
void Fail(const char* what, const script::Line& line) {
    std::fprintf(stderr, "fuzz_script: %s (line %d, \"%s\")\n", what, line.number,
                 line.word.c_str());
    std::abort();
}

// Builds the name in the form the parser reads: modifiers in a fixed order, then the key, so
// control and shift with 'C' give "ctrl+shift+c". Named keys are looked up first, then letters,
// and what remains is written as its own character.
std::string KeyName(const script::KeyStroke& stroke) {
    std::string name = std::string(stroke.control ? "ctrl+" : "") + (stroke.shift ? "shift+" : "") +
                       (stroke.alt ? "alt+" : "");
    static constexpr std::string_view kNames[] = {
        "enter", "tab",  "escape", "backspace", "delete", "space", "left", "right", "up",
        "down",  "home", "end",    "alt",       "f1",     "f2",    "f3",   "f4",    "f5",
        "f6",    "f7",   "f8",     "f9",        "f10",    "f11",   "f12"};
    // The code of each name comes from the parser itself, so no second table of key codes has to
    // be kept in step. The result is dereferenced unchecked: a name added to the list must be one
    // that ParseKeyName accepts.
    for (std::string_view candidate : kNames) {
        if (script::ParseKeyName(candidate)->virtualKey == stroke.virtualKey) {
            return name + std::string(candidate);
        }
    }
    // Letter keys carry the code of the capital: 'C' is 67, and 67 - 65 + 97 = 99 gives 'c'.
    if (stroke.virtualKey >= 'A' && stroke.virtualKey <= 'Z') {
        return name + static_cast<char>(stroke.virtualKey - 'A' + 'a');
    }
    // This fits keys whose code equals their character, as digits do: 0x37 is '7'.
    return name + static_cast<char>(stroke.virtualKey);
}

// The command in the script language; empty for an Invalid one.
std::string Write(const script::Command& command) {
    // With if constexpr, a branch is compiled just for its own command type, so the members it
    // reads need not exist in the others. A new command type without a branch would fall to the
    // last one and be written as an empty line.
    return std::visit(
        [](const auto& c) -> std::string {
            using Kind = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<Kind, script::Tap>) {
                return "tap " + std::to_string(c.x) + " " + std::to_string(c.y);
            } else if constexpr (std::is_same_v<Kind, script::PenDown>) {
                return "down " + std::to_string(c.x) + " " + std::to_string(c.y);
            } else if constexpr (std::is_same_v<Kind, script::PenUp>) {
                return "up " + std::to_string(c.x) + " " + std::to_string(c.y);
            } else if constexpr (std::is_same_v<Kind, script::Press>) {
                return "press " + ce::text::ToUtf8(c.text);
            } else if constexpr (std::is_same_v<Kind, script::Keys>) {
                std::string text = "key";
                for (const script::KeyStroke& stroke : c.strokes) {
                    text += " " + KeyName(stroke);
                }
                return text;
            } else if constexpr (std::is_same_v<Kind, script::Type>) {
                return "type " + ce::text::ToUtf8(c.text);
            } else if constexpr (std::is_same_v<Kind, script::Wait>) {
                return "wait " + std::to_string(c.milliseconds);
            } else if constexpr (std::is_same_v<Kind, script::Shot>) {
                return "shot " + c.file;
            } else if constexpr (std::is_same_v<Kind, script::Dump>) {
                return "dump";
            } else if constexpr (std::is_same_v<Kind, script::Random>) {
                std::string text = "random";
                for (uint32_t value : c.values) {
                    text += " " + std::to_string(value);
                }
                return text;
            } else {
                return "";
            }
        },
        command);
}

}  // namespace

// Parses the input, checks each line, and gathers the valid commands as new text in `written`.
// That text is parsed again and the results are compared by position with `valid`.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<script::Line> lines = script::Parse(text);

    // Counting starts at 1 because text without a line feed is still one line; "tap 1 2\n" gives
    // 2.
    int lineCount = 1;
    for (char c : text) {
        lineCount += c == '\n' ? 1 : 0;
    }
    int previous = 0;
    std::string written;
    // These point into `lines`, which is const and outlives them.
    std::vector<const script::Line*> valid;
    for (const script::Line& line : lines) {
        // With `previous` starting at 0, the first number must be at least 1, and an equal number
        // fails too, so one line cannot yield two commands.
        if (line.number <= previous || line.number > lineCount) {
            Fail("line numbers out of order or past the text", line);
        }
        previous = line.number;
        // The empty test comes first because front() on an empty string is undefined.
        if (line.word.empty() || line.word.front() == '#') {
            Fail("a blank or comment line became a command", line);
        }
        if (const auto* invalid = std::get_if<script::Invalid>(&line.command)) {
            if (invalid->reason.empty()) {
                Fail("an invalid command without a reason", line);
            }
            if (!IsPrintable(invalid->reason)) {
                Fail("an invalid command's reason holds raw input", line);
            }
            // An invalid line has no written form, so it is left out of both `written` and
            // `valid`, which keeps the two in step.
            continue;
        }
        // A line end of "\r\n" keeps a carriage return at the end of the text as it was.
        written += Write(line.command) + "\r\n";
        valid.push_back(&line);
    }

    const std::vector<script::Line> again = script::Parse(written);
    // Equal counts are what allow the loop below to index `valid` by the positions of `again`. A
    // mismatch belongs to no single line, so it is printed here and not through Fail.
    if (again.size() != valid.size()) {
        std::fprintf(stderr, "fuzz_script: %zu commands written, %zu read back\n", valid.size(),
                     again.size());
        std::abort();
    }
    for (size_t i = 0; i < again.size(); ++i) {
        if (!(again[i].command == valid[i]->command)) {
            Fail("a command written back parses differently", *valid[i]);
        }
    }
    return 0;
}
