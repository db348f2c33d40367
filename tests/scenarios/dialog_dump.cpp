// SPDX-License-Identifier: MIT
// Reads dialogs off a dump.
#include "scenarios/dialog_dump.h"

#include <cstdio>

#include "scenarios/game_fixture.h"

namespace ce::test {

// The position just past the closing quote of the line's text, npos without a text.
static size_t AfterText(const std::string& line) {
    size_t open = line.find('"');
    if (open == std::string::npos) {
        return std::string::npos;
    }
    // An escaped quote must not end the text, so a backslash also skips the character after it. A
    // line without a closing quote runs out of the loop and gives npos.
    for (size_t i = open + 1; i < line.size(); ++i) {
        if (line[i] == '\\') {
            ++i;
        } else if (line[i] == '"') {
            return i + 1;
        }
    }
    return std::string::npos;
}

std::string EntryText(const std::vector<std::string>& dump, const std::string& className, int id) {
    std::string line = EntryLine(dump, className, id);
    size_t end = AfterText(line);
    if (end == std::string::npos) {
        return "?";
    }
    std::string text;
    // The end is one past the closing quote, so the loop stops just before that quote.
    for (size_t i = line.find('"') + 1; i + 1 < end; ++i) {
        if (line[i] == '\\') {
            ++i;
            // Only \n becomes another character; any other escaped character, such as a quote or
            // backslash, stands for itself.
            text += line[i] == 'n' ? '\n' : line[i];
        } else {
            text += line[i];
        }
    }
    return text;
}

static bool LineHasFlag(const std::string& line, const std::string& flag) {
    size_t end = AfterText(line);
    // Searching from the end of the text keeps a flag word inside the text from matching. The
    // spaces around the flag demand a whole word, and the one added to the line lets its last flag
    // match. An absent entry's empty line gives false.
    return end != std::string::npos &&
           (line + " ").find(" " + flag + " ", end) != std::string::npos;
}

bool HasFlag(const std::vector<std::string>& dump, const std::string& className, int id,
             const std::string& flag) {
    return LineHasFlag(EntryLine(dump, className, id), flag);
}

std::vector<std::string> TopLevel(const std::vector<std::string>& dump,
                                  const std::string& className) {
    std::vector<std::string> lines;
    for (const std::string& line : dump) {
        // Matches only at column 0, so indented entries are left out.
        if (line.rfind(className + " ", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::string DialogLine(const std::vector<std::string>& dump) {
    std::string shown;
    for (const std::string& line : TopLevel(dump, "Dialog")) {
        if (!LineHasFlag(line, "hidden")) {
            // Once two dialogs show, the result stays this message, which no dump line should
            // equal, so a comparison fails readably.
            shown = shown.empty() ? line : "more than one dialog shows";
        }
    }
    return shown;
}

std::string SelectedTab(const std::vector<std::string>& dump) {
    for (const std::string& line : dump) {
        size_t open = line.find('"');
        if (line.find("TabItem id=") != std::string::npos && LineHasFlag(line, "selected")) {
            // The flag check has already proved both quotes exist. With TabItem id=3 "Sound", the
            // quote is at 13 and the text ends at 20, so 20 - 13 - 2 = 5 characters. Escapes stay
            // as dumped.
            return line.substr(open + 1, AfterText(line) - open - 2);
        }
    }
    return "";
}

EntryRect RectOf(const std::string& line) {
    EntryRect rect;
    size_t end = AfterText(line);
    if (end == std::string::npos ||
        std::sscanf(line.c_str() + end, " %d,%d,%d,%d", &rect.x, &rect.y, &rect.w, &rect.h) != 4) {
        // A partial match may have filled some fields, so a fresh all-zero rectangle is returned
        // instead.
        return {};
    }
    return rect;
}

}  // namespace ce::test
